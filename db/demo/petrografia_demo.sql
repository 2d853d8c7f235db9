-- Demo petrographers for a program folder laid out by the run command; the
-- table-update service replaces them in real use.
INSERT INTO PET_BB_PETROGRAFO (COD_PETROGRAFO, DES_PETROGRAFO) VALUES
    (1, 'Ana Paula Ferreira'),
    (2, 'Carlos Eduardo Nogueira'),
    (3, 'Mariana Lopes da Silva'),
    (4, 'Roberto Tavares');

-- The gneiss of JS-0002 under the microscope: its sample JS-0002-A
-- registered, one thin section classified as a gneiss from a granite, its
-- texture, structure, metamorphism (with an index mineral), petrogenesis,
-- minerals with their characteristics and a photomicrograph (fotos/ of the
-- demo program folder).
INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, COD_FOLHA, COD_ROCHA) VALUES
    (3, 'JS-0002-A', 5, 206232120, 8);
INSERT INTO PET_CADASTRO_LAMINA (COD_LAMINA, COD_AMOSTRA, NUM_CAMPO_LAMINA, COD_TP_SECAO, COD_ARM_SECAO,
    NUM_LAB_LAMINA, NM_PETROGRAFO, DES_NOTAS) VALUES
    (1, 3, '2402-JS-R-0002', 1, 0, 'GNS101', 2, 'Lâmina orientada perpendicular à foliação.');
INSERT INTO PET_CLASSIFICACAO (COD_CLASSIFICACAO, COD_LAMINA, COD_NM_ROCHA, COD_NM_PROTOLITO) VALUES (1, 1, 207, 101);
INSERT INTO PET_MICRO_TEXTURA (COD_LAMINA, COD_TEXTURA) VALUES (1, 41);
INSERT INTO PET_MICRO_ESTRUTURA (COD_LAMINA, COD_ESTRUTURA) VALUES (1, 6);
INSERT INTO PET_MICRO_METAMORFISMO (COD_MICRO_METAMORF, COD_LAMINA, COD_TP_METAMORFISMO, COD_FACIES_METAMORFICA)
    VALUES (1, 1, 1, 5);
INSERT INTO PET_METAMORF_MINERAL_INDICE (COD_MICRO_METAMORF, COD_MINERAL_INDICE) VALUES (1, 3);
INSERT INTO PET_MICRO_PETROGENESE (COD_LAMINA, COD_PROCESSO, COD_HIERARQUIA_PROCESSO, DES_NOTAS) VALUES
    (1, 7, 2, 'Recristalização em fácies anfibolito, com bandamento gnáissico.'),
    (1, 23, 5, 'Biotita parcialmente cloritizada.');
-- Minerals: percentage type 1 (visual estimate); sizes in mm.
INSERT INTO PET_MICRO_MINERAL (COD_MICRO_MINERAL, COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL,
    NU_PERCENTUAL_MINERAL, COD_ORDEM_SEQ_MINERAL, TAMANHO_MAX, TAMANHO_MEDIO, TAMANHO_MIN, COR_MINERAL,
    INTENSIDADE_REFLEXAO_INTERNA, COR_REFLEXAO_INTERNA, COD_QUALIFICADOR) VALUES
    (1, 1, 1, 1, 35.0, 1, 2.5, 1.2, 0.3, 'Incolor', '', '', NULL),
    (2, 1, 9, 1, 30.0, 2, 3.0, 1.5, 0.4, 'Incolor', '', '', NULL),
    (3, 1, 6, 1, 20.0, 3, 4.0, 2.0, 0.5, 'Incolor', '', '', NULL),
    (4, 1, 32, 1, 12.5, 4, 1.8, 0.9, 0.2, 'Castanho-avermelhado', '', '', 5),
    (5, 1, 93, 1, 2.0, 5, 1.2, 0.6, 0.3, 'Rosa-pálido', '', '', 1),
    (6, 1, 104, 1, 0.5, 6, 0.15, 0.1, 0.05, 'Incolor', '', '', 6);
INSERT INTO PET_MIN_FORMA (COD_MICRO_MINERAL, COD_FORMA) VALUES (1, 1), (2, 6), (4, 7), (5, 1), (6, 5);
INSERT INTO PET_MIN_FENOTIPO (COD_MICRO_MINERAL, COD_FENOTIPO) VALUES (3, 5), (5, 4);
INSERT INTO PET_MIN_FELDSPATO (COD_MICRO_MINERAL, COD_GEMINACAO, COD_PERTITA, NUM_PERCENTUAL_AN) VALUES
    (2, 1, NULL, 28.5),
    (3, 7, 2, NULL);
INSERT INTO PET_MIN_INCLUSAO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (4, 104), (4, 170), (5, 1);
INSERT INTO PET_MIN_INTERCRESCIMENTO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (2, 1);
INSERT INTO PET_MIN_ALTERACAO (COD_MICRO_MINERAL, COD_INT_ALTERACAO, COD_NM_MINERAL) VALUES (4, 2, 36), (2, 1, 31);
INSERT INTO PET_MIN_SUBSTITUICAO (COD_MICRO_MINERAL, COD_NM_MINERAL, COD_INT_SUBSTITUICAO) VALUES (5, 36, 2);
INSERT INTO PET_MICRO_ILUSTRACAO (COD_LAMINA, COD_TIPO_ILUSTRACAO, DES_ILUSTRACAO, LEG_ILUSTRACAO) VALUES
    (1, 11, 'js0002a_nicois_cruzados.jpg',
     'Bandamento gnáissico: bandas quartzo-feldspáticas e biotita orientada; nicóis cruzados, aumento 4x.');
