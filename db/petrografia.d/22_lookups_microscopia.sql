-- Lookups of the thin-section microscopy: structures and textures seen under
-- the microscope, petrogenetic processes, rock subclasses (the classification
-- offers the rock types of a known subclass), percentage types and the
-- qualifiers written in front of a mineral's percentage.

CREATE TABLE PET_BB_ESTRUTURA_MICRO (
    COD_ESTRUTURA_MICRO INTEGER PRIMARY KEY,
    DES_ESTRUTURA_MICRO TEXT NOT NULL
);
INSERT INTO PET_BB_ESTRUTURA_MICRO (COD_ESTRUTURA_MICRO, DES_ESTRUTURA_MICRO) VALUES
    (1, 'Maciça'),
    (2, 'Xistosidade'),
    (3, 'Clivagem ardosiana'),
    (4, 'Clivagem de crenulação'),
    (5, 'Clivagem espaçada'),
    (6, 'Bandamento gnáissico'),
    (7, 'Bandamento composicional'),
    (8, 'Lineação mineral'),
    (9, 'Foliação milonítica'),
    (10, 'Estrutura S-C'),
    (11, 'Laminação plano-paralela'),
    (12, 'Laminação cruzada'),
    (13, 'Gradação normal'),
    (14, 'Gradação inversa'),
    (15, 'Bioturbação'),
    (16, 'Estilólitos'),
    (17, 'Estrutura fluidal'),
    (18, 'Estrutura vesicular'),
    (19, 'Estrutura amigdaloidal'),
    (20, 'Estrutura brechada'),
    (21, 'Estrutura cataclástica'),
    (22, 'Estrutura orbicular'),
    (23, 'Estrutura nodular'),
    (24, 'Venulação'),
    (25, 'Fraturamento'),
    (26, 'Dobras intrafoliais'),
    (27, 'Sombras de pressão'),
    (28, 'Bandas de cisalhamento');

CREATE TABLE PET_BB_TEXTURA_MICRO (
    COD_TEXTURA_MICRO INTEGER PRIMARY KEY,
    DES_TEXTURA_MICRO TEXT NOT NULL
);
INSERT INTO PET_BB_TEXTURA_MICRO (COD_TEXTURA_MICRO, DES_TEXTURA_MICRO) VALUES
    -- ígneas
    (1, 'Granular hipidiomórfica'),
    (2, 'Granular xenomórfica'),
    (3, 'Granular idiomórfica'),
    (4, 'Porfirítica'),
    (5, 'Glomeroporfirítica'),
    (6, 'Seriada'),
    (7, 'Ofítica'),
    (8, 'Subofítica'),
    (9, 'Intergranular'),
    (10, 'Intersertal'),
    (11, 'Traquítica'),
    (12, 'Pilotaxítica'),
    (13, 'Hialopilítica'),
    (14, 'Vítrea'),
    (15, 'Esferulítica'),
    (16, 'Perlítica'),
    (17, 'Gráfica'),
    (18, 'Granofírica'),
    (19, 'Poiquilítica'),
    (20, 'Mirmequítica'),
    (21, 'Pertítica'),
    (22, 'Antipertítica'),
    (23, 'Rapakivi'),
    (24, 'Coronítica'),
    (25, 'Cumulática'),
    (26, 'Eutaxítica'),
    -- metamórficas e deformacionais
    (40, 'Granoblástica poligonal'),
    (41, 'Granoblástica interlobada'),
    (42, 'Granoblástica amebóide'),
    (43, 'Lepidoblástica'),
    (44, 'Nematoblástica'),
    (45, 'Porfiroblástica'),
    (46, 'Poiquiloblástica'),
    (47, 'Decussada'),
    (48, 'Helicítica'),
    (49, 'Milonítica'),
    (50, 'Porfiroclástica'),
    (51, 'Cataclástica'),
    (52, 'Mosaico'),
    (53, 'Simplectítica'),
    -- sedimentares
    (70, 'Clástica'),
    (71, 'Epiclástica'),
    (72, 'Piroclástica'),
    (73, 'Oolítica'),
    (74, 'Pisolítica'),
    (75, 'Peloidal'),
    (76, 'Bioclástica'),
    (77, 'Micrítica'),
    (78, 'Esparítica'),
    (79, 'Sacaroidal'),
    (80, 'Fibrorradiada');

-- Petrogenetic processes; also the event a deformational structure is
-- correlated with.
CREATE TABLE PET_BB_PROCESSO (
    COD_PROCESSO INTEGER PRIMARY KEY,
    DES_PROCESSO TEXT NOT NULL
);
INSERT INTO PET_BB_PROCESSO (COD_PROCESSO, DES_PROCESSO) VALUES
    (1, 'Cristalização magmática'),
    (2, 'Cristalização fracionada'),
    (3, 'Acumulação de cristais'),
    (4, 'Assimilação crustal'),
    (5, 'Mistura de magmas'),
    (6, 'Desvitrificação'),
    (7, 'Metamorfismo regional'),
    (8, 'Metamorfismo de contato'),
    (9, 'Metamorfismo dinâmico'),
    (10, 'Metamorfismo retrógrado'),
    (11, 'Migmatização'),
    (12, 'Anatexia'),
    (13, 'Recristalização'),
    (14, 'Deformação dúctil'),
    (15, 'Deformação rúptil'),
    (16, 'Milonitização'),
    (17, 'Cataclase'),
    (18, 'Metassomatismo'),
    (19, 'Alteração hidrotermal'),
    (20, 'Silicificação'),
    (21, 'Carbonatação'),
    (22, 'Sericitização'),
    (23, 'Cloritização'),
    (24, 'Epidotização'),
    (25, 'Albitização'),
    (26, 'Greisenização'),
    (27, 'Serpentinização'),
    (28, 'Sedimentação clástica'),
    (29, 'Precipitação química'),
    (30, 'Compactação'),
    (31, 'Cimentação'),
    (32, 'Dissolução'),
    (33, 'Dolomitização'),
    (34, 'Intemperismo'),
    (35, 'Laterização');

-- Rock subclasses, the codes of BB_TIPOS_ROCHA.SUBCLASSE_ROCHA.
CREATE TABLE BB_SUBCLASSE_ROCHA (
    COD_SUBCLASSE INTEGER PRIMARY KEY,
    SUBCLASSE TEXT NOT NULL
);
INSERT INTO BB_SUBCLASSE_ROCHA (COD_SUBCLASSE, SUBCLASSE) VALUES
    (11, 'Plutônica'),
    (12, 'Hipabissal'),
    (13, 'Vulcânica'),
    (14, 'Vulcanoclástica'),
    (21, 'Metamórfica regional'),
    (22, 'Metamórfica de contato'),
    (23, 'Metamórfica dinâmica'),
    (24, 'Migmatítica'),
    (31, 'Hidrotermal'),
    (32, 'Supergênica'),
    (33, 'Indivisa'),
    (41, 'Rudácea'),
    (42, 'Arenácea'),
    (43, 'Lutácea'),
    (51, 'Carbonática'),
    (52, 'Silicosa'),
    (53, 'Evaporítica'),
    (54, 'Formação ferrífera'),
    (55, 'Orgânica'),
    (61, 'Aluvionar'),
    (62, 'Coluvionar'),
    (63, 'Eólica'),
    (64, 'Costeira');

-- How a mineral's percentage was reached.
CREATE TABLE BB_TIPO_PERCENTUAL (
    COD_TP_PERCENTUAL INTEGER PRIMARY KEY,
    DES_TP_PERCENTUAL TEXT NOT NULL
);
INSERT INTO BB_TIPO_PERCENTUAL (COD_TP_PERCENTUAL, DES_TP_PERCENTUAL) VALUES
    (1, 'Estimativa visual'),
    (2, 'Contagem modal de pontos'),
    (3, 'Análise de imagem'),
    (4, 'Cálculo normativo');

-- Written in front of a percentage ("< 1", "tr"); listed in code order.
CREATE TABLE PET_BB_QUALIFICADOR (
    COD_QUALIFICADOR INTEGER PRIMARY KEY,
    DES_QUALIFICADOR TEXT NOT NULL
);
INSERT INTO PET_BB_QUALIFICADOR (COD_QUALIFICADOR, DES_QUALIFICADOR) VALUES
    (1, '<'),
    (2, '>'),
    (3, '≤'),
    (4, '≥'),
    (5, '≈'),
    (6, 'tr');
