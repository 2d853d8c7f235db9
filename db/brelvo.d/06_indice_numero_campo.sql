-- The field-number search asks for the outcrops whose number begins with the
-- typed text (LIKE 'AB%', which ignores the case of ASCII letters only).
-- SQLite reads such a prefix as a range of an index only when the index's
-- collation folds the same letters, which NOCASE does; the binary index of
-- the field number cannot serve it and the search would read the whole table.
CREATE INDEX IX_LOCALIZACAO_CAMPO_NOCASE ON BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO COLLATE NOCASE);
