-- Siliciclastic sediment and fragmentary matrix of a thin section under the
-- microscope, and the cements of a siliciclastic description. A section may
-- hold any number of each. Deleting a row removes only that row: the
-- descriptions stay when their section goes, the cements when their
-- description goes, so every parent key here is a plain indexed integer.
-- Lookup codes are plain integers (lookup rule of docs/design.md).
--
-- Percentages and the fragment-to-matrix relation are numbers read with the
-- Brazilian rules and stored with "." ("2,5" typed is 2.5); the windows
-- check their ranges before the save, the tables only that a number arrives.

-- Sorting, roundness and sphericity are required by the editor; the other
-- codes are NULL when not given. A matrix share only with a matrix nature,
-- a porosity share only with a porosity type. Oil or bitumen: 'sim', 'nao'
-- or '' when not told.
CREATE TABLE PET_MICRO_SED_SILICICLASTICA (
    COD_MICRO_SED_SILICI INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_LAMINA INTEGER NOT NULL,
    COD_ARREDONDAMENTO INTEGER NOT NULL,
    COD_SELECAO INTEGER NOT NULL,
    COD_ESFERICIDADE INTEGER NOT NULL,
    COD_EMPACOTAMENTO INTEGER,
    COD_MATURIDADE_TEXTURAL INTEGER,
    COD_MATURIDADE_COMPOSICIONAL INTEGER,
    COD_NATUREZA_MATRIZ INTEGER,
    COD_POROSIDADE_TIPO INTEGER,
    COD_COMPACTACAO INTEGER,
    COD_EVENT_DIAGENE INTEGER,
    NUM_PERCENTUAL_MATRIZ NUMERIC
        CHECK (NUM_PERCENTUAL_MATRIZ IS NULL OR typeof(NUM_PERCENTUAL_MATRIZ) IN ('integer', 'real')),
    NUM_PERCENTUAL_POROSIDADE NUMERIC
        CHECK (NUM_PERCENTUAL_POROSIDADE IS NULL OR typeof(NUM_PERCENTUAL_POROSIDADE) IN ('integer', 'real')),
    IND_PRESENCA_OLEO_BETUME TEXT(3) NOT NULL DEFAULT ''
        CHECK (IND_PRESENCA_OLEO_BETUME IN ('sim', 'nao', ''))
);
CREATE INDEX IX_MICRO_SED_SILICICLASTICA_LAMINA ON PET_MICRO_SED_SILICICLASTICA (COD_LAMINA);

-- Cements of a siliciclastic description: a BB_NAT_CIMENTO nature and its
-- share, a whole number 1-100. The description's matrix share and its
-- cements' shares add up to at most 100 (kept by the windows that write
-- either side).
CREATE TABLE PET_SED_SILICLAST_CIMENTO (
    COD_SED_SILICI_CIMENTO INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_MICRO_SED_SILICI INTEGER NOT NULL,
    COD_NATUREZA_CIMENTO INTEGER NOT NULL,
    NUM_PERC_CIMENTO INTEGER NOT NULL CHECK (typeof(NUM_PERC_CIMENTO) IN ('integer', 'real'))
);
CREATE INDEX IX_SED_SILICLAST_CIMENTO_DESCRICAO ON PET_SED_SILICLAST_CIMENTO (COD_MICRO_SED_SILICI);
CREATE INDEX IX_SED_SILICLAST_CIMENTO_NATUREZA ON PET_SED_SILICLAST_CIMENTO (COD_NATUREZA_CIMENTO);

-- Matrix and cement of a fragmentary rock: the matrix nature (required),
-- its coarsest and finest grain size (BB_GRANULOMETRIA codes, in no
-- required order), the fragment-to-matrix relation and the shares of matrix
-- and cement in the rock, each optional and at most 100.
CREATE TABLE PET_MICRO_FRAG_MATRIZ_CIMENTO (
    COD_MICRO_ROCHA_FRAG INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_LAMINA INTEGER NOT NULL,
    COD_NATUREZA_MATRIZ INTEGER NOT NULL,
    COD_GRANULACAO_MATRIZ_MAX INTEGER,
    COD_GRANULACAO_MATRIZ_MIN INTEGER,
    REL_FRAGMENTO_MATRIZ NUMERIC
        CHECK (REL_FRAGMENTO_MATRIZ IS NULL OR typeof(REL_FRAGMENTO_MATRIZ) IN ('integer', 'real')),
    NUM_PERC_MATRIZ_ROCHA NUMERIC
        CHECK (NUM_PERC_MATRIZ_ROCHA IS NULL OR typeof(NUM_PERC_MATRIZ_ROCHA) IN ('integer', 'real')),
    NUM_PERC_CIMENTO_ROCHA NUMERIC
        CHECK (NUM_PERC_CIMENTO_ROCHA IS NULL OR typeof(NUM_PERC_CIMENTO_ROCHA) IN ('integer', 'real'))
);
CREATE INDEX IX_MICRO_FRAG_MATRIZ_CIMENTO_LAMINA ON PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA);
