-- Lookups of a mineral under the microscope: the index minerals of a
-- metamorphism, the phenotypes, feldspar twinning and perthite types, and
-- the intensities of a substitution.

-- Index minerals of metamorphic zones, roughly in order of rising grade.
CREATE TABLE BB_MIN_INDICE1 (
    COD_MIN_INDICE1 INTEGER PRIMARY KEY,
    DES_MIN_INDICE1 TEXT NOT NULL
);
INSERT INTO BB_MIN_INDICE1 (COD_MIN_INDICE1, DES_MIN_INDICE1) VALUES
    (1, 'Clorita'),
    (2, 'Biotita'),
    (3, 'Granada'),
    (4, 'Estaurolita'),
    (5, 'Cianita'),
    (6, 'Sillimanita'),
    (7, 'Andaluzita'),
    (8, 'Cordierita'),
    (9, 'Cloritoide'),
    (10, 'Muscovita'),
    (11, 'Feldspato potássico'),
    (12, 'Ortopiroxênio'),
    (13, 'Clinopiroxênio'),
    (14, 'Hornblenda'),
    (15, 'Actinolita'),
    (16, 'Epidoto'),
    (17, 'Glaucofânio'),
    (18, 'Lawsonita'),
    (19, 'Pumpellyita'),
    (20, 'Prehnita'),
    (21, 'Talco'),
    (22, 'Tremolita'),
    (23, 'Diopsídio'),
    (24, 'Wollastonita'),
    (25, 'Forsterita'),
    (26, 'Espinélio'),
    (27, 'Safirina'),
    (28, 'Onfacita'),
    (29, 'Jadeíta'),
    (30, 'Escapolita');

-- How a crystal stands among the others of the rock.
CREATE TABLE BB_FENOTIPO (
    COD_FENOTIPO INTEGER PRIMARY KEY,
    DES_FENOTIPO TEXT NOT NULL
);
INSERT INTO BB_FENOTIPO (COD_FENOTIPO, DES_FENOTIPO) VALUES
    (1, 'Fenocristal'),
    (2, 'Microfenocristal'),
    (3, 'Megacristal'),
    (4, 'Porfiroblasto'),
    (5, 'Porfiroclasto'),
    (6, 'Poiquiloblasto'),
    (7, 'Xenocristal'),
    (8, 'Antecristal'),
    (9, 'Matriz'),
    (10, 'Oikocristal'),
    (11, 'Chadacristal'),
    (12, 'Relicto');

-- Feldspar twinning laws.
CREATE TABLE BB_GEMINACAO (
    COD_GEMINACAO INTEGER PRIMARY KEY,
    DES_GEMINACAO TEXT NOT NULL
);
INSERT INTO BB_GEMINACAO (COD_GEMINACAO, DES_GEMINACAO) VALUES
    (1, 'Albita'),
    (2, 'Carlsbad'),
    (3, 'Periclina'),
    (4, 'Baveno'),
    (5, 'Manebach'),
    (6, 'Albita-Carlsbad'),
    (7, 'Albita-Periclina (xadrez)'),
    (8, 'Periclina acíclina'),
    (9, 'Ala'),
    (10, 'Sem geminação');

-- Perthite types (exsolution of sodic feldspar in potassic feldspar, or
-- the other way round).
CREATE TABLE BB_PERTITA (
    COD_PERTITA INTEGER PRIMARY KEY,
    DES_PERTITA TEXT NOT NULL
);
INSERT INTO BB_PERTITA (COD_PERTITA, DES_PERTITA) VALUES
    (1, 'em filmes'),
    (2, 'em veios'),
    (3, 'em manchas'),
    (4, 'em cordões'),
    (5, 'em fios'),
    (6, 'Mesopertita'),
    (7, 'Antipertita'),
    (8, 'Micropertita'),
    (9, 'Criptopertita');

-- How far a mineral is replaced by another.
CREATE TABLE BB_INT_SUBSTITUICAO (
    COD_INT_SUBSTITUICAO INTEGER PRIMARY KEY,
    DES_INT_SUBSTITUICAO TEXT NOT NULL
);
INSERT INTO BB_INT_SUBSTITUICAO (COD_INT_SUBSTITUICAO, DES_INT_SUBSTITUICAO) VALUES
    (1, 'Incipiente'),
    (2, 'Fraca'),
    (3, 'Moderada'),
    (4, 'Forte'),
    (5, 'Intensa'),
    (6, 'Total');
