-- Shared by the main and petrography databases (see db/<name>.comum).
-- Grain-size classes: sedimentary (Wentworth) and igneous grain sizes.
CREATE TABLE BB_GRANULOMETRIA (
    COD_DENO_GRANU INTEGER PRIMARY KEY,
    DES_DENO_GRANU TEXT NOT NULL,
    TAMANHO TEXT
);
INSERT INTO BB_GRANULOMETRIA (COD_DENO_GRANU, DES_DENO_GRANU, TAMANHO) VALUES
    (1, 'Matacão', 'maior que 256 mm'),
    (2, 'Calhau', '64 a 256 mm'),
    (3, 'Seixo', '4 a 64 mm'),
    (4, 'Grânulo', '2 a 4 mm'),
    (5, 'Areia muito grossa', '1 a 2 mm'),
    (6, 'Areia grossa', '0,5 a 1 mm'),
    (7, 'Areia média', '0,25 a 0,5 mm'),
    (8, 'Areia fina', '0,125 a 0,25 mm'),
    (9, 'Areia muito fina', '0,062 a 0,125 mm'),
    (10, 'Silte', '0,004 a 0,062 mm'),
    (11, 'Argila', 'menor que 0,004 mm'),
    (12, 'Afanítica', 'grãos invisíveis a olho nu'),
    (13, 'Fina', 'menor que 1 mm'),
    (14, 'Média', '1 a 5 mm'),
    (15, 'Grossa', '5 a 30 mm'),
    (16, 'Muito grossa', 'maior que 30 mm');
