/*
 * Builds a list window with an "Incluir"/"Sair" bar, a header frame and a grid frame with a hint,
 * then lets a subclass's declara fill in captions, columns, query and the record window to open,
 * and cabecalho add the header boxes. Form_Load fills the header, lays out the grid and reads the
 * rows whose owner key is the first header box. "Incluir" and a double click both go through abre,
 * which sets the record window's key, copies header boxes into it and shows it modally, in place
 * of the list or beside it. m_linhaPedida holds the double-clicked row only while abre runs.
 */
#include "ListWindow.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RecordWindow.h"
#include "db/Borda.h"

#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ListWindow::ListWindow(const QString &nome) : Form(nome)
{
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    cmdIncluir = botaoBarra(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), QString());
    cmdSair = botaoBarra(this, QStringLiteral("cmdSair"), QStringLiteral("&Sair"), QStringLiteral("Voltar"));
    barra->addWidget(cmdIncluir);
    barra->addStretch();
    barra->addWidget(cmdSair);
    raiz->addLayout(barra);

    QGroupBox *cab = nullptr;
    // quadro hands back the frame's form layout and writes the frame itself into cab; declara
    // later finds both frames again through the parentWidget of m_formCabecalho and of grid.
    m_formCabecalho = quadro(this, QString(), &cab);
    raiz->addWidget(cab);

    QGroupBox *lista = nullptr;
    QFormLayout *fl = quadro(this, QString(), &lista);
    lblDica = new QLabel(lista);
    lblDica->setObjectName(QStringLiteral("lblDica"));
    grid = new Grid(lista);
    fl->addRow(lblDica);
    fl->addRow(grid);
    raiz->addWidget(lista);

    // m_lista gets only its grid here; columns, query and connection come from declara, which has
    // to run before Form_Load lays out and fills the grid.
    m_lista.grid = grid;
    db::liga(cmdIncluir, &QPushButton::clicked, this, &ListWindow::Incluir);
    db::liga(cmdSair, &QPushButton::clicked, this, &ListWindow::Sair);
    db::liga(grid, &Grid::duploClique, this, &ListWindow::DuploClique);
}

void ListWindow::declara(const Declaracao &d)
{
    m_decl = d;
    setWindowTitle(d.titulo);
    if (auto *g = qobject_cast<QGroupBox *>(m_formCabecalho->parentWidget()))
        g->setTitle(d.tituloCabecalho);
    if (auto *g = qobject_cast<QGroupBox *>(grid->parentWidget()))
        g->setTitle(d.tituloLista);
    grid->setObjectName(d.nomeGrid);
    cmdIncluir->setObjectName(d.nomeIncluir);
    cmdIncluir->setText(QStringLiteral("&Incluir ") + d.tipo);
    ajustaBotaoBarra(cmdIncluir);
    cmdIncluir->setToolTip(d.dicaIncluir);
    lblDica->setText(QStringLiteral("Dê um duplo clique numa linha do grid para abrir ") + d.abrirUm + QLatin1Char('.'));
    m_lista.larguraColuna0 = d.larguraColuna0;
    m_lista.colunas = d.colunas;
    m_lista.consulta = d.consulta;
    // With no connection declared, the list reads from cnPrincipal.
    m_lista.conexao = d.conexao ? d.conexao : &cnPrincipal;
}

QLineEdit *ListWindow::cabecalho(const QString &nome, const QString &rotulo, int maximo)
{
    QLineEdit *t = caixaCabecalho(this, nome, maximo);
    m_formCabecalho->addRow(rotulo, t);
    m_cabecalho << t;
    return t;
}

qint64 ListWindow::chaveDono() const
{
    // For example, a first box holding " 42 " gives 42; text that is not a number gives 0, as does
    // a window with no header boxes.
    return m_cabecalho.isEmpty() ? 0 : m_cabecalho.first()->text().trimmed().toLongLong();
}

void ListWindow::Form_Load()
{
    Ampulheta ampulheta;
    // The header is written before the grid is filled, because the fill binds the key read from
    // the first header box.
    if (m_decl.cabecalhoAfloramentoAtual)
        escreveAfloramentoAtual();
    preencheCabecalho();
    MONTA_GRID();
    PREENCHE_GRID();
}

void ListWindow::MONTA_GRID()
{
    try {
        m_lista.monta();
    } catch (const std::exception &e) {
        // A failed layout is only reported; the minimum width below is still taken from whatever
        // columns the grid has.
        m_decl.erroMonta.mostra(e);
    }
    // The window opens wide enough for every column.
    grid->setMinimumWidth(grid->larguraDasColunas());
}

void ListWindow::PREENCHE_GRID()
{
    try {
        Ampulheta ampulheta;
        // A list not read cannot show that its row is there: no "Incluir"
        // until it is read.
        cmdIncluir->setEnabled(m_lista.preenche(chaveDono()) >= 0);
    } catch (const std::exception &e) {
        m_decl.erroPreenche.mostra(e);
    }
}

void ListWindow::leLinhas(Grid::Leitura &l) const
{
    // The owner key is read when the read runs, not when leLinhas is called.
    l.le([this](Grid::Linhas &linhas) { m_lista.le(chaveDono(), linhas); });
}

void ListWindow::mostraLinhas(Grid::Leitura &l)
{
    try {
        grid->mostra(l);
        // Only a successful show enables "Incluir"; after an exception the button keeps its state.
        cmdIncluir->setEnabled(true);
    } catch (const std::exception &e) {
        m_decl.erroPreenche.mostra(e);
    }
}

void ListWindow::abre(qint64 pk, const QString &chave)
{
    // With no record window declared, both "Incluir" and a double click do nothing.
    if (!m_decl.registro)
        return;
    if (m_decl.abertura == Abertura::AoLado) {
        abreAoLado(pk, chave);
        return;
    }
    // pk first, then the header boxes (the first write loads the window),
    // then show it.
    m_decl.registro.pk(pk);
    Form &r = m_decl.registro.janela();
    copiaPara(r, chave);
    // Only a double click sets m_linhaPedida above 0; "Incluir" clears it first, so the hook runs
    // only for a chosen row.
    if (m_linhaPedida > 0)
        aoAbrirRegistro(r, m_linhaPedida);
    if (m_decl.abertura == Abertura::Modal) {
        r.mostraModal();
    } else {
        r.mostra();
        // SemModoOcultando: the record window takes the list's place.
        hide();
    }
}

void ListWindow::copiaPara(Form &r, const QString &chave)
{
    // The key box is written only when both the clicked text and the declared box name are
    // non-empty; "Incluir" passes an empty key, so a new record's key box is left alone.
    if (!chave.isEmpty() && !m_decl.caixaChave.isEmpty())
        if (auto *t = r.findChild<QLineEdit *>(m_decl.caixaChave))
            t->setText(chave);
    for (const auto &[daLista, doRegistro] : m_decl.copiaCabecalho) {
        auto *de = findChild<QLineEdit *>(daLista);
        auto *para = r.findChild<QLineEdit *>(doRegistro);
        // A pair whose box is missing on either side is skipped.
        if (de && para)
            para->setText(de->text());
    }
}

void ListWindow::abreAoLado(qint64 pk, const QString &chave)
{
    // An Abridor with no carregada counts as no record window loaded.
    Form *aberta = m_decl.registro.carregada ? m_decl.registro.carregada() : nullptr;
    auto *registro = dynamic_cast<RecordWindow *>(aberta);
    if (registro && registro->emEdicao()) {
        // What was typed stays; the user finishes or cancels it first.
        registro->mostra();
        return;
    }
    if (registro) {
        // The key and the row shown stay in step: the requested row, or a
        // new one (the window takes the key once it read the row).
        copiaPara(*registro, chave);
        registro->mostraChave(pk);
        if (m_linhaPedida > 0)
            aoAbrirRegistro(*registro, m_linhaPedida);
        registro->mostra();
        return;
    }
    // No record window loaded yet: the same order as abre, but shown beside the list.
    m_decl.registro.pk(pk);
    Form &r = m_decl.registro.janela();
    copiaPara(r, chave);
    if (m_linhaPedida > 0)
        aoAbrirRegistro(r, m_linhaPedida);
    r.mostraAoLado(this);
}

bool ListWindow::podeDescarregar()
{
    // Unloading is refused only for AoLado with a loaded, visible record window, which is brought
    // forward instead.
    if (m_decl.abertura != Abertura::AoLado || !m_decl.registro.carregada)
        return true;
    Form *r = m_decl.registro.carregada();
    if (!r || !r->isVisible())
        return true;
    r->mostra();
    return false;
}

void ListWindow::Incluir()
{
    m_linhaPedida = 0;
    // pk -1 asks the record window for a new row.
    abre(-1, QString());
}

void ListWindow::DuploClique()
{
    // Row 0 is the header row written by ListaGrid::monta.
    if (grid->row() <= 0) {
        if (!m_decl.semLinha.isEmpty())
            MsgInformacao(m_decl.semLinha);
        return;
    }
    // Column 1 holds the key, since the query selects the key first.
    grid->setCol(1);
    const QString chave = grid->text();
    m_linhaPedida = grid->row();
    // For example, a cell " 17" opens pk 17 and writes " 17" untrimmed into the key box; a
    // non-numeric cell gives pk 0.
    abre(chave.trimmed().toLongLong(), chave);
    // Cleared again so a later "Incluir" sees no requested row.
    m_linhaPedida = 0;
}

void ListWindow::Form_Unload() { mostraPai(m_decl.pai); }

void ListWindow::escreveAfloramentoAtual()
{
    const AfloramentoAtual c = afloramentoAtual();
    // With fewer than two header boxes, only those present are written.
    if (m_cabecalho.size() > 0)
        m_cabecalho[0]->setText(QString::number(c.cod));
    if (m_cabecalho.size() > 1)
        m_cabecalho[1]->setText(c.toponimia);
}

void abreListaDoAfloramentoAtual(const std::function<Form &()> &lista, const JanelaPai &afloramento)
{
    const AfloramentoAtual c = afloramentoAtual();
    // A code of 0 or less counts as no outcrop, and the list is not touched.
    if (c.cod <= 0) {
        MsgInformacao(QStringLiteral("Não há afloramento selecionado."));
        return;
    }
    // Calling lista() comes before the lookups by name, so the boxes exist when they are searched.
    Form &l = lista();
    if (auto *t = l.findChild<QLineEdit *>(QStringLiteral("txtCodBrelvo")))
        t->setText(QString::number(c.cod));
    if (auto *t = l.findChild<QLineEdit *>(QStringLiteral("txtToponimia")))
        t->setText(c.toponimia);
    l.mostra();
    // An empty afloramento hides nothing.
    if (Form *a = afloramento ? afloramento() : nullptr)
        a->hide();
}
