#pragma once
// One list of a list window or a hub: its grid, declared columns and the one
// query that fills it (the owner key bound as ?1). The query selects the key
// first, then the shown values, in grid column order.

#include "Grid.h"
#include "db/Database.h"

#include <QList>
#include <QString>

struct ColunaGrid {
    QString titulo;
    int largura = 1000;    // twips
    int alinhamento = 0;   // 1, 2, 6 as the grid settings; 0 keeps the default
    bool decimal = false;  // stored with ".", shown with ","
};

class ListaGrid {
public:
    Grid *grid = nullptr;
    int larguraColuna0 = 200;
    QList<ColunaGrid> colunas; // columns 1 and up
    QString consulta;
    db::Connection *conexao = nullptr;

    // Empties the grid and writes its header; no data row is current after it.
    void monta();
    // Shows one row per row of the query, once all are read; returns how
    // many, or -1 when the list was not read (its file held by another
    // user: the grid says so). Throws on a failure; the rows read before it
    // are shown.
    int preenche(qint64 dono);
    // The query's rows into `linhas`, away from the grid (Grid::le).
    void le(qint64 dono, Grid::Linhas &linhas) const;
};
