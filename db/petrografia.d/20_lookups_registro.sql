-- Lookups of the petrographic register, the thin-section register and the
-- mesoscopy record.

-- Kinds of section cut from a sample. Code 3, a polished section, is
-- described under the microscope without a classification.
CREATE TABLE BB_TIPO_SECAO (
    COD_TP_SECAO INTEGER PRIMARY KEY,
    DES_TP_SECAO TEXT NOT NULL
);
INSERT INTO BB_TIPO_SECAO (COD_TP_SECAO, DES_TP_SECAO) VALUES
    (1, 'Lâmina delgada'),
    (2, 'Lâmina delgada-polida'),
    (3, 'Seção polida'),
    (4, 'Lâmina delgada de grãos'),
    (5, 'Lâmina delgada coberta'),
    (6, 'Lâmina ultradelgada');

-- How a hand specimen holds together.
CREATE TABLE BB_CONSISTENCIA_AMOSTRA (
    COD_CONSIST_AMOSTRA INTEGER PRIMARY KEY,
    DES_CONSIST_AMOSTRA TEXT NOT NULL
);
INSERT INTO BB_CONSISTENCIA_AMOSTRA (COD_CONSIST_AMOSTRA, DES_CONSIST_AMOSTRA) VALUES
    (1, 'Coesa'),
    (2, 'Compacta'),
    (3, 'Dura'),
    (4, 'Friável'),
    (5, 'Muito friável'),
    (6, 'Branda'),
    (7, 'Quebradiça'),
    (8, 'Inconsolidada');

-- Kinds of contact seen in a hand specimen.
CREATE TABLE BB_CONTATO (
    COD_CONTATO INTEGER PRIMARY KEY,
    DES_CONTATO TEXT NOT NULL
);
INSERT INTO BB_CONTATO (COD_CONTATO, DES_CONTATO) VALUES
    (1, 'Brusco'),
    (2, 'Gradacional'),
    (3, 'Difuso'),
    (4, 'Interdigitado'),
    (5, 'Intrusivo'),
    (6, 'Tectônico'),
    (7, 'Erosivo'),
    (8, 'Concordante'),
    (9, 'Discordante'),
    (10, 'Reativo');
