#include "ListaGrid.h"

#include "Declaracoes.h"

namespace {
// Whether the grid already carries these columns and headers.
bool jaMontada(const Grid &g, const QList<ColunaGrid> &colunas)
{
    if (g.cols() != int(colunas.size()) + 1)
        return false;
    for (int c = 0; c < colunas.size(); ++c)
        if (g.textMatrix(0, c + 1) != colunas[c].titulo)
            return false;
    return true;
}
} // namespace

void ListaGrid::monta()
{
    grid->setNaoLida(false);
    // A grid laid out by an earlier call only drops its rows: clearing,
    // resetting and re-measuring every header cost more than the SELECT
    // (a hub refills ten lists after every editor). Widths the user dragged
    // stay as they are.
    if (jaMontada(*grid, colunas)) {
        grid->setRows(1);
        grid->setRow(0);
        return;
    }
    grid->clear();
    grid->setCols(int(colunas.size()) + 1);
    grid->setRows(1);
    grid->setRow(0);
    grid->setTextMatrix(0, 0, QString());
    grid->setColWidth(0, larguraColuna0);
    for (int c = 0; c < colunas.size(); ++c) {
        const ColunaGrid &col = colunas[c];
        grid->setTextMatrix(0, c + 1, col.titulo);
        grid->setColWidth(c + 1, col.largura);
        if (col.alinhamento)
            grid->setColAlignment(c + 1, col.alinhamento);
    }
}

void ListaGrid::le(qint64 dono, Grid::Linhas &linhas) const
{
    db::Statement st = conexao->query(consulta, {dono});
    while (st.next()) {
        std::vector<QString> valores;
        valores.reserve(colunas.size());
        for (int c = 0; c < colunas.size(); ++c) {
            // A NULL leaves its cell empty.
            const QString t = c < st.columnCount() ? st.text(c) : QString();
            valores.push_back(colunas[c].decimal ? decimalParaTela(t) : t);
        }
        linhas.adicionaLinha(std::move(valores));
    }
}

int ListaGrid::preenche(qint64 dono)
{
    const bool lida = grid->le([&](Grid::Linhas &linhas) { le(dono, linhas); });
    return lida ? grid->rows() - 1 : -1;
}
