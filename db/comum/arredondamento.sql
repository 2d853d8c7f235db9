-- Roundness of grains and clasts (Powers' classes), shared by the main and the
-- petrography databases (see db/<name>.comum).
CREATE TABLE BB_ARREDONDAMENTO (
    COD_ARREDONDAMENTO INTEGER PRIMARY KEY,
    DES_ARREDONDAMENTO TEXT NOT NULL
);
INSERT INTO BB_ARREDONDAMENTO (COD_ARREDONDAMENTO, DES_ARREDONDAMENTO) VALUES
    (1, 'Muito anguloso'),
    (2, 'Anguloso'),
    (3, 'Subanguloso'),
    (4, 'Subarredondado'),
    (5, 'Arredondado'),
    (6, 'Bem arredondado');
