-- The further lists of a mineral resource: its ore bodies, gangue minerals,
-- metallogeny and mining-title processes. Each row belongs to one resource
-- and goes with it when the resource is deleted. Lookup codes are plain
-- numbers (NULL when an optional one is not chosen); measures are numbers.

-- Ore bodies: a name, five measures in metres or square metres, the plunge
-- (azimuth up to 360, angle up to 90 degrees; the windows check the ranges)
-- and the waste-to-ore ratio as free text ('' when not given).
CREATE TABLE RM_GEOMETRIA (
    COD_GEOMETRIA INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_REC_MIN INTEGER NOT NULL
        REFERENCES RM_RECURSOSMINERAIS (COD_REC_MIN) ON DELETE CASCADE,
    NM_CORPO TEXT NOT NULL,
    COMPRIMENTO REAL,
    AREA REAL,
    PROFUNDIDADE REAL,
    CAPEAMENTO REAL,
    AZ_CAIMENTO REAL,
    ANG_CAIMENTO REAL,
    REL_ESTMIN TEXT,
    ESPESSURA REAL
);
CREATE INDEX IX_GEOMETRIA_RECURSO ON RM_GEOMETRIA (COD_REC_MIN);

-- Gangue minerals (BB_MINERAL_MINERIO); the same mineral may be listed twice.
CREATE TABLE RM_GANGA (
    COD_GANGA INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_REC_MIN INTEGER NOT NULL
        REFERENCES RM_RECURSOSMINERAIS (COD_REC_MIN) ON DELETE CASCADE,
    COD_MINERAL_MINERIO INTEGER NOT NULL
);
CREATE INDEX IX_GANGA_RECURSO ON RM_GANGA (COD_REC_MIN);

-- Metallogeny: the enclosing-rock type (required) and the chain process ->
-- classification -> deposit model -> mineralization type, each optional.
CREATE TABLE RM_METALOGENIA (
    COD_METALOGENIA INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_REC_MIN INTEGER NOT NULL
        REFERENCES RM_RECURSOSMINERAIS (COD_REC_MIN) ON DELETE CASCADE,
    COD_TIPOLOGIA INTEGER NOT NULL,
    COD_CLASSIFICACAO INTEGER,
    COD_MOD_DEPOSITO INTEGER,
    COD_PROCESSO INTEGER,
    COD_TP_MINERALIZACAO INTEGER
);
CREATE INDEX IX_METALOGENIA_RECURSO ON RM_METALOGENIA (COD_REC_MIN);

-- Mining-title processes: a four-digit year and a number of at most six digits.
CREATE TABLE RM_PROCESSO_DNPM (
    COD_PROCESSO_DNPM INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_REC_MIN INTEGER NOT NULL
        REFERENCES RM_RECURSOSMINERAIS (COD_REC_MIN) ON DELETE CASCADE,
    ANO_PROCESSO_DNPM INTEGER NOT NULL,
    PROCESSO_DNPM INTEGER NOT NULL
);
CREATE INDEX IX_PROCESSO_DNPM_RECURSO ON RM_PROCESSO_DNPM (COD_REC_MIN);
