-- Petrography database (bd/petrografia.db). Its tables come with the
-- petrography windows; the file exists from the first install.
PRAGMA user_version = 1;

-- The petrography register row of a field sample. COD_AMOSTRA is the main
-- database's BV_AMOSTRAS_COLETADAS.COD_AMOSTRA_TEMP (a plain number here, not
-- a counter); NUM_CAMPO_AMOSTRA the copy of the sample's field number, which
-- the outcrop save rewrites when the outcrop is renumbered. The outcrop,
-- sheet and rock keys are the main database's, kept as plain numbers.
CREATE TABLE PET_CADASTRO (
    COD_AMOSTRA INTEGER PRIMARY KEY,
    NUM_CAMPO_AMOSTRA TEXT(9),
    COD_AFLORAMENTO INTEGER,
    COD_FOLHA INTEGER,
    COD_ROCHA INTEGER
);
CREATE INDEX IX_CADASTRO_ROCHA ON PET_CADASTRO (COD_ROCHA);
-- The register rows of one outcrop: the export of a sheet starts from the
-- sheet's outcrops and reaches their samples through it.
CREATE INDEX IX_CADASTRO_AFLORAMENTO ON PET_CADASTRO (COD_AFLORAMENTO);

-- Petrographers; the table-update service replaces the rows before every
-- login. Thin sections reference it, so it stands before them.
CREATE TABLE PET_BB_PETROGRAFO (
    COD_PETROGRAFO INTEGER PRIMARY KEY,
    DES_PETROGRAFO TEXT NOT NULL
);

-- Thin sections of a registered sample. NUM_CAMPO_LAMINA: the cost centre's
-- first four characters, "-", the outcrop's prefix, "-", the sample-type
-- letter, "-", the outcrop's four digits, optionally "-" and a letter. The
-- rows stay when the register row of their sample is deleted.
-- NUM_LAB_LAMINA: three letters, three digits, optionally a letter ('' when
-- none). COD_TP_SECAO is a BB_TIPO_SECAO code, COD_ARM_SECAO a BB_SUREG code
-- (0 is a real unit); NM_PETROGRAFO holds the petrographer's code.
CREATE TABLE PET_CADASTRO_LAMINA (
    COD_LAMINA INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_AMOSTRA INTEGER NOT NULL,
    NUM_CAMPO_LAMINA TEXT(16),
    COD_TP_SECAO INTEGER,
    COD_ARM_SECAO INTEGER,
    NUM_LAB_LAMINA TEXT(7),
    NM_PETROGRAFO INTEGER REFERENCES PET_BB_PETROGRAFO (COD_PETROGRAFO),
    DES_NOTAS TEXT
);
CREATE INDEX IX_LAMINA_AMOSTRA ON PET_CADASTRO_LAMINA (COD_AMOSTRA);
CREATE INDEX IX_LAMINA_PETROGRAFO ON PET_CADASTRO_LAMINA (NM_PETROGRAFO);
CREATE INDEX IX_LAMINA_TIPO_SECAO ON PET_CADASTRO_LAMINA (COD_TP_SECAO);
