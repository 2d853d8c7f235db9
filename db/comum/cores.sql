-- Shared by the main and petrography databases (see db/<name>.comum).
-- Colours of a rock, fresh and weathered.
CREATE TABLE BB_COR (
    COD_TIPO_COR INTEGER PRIMARY KEY,
    DES_TIPO_COR TEXT NOT NULL
);
INSERT INTO BB_COR (COD_TIPO_COR, DES_TIPO_COR) VALUES
    (1, 'Branca'),
    (2, 'Cinza-clara'),
    (3, 'Cinza'),
    (4, 'Cinza-escura'),
    (5, 'Preta'),
    (6, 'Rosada'),
    (7, 'Vermelha'),
    (8, 'Avermelhada'),
    (9, 'Alaranjada'),
    (10, 'Amarela'),
    (11, 'Amarelada'),
    (12, 'Ocre'),
    (13, 'Marrom'),
    (14, 'Bege'),
    (15, 'Creme'),
    (16, 'Verde'),
    (17, 'Esverdeada'),
    (18, 'Verde-escura'),
    (19, 'Azulada'),
    (20, 'Arroxeada'),
    (21, 'Variegada'),
    (22, 'Mosqueada');
