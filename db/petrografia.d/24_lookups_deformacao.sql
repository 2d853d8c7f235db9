-- Lookups of the microscope descriptions of fragments, deformation,
-- metamorphism and hydrothermal alteration (petrography database only).
-- Metamorphism types and facies, alteration types and intensities,
-- roundness and sphericity are shared with the main database (db/comum/);
-- the processes (PET_BB_PROCESSO) come with the other microscopy lookups.

-- Natures of a fragment, grain or clast seen in a thin section.
CREATE TABLE PET_BB_NATUREZA_FRAGMENTO (
    COD_NATUREZA_FRAGMENTO INTEGER PRIMARY KEY,
    DES_NATUREZA_FRAGMENTO TEXT NOT NULL
);
INSERT INTO PET_BB_NATUREZA_FRAGMENTO (COD_NATUREZA_FRAGMENTO, DES_NATUREZA_FRAGMENTO) VALUES
    (1, 'Litoclasto (fragmento de rocha)'),
    (2, 'Cristaloclasto (fragmento de cristal)'),
    (3, 'Vitroclasto (fragmento de vidro)'),
    (4, 'Bioclasto (fragmento fóssil)'),
    (5, 'Intraclasto'),
    (6, 'Extraclasto'),
    (7, 'Pelóide'),
    (8, 'Oóide'),
    (9, 'Oncóide'),
    (10, 'Pisóide'),
    (11, 'Púmice'),
    (12, 'Fiamme'),
    (13, 'Fragmento de veio'),
    (14, 'Clasto de argila (intraclasto pelítico)'),
    (15, 'Grão detrítico monominerálico'),
    (16, 'Grão detrítico poliminerálico');

-- Forms (shapes) of a grain or clast.
CREATE TABLE BB_MORFOLOGIA (
    COD_MORFOLOGIA INTEGER PRIMARY KEY,
    MORFOLOGIA TEXT NOT NULL
);
INSERT INTO BB_MORFOLOGIA (COD_MORFOLOGIA, MORFOLOGIA) VALUES
    (1, 'Equidimensional (equante)'),
    (2, 'Esférica'),
    (3, 'Ovoide'),
    (4, 'Discoidal (oblata)'),
    (5, 'Prismática (prolata)'),
    (6, 'Tabular'),
    (7, 'Laminar (placóide)'),
    (8, 'Lenticular'),
    (9, 'Alongada'),
    (10, 'Acicular'),
    (11, 'Fibrosa'),
    (12, 'Cuspidada'),
    (13, 'Amebóide'),
    (14, 'Irregular');

-- Deformational structures seen under the microscope.
CREATE TABLE BB_TIPO_ESTR_DEFORMACIONAL (
    COD_ESTR_DEFORMACIONAL INTEGER PRIMARY KEY,
    DES_ESTR_DEFORMACIONAL TEXT NOT NULL
);
INSERT INTO BB_TIPO_ESTR_DEFORMACIONAL (COD_ESTR_DEFORMACIONAL, DES_ESTR_DEFORMACIONAL) VALUES
    (1, 'Foliação milonítica'),
    (2, 'Xistosidade'),
    (3, 'Clivagem ardosiana'),
    (4, 'Clivagem de crenulação'),
    (5, 'Bandamento gnáissico'),
    (6, 'Lineação de estiramento'),
    (7, 'Lineação mineral'),
    (8, 'Microdobra'),
    (9, 'Banda de dobramento (kink band)'),
    (10, 'Sombra de pressão'),
    (11, 'Franja de pressão'),
    (12, 'Boudinagem'),
    (13, 'Banda de cisalhamento'),
    (14, 'Estrutura S-C'),
    (15, 'Microfratura'),
    (16, 'Microfalha'),
    (17, 'Estilólito'),
    (18, 'Extinção ondulante'),
    (19, 'Lamela de deformação'),
    (20, 'Subgrãos'),
    (21, 'Recristalização dinâmica (novos grãos)'),
    (22, 'Textura em mosaico poligonal'),
    (23, 'Cataclase'),
    (24, 'Pseudotaquilito'),
    (25, 'Maclas de deformação');

-- Sense or kind of movement of a structure.
CREATE TABLE BB_MOVIMENTO (
    COD_MOVIMENTO INTEGER PRIMARY KEY,
    DES_MOVIMENTO TEXT NOT NULL
);
INSERT INTO BB_MOVIMENTO (COD_MOVIMENTO, DES_MOVIMENTO) VALUES
    (1, 'Dextral'),
    (2, 'Sinistral'),
    (3, 'Normal'),
    (4, 'Inverso (reverso)'),
    (5, 'Oblíquo'),
    (6, 'Transcorrente'),
    (7, 'Cavalgamento (empurrão)'),
    (8, 'Extensional'),
    (9, 'Compressional'),
    (10, 'Rotacional'),
    (11, 'Coaxial (cisalhamento puro)'),
    (12, 'Não coaxial (cisalhamento simples)'),
    (13, 'Indeterminado');

-- Hierarchical order of a structure: 1 for the first generation, and so on.
CREATE TABLE BB_ORDEM_ESTRUTURA (
    COD_ORDEM_EST INTEGER PRIMARY KEY,
    NUM_ORDEM_EST INTEGER NOT NULL
);
INSERT INTO BB_ORDEM_ESTRUTURA (COD_ORDEM_EST, NUM_ORDEM_EST) VALUES
    (1, 1), (2, 2), (3, 3), (4, 4), (5, 5), (6, 6);

-- Kinematic indicators.
CREATE TABLE BB_INDICADOR (
    COD_INDICADOR INTEGER PRIMARY KEY,
    DES_INDICADOR TEXT NOT NULL
);
INSERT INTO BB_INDICADOR (COD_INDICADOR, DES_INDICADOR) VALUES
    (1, 'Porfiroclasto tipo sigma'),
    (2, 'Porfiroclasto tipo delta'),
    (3, 'Estrutura S-C'),
    (4, 'Estrutura S-C'''),
    (5, 'Mica peixe (mica fish)'),
    (6, 'Sombra de pressão assimétrica'),
    (7, 'Dobra assimétrica'),
    (8, 'Fraturas em dominó'),
    (9, 'Orientação oblíqua de grãos'),
    (10, 'Porfiroblasto rotacionado (inclusões em espiral)'),
    (11, 'Estruturas em quarto de círculo'),
    (12, 'Veios escalonados (en échelon)');

-- Pressure-temperature paths of a metamorphism.
CREATE TABLE BB_TRAJET_PTT (
    COD_TRAJETORIA_PTT INTEGER PRIMARY KEY,
    TRAJETORIA_PTT TEXT NOT NULL
);
INSERT INTO BB_TRAJET_PTT (COD_TRAJETORIA_PTT, TRAJETORIA_PTT) VALUES
    (1, 'Horária'),
    (2, 'Anti-horária'),
    (3, 'Descompressão isotérmica'),
    (4, 'Resfriamento isobárico'),
    (5, 'Aquecimento isobárico'),
    (6, 'Compressão isotérmica'),
    (7, 'Progressiva (prógrada)'),
    (8, 'Retrógrada'),
    (9, 'Indeterminada');

-- Place of an alteration among the alterations of a section.
CREATE TABLE BB_HIERARQUIA_PROCESSO (
    COD_HIERARQUIA_PROC INTEGER PRIMARY KEY,
    DES_HIERARQUIA_PROC TEXT NOT NULL
);
INSERT INTO BB_HIERARQUIA_PROCESSO (COD_HIERARQUIA_PROC, DES_HIERARQUIA_PROC) VALUES
    (1, 'Precoce'),
    (2, 'Principal'),
    (3, 'Secundária'),
    (4, 'Subordinada'),
    (5, 'Tardia'),
    (6, 'Sobreposta');
