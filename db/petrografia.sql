-- Petrography database (bd/petrografia.db). Its tables come with the
-- petrography windows; the file exists from the first install.
PRAGMA user_version = 1;

-- The petrography register row of a field sample. COD_AMOSTRA is the main
-- database's BV_AMOSTRAS_COLETADAS.COD_AMOSTRA_TEMP (a plain number here, not
-- a counter); NUM_CAMPO_AMOSTRA the copy of the sample's field number, which
-- the outcrop save rewrites when the outcrop is renumbered.
CREATE TABLE PET_CADASTRO (
    COD_AMOSTRA INTEGER PRIMARY KEY,
    NUM_CAMPO_AMOSTRA TEXT(9)
);

-- Thin sections of a registered sample. NUM_CAMPO_LAMINA: the cost centre's
-- first four characters, "-", the outcrop's prefix, "-", the sample-type
-- letter, "-", the outcrop's four digits, optionally "-" and a letter. The
-- rows stay when the register row of their sample is deleted.
CREATE TABLE PET_CADASTRO_LAMINA (
    COD_LAMINA INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_AMOSTRA INTEGER NOT NULL,
    NUM_CAMPO_LAMINA TEXT(16)
);
CREATE INDEX IX_LAMINA_AMOSTRA ON PET_CADASTRO_LAMINA (COD_AMOSTRA);
