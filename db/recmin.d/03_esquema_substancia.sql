-- Substances of a mineral resource: the main one (importance 1), written
-- with the resource, and any further ones. Each substance and each
-- importance occurs once per resource; the windows prune their lists to
-- keep it so and the unique indexes refuse what slips past them.
-- IDA_MINERALIZACAO is the age of the mineralization in millions of years,
-- stored as a number (NULL when not given). Lookup codes are plain numbers
-- (NULL when an optional one is not chosen). Deleting a resource takes its
-- substances, and a substance's complements reference it the same way.
CREATE TABLE RM_RECMIN_SUBSTMIN (
    COD_RECMIN_SUBSTMIN INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_REC_MIN INTEGER NOT NULL
        REFERENCES RM_RECURSOSMINERAIS (COD_REC_MIN) ON DELETE CASCADE,
    COD_SUBSTMIN INTEGER NOT NULL,
    COD_TP_GENETICO INTEGER,
    COD_TPIMPO INTEGER NOT NULL,
    IDA_MINERALIZACAO REAL,
    COD_METODO_GEOCRON INTEGER
);
CREATE INDEX IX_RECMIN_SUBSTMIN_RECURSO ON RM_RECMIN_SUBSTMIN (COD_REC_MIN);
CREATE UNIQUE INDEX UX_RECMIN_SUBSTMIN_SUBSTANCIA
    ON RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN);
CREATE UNIQUE INDEX UX_RECMIN_SUBSTMIN_IMPORTANCIA
    ON RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_TPIMPO);
