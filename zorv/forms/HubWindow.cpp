#include "HubWindow.h"

#include "EsperaBanco.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "db/Borda.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

int HubWindow::alturaMinimaLista(const Grid &g)
{
    return g.horizontalHeader()->sizeHint().height() + 2 * g.verticalHeader()->defaultSectionSize()
           + 2 * g.frameWidth();
}

HubWindow::HubWindow(const QString &nome, JanelaPai abridor) : Form(nome), m_abridor(std::move(abridor))
{
    // Hubs have a sizable border with minimise and maximise boxes.
    setBorda(Borda::Redimensionavel);
    auto *raiz = new QVBoxLayout(this);
    m_grade = new QGridLayout;
    raiz->addLayout(m_grade, 1);
    auto *baixo = new QHBoxLayout;
    cmdSair = botaoBarra(this, QStringLiteral("cmdSair"), QStringLiteral("&Sair"), QStringLiteral("Voltar"));
    baixo->addStretch();
    baixo->addWidget(cmdSair);
    baixo->addStretch();
    raiz->addLayout(baixo);
    db::liga(cmdSair, &QPushButton::clicked, this, &HubWindow::Sair);
}

HubWindow::Painel &HubWindow::adicionaLista(const Lista &l)
{
    const int i = int(m_paineis.size());
    Painel &p = m_paineis.emplace_back();
    p.decl = l;
    p.quadro = new QGroupBox(l.titulo, this);
    p.quadro->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto *h = new QHBoxLayout(p.quadro);
    p.grid = new Grid(p.quadro);
    p.grid->setObjectName(l.nomeGrid);
    // In a maximised hub the last column takes the width left, so long
    // descriptions show whole.
    p.grid->horizontalHeader()->setStretchLastSection(true);
    // The lists give up height first, down to their header and two rows, so
    // a hub fits a laptop's screen; a maximised hub gives them its height.
    p.grid->setMinimumHeight(alturaMinimaLista(*p.grid));
    p.grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    h->addWidget(p.grid, 1);
    auto *botoes = new QVBoxLayout;
    p.cmdIncluir = botaoDaLista(p.quadro, l.nomeIncluir, true);
    p.cmdExcluir = botaoDaLista(p.quadro, l.nomeExcluir, false);
    botoes->addWidget(p.cmdIncluir);
    botoes->addWidget(p.cmdExcluir);
    botoes->addStretch();
    h->addLayout(botoes);
    const int linha = l.linha >= 0 ? l.linha : i / 2;
    const int coluna = l.coluna >= 0 ? l.coluna : i % 2;
    m_grade->addWidget(p.quadro, linha, coluna);

    p.lista.grid = p.grid;
    p.lista.larguraColuna0 = l.larguraColuna0;
    p.lista.colunas = l.colunas;
    p.lista.consulta = l.consulta;
    p.lista.conexao = l.conexao ? l.conexao : &cnPrincipal;

    db::liga(p.cmdIncluir, &QPushButton::clicked, this, [this, i] { Incluir(i); });
    db::liga(p.cmdExcluir, &QPushButton::clicked, this, [this, i] { Excluir(i); });
    db::liga(p.grid, &Grid::duploClique, this, [this, i] { DuploClique(i); });
    return p;
}

void HubWindow::Form_Load()
{
    aoCarregar();
    MONTA_GRID();
    // Each list opens wide enough for its columns (the fonts are larger than
    // the widths in twips were measured for).
    for (Painel &p : m_paineis)
        p.grid->setMinimumWidth(p.grid->larguraDasColunas());
    PREENCHE_GRID();
}

void HubWindow::Form_Unload() { mostraPai(m_abridor); }

void HubWindow::MONTA_GRID()
{
    try {
        for (Painel &p : m_paineis)
            p.lista.monta();
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase::montagemGrid);
    }
}

void HubWindow::PREENCHE_GRID()
{
    // The first failure ends the fill: lists not yet filled keep their header
    // only and their buttons as they were.
    try {
        const qint64 dono = chaveDono();
        for (Painel &p : m_paineis) {
            const bool usavel = !p.decl.usavel || p.decl.usavel();
            const bool inclui = usavel && (!p.decl.podeIncluir || p.decl.podeIncluir());
            p.grid->setEnabled(usavel);
            p.cmdIncluir->setEnabled(inclui);
            p.cmdExcluir->setEnabled(usavel);
            if (!usavel)
                continue;
            const int n = p.lista.preenche(dono);
            if (n < 0)
                p.cmdIncluir->setEnabled(false); // not read: it cannot show the row is there
            else if (p.decl.incluiSoVazia)
                p.cmdIncluir->setEnabled(inclui && n == 0);
        }
    } catch (const std::exception &) {
        MsgErro(frase::preenchimentoGrid);
    }
}

void HubWindow::Incluir(int i)
{
    Painel &p = painel(i);
    if (!p.decl.editor)
        return;
    p.decl.editor.pk(-1);
    p.decl.editor.acao(-1);
    p.decl.editor.janela().mostraModal();
}

void HubWindow::DuploClique(int i)
{
    Painel &p = painel(i);
    if (p.grid->row() <= 0) {
        MsgInformacao(frase::selecioneGrid);
        return;
    }
    if (!p.decl.editor)
        return;
    p.grid->setCol(1);
    p.decl.editor.pk(p.grid->text().trimmed().toLongLong());
    p.decl.editor.janela().mostraModal();
}

void HubWindow::Excluir(int i)
{
    Painel &p = painel(i);
    if (p.grid->row() <= 0) {
        MsgInformacao(p.decl.semLinhaExcluir);
        return;
    }
    p.grid->setCol(1);
    const qint64 chave = p.grid->text().trimmed().toLongLong();
    // A row that carries others is not deleted by one key.
    if (p.decl.preparaExclusao && !confirmaExclusao([&] { return p.decl.preparaExclusao(chave); }))
        return;
    // Runs again while another user holds the file; given up, the lists
    // stay as they were (a refill would meet the held file).
    if (excluiNoPasso([&] {
            if (p.decl.exclui) {
                p.decl.exclui(chave);
                return;
            }
            db::Connection &cn = *p.lista.conexao;
            db::Transaction t(cn);
            cn.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(p.decl.tabela, p.decl.chave), {chave});
            if (p.decl.excluiExtra)
                p.decl.excluiExtra(chave);
            t.commit();
        })
        == FimDaExclusao::Desistida)
        return;
    MONTA_GRID();
    PREENCHE_GRID();
}

HubWindow::Lista HubWindow::listaDoDono(db::Connection *cn, const QString &colunaDono, const QString &titulo,
                                        const QString &sufixo, const QString &grid, int lado, int linha,
                                        const QString &tabela, const QString &chave, const QList<ColunaGrid> &colunas,
                                        const QString &campos, const QString &juncoes, const QString &ordem)
{
    Lista l;
    l.titulo = titulo;
    l.nomeGrid = grid;
    l.nomeIncluir = QStringLiteral("cmd%1Add").arg(sufixo);
    l.nomeExcluir = QStringLiteral("cmd%1Del").arg(sufixo);
    l.colunas = QList<ColunaGrid>{{QStringLiteral("Nº"), 700, 6}} + colunas;
    l.consulta = QStringLiteral("SELECT a.%1, %2 FROM %3 a %4WHERE a.%5 = ?1 ORDER BY %6")
                     .arg(chave, campos, tabela, juncoes, colunaDono, ordem.isEmpty() ? QStringLiteral("a.") + chave : ordem);
    l.tabela = tabela;
    l.chave = chave;
    l.conexao = cn;
    l.linha = linha;
    l.coluna = lado;
    return l;
}

const db::Connection *HubWindow::banco() const
{
    const db::Connection *cn = nullptr;
    for (const Painel &p : m_paineis) {
        if (cn && p.lista.conexao != cn)
            return nullptr;
        cn = p.lista.conexao;
    }
    return cn;
}
