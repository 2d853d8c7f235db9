-- Lookups of the rock record. Shipped with the main database and only read;
-- BB_TIPOS_ROCHA is also refreshed from the table-update service at login.

-- Rock types. CLASSE_ROCHA: 1 igneous, 2 metamorphic, 3 other or undivided
-- (hydrothermal, supergene), 4 siliciclastic sedimentary, 5 chemical and
-- biochemical sedimentary, 6 unconsolidated deposits. The rock complements
-- gate their lists on it (1 I, 2 M, 3 none, 4-6 S).
-- SUBCLASSE_ROCHA: 11 plutonic, 12 hypabyssal, 13 volcanic, 14 volcaniclastic;
-- 21 regional, 22 contact, 23 dynamic, 24 migmatitic; 31 hydrothermal,
-- 32 supergene, 33 undivided; 41 rudaceous, 42 arenaceous, 43 lutaceous;
-- 51 carbonate, 52 siliceous, 53 evaporite, 54 iron formation, 55 organic;
-- 61 alluvial, 62 colluvial, 63 aeolian, 64 coastal.
-- IND_FRAG 'S' marks a fragmentary rock (made of fragments of other rocks).
CREATE TABLE BB_TIPOS_ROCHA (
    COD_ROCHA INTEGER PRIMARY KEY,
    DESC_ROCHA TEXT NOT NULL,
    CLASSE_ROCHA INTEGER,
    SUBCLASSE_ROCHA INTEGER,
    IND_FRAG TEXT(1)
);
INSERT INTO BB_TIPOS_ROCHA (COD_ROCHA, DESC_ROCHA, CLASSE_ROCHA, SUBCLASSE_ROCHA, IND_FRAG) VALUES
    (101, 'Granito', 1, 11, 'N'),
    (102, 'Granodiorito', 1, 11, 'N'),
    (103, 'Tonalito', 1, 11, 'N'),
    (104, 'Sienito', 1, 11, 'N'),
    (105, 'Monzonito', 1, 11, 'N'),
    (106, 'Diorito', 1, 11, 'N'),
    (107, 'Gabro', 1, 11, 'N'),
    (108, 'Norito', 1, 11, 'N'),
    (109, 'Anortosito', 1, 11, 'N'),
    (110, 'Peridotito', 1, 11, 'N'),
    (111, 'Dunito', 1, 11, 'N'),
    (112, 'Piroxenito', 1, 11, 'N'),
    (113, 'Charnockito', 1, 11, 'N'),
    (114, 'Pegmatito', 1, 11, 'N'),
    (115, 'Aplito', 1, 12, 'N'),
    (116, 'Diabásio', 1, 12, 'N'),
    (117, 'Lamprófiro', 1, 12, 'N'),
    (118, 'Kimberlito', 1, 12, 'N'),
    (119, 'Riolito', 1, 13, 'N'),
    (120, 'Dacito', 1, 13, 'N'),
    (121, 'Andesito', 1, 13, 'N'),
    (122, 'Traquito', 1, 13, 'N'),
    (123, 'Basalto', 1, 13, 'N'),
    (124, 'Komatiito', 1, 13, 'N'),
    (125, 'Fonolito', 1, 13, 'N'),
    (126, 'Tufo', 1, 14, 'S'),
    (127, 'Lapilito', 1, 14, 'S'),
    (128, 'Brecha vulcânica', 1, 14, 'S'),
    (129, 'Aglomerado vulcânico', 1, 14, 'S'),
    (130, 'Ignimbrito', 1, 14, 'S'),
    (201, 'Ardósia', 2, 21, 'N'),
    (202, 'Filito', 2, 21, 'N'),
    (203, 'Xisto', 2, 21, 'N'),
    (204, 'Micaxisto', 2, 21, 'N'),
    (205, 'Clorita xisto', 2, 21, 'N'),
    (206, 'Talco xisto', 2, 21, 'N'),
    (207, 'Gnaisse', 2, 21, 'N'),
    (208, 'Ortognaisse', 2, 21, 'N'),
    (209, 'Paragnaisse', 2, 21, 'N'),
    (210, 'Quartzito', 2, 21, 'N'),
    (211, 'Mármore', 2, 21, 'N'),
    (212, 'Anfibolito', 2, 21, 'N'),
    (213, 'Granulito', 2, 21, 'N'),
    (214, 'Metabasalto', 2, 21, 'N'),
    (215, 'Metaconglomerado', 2, 21, 'S'),
    (216, 'Itabirito', 2, 21, 'N'),
    (217, 'Serpentinito', 2, 21, 'N'),
    (218, 'Eclogito', 2, 21, 'N'),
    (219, 'Hornfels', 2, 22, 'N'),
    (220, 'Escarnito', 2, 22, 'N'),
    (221, 'Milonito', 2, 23, 'N'),
    (222, 'Ultramilonito', 2, 23, 'N'),
    (223, 'Cataclasito', 2, 23, 'N'),
    (224, 'Brecha tectônica', 2, 23, 'S'),
    (225, 'Migmatito', 2, 24, 'N'),
    (301, 'Veio de quartzo', 3, 31, 'N'),
    (302, 'Brecha hidrotermal', 3, 31, 'S'),
    (303, 'Greisen', 3, 31, 'N'),
    (304, 'Laterita', 3, 32, 'N'),
    (305, 'Crosta laterítica', 3, 32, 'N'),
    (306, 'Gossan', 3, 32, 'N'),
    (307, 'Saprolito', 3, 32, 'N'),
    (308, 'Rocha indiscriminada', 3, 33, 'N'),
    (401, 'Conglomerado', 4, 41, 'S'),
    (402, 'Brecha sedimentar', 4, 41, 'S'),
    (403, 'Diamictito', 4, 41, 'S'),
    (404, 'Tilito', 4, 41, 'S'),
    (405, 'Arenito', 4, 42, 'N'),
    (406, 'Arcóseo', 4, 42, 'N'),
    (407, 'Grauvaca', 4, 42, 'N'),
    (408, 'Siltito', 4, 43, 'N'),
    (409, 'Argilito', 4, 43, 'N'),
    (410, 'Folhelho', 4, 43, 'N'),
    (411, 'Ritmito', 4, 43, 'N'),
    (501, 'Calcário', 5, 51, 'N'),
    (502, 'Dolomito', 5, 51, 'N'),
    (503, 'Marga', 5, 51, 'N'),
    (504, 'Estromatólito', 5, 51, 'N'),
    (505, 'Sílex', 5, 52, 'N'),
    (506, 'Gipsita', 5, 53, 'N'),
    (507, 'Formação ferrífera bandada', 5, 54, 'N'),
    (508, 'Carvão', 5, 55, 'N'),
    (509, 'Turfa', 5, 55, 'N'),
    (601, 'Aluvião', 6, 61, 'N'),
    (602, 'Cascalho', 6, 61, 'N'),
    (603, 'Areia', 6, 61, 'N'),
    (604, 'Colúvio', 6, 62, 'N'),
    (605, 'Tálus', 6, 62, 'S'),
    (606, 'Duna', 6, 63, 'N'),
    (607, 'Sedimento de praia', 6, 64, 'N');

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
