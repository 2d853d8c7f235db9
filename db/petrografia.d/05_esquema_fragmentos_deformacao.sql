-- Microscope descriptions of a thin section: its fragment grains and clasts,
-- its deformational structures, its metamorphism and its hydrothermal
-- alterations, any number of each. COD_LAMINA is the section's key; the rows
-- stay when the section is deleted (a delete removes only its own row).
-- Lookup codes are plain integers (lookup rule of docs/design.md), except the
-- fragment's rock type, which the table-update list of relations enforces.

-- One kind of fragment, grain or clast. The nature is required; the share
-- (at most 100) and the sizes are decimals stored with "." ("2.5"); no rule
-- ties the sizes together or the shares of one section.
CREATE TABLE PET_MICRO_COMP_FRAG_GRA_CLA (
    COD_MICRO_COMP_FRAG_GRAOS INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_LAMINA INTEGER NOT NULL,
    COD_NATUREZA_FRAGMENTO INTEGER NOT NULL,
    COD_TP_ROCHA_MINERAL_FOSSIL INTEGER REFERENCES BB_TIPOS_ROCHA (COD_ROCHA),
    NUM_PERCENTUAL NUMERIC,
    TAMANHO_MAXIMO NUMERIC,
    TAMANHO_MINIMO NUMERIC,
    COD_FORMA INTEGER,
    COD_ESFERICIDADE INTEGER,
    COD_ARREDONDAMENTO INTEGER
);
CREATE INDEX IX_MICRO_FRAG_GRAOS_LAMINA ON PET_MICRO_COMP_FRAG_GRA_CLA (COD_LAMINA);
CREATE INDEX IX_MICRO_FRAG_GRAOS_TIPO ON PET_MICRO_COMP_FRAG_GRA_CLA (COD_TP_ROCHA_MINERAL_FOSSIL);

-- A deformational structure: its type and movement are required; the
-- correlated event (a process), its order and its kinematic indicator are
-- NULL when not given.
CREATE TABLE PET_MICRO_ESTR_DEFORMACIONAL (
    COD_MICRO_ESTR_DEF INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_LAMINA INTEGER NOT NULL,
    COD_TIPO_ESTR_DEFORMACIONAL INTEGER NOT NULL,
    COD_TIPO_IND_CINEMATICO INTEGER,
    COD_TIPO_MOVIMENTO INTEGER NOT NULL,
    COD_ORDEM_SEQ_ESTR INTEGER,
    COD_CORRELACAO_ESTR_EVENTO INTEGER
);
CREATE INDEX IX_MICRO_ESTR_DEF_LAMINA ON PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA);

-- A metamorphism: type and facies required, the PTX path NULL when not given.
CREATE TABLE PET_MICRO_METAMORFISMO (
    COD_MICRO_METAMORF INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_LAMINA INTEGER NOT NULL,
    COD_TP_METAMORFISMO INTEGER NOT NULL,
    COD_FACIES_METAMORFICA INTEGER NOT NULL,
    COD_TRAJETORIA_PTX INTEGER
);
CREATE INDEX IX_MICRO_METAMORF_LAMINA ON PET_MICRO_METAMORFISMO (COD_LAMINA);

-- A hydrothermal alteration: its zone (an alteration type) required, its
-- place in the alteration hierarchy and its intensity NULL when not given.
CREATE TABLE PET_MICRO_ALT_HIDROTERMAL (
    COD_MICRO_ALT_HIDRO INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_LAMINA INTEGER NOT NULL,
    COD_NM_ZONA_ALTERACAO INTEGER NOT NULL,
    COD_HIERARQ_ALTERACAO INTEGER,
    COD_INT_ALTERACAO INTEGER
);
CREATE INDEX IX_MICRO_ALT_HIDRO_LAMINA ON PET_MICRO_ALT_HIDROTERMAL (COD_LAMINA);
