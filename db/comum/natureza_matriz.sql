-- Natures of the matrix of a fragmentary or clastic rock, shared by the main
-- and the petrography databases (see db/<name>.comum).
CREATE TABLE BB_NAT_MATRIZ (
    COD_NATUREZA_MATRIZ INTEGER PRIMARY KEY,
    DES_NATUREZA_MATRIZ TEXT NOT NULL
);
INSERT INTO BB_NAT_MATRIZ (COD_NATUREZA_MATRIZ, DES_NATUREZA_MATRIZ) VALUES
    (1, 'Argilosa'),
    (2, 'Siltosa'),
    (3, 'Síltico-argilosa'),
    (4, 'Arenosa'),
    (5, 'Areno-argilosa'),
    (6, 'Carbonática'),
    (7, 'Ferruginosa'),
    (8, 'Silicosa'),
    (9, 'Tufácea (cinerítica)'),
    (10, 'Vítrea'),
    (11, 'Clorítica'),
    (12, 'Sericítica'),
    (13, 'Ígnea (magmática)'),
    (14, 'Hidrotermal'),
    (15, 'Cataclástica');
