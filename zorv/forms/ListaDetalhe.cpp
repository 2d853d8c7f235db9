/*
 * Shows an owner's details in a framed grid with add and delete buttons, the owner's key taken
 * from the dono callback each time it is needed. The constructor lays out the columns at once;
 * PREENCHE_GRID reads the rows for the current owner, and skips the read for an owner with no
 * stored key. "Incluir" and a double click open the declared editor modally with pk -1 or the
 * row's key. "Excluir" deletes the selected row from the declared table, then rebuilds and refills
 * the grid.
 */
#include "ListaDetalhe.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "db/Borda.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ListaDetalhe::ListaDetalhe(QWidget *pai, const Declaracao &d, std::function<qint64()> dono)
    : QGroupBox(d.titulo, pai), m_decl(d), m_dono(std::move(dono))
{
    // The bold font of the frame caption is set by style sheet on this frame.
    setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto *h = new QHBoxLayout(this);
    grid = new Grid(this);
    grid->setObjectName(d.nomeGrid);
    h->addWidget(grid);
    auto *botoes = new QVBoxLayout;
    cmdIncluir = botaoDaLista(this, d.nomeIncluir, true);
    cmdExcluir = botaoDaLista(this, d.nomeExcluir, false);
    botoes->addWidget(cmdIncluir);
    botoes->addWidget(cmdExcluir);
    botoes->addStretch();
    h->addLayout(botoes);

    m_lista.grid = grid;
    m_lista.larguraColuna0 = d.larguraColuna0;
    m_lista.colunas = d.colunas;
    m_lista.consulta = d.consulta;
    m_lista.conexao = d.conexao ? d.conexao : &cnPrincipal;
    // Laid out once so the frame is sized for its columns before any fill.
    m_lista.monta();
    grid->setMinimumWidth(grid->larguraDasColunas());

    db::liga(cmdIncluir, &QPushButton::clicked, this, &ListaDetalhe::Incluir);
    db::liga(cmdExcluir, &QPushButton::clicked, this, &ListaDetalhe::Excluir);
    db::liga(grid, &Grid::duploClique, this, &ListaDetalhe::DuploClique);
}

void ListaDetalhe::MONTA_GRID()
{
    try {
        m_lista.monta();
    } catch (const std::exception &e) {
        m_decl.erroMonta.mostra(e);
    }
}

void ListaDetalhe::PREENCHE_GRID()
{
    // An owner not stored has no details: the header alone.
    const qint64 dono = m_dono();
    // Enabled before the owner check, so with an unsaved owner "Incluir" still answers, with
    // semDono.
    cmdIncluir->setEnabled(true);
    if (dono <= 0)
        return;
    try {
        // Not read: "Incluir" would not see a row already there.
        cmdIncluir->setEnabled(m_lista.preenche(dono) >= 0);
    } catch (const std::exception &e) {
        m_decl.erroPreenche.mostra(e);
    }
}

void ListaDetalhe::Incluir()
{
    if (m_dono() <= 0) {
        MsgInformacao(m_decl.semDono);
        return;
    }
    if (!m_decl.editor)
        return;
    // A new detail: pk and acao both -1, set before the editor window is fetched.
    m_decl.editor.pk(-1);
    m_decl.editor.acao(-1);
    m_decl.editor.janela().mostraModal();
}

void ListaDetalhe::DuploClique()
{
    if (grid->row() <= 0) {
        // Row 0 is the header; unlike ListWindow, the message shows even when semLinha is empty.
        MsgInformacao(m_decl.semLinha);
        return;
    }
    if (!m_decl.editor)
        return;
    grid->setCol(1);
    // The key in column 1 is trimmed and read as a number; a non-numeric cell gives 0.
    m_decl.editor.pk(grid->text().trimmed().toLongLong());
    m_decl.editor.janela().mostraModal();
}

void ListaDetalhe::Excluir()
{
    if (grid->row() <= 0) {
        MsgInformacao(m_decl.semLinhaExcluir);
        return;
    }
    grid->setCol(1);
    const qint64 chave = grid->text().trimmed().toLongLong();
    // A write like any other: it waits out another user's lock, and given
    // up leaves the list as it was.
    if (excluiNoPasso([&] {
            // The table and key-column names come from the declaration and go into the SQL text
            // through arg; only the key value is bound, as ?1.
            m_lista.conexao->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(m_decl.tabela, m_decl.chave),
                                  {chave});
        })
        == FimDaExclusao::Desistida)
        return;
    // After a completed delete, the grid keeps its layout if the columns still match and is then
    // refilled for the current owner.
    MONTA_GRID();
    PREENCHE_GRID();
}
