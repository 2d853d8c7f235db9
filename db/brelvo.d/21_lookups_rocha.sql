-- Lookups of the rock record. Shipped with the main database and only read.
-- Rock types (BB_TIPOS_ROCHA) come from db/comum/tipos_rocha.sql.

CREATE TABLE BV_BB_INDICE_COR (
    COD_INDICE_COR INTEGER PRIMARY KEY,
    DES_INDICE_COR TEXT NOT NULL
);
INSERT INTO BV_BB_INDICE_COR (COD_INDICE_COR, DES_INDICE_COR) VALUES
    (1, 'Hololeucocrática (0 a 10%)'),
    (2, 'Leucocrática (10 a 35%)'),
    (3, 'Mesocrática (35 a 65%)'),
    (4, 'Melanocrática (65 a 90%)'),
    (5, 'Ultramelanocrática (90 a 100%)');

CREATE TABLE BV_BB_GEOMETRIA (
    COD_TIPO_GEOMETRIA INTEGER PRIMARY KEY,
    DES_GEOMETRIA TEXT NOT NULL
);
INSERT INTO BV_BB_GEOMETRIA (COD_TIPO_GEOMETRIA, DES_GEOMETRIA) VALUES
    (1, 'Tabular'),
    (2, 'Camada'),
    (3, 'Lente'),
    (4, 'Maciça'),
    (5, 'Dique'),
    (6, 'Soleira'),
    (7, 'Veio'),
    (8, 'Bolsão'),
    (9, 'Boudin'),
    (10, 'Xenólito'),
    (11, 'Derrame'),
    (12, 'Domo'),
    (13, 'Stock'),
    (14, 'Batólito'),
    (15, 'Irregular');

