-- Lookups of a fragmentary rock's matrix and fragments, main database only.
-- Sorting, roundness, sphericity, maturity and matrix natures are shared
-- with the petrography database (db/comum/).

-- How the fragments and the matrix of a fragmentary rock relate: which one
-- holds the framework, and how the fragments lie in it.
CREATE TABLE BV_BB_RELACAO_FRAGMENTO_MATRIZ (
    COD_RELACAO_FRAGMENTO_MATRIZ INTEGER PRIMARY KEY,
    DES_RELACAO_FRAGMENTO TEXT NOT NULL
);
INSERT INTO BV_BB_RELACAO_FRAGMENTO_MATRIZ (COD_RELACAO_FRAGMENTO_MATRIZ, DES_RELACAO_FRAGMENTO) VALUES
    (1, 'Clasto-suportado (arcabouço fechado)'),
    (2, 'Matriz-suportado (arcabouço aberto)'),
    (3, 'Transicional (clasto a matriz-suportado)'),
    (4, 'Fragmentos imbricados'),
    (5, 'Fragmentos orientados'),
    (6, 'Fragmentos caóticos (sem orientação)'),
    (7, 'Fragmentos em quebra-cabeça (jigsaw)'),
    (8, 'Fragmentos dispersos na matriz');

-- Natures of a fragment of a fragmentary rock: how it was made and where it
-- came from (its rock type is chosen apart).
CREATE TABLE BV_BB_NATUREZA_FRAGMENTO (
    COD_NATUREZA_FRAGMENTO INTEGER PRIMARY KEY,
    DES_NATUREZA_FRAGMENTO TEXT NOT NULL
);
INSERT INTO BV_BB_NATUREZA_FRAGMENTO (COD_NATUREZA_FRAGMENTO, DES_NATUREZA_FRAGMENTO) VALUES
    (1, 'Epiclástico'),
    (2, 'Piroclástico'),
    (3, 'Autoclástico'),
    (4, 'Hialoclástico'),
    (5, 'Cataclástico (tectônico)'),
    (6, 'Hidrotermal'),
    (7, 'Intraformacional'),
    (8, 'Extraformacional'),
    (9, 'Xenólito'),
    (10, 'Autólito (cognato)'),
    (11, 'Bioclástico'),
    (12, 'Impacto (brecha de impacto)');
