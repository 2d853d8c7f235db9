-- Demo data for a program folder laid out by the run command. Never part of
-- the shipped databases. Passwords arrive in clear, as from the table-update
-- service, and are hashed when the folder is prepared.
INSERT INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA, COD_INTERNACIONAL, COD_ESCALA, LAT_SUL, LAT_NORTE, LNG_ESTE, LNG_OESTE, NOME_FOLHA) VALUES
    (1001, 'SF-23-X-A-III', 4, -20.5, -20.0, -43.5, -44.0, 'Belo Horizonte'),
    (1002, 'SF-23-X-A-II', 4, -20.0, -19.5, -43.5, -44.0, 'Contagem'),
    (1003, 'SE-23-Z-C-VI', 4, -19.5, -19.0, -43.5, -44.0, 'Sete Lagoas');

INSERT INTO BB_CENTRO_CUSTO (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES
    (1, 2401, 'Projeto Quadrilátero Ferrífero'),
    (2, 2402, 'Projeto Serra do Espinhaço');

INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES
    ('DEMO', 'demo', 1001),
    ('GEOLOGO', 'campo2026', 1002);

INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_FOLHA, DATA_CADASTRO, TOPONIMIA, COD_CENTRO_DE_CUSTO) VALUES
    ('AR-0001', '-20.1234', 0, '-43.9123', 1001, '10/03/2026', 'Serra do Curral, mirante', 1),
    ('AR-0002', '-20.2101', 0, '-43.8450', 1001, '10/03/2026', 'Córrego do Cardoso', 1),
    ('AR-0003-A', '-20.3302', 0, '-43.6781', 1001, '11/03/2026', 'Pedreira Rio Acima', 1),
    ('JS-0001', '-20.4010', 0, '-43.9550', 1001, '12/03/2026', 'Estrada para Nova Lima, km 12', 2),
    ('JS-0002', '-19.8123', 0, '-43.9012', 1002, '14/03/2026', 'Lagoa da Pampulha, margem norte', 2),
    ('AR-0004', '-19.2201', 0, '-43.8010', 1003, '15/03/2026', 'Gruta Rei do Mato', 1);
