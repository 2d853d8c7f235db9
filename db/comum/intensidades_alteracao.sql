-- Alteration intensities: shared by the main and petrography databases.
CREATE TABLE BB_INT_ALTERACAO (
    COD_INTENSIDADE_ALTERACAO INTEGER PRIMARY KEY,
    DES_INTENSIDADE_ALTERA TEXT NOT NULL
);
INSERT INTO BB_INT_ALTERACAO (COD_INTENSIDADE_ALTERACAO, DES_INTENSIDADE_ALTERA) VALUES
    (1, 'Incipiente'),
    (2, 'Fraca'),
    (3, 'Moderada'),
    (4, 'Forte'),
    (5, 'Pervasiva');
