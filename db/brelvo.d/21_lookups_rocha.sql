-- Lookups of the rock record. Shipped with the main database and only read.
-- Rock types (BB_TIPOS_ROCHA) come from db/comum/tipos_rocha.sql.

CREATE TABLE BB_GRAU_INTEMPERISMO (
    COD_GRAU_INTEMPERISMO INTEGER PRIMARY KEY,
    DES_GRAU_INTEMPERISMO TEXT NOT NULL
);
INSERT INTO BB_GRAU_INTEMPERISMO (COD_GRAU_INTEMPERISMO, DES_GRAU_INTEMPERISMO) VALUES
    (1, 'Rocha sã'),
    (2, 'Pouco alterada'),
    (3, 'Moderadamente alterada'),
    (4, 'Muito alterada'),
    (5, 'Completamente alterada (saprolito)'),
    (6, 'Solo residual');

CREATE TABLE BB_COR (
    COD_TIPO_COR INTEGER PRIMARY KEY,
    DES_TIPO_COR TEXT NOT NULL
);
INSERT INTO BB_COR (COD_TIPO_COR, DES_TIPO_COR) VALUES
    (1, 'Branca'),
    (2, 'Cinza-clara'),
    (3, 'Cinza'),
    (4, 'Cinza-escura'),
    (5, 'Preta'),
    (6, 'Rosada'),
    (7, 'Vermelha'),
    (8, 'Avermelhada'),
    (9, 'Alaranjada'),
    (10, 'Amarela'),
    (11, 'Amarelada'),
    (12, 'Ocre'),
    (13, 'Marrom'),
    (14, 'Bege'),
    (15, 'Creme'),
    (16, 'Verde'),
    (17, 'Esverdeada'),
    (18, 'Verde-escura'),
    (19, 'Azulada'),
    (20, 'Arroxeada'),
    (21, 'Variegada'),
    (22, 'Mosqueada');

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

-- Grain-size classes: sedimentary (Wentworth) and igneous grain sizes.
CREATE TABLE BB_GRANULOMETRIA (
    COD_DENO_GRANU INTEGER PRIMARY KEY,
    DES_DENO_GRANU TEXT NOT NULL,
    TAMANHO TEXT
);
INSERT INTO BB_GRANULOMETRIA (COD_DENO_GRANU, DES_DENO_GRANU, TAMANHO) VALUES
    (1, 'Matacão', 'maior que 256 mm'),
    (2, 'Calhau', '64 a 256 mm'),
    (3, 'Seixo', '4 a 64 mm'),
    (4, 'Grânulo', '2 a 4 mm'),
    (5, 'Areia muito grossa', '1 a 2 mm'),
    (6, 'Areia grossa', '0,5 a 1 mm'),
    (7, 'Areia média', '0,25 a 0,5 mm'),
    (8, 'Areia fina', '0,125 a 0,25 mm'),
    (9, 'Areia muito fina', '0,062 a 0,125 mm'),
    (10, 'Silte', '0,004 a 0,062 mm'),
    (11, 'Argila', 'menor que 0,004 mm'),
    (12, 'Afanítica', 'grãos invisíveis a olho nu'),
    (13, 'Fina', 'menor que 1 mm'),
    (14, 'Média', '1 a 5 mm'),
    (15, 'Grossa', '5 a 30 mm'),
    (16, 'Muito grossa', 'maior que 30 mm');
