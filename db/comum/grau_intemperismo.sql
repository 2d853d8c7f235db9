-- Shared by the main and petrography databases (see db/<name>.comum).
-- Weathering grades of a rock.
CREATE TABLE BB_GRAU_INTEMPERISMO (
    COD_GRAU_INTEMPERISMO INTEGER PRIMARY KEY,
    DES_GRAU_INTEMPERISMO TEXT NOT NULL
);
INSERT INTO BB_GRAU_INTEMPERISMO (COD_GRAU_INTEMPERISMO, DES_GRAU_INTEMPERISMO) VALUES
    (1, 'Rocha sã'),
    (2, 'Pouco alterada'),
    (3, 'Moderadamente alterada'),
    (4, 'Muito alterada'),
    (5, 'Completamente alterada (saprolito)'),
    (6, 'Solo residual');
