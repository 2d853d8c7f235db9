-- Structures and textures seen in a hand specimen.
CREATE TABLE PET_BB_ESTRUTURA_MESO (
    COD_ESTRUTURA_MESO INTEGER PRIMARY KEY,
    DES_ESTRUTURA_MESO TEXT NOT NULL
);
INSERT INTO PET_BB_ESTRUTURA_MESO (COD_ESTRUTURA_MESO, DES_ESTRUTURA_MESO) VALUES
    (1, 'Maciça'),
    (2, 'Bandada'),
    (3, 'Foliada'),
    (4, 'Xistosa'),
    (5, 'Gnáissica'),
    (6, 'Laminada'),
    (7, 'Acamadada'),
    (8, 'Estratificação cruzada'),
    (9, 'Gradacional'),
    (10, 'Vesicular'),
    (11, 'Amigdaloidal'),
    (12, 'Fluidal'),
    (13, 'Brechada'),
    (14, 'Milonítica'),
    (15, 'Lineada'),
    (16, 'Dobrada'),
    (17, 'Fraturada'),
    (18, 'Orbicular'),
    (19, 'Estilolítica'),
    (20, 'Migmatítica');

CREATE TABLE PET_BB_TEXTURA_MESO (
    COD_TEXTURA_MESO INTEGER PRIMARY KEY,
    DES_TEXTURA_MESO TEXT NOT NULL
);
INSERT INTO PET_BB_TEXTURA_MESO (COD_TEXTURA_MESO, DES_TEXTURA_MESO) VALUES
    (1, 'Fanerítica'),
    (2, 'Afanítica'),
    (3, 'Porfirítica'),
    (4, 'Equigranular'),
    (5, 'Inequigranular'),
    (6, 'Vítrea'),
    (7, 'Pegmatítica'),
    (8, 'Ofítica'),
    (9, 'Granoblástica'),
    (10, 'Lepidoblástica'),
    (11, 'Nematoblástica'),
    (12, 'Porfiroblástica'),
    (13, 'Cataclástica'),
    (14, 'Clástica'),
    (15, 'Oolítica'),
    (16, 'Bioclástica'),
    (17, 'Cristalina'),
    (18, 'Rapakivi');
