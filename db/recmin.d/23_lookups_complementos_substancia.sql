-- Lookups of a substance's complements (our own Portuguese vocabulary).

-- Units of ore quantities (mining, production, reserves, contained metal).
CREATE TABLE BB_UNID_MINERIO (
    COD_UNID_MINERIO INTEGER PRIMARY KEY,
    DES_UNIDADE TEXT NOT NULL
);
INSERT INTO BB_UNID_MINERIO (COD_UNID_MINERIO, DES_UNIDADE) VALUES
    (1, 't'),
    (2, 'kt'),
    (3, 'Mt'),
    (4, 'm³'),
    (5, 'kg'),
    (6, 'g'),
    (7, 'ct'),
    (8, 'oz troy');

CREATE TABLE BB_METODO_LAVRA (
    COD_MET_LAVRA INTEGER PRIMARY KEY,
    METODO_LAVRA TEXT NOT NULL
);
INSERT INTO BB_METODO_LAVRA (COD_MET_LAVRA, METODO_LAVRA) VALUES
    (1, 'Céu aberto em bancadas'),
    (2, 'Céu aberto em tiras'),
    (3, 'Dragagem'),
    (4, 'Desmonte hidráulico'),
    (5, 'Câmaras e pilares'),
    (6, 'Corte e aterro'),
    (7, 'Subníveis'),
    (8, 'Lavra manual'),
    (9, 'Recalque (block caving)'),
    (10, 'Lavra por furos (dissolução)');

-- Production period classes; 2 "Anual" is the class without a last year.
CREATE TABLE BB_CLAS_PROD (
    COD_CLAS_PRODUCAO INTEGER PRIMARY KEY,
    DES_CLASSIFICACAO TEXT NOT NULL
);
INSERT INTO BB_CLAS_PROD (COD_CLAS_PRODUCAO, DES_CLASSIFICACAO) VALUES
    (1, 'Acumulada'),
    (2, 'Anual'),
    (3, 'Plurianual');

-- Contained metals and oxides, with symbol or formula.
CREATE TABLE BB_METALCONTIDO (
    COD_SUBST INTEGER PRIMARY KEY,
    DES_SUBSTANCIA TEXT NOT NULL
);
INSERT INTO BB_METALCONTIDO (COD_SUBST, DES_SUBSTANCIA) VALUES
    (1, 'Ouro (Au)'),
    (2, 'Prata (Ag)'),
    (3, 'Cobre (Cu)'),
    (4, 'Chumbo (Pb)'),
    (5, 'Zinco (Zn)'),
    (6, 'Níquel (Ni)'),
    (7, 'Cobalto (Co)'),
    (8, 'Ferro (Fe)'),
    (9, 'Manganês (Mn)'),
    (10, 'Cromo (Cr)'),
    (11, 'Estanho (Sn)'),
    (12, 'Tungstênio (W)'),
    (13, 'Molibdênio (Mo)'),
    (14, 'Platina (Pt)'),
    (15, 'Paládio (Pd)'),
    (16, 'Lítio (Li)'),
    (17, 'Urânio (U)'),
    (18, 'Vanádio (V)'),
    (19, 'Titânio (Ti)'),
    (20, 'Pentóxido de nióbio (Nb2O5)'),
    (21, 'Pentóxido de tântalo (Ta2O5)'),
    (22, 'Alumina (Al2O3)'),
    (23, 'Pentóxido de fósforo (P2O5)'),
    (24, 'Óxido de potássio (K2O)'),
    (25, 'Dióxido de titânio (TiO2)'),
    (26, 'Óxido de lítio (Li2O)'),
    (27, 'Trióxido de tungstênio (WO3)'),
    (28, 'Óxido de urânio (U3O8)'),
    (29, 'Óxidos de terras raras (ETR2O3)'),
    (30, 'Fluorita (CaF2)'),
    (31, 'Óxido de cromo (Cr2O3)'),
    (32, 'Sílica (SiO2)');

-- Grade units (TEOR_MEDIO holds the unit's name).
CREATE TABLE BB_TEOR (
    COD_UNIDADE_TEOR INTEGER PRIMARY KEY,
    TEOR_MEDIO TEXT NOT NULL
);
INSERT INTO BB_TEOR (COD_UNIDADE_TEOR, TEOR_MEDIO) VALUES
    (1, '%'),
    (2, 'g/t'),
    (3, 'ppm'),
    (4, 'ppb'),
    (5, 'kg/t'),
    (6, 'g/m³'),
    (7, 'ct/t'),
    (8, 'ct/m³');

-- Reserve and resource types.
CREATE TABLE BB_CLAS_RESERVA (
    COD_CLAS_RESERVA INTEGER PRIMARY KEY,
    DES_CLAS_RESERVA TEXT NOT NULL
);
INSERT INTO BB_CLAS_RESERVA (COD_CLAS_RESERVA, DES_CLAS_RESERVA) VALUES
    (1, 'Reserva medida'),
    (2, 'Reserva indicada'),
    (3, 'Reserva inferida'),
    (4, 'Recurso medido'),
    (5, 'Recurso indicado'),
    (6, 'Recurso inferido'),
    (7, 'Reserva provada'),
    (8, 'Reserva provável');

-- Reserve classes.
CREATE TABLE BB_CLAS_RES (
    COD_CLAS_RES INTEGER PRIMARY KEY,
    DESCRICAO TEXT NOT NULL
);
INSERT INTO BB_CLAS_RES (COD_CLAS_RES, DESCRICAO) VALUES
    (1, 'Lavrável'),
    (2, 'Geológica'),
    (3, 'Aprovada (DNPM/ANM)'),
    (4, 'Em reavaliação'),
    (5, 'Marginal');

-- Classification criteria.
CREATE TABLE BB_CRITERIO (
    COD_CRITERIO INTEGER PRIMARY KEY,
    DESCRICAO TEXT NOT NULL
);
INSERT INTO BB_CRITERIO (COD_CRITERIO, DESCRICAO) VALUES
    (1, 'Código de Mineração'),
    (2, 'JORC'),
    (3, 'NI 43-101'),
    (4, 'CBRR'),
    (5, 'PERC'),
    (6, 'SAMREC');

CREATE TABLE BB_TEXTURA_MINERIO (
    COD_TEXTURA_MIN INTEGER PRIMARY KEY,
    DES_TEXTURA_MINERIO TEXT NOT NULL
);
INSERT INTO BB_TEXTURA_MINERIO (COD_TEXTURA_MIN, DES_TEXTURA_MINERIO) VALUES
    (1, 'Disseminada'),
    (2, 'Maciça'),
    (3, 'Bandada'),
    (4, 'Coloforme'),
    (5, 'Brechada'),
    (6, 'Botrioidal'),
    (7, 'Crustiforme'),
    (8, 'Em pente (comb)'),
    (9, 'Framboidal'),
    (10, 'Oolítica'),
    (11, 'Pisolítica'),
    (12, 'Laminada'),
    (13, 'Porfiroblástica'),
    (14, 'Cataclástica'),
    (15, 'Intersticial'),
    (16, 'Em rede (net-textured)'),
    (17, 'Exsolução'),
    (18, 'Substituição');

CREATE TABLE BB_ESTRUT_MINERIO (
    COD_ESTRUTURA_MIN INTEGER PRIMARY KEY,
    DES_ESTRUTURA_MIN TEXT NOT NULL
);
INSERT INTO BB_ESTRUT_MINERIO (COD_ESTRUTURA_MIN, DES_ESTRUTURA_MIN) VALUES
    (1, 'Veio'),
    (2, 'Vênula'),
    (3, 'Stockwork'),
    (4, 'Filão'),
    (5, 'Lente'),
    (6, 'Camada'),
    (7, 'Chaminé'),
    (8, 'Bolsão'),
    (9, 'Manto'),
    (10, 'Sela (saddle reef)'),
    (11, 'Pipe de brecha'),
    (12, 'Corpo tabular'),
    (13, 'Corpo irregular'),
    (14, 'Zona de cisalhamento'),
    (15, 'Dique'),
    (16, 'Soleira'),
    (17, 'Placer');

CREATE TABLE BB_CLASS_UTILITARIA (
    COD_CLASS_UTILITARIA INTEGER PRIMARY KEY,
    DES_CLASS_UTILITARIA TEXT NOT NULL
);
INSERT INTO BB_CLASS_UTILITARIA (COD_CLASS_UTILITARIA, DES_CLASS_UTILITARIA) VALUES
    (1, 'Metais ferrosos'),
    (2, 'Metais não ferrosos'),
    (3, 'Metais preciosos'),
    (4, 'Minerais industriais'),
    (5, 'Materiais de construção'),
    (6, 'Rochas ornamentais'),
    (7, 'Gemas'),
    (8, 'Energéticos'),
    (9, 'Agrominerais'),
    (10, 'Águas minerais');
