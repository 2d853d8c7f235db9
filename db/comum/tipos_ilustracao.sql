-- Shared by the main and petrography databases (see db/<name>.comum).
-- Kinds of illustration (outcrop illustrations, photomicrographs).
CREATE TABLE BB_TIPO_ILUSTRACAO (
    COD_TIPO_ILUSTRACAO INTEGER PRIMARY KEY,
    DES_TIPO_ILUSTRACAO TEXT NOT NULL
);
INSERT INTO BB_TIPO_ILUSTRACAO (COD_TIPO_ILUSTRACAO, DES_TIPO_ILUSTRACAO) VALUES
    (1, 'Fotografia do afloramento'),
    (2, 'Fotografia de detalhe'),
    (3, 'Fotografia de amostra de mão'),
    (4, 'Vista panorâmica'),
    (5, 'Croqui'),
    (6, 'Perfil geológico'),
    (7, 'Seção colunar'),
    (8, 'Fotografia aérea'),
    (9, 'Imagem de drone'),
    (10, 'Fotomicrografia (nicóis paralelos)'),
    (11, 'Fotomicrografia (nicóis cruzados)'),
    (12, 'Fotomicrografia (luz refletida)');
