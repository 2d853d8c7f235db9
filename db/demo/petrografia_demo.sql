-- Demo petrographers for a program folder laid out by the run command; the
-- table-update service replaces them in real use.
INSERT INTO PET_BB_PETROGRAFO (COD_PETROGRAFO, DES_PETROGRAFO) VALUES
    (1, 'Ana Paula Ferreira'),
    (2, 'Carlos Eduardo Nogueira'),
    (3, 'Mariana Lopes da Silva'),
    (4, 'Roberto Tavares');
