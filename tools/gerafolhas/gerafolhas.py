#!/usr/bin/env python3
"""Writes Brazil's systematic map-sheet index as SQL for BV_BB_BASE_CARTOGRAFICA.

Usage: gerafolhas.py [output.sql]   (default: standard output)
The shipped file is db/brelvo.d/10_base_cartografica.sql; run this again after
changing the sheet list below and replace that file with the output.

Nomenclature (International Map of the World, as used by Brazil's systematic
mapping):
  scale         COD_ESCALA  size             parts of the sheet above
  1:1.000.000   1           4 deg x 6 deg    SF-23: hemisphere N/S, band letter
                                             A.. by 4 deg from the equator, UTM
                                             zone 1..60 by 6 deg from 180 W
  1:500.000     2           2 deg x 3 deg    V X / Y Z      (V = NW, Z = SE)
  1:250.000     3           1 deg x 1.5 deg  A B / C D
  1:100.000     4           30' x 30'        I II III / IV V VI
  1:50.000      5           15' x 15'        1 2 / 3 4
e.g. SF-23-X-A-III-4. Rows above are north of rows below; west before east.

COD_FOLHA is computed from the sheet's name, so it stays the same whatever
sheets are added or removed:
  H BB ZZ V A R Q  with H = 1 north / 2 south, BB = band (A = 01), ZZ = zone,
  V = 1..4 (V X Y Z), A = 1..4 (A B C D), R = 1..6 (I..VI), Q = 1..4, and 0 for
  a part the scale does not have. SF-23 = 206230000, SF-23-X-A-III-4 = 206232134.

Bounds are signed decimal degrees (south and west negative): LAT_SUL < LAT_NORTE,
LNG_OESTE < LNG_ESTE. Names (NOME_FOLHA) are not generated: empty text.
Standard library only.
"""
import sys

# The 1:1.000.000 sheets holding part of Brazil's mainland or its coastal
# islands; every sheet of the larger scales inside them is generated. Checked
# cell by cell against the country's outline: a sheet belongs here when any
# land of Brazil lies in it, however small (NB-21 holds only the strip of
# Roraima east of 60 W and north of 4 N, SE-20 only the corner of Mato Grosso
# west of 60 W and south of 16 S). The nearest sheets left out: SI-21 (the
# Uruguay border crosses 54 W some 8 km north of 32 S), SA-18, NA-23 and SH-23
# (50 km or more away). Ocean islands (Fernando de Noronha and Atol das Rocas
# in SA-25, Sao Pedro e Sao Paulo in NA-26, Trindade and Martim Vaz in SF-26)
# lie east of 34 W, outside the range the outcrop window accepts, and are
# left out.
FOLHAS_MILIONESIMO = [
    "NB-20", "NB-21", "NB-22",
    "NA-19", "NA-20", "NA-21", "NA-22",
    "SA-19", "SA-20", "SA-21", "SA-22", "SA-23", "SA-24",
    "SB-18", "SB-19", "SB-20", "SB-21", "SB-22", "SB-23", "SB-24", "SB-25",
    "SC-18", "SC-19", "SC-20", "SC-21", "SC-22", "SC-23", "SC-24", "SC-25",
    "SD-20", "SD-21", "SD-22", "SD-23", "SD-24",
    "SE-20", "SE-21", "SE-22", "SE-23", "SE-24",
    "SF-21", "SF-22", "SF-23", "SF-24",
    "SG-21", "SG-22", "SG-23",
    "SH-21", "SH-22",
    "SI-22",
]

# (letters, rows, columns) of each subdivision, in reading order.
DIVISOES = [
    (["V", "X", "Y", "Z"], 2, 2),
    (["A", "B", "C", "D"], 2, 2),
    (["I", "II", "III", "IV", "V", "VI"], 2, 3),
    (["1", "2", "3", "4"], 2, 2),
]
PESOS = [1000, 100, 10, 1]
LINHAS_POR_INSERT = 500


def milionesimo(nome):
    """Bounds (south, north, west, east) and code of a 1:1.000.000 sheet."""
    hemisferio, zona = nome[:2], int(nome[3:])
    faixa = ord(hemisferio[1]) - ord("A")
    if hemisferio[0] == "N":
        sul, norte = 4 * faixa, 4 * (faixa + 1)
        h = 1
    else:
        sul, norte = -4 * (faixa + 1), -4 * faixa
        h = 2
    oeste = -180 + 6 * (zona - 1)
    codigo = h * 10**8 + (faixa + 1) * 10**6 + zona * 10**4
    return sul, norte, oeste, oeste + 6, codigo


def folhas():
    """Every sheet, as (code, name, scale, south, north, west, east)."""
    saida = []

    def desce(nome, escala, sul, norte, oeste, leste, codigo):
        saida.append((codigo, nome, escala, sul, norte, oeste, leste))
        if escala > len(DIVISOES):
            return
        letras, linhas, colunas = DIVISOES[escala - 1]
        altura = (norte - sul) / linhas
        largura = (leste - oeste) / colunas
        for i, letra in enumerate(letras):
            linha, coluna = divmod(i, colunas)
            n = norte - linha * altura
            w = oeste + coluna * largura
            desce(nome + "-" + letra, escala + 1, n - altura, n, w, w + largura,
                  codigo + (i + 1) * PESOS[escala - 1])

    for nome in FOLHAS_MILIONESIMO:
        sul, norte, oeste, leste, codigo = milionesimo(nome)
        desce(nome, 1, sul, norte, oeste, leste, codigo)
    saida.sort()
    return saida


def numero(v):
    # Every bound is a multiple of 1/4 degree: exact in binary, short in text.
    return str(int(v)) if v == int(v) else repr(v)


def sql(lista):
    partes = [
        "-- Brazil's systematic map-sheet index, written by tools/gerafolhas/gerafolhas.py",
        "-- (do not edit by hand). COD_ESCALA: 1 = 1:1.000.000, 2 = 1:500.000,",
        "-- 3 = 1:250.000, 4 = 1:100.000, 5 = 1:50.000. Bounds in signed decimal degrees",
        "-- (south and west negative). COD_FOLHA is derived from the sheet's name.",
        "-- The lookup reads each pair of bounds as an interval whichever value is larger;",
        "-- the expression index below serves it (see zorv/outcrop/FolhaCartografica.cpp).",
    ]
    for i in range(0, len(lista), LINHAS_POR_INSERT):
        partes.append("INSERT INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA,COD_INTERNACIONAL,"
                      "COD_ESCALA,LAT_SUL,LAT_NORTE,LNG_ESTE,LNG_OESTE,NOME_FOLHA) VALUES")
        linhas = []
        for codigo, nome, escala, sul, norte, oeste, leste in lista[i:i + LINHAS_POR_INSERT]:
            linhas.append("(%d,'%s',%d,%s,%s,%s,%s,'')" % (
                codigo, nome, escala, numero(sul), numero(norte), numero(leste), numero(oeste)))
        partes.append(",\n".join(linhas) + ";")
    # Indexes after the rows: building them once is faster than keeping them up.
    partes += [
        "CREATE INDEX IF NOT EXISTS IX_BASE_CART_ESCALA_SUL ON BV_BB_BASE_CARTOGRAFICA",
        "    (COD_ESCALA, min(LAT_SUL, LAT_NORTE));",
        "CREATE INDEX IF NOT EXISTS IX_BASE_CART_ESCALA_ALTURA ON BV_BB_BASE_CARTOGRAFICA",
        "    (COD_ESCALA, abs(LAT_NORTE - LAT_SUL));",
        "CREATE INDEX IF NOT EXISTS IX_BASE_CART_INTERNACIONAL ON BV_BB_BASE_CARTOGRAFICA",
        "    (COD_INTERNACIONAL);",
    ]
    return "\n".join(partes) + "\n"


def main():
    texto = sql(folhas())
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", encoding="utf-8", newline="\n") as f:
            f.write(texto)
    else:
        sys.stdout.write(texto)


if __name__ == "__main__":
    main()
