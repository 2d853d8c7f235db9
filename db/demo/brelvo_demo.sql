-- Demo data for a program folder laid out by the run command. Never part of
-- the shipped databases. Passwords arrive in clear, as from the table-update
-- service, and are hashed when the folder is prepared.
-- Sheets come from the shipped index (db/brelvo.d/10_base_cartografica.sql):
-- 206232130 SF-23-X-A-III, 206232120 SF-23-X-A-II, 205234360 SE-23-Z-C-VI,
-- 205234330 SE-23-Z-C-III (1:100.000, around Belo Horizonte).
INSERT INTO BB_CENTRO_CUSTO (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES
    (1, 2401, 'Projeto Quadrilátero Ferrífero'),
    (2, 2402, 'Projeto Serra do Espinhaço');

INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES
    ('DEMO', 'demo', 206232130),
    ('GEOLOGO', 'campo2026', 206232120);

INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_FOLHA, DATA_CADASTRO, TOPONIMIA, COD_CENTRO_DE_CUSTO) VALUES
    ('AR-0001', '-20.1234', 0, '-43.9123', 206232130, '10/03/2026', 'Serra do Curral, mirante', 1),
    ('AR-0002', '-20.2101', 0, '-43.8450', 206232130, '10/03/2026', 'Córrego do Cardoso', 1),
    ('AR-0003-A', '-20.3302', 0, '-43.6781', 206232130, '11/03/2026', 'Pedreira Rio Acima', 1),
    ('JS-0001', '-20.4010', 0, '-43.9550', 206232130, '12/03/2026', 'Estrada para Nova Lima, km 12', 2),
    ('JS-0002', '-19.8123', 0, '-43.9012', 205234360, '14/03/2026', 'Lagoa da Pampulha, margem norte', 2),
    ('AR-0004', '-19.2201', 0, '-43.8010', 205234330, '15/03/2026', 'Gruta Rei do Mato', 1);

-- People responsible for outcrops (the regional units ship with the database).
INSERT INTO BB_GEOLOGO (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL, OBS) VALUES
    (1, 'Ana Ribeiro', 'AR', 6, NULL),
    (2, 'João Silva', 'JS', 6, NULL),
    (3, 'Marina Costa', 'MC', 8, NULL),
    (4, 'Pedro Albuquerque', 'PA', 0, 'Rio de Janeiro - cedido ao Escritório Central'),
    (5, 'Carlos Teixeira', '', 5, NULL);
