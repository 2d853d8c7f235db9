-- Demo data for a program folder laid out by the run command. Never part of
-- the shipped databases. Passwords arrive in clear, as from the table-update
-- service, and are hashed when the folder is prepared.
-- Sheets come from the shipped index (db/brelvo.d/10_base_cartografica.sql):
-- 206232130 SF-23-X-A-III (user DEMO) and 206232120 SF-23-X-A-II (user
-- GEOLOGO), 1:100.000, south of Belo Horizonte. Every outcrop lies in its
-- user's sheet and in its municipality, so each user can open and save them.
INSERT INTO BB_CENTRO_CUSTO (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES
    (1, 2401, 'Projeto Quadrilátero Ferrífero'),
    (2, 2402, 'Projeto Serra do Espinhaço');

INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES
    ('DEMO', 'demo', 206232130),
    ('GEOLOGO', 'campo2026', 206232120);

-- People responsible for outcrops (the regional units ship with the database).
INSERT INTO BB_GEOLOGO (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL, OBS) VALUES
    (1, 'Ana Ribeiro', 'AR', 6, NULL),
    (2, 'João Silva', 'JS', 6, NULL),
    (3, 'Marina Costa', 'MC', 8, NULL),
    (4, 'Pedro Albuquerque', 'PA', 0, 'Rio de Janeiro - cedido ao Escritório Central'),
    (5, 'Carlos Teixeira', '', 5, NULL);

-- Complete as the outcrop window saves them: the field number's prefix is its
-- responsible's initials, ERRO_LOCACIONAL is the method's text, and wgs_lat /
-- wgs_lon are what ConverteDatumWGS84 gives for the datum ("," decimal).
-- Datums: 1 SAD-69, 2 Córrego Alegre, 3 WGS-84, 4 SIRGAS 2000.
INSERT INTO BV_CADASTRO_LOCALIZACAO (COD_AFLORAMENTO_TEMP, AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_DATUM,
    ALTITUDE_M, COD_FOLHA, COD_MUNICIPIO, DATA_CADASTRO, DIMENSAO_M, TOPONIMIA, COD_METODO_GEOPOS, ERRO_LOCACIONAL,
    COD_CENTRO_DE_CUSTO, COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO, wgs_lat, wgs_lon) VALUES
    (1, 'AR-0001', '-20.1234', 0, '-43.9123', 1, '1420', 206232130, 3144805, '10/03/2026', '40',
     'Serra do Curral, mirante', 1, 'Dezenas de metros (5 a 15 m)', 1, 10,
     'Lajedo no topo da serra: itabirito bandado com lentes de quartzito, bandamento 110/35.',
     1, '-20,1238823704416', '-43,9127134240512'),
    (2, 'AR-0002', '-20.2101', 0, '-43.8450', 4, '905', 206232130, 3131901, '10/03/2026', '15',
     'Córrego do Cardoso', 2, 'Metros (2 a 5 m)', 1, 3,
     'Filito cinza muito alterado no leito do córrego, cortado por veios de quartzo leitoso.',
     1, '-20,2101025025553', '-43,8449934432241'),
    (3, 'AR-0003-A', '-20.0812', 0, '-43.7705', 3, '860', 206232130, 3154804, '11/03/2026', '120',
     'Pedreira Rio Acima', 4, 'Centímetros (0,01 a 0,1 m)', 1, 11,
     'Frente de lavra em dolomito cinza-claro maciço, com estromatólitos esparsos.',
     1, '-20,0812', '-43,7705'),
    (4, 'JS-0001', '-20.0310', 0, '-43.8290', 2, '950', 206232130, 3144805, '12/03/2026', '25',
     'Estrada para Nova Lima, km 12', 6, 'Dezenas de metros (até 50 m)', 2, 1,
     'Corte de estrada com xisto verde alterado sob capa de saprolito variegado.',
     2, '-20,031325576991', '-43,8291969458631'),
    (5, 'JS-0002', '-20.1250', 0, '-44.2150', 4, '820', 206232120, 3109006, '14/03/2026', '30',
     'Inhotim, estrada de acesso', 3, 'Metro (0,5 a 2 m)', 2, 1,
     'Gnaisse cinza bandado do embasamento, foliação 040/60, pouco alterado.',
     2, '-20,1250025177667', '-44,2149934466301'),
    (6, 'AR-0004', '-20.3400', 0, '-44.0600', 1, '1250', 206232120, 3142304, '15/03/2026', '60',
     'Serra da Moeda, vertente oeste', 8, 'Dezenas de metros (10 a 30 m)', 1, 9,
     'Escarpa de quartzito branco com intercalações de filito arroxeado.',
     1, '-20,3404831629527', '-44,0604152597739'),
    (7, 'AR-0005', '-20.0890', 0, '-43.7820', 3, '880', 206232130, 3154804, '16/03/2026', '35',
     'Córrego Fundo, margem direita', 4, 'Centímetros (0,01 a 0,1 m)', 1, 1,
     'Arenito médio com marcas onduladas sobre conglomerado polimítico com seixos de quartzito e granito.',
     1, '-20,089', '-43,782'),
    (8, 'AR-0006', '-20.0600', 0, '-43.8500', 3, '990', 206232130, 3144805, '16/03/2026', '80',
     'Lajedo do Bação', 4, 'Centímetros (0,01 a 0,1 m)', 1, 1,
     'Lajedo de granito cinza porfirítico com enclaves máficos e fraturas preenchidas por quartzo.',
     1, '-20,06', '-43,85');

-- Rocks: each outcrop's rocks share one level (COTA), and their percentages
-- add up to 100 there.
INSERT INTO BV_ROCHAS (COD_ROCHA_TEMP, COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, PERCENTAGEM_RX_AFLORAMENTO,
    DIMENSAO_M, COD_GRAU_INTEMPERISMO, COD_COR_RX_SA, COD_INDICE_COR, COD_COR_RX_INTEMPE, COD_GEOMETRIA,
    COD_GRANULACAO) VALUES
    (1, 1, 216, '1420', 70, 30, 2, 4, NULL, 8, 2, 13),
    (2, 1, 210, '1420', 30, 10, 2, 2, NULL, 14, 3, 13),
    (3, 2, 202, '905', 80, NULL, 4, 3, NULL, 12, 2, 12),
    (4, 2, 301, '905', 20, NULL, 1, 1, NULL, NULL, 7, 15),
    (5, 3, 502, '860', 100, 120, 1, 2, NULL, 14, 4, 13),
    (6, 4, 203, '950', 60, NULL, 3, 16, NULL, 12, 2, 14),
    (7, 4, 307, '950', 40, NULL, 5, NULL, NULL, 21, 15, 10),
    (8, 5, 207, '820', 100, 30, 2, 3, 2, 8, 4, 14),
    (9, 6, 210, '1250', 70, 45, 1, 1, NULL, 14, 2, 14),
    (10, 6, 202, '1250', 30, 15, 3, 3, NULL, 20, 2, 12),
    (11, 7, 405, '880', 60, 20, 2, 1, NULL, 14, 2, 7),
    (12, 7, 401, '880', 40, 15, 2, 3, NULL, 12, 3, 3),
    (13, 8, 101, '990', 100, 80, 1, 3, 2, 8, 4, 15);

-- Rock complements. Samples: type 9 is a rock sample; analysis 1 is the
-- petrographic one, which opens the way to petrography.
INSERT INTO BV_AMOSTRAS_COLETADAS (COD_AMOSTRA_TEMP, COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES
    (1, 13, 9, 'AR-0006-A'),
    (2, 13, 9, 'AR-0006-B'),
    (3, 8, 9, 'JS-0002-A'),
    (4, 11, 9, 'AR-0005-A'),
    (5, 12, 9, 'AR-0005-B');
INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES
    (1, 1), (1, 2), (1, 3),
    (2, 2),
    (3, 1), (3, 6),
    (4, 8),
    (5, 1);

-- Granite (13): textures, minerals, an alteration, a flow structure, an enclave.
INSERT INTO BV_ROCHA_X_TEXTURA (COD_ROCHA_TEMP, COD_TEXTURA_IGNEA) VALUES (13, 1), (13, 3), (13, 8);
INSERT INTO BV_ROCHA_X_MINERAIS (COD_ROCHA_TEMP, COD_MINERAL) VALUES
    (13, 1), (13, 6), (13, 9), (13, 32), (13, 60), (13, 180);
INSERT INTO BV_ROCHA_X_ALTERACAO (COD_ROCHA_TEMP, COD_TIPO_ALTERACAO, COD_INTENSIDADE_ALTERACAO) VALUES
    (13, 12, 2), (13, 10, NULL);
INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE, MERGULHO_CAIMENTO, COD_SENTIDO) VALUES
    (13, 61, 35, 70, NULL);
INSERT INTO BV_ROCHA_X_ENCLAVE (COD_ROCHA_TEMP, COD_TIPO_ENCLAVE, COD_NATUREZA_ENCLAVE, DES_ENCLAVE) VALUES
    (13, 4, 6, 'Enclaves elipsoidais de 5 a 20 cm, alongados segundo a foliação de fluxo.');

-- Gneiss (8): minerals, metamorphism, an enclave.
INSERT INTO BV_ROCHA_X_MINERAIS (COD_ROCHA_TEMP, COD_MINERAL) VALUES (8, 1), (8, 9), (8, 32), (8, 60), (8, 93);
INSERT INTO BV_ROCHA_X_METAMORFISMO (COD_ROCHA_TEMP, COD_TIPO_METAMORF, COD_GRAU_METAMORF, COD_FACIES_METAMORFISMO) VALUES
    (8, 1, 4, 5);
INSERT INTO BV_ROCHA_X_ENCLAVE (COD_ROCHA_TEMP, COD_TIPO_ENCLAVE, COD_NATUREZA_ENCLAVE, DES_ENCLAVE) VALUES
    (8, 1, 11, 'Boudins de anfibolito paralelos ao bandamento.');

-- Sandstone (11): cross-bedding, sediment, ripple marks.
INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE, MERGULHO_CAIMENTO, COD_SENTIDO) VALUES
    (11, 4, 120, 15, NULL), (11, 20, NULL, NULL, NULL);
INSERT INTO BV_ROCHAS_SEDIMENTARES (COD_ROCHA_TEMP, COD_SELECIONAMENTO, COD_ARREDONDAMENTO, COD_ESFERICIDADE,
    COD_MATURIDADE_TEXTURAL, COD_MATURIDADE_COMPOSICIONAL) VALUES
    (11, 2, 4, 3, 3, 2);
INSERT INTO BV_INDICE_MARCA_ONDULADA (COD_ROCHA_TEMP, COMPRIMENTO_ONDA, AMPLITUDE, INDICE_MARCA_ONDULADA) VALUES
    (11, '12', '4', '3'),
    (11, '2.5', '0.5', '5');

-- Conglomerate (12): sandy matrix, clast-supported, with its fragments.
INSERT INTO BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ (COD_ROCHA_FRAG_MATR_TEMP, COD_ROCHA_TEMP, COD_NATUREZA_MATRIZ,
    COD_GRANULACAO_MATRIZ, COD_RELACAO_FRAGMENTO_MATRIZ, PERCENTAGEM_MATRIZ_ROCHA) VALUES
    (1, 12, 4, 6, 1, 25);
INSERT INTO BV_COMPOSICAO_FRAGMENTOS_ROCHA (COD_ROCHA_FRAG_MATR, COD_NATUREZA_FRAGMENTO, COD_TIPO_ROCHA, PERCENTUAL,
    TAMANHO_MAXIMO, TAMANHO_MINIMO, COD_ESFERICIDADE, COD_ARREDONDAMENTO, FORMA) VALUES
    (1, 8, 210, 60, '12', '2', 3, 5, 'Discoidal'),
    (1, 8, 101, 40, '8', '1.5', 4, 4, 'Esférica');
