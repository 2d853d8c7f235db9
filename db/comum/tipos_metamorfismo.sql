-- Types of metamorphism: shared by the main and petrography databases.
CREATE TABLE BB_TIPO_METAMORF (
    COD_TIPO_METAMORF INTEGER PRIMARY KEY,
    TIPO_METAMORF TEXT NOT NULL
);
INSERT INTO BB_TIPO_METAMORF (COD_TIPO_METAMORF, TIPO_METAMORF) VALUES
    (1, 'Regional'),
    (2, 'De contato (termal)'),
    (3, 'Dinâmico (cataclástico)'),
    (4, 'Dinamotermal'),
    (5, 'Hidrotermal'),
    (6, 'De soterramento'),
    (7, 'De fundo oceânico'),
    (8, 'De impacto'),
    (9, 'Progressivo (prógrado)'),
    (10, 'Retrometamorfismo (retrógrado)'),
    (11, 'Polimetamorfismo'),
    (12, 'Metassomatismo'),
    (13, 'Pirometamorfismo');
