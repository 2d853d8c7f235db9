-- Metamorphic facies: shared by the main and petrography databases. The
-- columns spell FACEIS, as the tables that reference them expect.
CREATE TABLE BB_FACIES_METAMORFISMO (
    COD_FACEIS_METAMORF INTEGER PRIMARY KEY,
    FACEIS_METAMORFISMO TEXT NOT NULL
);
INSERT INTO BB_FACIES_METAMORFISMO (COD_FACEIS_METAMORF, FACEIS_METAMORFISMO) VALUES
    (1, 'Zeólita'),
    (2, 'Prehnita-pumpellyita'),
    (3, 'Xisto verde'),
    (4, 'Epidoto-anfibolito'),
    (5, 'Anfibolito'),
    (6, 'Granulito'),
    (7, 'Xisto azul'),
    (8, 'Eclogito'),
    (9, 'Albita-epidoto hornfels'),
    (10, 'Hornblenda hornfels'),
    (11, 'Piroxênio hornfels'),
    (12, 'Sanidinito');
