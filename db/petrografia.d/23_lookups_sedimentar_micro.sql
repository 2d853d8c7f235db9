-- Lookups of the siliciclastic description of a thin section and of its
-- cements, petrography database only. Sorting, roundness, sphericity,
-- maturity, matrix natures and grain sizes are shared (db/comum/).

-- Kinds of pore space seen in a sandstone thin section.
CREATE TABLE BB_POROSIDADE (
    COD_POROSIDADE INTEGER PRIMARY KEY,
    DES_POROSIDADE TEXT NOT NULL
);
INSERT INTO BB_POROSIDADE (COD_POROSIDADE, DES_POROSIDADE) VALUES
    (1, 'Intergranular primária'),
    (2, 'Intergranular secundária (dissolução)'),
    (3, 'Intragranular'),
    (4, 'Móldica'),
    (5, 'Agigantada'),
    (6, 'Microporosidade'),
    (7, 'Intercristalina'),
    (8, 'Por fratura'),
    (9, 'Vugular'),
    (10, 'Por contração'),
    (11, 'Fenestral');

-- Degree of compaction, told by the grain contacts.
CREATE TABLE BB_COMPACTACAO (
    COD_COMPACTACAO INTEGER PRIMARY KEY,
    DES_COMPACTACAO TEXT NOT NULL
);
INSERT INTO BB_COMPACTACAO (COD_COMPACTACAO, DES_COMPACTACAO) VALUES
    (1, 'Incipiente (grãos flutuantes)'),
    (2, 'Fraca (contatos pontuais)'),
    (3, 'Moderada (contatos retos e longos)'),
    (4, 'Forte (contatos côncavo-convexos)'),
    (5, 'Muito forte (contatos suturados)'),
    (6, 'Compactação química (pressão-dissolução)');

-- Packing of the framework grains.
CREATE TABLE BB_EMPACOTAMENTO (
    COD_EMPACOTAMENTO INTEGER PRIMARY KEY,
    DES_EMPACOTAMENTO TEXT NOT NULL
);
INSERT INTO BB_EMPACOTAMENTO (COD_EMPACOTAMENTO, DES_EMPACOTAMENTO) VALUES
    (1, 'Frouxo'),
    (2, 'Normal'),
    (3, 'Fechado'),
    (4, 'Muito fechado');

-- Diagenetic events in the order they usually follow, from early burial
-- (eodiagênese) through deep burial (mesodiagênese) to uplift
-- (telodiagênese).
CREATE TABLE BB_EVENTO_DIAGENETICO (
    COD_EVENTO_DIAGENE INTEGER PRIMARY KEY,
    DES_EVENTO_DIAGENE TEXT NOT NULL
);
INSERT INTO BB_EVENTO_DIAGENETICO (COD_EVENTO_DIAGENE, DES_EVENTO_DIAGENE) VALUES
    (1, 'Eodiagênese - infiltração mecânica de argilas'),
    (2, 'Eodiagênese - cutículas de óxidos de ferro'),
    (3, 'Eodiagênese - cimentação carbonática precoce'),
    (4, 'Eodiagênese - piritização'),
    (5, 'Eodiagênese - caulinização de feldspatos e micas'),
    (6, 'Mesodiagênese - compactação mecânica'),
    (7, 'Mesodiagênese - franjas de clorita'),
    (8, 'Mesodiagênese - crescimento secundário de quartzo'),
    (9, 'Mesodiagênese - crescimento secundário de feldspato'),
    (10, 'Mesodiagênese - dissolução de feldspatos'),
    (11, 'Mesodiagênese - ilitização'),
    (12, 'Mesodiagênese - albitização'),
    (13, 'Mesodiagênese - cimentação por dolomita e anquerita'),
    (14, 'Mesodiagênese - compactação química (pressão-dissolução)'),
    (15, 'Telodiagênese - dissolução de cimentos'),
    (16, 'Telodiagênese - oxidação e hematitização'),
    (17, 'Telodiagênese - caulinização tardia');

-- Natures of the cement of a sandstone or of a fragmentary rock.
CREATE TABLE BB_NAT_CIMENTO (
    COD_NAT_CIMENTO INTEGER PRIMARY KEY,
    DES_NAT_CIMENTO TEXT NOT NULL
);
INSERT INTO BB_NAT_CIMENTO (COD_NAT_CIMENTO, DES_NAT_CIMENTO) VALUES
    (1, 'Calcítico'),
    (2, 'Dolomítico'),
    (3, 'Siderítico'),
    (4, 'Anquerítico'),
    (5, 'Quartzoso (crescimento sintaxial)'),
    (6, 'Silicoso (calcedônia ou opala)'),
    (7, 'Feldspático (crescimento secundário)'),
    (8, 'Ferruginoso (hematita ou goethita)'),
    (9, 'Caulinítico'),
    (10, 'Clorítico'),
    (11, 'Ilítico'),
    (12, 'Esmectítico'),
    (13, 'Zeolítico'),
    (14, 'Anidrítico'),
    (15, 'Gipsítico'),
    (16, 'Barítico'),
    (17, 'Pirítico'),
    (18, 'Fosfático'),
    (19, 'Halítico');
