-- Maturity of a sediment (Folk's stages), used for textural and
-- compositional maturity alike; shared by the main and the petrography
-- databases (see db/<name>.comum).
CREATE TABLE BB_MATURIDADE (
    COD_MATURIDADE INTEGER PRIMARY KEY,
    DES_MATURIDADE TEXT NOT NULL
);
INSERT INTO BB_MATURIDADE (COD_MATURIDADE, DES_MATURIDADE) VALUES
    (1, 'Imatura'),
    (2, 'Submatura'),
    (3, 'Matura'),
    (4, 'Supermatura');
