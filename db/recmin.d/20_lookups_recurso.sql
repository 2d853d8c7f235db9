-- Lookups of the mineral-resource window. Shipped with the mineral-occurrence
-- database; the program only reads them. The window relies on: status 1 is
-- the mine and status 2 the garimpo, statuses listed by code; the second
-- situation is the inactive one; no mine location uses 0 or 99 (the blank
-- entries of the combos).

-- Economic status of a resource.
CREATE TABLE BB_STATUS_ECON (
    COD_STATUS_ECON INTEGER PRIMARY KEY,
    DES_STATUS_ECON TEXT NOT NULL
);
INSERT INTO BB_STATUS_ECON (COD_STATUS_ECON, DES_STATUS_ECON) VALUES
    (1, 'Mina'),
    (2, 'Garimpo'),
    (3, 'Depósito'),
    (4, 'Ocorrência');

-- Types of mineral concentration.
CREATE TABLE BB_GRAUIMPORTANCIA (
    COD_GRAU_IMP INTEGER PRIMARY KEY,
    DES_GRAU_IMP TEXT NOT NULL
);
INSERT INTO BB_GRAUIMPORTANCIA (COD_GRAU_IMP, DES_GRAU_IMP) VALUES
    (1, 'Jazida'),
    (2, 'Depósito'),
    (3, 'Ocorrência'),
    (4, 'Indício');

-- Which concentration types each status allows; a resource stores the pair's
-- own code. A mine works a jazida; a garimpo a jazida or a deposit; a deposit
-- not worked may already be a jazida; an occurrence is an occurrence or a
-- mere indication.
CREATE TABLE BB_STATUS_X_GRAUIMPO (
    COD_STATUS_GRAUIMPO INTEGER PRIMARY KEY,
    COD_STATUS_ECON INTEGER NOT NULL,  -- BB_STATUS_ECON
    COD_GRAU_IMP INTEGER NOT NULL      -- BB_GRAUIMPORTANCIA
);
CREATE INDEX IX_STATUS_X_GRAUIMPO_STATUS ON BB_STATUS_X_GRAUIMPO (COD_STATUS_ECON);
INSERT INTO BB_STATUS_X_GRAUIMPO (COD_STATUS_GRAUIMPO, COD_STATUS_ECON, COD_GRAU_IMP) VALUES
    (1, 1, 1),
    (2, 2, 1),
    (3, 2, 2),
    (4, 3, 1),
    (5, 3, 2),
    (6, 4, 3),
    (7, 4, 4);

-- Situation of a mine or of a garimpo (one list for both). The second row is
-- the inactive one: it opens the inactive detail.
CREATE TABLE BB_SITUACAO_MINAGARIMPO (
    COD_SIT_MINAGARIMPO INTEGER PRIMARY KEY,
    DES_SITUACAO TEXT NOT NULL
);
INSERT INTO BB_SITUACAO_MINAGARIMPO (COD_SIT_MINAGARIMPO, DES_SITUACAO) VALUES
    (1, 'Ativa'),
    (2, 'Inativa'),
    (3, 'Em implantação'),
    (4, 'Intermitente');

-- What became of an inactive mine or garimpo.
CREATE TABLE BB_MINAGARIMPO_INATIVO (
    COD_MINAGARIMPO_INATIVO INTEGER PRIMARY KEY,
    DES_MINAGARIMPO_INATIVO TEXT NOT NULL
);
INSERT INTO BB_MINAGARIMPO_INATIVO (COD_MINAGARIMPO_INATIVO, DES_MINAGARIMPO_INATIVO) VALUES
    (1, 'Exaurida'),
    (2, 'Paralisada'),
    (3, 'Abandonada');

-- Where a mine works its ore.
CREATE TABLE BB_LOC_MINA (
    COD_LOC_MINA INTEGER PRIMARY KEY CHECK (COD_LOC_MINA NOT IN (0, 99)),
    DES_LOC_MINA TEXT NOT NULL
);
INSERT INTO BB_LOC_MINA (COD_LOC_MINA, DES_LOC_MINA) VALUES
    (1, 'Céu aberto'),
    (2, 'Subterrânea'),
    (3, 'Mista (céu aberto e subterrânea)');

-- Provinces; IND_RECMIN 'S' marks those offered for a mineral resource
-- (the others are provinces of other themes kept in the same list).
CREATE TABLE BB_PROVINCIAS (
    COD_PROV_RMINERAIS INTEGER PRIMARY KEY,
    SGPROVINCIA TEXT NOT NULL,
    NMPROVINCIA TEXT NOT NULL,
    IND_RECMIN TEXT NOT NULL DEFAULT 'S'
);
INSERT INTO BB_PROVINCIAS (COD_PROV_RMINERAIS, SGPROVINCIA, NMPROVINCIA, IND_RECMIN) VALUES
    (1, 'QF', 'Quadrilátero Ferrífero', 'S'),
    (2, 'CJ', 'Província Mineral de Carajás', 'S'),
    (3, 'TP', 'Província Aurífera do Tapajós', 'S'),
    (4, 'AF', 'Província Aurífera de Alta Floresta', 'S'),
    (5, 'RO', 'Província Estanífera de Rondônia', 'S'),
    (6, 'BO', 'Província Pegmatítica da Borborema', 'S'),
    (7, 'PO', 'Província Pegmatítica Oriental', 'S'),
    (8, 'VR', 'Vale do Ribeira', 'S'),
    (9, 'SE', 'Serra do Espinhaço', 'S'),
    (10, 'BP', 'Bacia do Paraná', 'N');
