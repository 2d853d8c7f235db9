-- Sorting of a sediment or sedimentary rock (Folk and Ward classes), shared by
-- the main and the petrography databases (see db/<name>.comum).
CREATE TABLE BB_SELECIONAMENTO (
    COD_SELECIONAMENTO INTEGER PRIMARY KEY,
    DES_SELECIONAMENTO TEXT NOT NULL
);
INSERT INTO BB_SELECIONAMENTO (COD_SELECIONAMENTO, DES_SELECIONAMENTO) VALUES
    (1, 'Muito bem selecionado'),
    (2, 'Bem selecionado'),
    (3, 'Moderadamente selecionado'),
    (4, 'Mal selecionado'),
    (5, 'Muito mal selecionado'),
    (6, 'Extremamente mal selecionado');
