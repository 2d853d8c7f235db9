-- Lookups of the outcrop window and its contacts, structures and illustrations.
-- Shipped with the main database; the program only reads them (BB_GEOLOGO is
-- also refreshed from the table-update service at login).

-- Geodetic datums. The datum shift to WGS 84 knows codes 1 to 4 only:
-- 1 South American 1969 ellipsoid, 2 International 1924 (Hayford),
-- 3 none (already WGS 84), 4 GRS 80.
CREATE TABLE BB_DATUM (
    COD_DATUM INTEGER PRIMARY KEY,
    DATUM TEXT NOT NULL
);
INSERT INTO BB_DATUM (COD_DATUM, DATUM) VALUES
    (1, 'SAD-69'),
    (2, 'Córrego Alegre'),
    (3, 'WGS-84'),
    (4, 'SIRGAS 2000');

-- ORDEM_GRAND_ERRO_LOCAC is shown as it stands in the outcrop window.
CREATE TABLE BB_METODO_GEOPOS (
    COD_METODO_GEOPOS INTEGER PRIMARY KEY,
    METODO_GEOPOS TEXT NOT NULL,
    ORDEM_GRAND_ERRO_LOCAC TEXT
);
INSERT INTO BB_METODO_GEOPOS (COD_METODO_GEOPOS, METODO_GEOPOS, ORDEM_GRAND_ERRO_LOCAC) VALUES
    (1, 'GPS de navegação', 'Dezenas de metros (5 a 15 m)'),
    (2, 'GPS de navegação com média de posições', 'Metros (2 a 5 m)'),
    (3, 'GPS diferencial (DGPS)', 'Metro (0,5 a 2 m)'),
    (4, 'GPS geodésico pós-processado', 'Centímetros (0,01 a 0,1 m)'),
    (5, 'Carta topográfica 1:50.000', 'Dezenas de metros (até 25 m)'),
    (6, 'Carta topográfica 1:100.000', 'Dezenas de metros (até 50 m)'),
    (7, 'Carta topográfica 1:250.000', 'Centenas de metros (até 125 m)'),
    (8, 'Imagem de satélite ou fotografia aérea', 'Dezenas de metros (10 a 30 m)'),
    (9, 'Estimativa sem instrumento', 'Centenas de metros a quilômetros');

CREATE TABLE BV_BB_TIPO_AFLORAMENTO (
    COD_TIPO_AFLORAMENTO INTEGER PRIMARY KEY,
    DES_TIPO_AFLORAMENTO TEXT NOT NULL
);
INSERT INTO BV_BB_TIPO_AFLORAMENTO (COD_TIPO_AFLORAMENTO, DES_TIPO_AFLORAMENTO) VALUES
    (1, 'Corte de estrada'),
    (2, 'Corte de ferrovia'),
    (3, 'Leito de drenagem'),
    (4, 'Margem de rio'),
    (5, 'Cachoeira'),
    (6, 'Lajedo'),
    (7, 'Matacões'),
    (8, 'Blocos rolados'),
    (9, 'Encosta ou escarpa'),
    (10, 'Topo de morro'),
    (11, 'Pedreira'),
    (12, 'Cava de mineração'),
    (13, 'Garimpo'),
    (14, 'Trincheira'),
    (15, 'Poço ou cacimba'),
    (16, 'Furo de sondagem'),
    (17, 'Voçoroca'),
    (18, 'Costão rochoso'),
    (19, 'Galeria subterrânea');

CREATE TABLE BV_BB_TIPO_CONTATO (
    COD_TIPO_CONTATO INTEGER PRIMARY KEY,
    DESC_CONTATO TEXT NOT NULL
);
INSERT INTO BV_BB_TIPO_CONTATO (COD_TIPO_CONTATO, DESC_CONTATO) VALUES
    (1, 'Concordante'),
    (2, 'Discordante'),
    (3, 'Discordância angular'),
    (4, 'Discordância erosiva'),
    (5, 'Desconformidade'),
    (6, 'Inconformidade'),
    (7, 'Gradacional'),
    (8, 'Brusco'),
    (9, 'Intrusivo'),
    (10, 'Tectônico'),
    (11, 'Por falha'),
    (12, 'Por zona de cisalhamento'),
    (13, 'Interdigitado'),
    (14, 'Inferido'),
    (15, 'Encoberto');

CREATE TABLE BB_ESTRUTURAS (
    COD_ESTRUTURA INTEGER PRIMARY KEY,
    ESTRUTURA TEXT NOT NULL
);
INSERT INTO BB_ESTRUTURAS (COD_ESTRUTURA, ESTRUTURA) VALUES
    (1, 'Acamamento'),
    (2, 'Acamamento ígneo'),
    (3, 'Estratificação cruzada'),
    (4, 'Foliação'),
    (5, 'Xistosidade'),
    (6, 'Clivagem ardosiana'),
    (7, 'Clivagem de crenulação'),
    (8, 'Bandamento gnáissico'),
    (9, 'Foliação milonítica'),
    (10, 'Foliação de fluxo magmático'),
    (11, 'Lineação mineral'),
    (12, 'Lineação de estiramento'),
    (13, 'Lineação de interseção'),
    (14, 'Eixo de dobra'),
    (15, 'Plano axial'),
    (16, 'Fratura'),
    (17, 'Junta'),
    (18, 'Falha'),
    (19, 'Falha normal'),
    (20, 'Falha inversa'),
    (21, 'Falha de empurrão'),
    (22, 'Falha transcorrente'),
    (23, 'Zona de cisalhamento'),
    (24, 'Veio'),
    (25, 'Dique'),
    (26, 'Soleira'),
    (27, 'Boudinage');

-- Dip sense; the rock-structures editor reads it too.
CREATE TABLE BB_SENTIDO (
    COD_SENTIDO INTEGER PRIMARY KEY,
    SENTIDO TEXT NOT NULL
);
INSERT INTO BB_SENTIDO (COD_SENTIDO, SENTIDO) VALUES
    (1, 'N'),
    (2, 'NE'),
    (3, 'E'),
    (4, 'SE'),
    (5, 'S'),
    (6, 'SW'),
    (7, 'W'),
    (8, 'NW'),
    (9, 'Vertical'),
    (10, 'Horizontal');

-- Responsibles for an outcrop's description: people (initials) and regional
-- units (codes 1C-3C, 1N-7N, 1S-4S). LOCAL is a COD of BB_SUREG. Only the
-- units ship; people arrive from the table-update service.
CREATE TABLE BB_GEOLOGO (
    COD_GEOLOGO INTEGER PRIMARY KEY,
    NOME TEXT NOT NULL,
    INICIAIS_AMOSTRA TEXT(2),
    LOCAL INTEGER,
    OBS TEXT
);
CREATE INDEX IX_GEOLOGO_LOCAL ON BB_GEOLOGO (LOCAL);
INSERT INTO BB_GEOLOGO (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL, OBS) VALUES
    (901, 'Unidade Regional de Goiânia', '1C', 7, NULL),
    (902, 'Núcleo de Cuiabá', '2C', 7, NULL),
    (903, 'Núcleo de Campo Grande', '3C', 7, NULL),
    (904, 'Unidade Regional de Belém', '1N', 1, NULL),
    (905, 'Unidade Regional de Manaus', '2N', 2, NULL),
    (906, 'Unidade Regional de Porto Velho', '3N', 3, NULL),
    (907, 'Unidade Regional de Recife', '4N', 4, NULL),
    (908, 'Unidade Regional de Salvador', '5N', 5, NULL),
    (909, 'Residência de Fortaleza', '6N', 10, NULL),
    (910, 'Residência de Teresina', '7N', 11, NULL),
    (911, 'Unidade Regional de Belo Horizonte', '1S', 6, NULL),
    (912, 'Unidade Regional de São Paulo', '2S', 8, NULL),
    (913, 'Unidade Regional de Porto Alegre', '3S', 9, NULL),
    (914, 'Residência do Rio de Janeiro', '4S', 12, NULL);
