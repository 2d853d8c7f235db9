-- Lookups of the rock complement editors kept in the main database only.
-- Minerals, alteration types and intensities, metamorphism types and facies
-- are shared lookups (db/comum/).

CREATE TABLE BB_TEXTURA_IGNEA (
    COD_TEXT_IGNEA INTEGER PRIMARY KEY,
    TEXTURA_IGNEA TEXT NOT NULL
);
INSERT INTO BB_TEXTURA_IGNEA (COD_TEXT_IGNEA, TEXTURA_IGNEA) VALUES
    (1, 'Fanerítica'),
    (2, 'Afanítica'),
    (3, 'Porfirítica'),
    (4, 'Glomeroporfirítica'),
    (5, 'Equigranular'),
    (6, 'Inequigranular'),
    (7, 'Seriada'),
    (8, 'Granular hipidiomórfica'),
    (9, 'Granular xenomórfica (alotriomórfica)'),
    (10, 'Granular idiomórfica (panidiomórfica)'),
    (11, 'Holocristalina'),
    (12, 'Hipocristalina'),
    (13, 'Vítrea (hialina)'),
    (14, 'Ofítica'),
    (15, 'Subofítica'),
    (16, 'Intergranular'),
    (17, 'Intersertal'),
    (18, 'Traquítica'),
    (19, 'Pilotaxítica'),
    (20, 'Hialopilítica'),
    (21, 'Esferulítica'),
    (22, 'Perlítica'),
    (23, 'Vesicular'),
    (24, 'Amigdaloidal'),
    (25, 'Gráfica'),
    (26, 'Granofírica'),
    (27, 'Micrográfica'),
    (28, 'Pertítica'),
    (29, 'Antipertítica'),
    (30, 'Mirmequítica'),
    (31, 'Rapakivi'),
    (32, 'Poiquilítica'),
    (33, 'Coronítica'),
    (34, 'Cumulática'),
    (35, 'Orbicular'),
    (36, 'Fluidal'),
    (37, 'Eutaxítica'),
    (38, 'Piroclástica'),
    (39, 'Variolítica'),
    (40, 'Spinifex'),
    (41, 'Pegmatítica'),
    (42, 'Aplítica'),
    (43, 'Miarolítica'),
    (44, 'Dolerítica'),
    (45, 'Microgranular'),
    (46, 'Criptocristalina');

-- Primary structures of sedimentary and igneous rocks. IND_SEDI 'S' marks a
-- sedimentary structure, 'N' an igneous one. COD_TIPO_ESTRUT_SED groups them:
-- 1 stratification and lamination, 2 bedding-surface marks, 3 soft-sediment
-- deformation, 4 biogenic, 5 chemical and diagenetic, 6 igneous flow,
-- 7 igneous cooling and degassing, 8 igneous layering and segregation.
CREATE TABLE BB_ESTRUTURAS_SED_IGN (
    COD_ESTRUT_SED INTEGER PRIMARY KEY,
    ESTRUT_SED TEXT NOT NULL,
    COD_TIPO_ESTRUT_SED INTEGER,
    IND_SEDI TEXT(1)
);
INSERT INTO BB_ESTRUTURAS_SED_IGN (COD_ESTRUT_SED, ESTRUT_SED, COD_TIPO_ESTRUT_SED, IND_SEDI) VALUES
    (1, 'Acamamento plano-paralelo', 1, 'S'),
    (2, 'Laminação plano-paralela', 1, 'S'),
    (3, 'Estratificação cruzada tabular', 1, 'S'),
    (4, 'Estratificação cruzada acanalada', 1, 'S'),
    (5, 'Estratificação cruzada hummocky', 1, 'S'),
    (6, 'Estratificação cruzada swaley', 1, 'S'),
    (7, 'Estratificação cruzada espinha de peixe', 1, 'S'),
    (8, 'Laminação cruzada cavalgante', 1, 'S'),
    (9, 'Estratificação gradacional normal', 1, 'S'),
    (10, 'Estratificação gradacional inversa', 1, 'S'),
    (11, 'Estratificação flaser', 1, 'S'),
    (12, 'Estratificação ondulada (wavy)', 1, 'S'),
    (13, 'Estratificação lenticular', 1, 'S'),
    (14, 'Estrutura maciça (sedimentar)', 1, 'S'),
    (15, 'Imbricação de clastos', 1, 'S'),
    (16, 'Estrutura de corte e preenchimento', 1, 'S'),
    (20, 'Marcas onduladas', 2, 'S'),
    (21, 'Marcas de sola', 2, 'S'),
    (22, 'Marcas de sulco (groove casts)', 2, 'S'),
    (23, 'Marcas de turbilhonamento (flute casts)', 2, 'S'),
    (24, 'Gretas de contração', 2, 'S'),
    (25, 'Marcas de gotas de chuva', 2, 'S'),
    (26, 'Moldes de cristais de sal', 2, 'S'),
    (30, 'Marcas de carga', 3, 'S'),
    (31, 'Estrutura em chama', 3, 'S'),
    (32, 'Laminação convoluta', 3, 'S'),
    (33, 'Dobras de escorregamento (slump)', 3, 'S'),
    (34, 'Estrutura em prato e pilar', 3, 'S'),
    (35, 'Diques clásticos', 3, 'S'),
    (40, 'Bioturbação', 4, 'S'),
    (41, 'Icnofósseis (pistas e tubos)', 4, 'S'),
    (42, 'Estromatólitos', 4, 'S'),
    (50, 'Concreções', 5, 'S'),
    (51, 'Nódulos', 5, 'S'),
    (52, 'Estilolitos', 5, 'S'),
    (53, 'Cone-em-cone', 5, 'S'),
    (54, 'Estrutura tepee', 5, 'S'),
    (60, 'Bandamento de fluxo', 6, 'N'),
    (61, 'Foliação de fluxo magmático', 6, 'N'),
    (62, 'Lineação de fluxo magmático', 6, 'N'),
    (63, 'Lava em corda (pahoehoe)', 6, 'N'),
    (64, 'Lava em blocos (aa)', 6, 'N'),
    (65, 'Autobrecha vulcânica', 6, 'N'),
    (66, 'Estrutura em almofada (pillow)', 6, 'N'),
    (67, 'Estrutura eutaxítica (fiammes)', 6, 'N'),
    (70, 'Disjunção colunar', 7, 'N'),
    (71, 'Estrutura vesicular', 7, 'N'),
    (72, 'Estrutura amigdaloidal', 7, 'N'),
    (73, 'Cavidades miarolíticas', 7, 'N'),
    (74, 'Margem resfriada', 7, 'N'),
    (75, 'Estrutura maciça (ígnea)', 7, 'N'),
    (80, 'Acamamento ígneo rítmico', 8, 'N'),
    (81, 'Acamamento modal', 8, 'N'),
    (82, 'Schlieren', 8, 'N'),
    (83, 'Estrutura orbicular', 8, 'N'),
    (84, 'Mistura de magmas (mingling)', 8, 'N'),
    (85, 'Diques sinplutônicos', 8, 'N');

CREATE TABLE BV_BB_TIPO_ENCLAVE (
    COD_TIPO_ENCLAVE INTEGER PRIMARY KEY,
    DES_TIPO_ENCLAVE TEXT NOT NULL
);
INSERT INTO BV_BB_TIPO_ENCLAVE (COD_TIPO_ENCLAVE, DES_TIPO_ENCLAVE) VALUES
    (1, 'Xenólito'),
    (2, 'Xenocristal'),
    (3, 'Autólito (enclave cognato)'),
    (4, 'Enclave microgranular máfico'),
    (5, 'Enclave microgranular félsico'),
    (6, 'Enclave surmicáceo'),
    (7, 'Enclave cumulático'),
    (8, 'Restito'),
    (9, 'Schlieren'),
    (10, 'Fragmento de dique sinplutônico'),
    (11, 'Megaxenólito (roof pendant)');

CREATE TABLE BV_BB_NATUREZA_ENCLAVE (
    COD_NATUREZA_ENCLAVE INTEGER PRIMARY KEY,
    DES_NATUREZA_ENCLAVE TEXT NOT NULL
);
INSERT INTO BV_BB_NATUREZA_ENCLAVE (COD_NATUREZA_ENCLAVE, DES_NATUREZA_ENCLAVE) VALUES
    (1, 'Félsica'),
    (2, 'Intermediária'),
    (3, 'Máfica'),
    (4, 'Ultramáfica'),
    (5, 'Granítica'),
    (6, 'Diorítica'),
    (7, 'Gabroica'),
    (8, 'Basáltica'),
    (9, 'Gnáissica'),
    (10, 'Xistosa'),
    (11, 'Anfibolítica'),
    (12, 'Quartzítica'),
    (13, 'Calcissilicática'),
    (14, 'Granulítica'),
    (15, 'Migmatítica'),
    (16, 'Hornfélsica'),
    (17, 'Metassedimentar'),
    (18, 'Metavulcânica'),
    (19, 'Sedimentar');

CREATE TABLE BB_GRAU_METAMORF (
    COD_GRAU_METAMORF INTEGER PRIMARY KEY,
    DES_GRAU_METAMORF TEXT NOT NULL
);
INSERT INTO BB_GRAU_METAMORF (COD_GRAU_METAMORF, DES_GRAU_METAMORF) VALUES
    (1, 'Anquimetamórfico (muito baixo)'),
    (2, 'Baixo'),
    (3, 'Médio'),
    (4, 'Alto'),
    (5, 'Ultra-alto');
