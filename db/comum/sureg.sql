-- Shared by the main and petrography databases (see db/<name>.comum).
-- Regional units of the organisation. COD 0 is the head office: a responsible
-- placed there shows the place written before the first "-" of its OBS.
CREATE TABLE BB_SUREG (
    COD INTEGER PRIMARY KEY,
    SUREG TEXT NOT NULL
);
INSERT INTO BB_SUREG (COD, SUREG) VALUES
    (0, 'Escritório Central'),
    (1, 'Superintendência Regional de Belém'),
    (2, 'Superintendência Regional de Manaus'),
    (3, 'Superintendência Regional de Porto Velho'),
    (4, 'Superintendência Regional de Recife'),
    (5, 'Superintendência Regional de Salvador'),
    (6, 'Superintendência Regional de Belo Horizonte'),
    (7, 'Superintendência Regional de Goiânia'),
    (8, 'Superintendência Regional de São Paulo'),
    (9, 'Superintendência Regional de Porto Alegre'),
    (10, 'Residência de Fortaleza'),
    (11, 'Residência de Teresina'),
    (12, 'Residência do Rio de Janeiro');
