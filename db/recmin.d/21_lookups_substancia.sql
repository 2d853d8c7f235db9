-- Lookups of a resource's substances.

-- Substances of Brazilian mining titles.
CREATE TABLE BB_SUBST_MINERAL (
    COD_SUBSTMIN INTEGER PRIMARY KEY,
    DES_SUBSTMIN TEXT NOT NULL
);
INSERT INTO BB_SUBST_MINERAL (COD_SUBSTMIN, DES_SUBSTMIN) VALUES
    (1, 'Ouro'),
    (2, 'Cobre'),
    (3, 'Minério de ferro'),
    (4, 'Manganês'),
    (5, 'Bauxita'),
    (6, 'Nióbio'),
    (7, 'Estanho'),
    (8, 'Calcário'),
    (9, 'Caulim'),
    (10, 'Areia'),
    (11, 'Brita'),
    (12, 'Água mineral'),
    (13, 'Diamante'),
    (14, 'Fosfato'),
    (15, 'Níquel'),
    (16, 'Zinco'),
    (17, 'Chumbo'),
    (18, 'Prata'),
    (19, 'Tântalo'),
    (20, 'Tungstênio'),
    (21, 'Cromo'),
    (22, 'Platina'),
    (23, 'Potássio'),
    (24, 'Grafita'),
    (25, 'Argila'),
    (26, 'Granito'),
    (27, 'Quartzito'),
    (28, 'Dolomito'),
    (29, 'Gipsita'),
    (30, 'Fluorita'),
    (31, 'Barita'),
    (32, 'Titânio'),
    (33, 'Lítio'),
    (34, 'Terras raras'),
    (35, 'Vermiculita'),
    (36, 'Magnesita'),
    (37, 'Cascalho'),
    (38, 'Turfa'),
    (39, 'Esmeralda'),
    (40, 'Urânio');

-- Genetic types of a substance's concentration.
CREATE TABLE BB_TIPO_GENETICO (
    COD_TP_GENETICO INTEGER PRIMARY KEY,
    DES_TIPO_GENETICO TEXT NOT NULL
);
INSERT INTO BB_TIPO_GENETICO (COD_TP_GENETICO, DES_TIPO_GENETICO) VALUES
    (1, 'Primário'),
    (2, 'Supergênico'),
    (3, 'Residual'),
    (4, 'Aluvionar'),
    (5, 'Coluvionar'),
    (6, 'Eluvionar'),
    (7, 'Laterítico'),
    (8, 'Detrítico'),
    (9, 'Misto');

-- Ranks of a substance within its resource. Code 1 is the main substance;
-- the substance list recognises it by the exact text 'Principal'. Each rank
-- is used once per resource, so there are enough for a rich resource.
CREATE TABLE BB_TIPOSIMPORTANCIA (
    COD_TPIMPO INTEGER PRIMARY KEY,
    DES_TPIMPORTANCIA TEXT NOT NULL
);
INSERT INTO BB_TIPOSIMPORTANCIA (COD_TPIMPO, DES_TPIMPORTANCIA) VALUES
    (1, 'Principal'),
    (2, 'Secundária'),
    (3, 'Terciária'),
    (4, 'Quaternária'),
    (5, 'Quinária'),
    (6, 'Senária'),
    (7, 'Setenária'),
    (8, 'Octonária'),
    (9, 'Nonária'),
    (10, 'Denária'),
    (11, 'Subproduto'),
    (12, 'Coproduto'),
    (13, 'Traço');

-- Geochronology methods behind an age of mineralization.
CREATE TABLE BB_METODO_GEOCRON (
    COD_METODO_GEOCRON INTEGER PRIMARY KEY,
    DES_METODO_GEOCRON TEXT NOT NULL
);
INSERT INTO BB_METODO_GEOCRON (COD_METODO_GEOCRON, DES_METODO_GEOCRON) VALUES
    (1, 'U-Pb'),
    (2, 'Ar-Ar'),
    (3, 'Rb-Sr'),
    (4, 'Sm-Nd'),
    (5, 'Re-Os'),
    (6, 'K-Ar'),
    (7, 'Pb-Pb'),
    (8, 'Lu-Hf');
