-- Analyses asked for a collected sample. The rock record's petrography
-- register needs a rock sample (type 9) with a petrographic analysis (type 1).

CREATE TABLE BV_BB_TIPO_ANALISE (
    COD_TIPO_ANALISE INTEGER PRIMARY KEY,
    DES_TIPO_ANALISE TEXT NOT NULL
);
INSERT INTO BV_BB_TIPO_ANALISE (COD_TIPO_ANALISE, DES_TIPO_ANALISE) VALUES
    (1, 'Petrográfica'),
    (2, 'Química de rocha total'),
    (3, 'Geocronológica'),
    (4, 'Mineragráfica'),
    (5, 'Difratometria de raios X'),
    (6, 'Microssonda eletrônica'),
    (7, 'Isotópica'),
    (8, 'Granulométrica');

CREATE TABLE BV_AMOSTRAS_ANALISES (
    COD_ANALISE_TEMP INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_AMOSTRA_TEMP INTEGER NOT NULL
        REFERENCES BV_AMOSTRAS_COLETADAS (COD_AMOSTRA_TEMP) ON DELETE CASCADE,
    COD_TIPO_ANALISE INTEGER NOT NULL -- a BV_BB_TIPO_ANALISE code, not enforced
);
CREATE INDEX IX_AMOSTRAS_ANALISES_AMOSTRA ON BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP);
CREATE INDEX IX_AMOSTRAS_ANALISES_TIPO ON BV_AMOSTRAS_ANALISES (COD_TIPO_ANALISE);
