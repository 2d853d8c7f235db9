-- Sphericity of grains and clasts, shared by the main and the petrography
-- databases (see db/<name>.comum).
CREATE TABLE BB_ESFERICIDADE (
    COD_ESFERICIDADE INTEGER PRIMARY KEY,
    DES_ESFERICIDADE TEXT NOT NULL
);
INSERT INTO BB_ESFERICIDADE (COD_ESFERICIDADE, DES_ESFERICIDADE) VALUES
    (1, 'Muito baixa'),
    (2, 'Baixa'),
    (3, 'Média'),
    (4, 'Alta'),
    (5, 'Muito alta');
