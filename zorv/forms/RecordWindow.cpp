#include "RecordWindow.h"

#include "TecladoDasJanelas.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "EsperaBanco.h"
#include "ListWindow.h"
#include "LugarCompartilhado.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "Numeros.h"
#include "Teclado.h"
#include "Vinculo.h"
#include "VigiaDigitacao.h"
#include "db/Borda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTextEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {
// A bar button hidden in one mode still holds its place in the bar.
void guardaLugar(QPushButton *b)
{
    QSizePolicy p = b->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    b->setSizePolicy(p);
}
} // namespace

RecordWindow::RecordWindow(const QString &nome, qint64 &pk, int &acao)
    : Form(nome), m_pk(pk), m_acao(acao), m_digitacao(new VigiaDigitacao(this))
{
    auto *raiz = new QVBoxLayout(this);
    m_barra = new QHBoxLayout;
    raiz->addLayout(m_barra);
    m_corpo = new QVBoxLayout;
    raiz->addLayout(m_corpo);

    // Each edit-mode button stands in the slot of the browse-mode one it
    // replaces, and a hidden button keeps its slot: no button moves when the
    // mode changes, so a click never lands on a neighbour that slid under it.
    cmdAdd = botaoBarra(this, QStringLiteral("cmdAdd"), QStringLiteral("&Novo"), QString());
    cmdSalvar = botaoBarra(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Confirmar"), QStringLiteral("Gravar"));
    cmdEdit = botaoBarra(this, QStringLiteral("cmdEdit"), QStringLiteral("&Alterar"), QString());
    cmdCancel = botaoBarra(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancela&r"), QStringLiteral("Cancelar"));
    cmdDelete = botaoBarra(this, QStringLiteral("cmdDelete"), QStringLiteral("A&pagar"), QString());
    cmdSair = botaoBarra(this, QStringLiteral("cmdSair"), QStringLiteral("&Sair"), QStringLiteral("Voltar"));
    for (auto [navegando, editando] : {std::pair{cmdAdd, cmdSalvar}, std::pair{cmdEdit, cmdCancel}}) {
        auto *lugar = new QGridLayout;
        lugar->setContentsMargins(0, 0, 0, 0);
        lugar->addWidget(navegando, 0, 0, Qt::AlignLeft);
        lugar->addWidget(editando, 0, 0, Qt::AlignLeft);
        m_barra->addLayout(lugar);
        compartilhaLugar({navegando, editando});
    }
    m_barra->addWidget(cmdDelete);
    m_barra->addStretch();
    m_barra->addWidget(cmdSair);
    for (QPushButton *b : {cmdAdd, cmdSalvar, cmdEdit, cmdCancel, cmdDelete, cmdSair})
        guardaLugar(b);
    // Designed in browse mode.
    cmdSalvar->hide();
    cmdCancel->hide();

    db::liga(cmdAdd, &QPushButton::clicked, this, &RecordWindow::Novo);
    db::liga(cmdEdit, &QPushButton::clicked, this, &RecordWindow::Alterar);
    db::liga(cmdCancel, &QPushButton::clicked, this, [this] {
        {
            // One step: the row read again and what showing it reads (a
            // header), so one give-up ends them all with one box at most.
            const PassoDoUsuario passo;
            Cancelar();
        }
        focoSeguro();
    });
    // A save or delete runs as this window's step, so damage it meets is
    // this window's, whatever was clicked last.
    db::liga(cmdSalvar, &QPushButton::clicked, this, [this] {
        JanelaEmCurso emCurso(this);
        Confirmar();
        focoSeguro();
    });
    db::liga(cmdDelete, &QPushButton::clicked, this, [this] {
        JanelaEmCurso emCurso(this);
        Apagar();
    });
    db::liga(cmdSair, &QPushButton::clicked, this, &RecordWindow::Sair);
}

void RecordWindow::declara(const Ficha &f)
{
    m_ficha = f;
    setWindowTitle(f.titulo);
    cmdSalvar->setObjectName(f.botaoGravar == BotaoGravar::cmdOK ? QStringLiteral("cmdOK") : QStringLiteral("cmdUpdate"));
    if (f.tipo.isEmpty()) {
        cmdAdd->setToolTip(QStringLiteral("Incluir"));
        cmdEdit->setToolTip(QStringLiteral("Alterar"));
        cmdDelete->setToolTip(QStringLiteral("Excluir"));
    } else {
        const QString novo = f.feminino ? QStringLiteral("Incluir nova ") : QStringLiteral("Incluir novo ");
        cmdAdd->setToolTip(novo + f.tipo);
        cmdEdit->setToolTip(QStringLiteral("Alterar ") + f.tipo);
        cmdDelete->setToolTip(QStringLiteral("Excluir ") + f.tipo);
    }
    if (!f.dicaAlterar.isEmpty())
        cmdEdit->setToolTip(f.dicaAlterar);
    if (f.novoSoPorAtalho && !m_atalhoNovo) {
        // A hidden button's access key is dead: the shortcut stands in for it.
        m_atalhoNovo = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_N), this);
        m_atalhoNovo->setEnabled(false);
        db::liga(m_atalhoNovo, &QShortcut::activated, this, &RecordWindow::Novo);
    }
}

db::Connection &RecordWindow::conexao() const
{
    return m_ficha.conexao ? *m_ficha.conexao : cnPrincipal;
}

RecordWindow::Campo &RecordWindow::texto(QWidget *caixa, const QString &coluna)
{
    Campo &c = m_campos.emplace_back();
    c.vinculo = &Vinculo::texto();
    c.widget = caixa;
    c.coluna = coluna;
    return c;
}

RecordWindow::Campo &RecordWindow::decimal(QLineEdit *caixa, const QString &coluna)
{
    Campo &c = texto(caixa, coluna);
    c.vinculo = &Vinculo::decimal();
    c.numerico = true;
    filtraDecimal(caixa);
    return c;
}

RecordWindow::Campo &RecordWindow::inteiro(QLineEdit *caixa, const QString &coluna)
{
    Campo &c = texto(caixa, coluna);
    c.vinculo = &Vinculo::inteiro();
    c.numerico = true;
    return c;
}

RecordWindow::Campo &RecordWindow::lookup(LookupCombo *combo, const QString &coluna, const QString &sql, bool branco,
                                          db::Connection *cn)
{
    Campo &c = texto(combo, coluna);
    c.vinculo = &Vinculo::lookup();
    c.sqlLookup = sql;
    c.branco = branco;
    c.cnLookup = cn;
    return c;
}

RecordWindow::Campo &RecordWindow::marca(QCheckBox *caixa, const QString &coluna, db::Value marcado, db::Value desmarcado)
{
    Campo &c = texto(caixa, coluna);
    c.vinculo = &Vinculo::marca();
    c.marcado = std::move(marcado);
    c.desmarcado = std::move(desmarcado);
    return c;
}

RecordWindow::Campo &RecordWindow::valor(const QString &coluna, std::function<db::Value()> f)
{
    Campo &c = texto(nullptr, coluna);
    c.vinculo = &Vinculo::valor();
    c.valor = std::move(f);
    return c;
}

RecordWindow::Campo &RecordWindow::composto(const QString &coluna, QList<InsumoComposto> insumos,
                                            std::function<db::Value(const QList<db::Value> &)> f)
{
    Campo &c = texto(nullptr, coluna);
    c.vinculo = &Vinculo::composto();
    c.insumos = std::move(insumos);
    c.compoe = std::move(f);
    return c;
}

InsumoComposto RecordWindow::daColuna(QList<QWidget *> entradas, const QString &coluna, std::function<db::Value()> daqui)
{
    InsumoComposto i;
    i.entradas = std::move(entradas);
    i.daqui = std::move(daqui);
    i.gravado = [coluna](db::Connection &, const LinhaLida &linha) { return linha.valor(coluna); };
    return i;
}

InsumoComposto RecordWindow::doPai(std::function<InsumoComposto::LeituraDoPai()> pai, std::function<db::Value()> contexto)
{
    InsumoComposto i;
    i.daqui = std::move(contexto);
    i.pai = std::move(pai);
    return i;
}

InsumoComposto RecordWindow::doPai(InsumoComposto::LeituraDoPai gravado, std::function<db::Value()> contexto)
{
    return doPai([g = std::move(gravado)] { return g; }, std::move(contexto));
}

QPushButton *RecordWindow::botaoExtra(const QString &nome, const QString &texto, const QString &dica,
                                      bool tambemEmEdicao)
{
    QPushButton *b = botaoBarra(this, nome, texto, dica);
    guardaLugar(b);
    m_barra->insertWidget(m_barra->indexOf(cmdDelete) + 1 + int(m_extras.size() + m_extrasSempre.size()), b);
    (tambemEmEdicao ? m_extrasSempre : m_extras) << b;
    return b;
}

ListaDetalhe *RecordWindow::detalhe(const ListaDetalhe::Declaracao &d)
{
    auto *l = new ListaDetalhe(this, d, [this] { return m_pk; });
    m_detalhes << l;
    return l;
}

// ---- procedures -----------------------------------------------------------

void RecordWindow::MONTA_GRID()
{
    for (ListaDetalhe *l : m_detalhes)
        l->MONTA_GRID();
}

void RecordWindow::PREENCHE_GRID()
{
    for (ListaDetalhe *l : m_detalhes)
        l->PREENCHE_GRID();
}

void RecordWindow::refazDetalhes()
{
    if (m_detalhes.isEmpty())
        return;
    MONTA_GRID();
    PREENCHE_GRID();
}

void RecordWindow::PREENCHE_COMBOS()
{
    // Read the lists, then show them: a wait or a give-up can only come
    // while nothing on screen has changed. A list that fails to read stops
    // the reads: the lists before it are shown, it is left empty (never
    // with the entries of an earlier fill), and its failure is told.
    QList<std::function<void()>> mostras;
    std::exception_ptr erro;
    const bool lidas = repete([&] {
        mostras.clear();
        erro = nullptr;
        for (const Campo &c : m_campos) {
            try {
                if (std::function<void()> m = c.vinculo->le(c, conexao()))
                    mostras << std::move(m);
            } catch (const std::exception &) {
                erro = std::current_exception();
                if (auto *cb = qobject_cast<LookupCombo *>(c.widget))
                    mostras << [cb, branco = c.branco] { cb->aplica(LookupCombo::Entradas{branco, {}, {}}); };
                break;
            }
        }
    });
    if (!lidas)
        return;
    for (const std::function<void()> &m : std::as_const(mostras))
        m();
    if (!erro)
        return;
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        m_ficha.combos.mostra(e);
    }
}

bool RecordWindow::ABRE_TABELA()
{
    rsT.limpa();
    try {
        // A read that gave up shows no row, never a half-read one.
        if (repete([this] { leRegistro(conexao(), m_ficha, m_pk, rsT); }))
            return true;
        rsT.limpa();
        return false;
    } catch (const std::exception &e) {
        MsgErroSuporte(e, m_ficha.fraseCarga);
        return false;
    }
}

void RecordWindow::MOSTRA_REGISTRO()
{
    if (rsT.eof())
        return;
    m_camposLidos.clear();
    // Stored values are shown whole, whatever the boxes' typing limits.
    liberaLimites(this);
    try {
        if (m_caixaChave && !rsT.isNull(m_ficha.chave))
            m_caixaChave->setText(rsT.valor(m_ficha.chave).toString());
        for (Campo &c : m_campos) {
            if (c.coluna.isEmpty() || !c.widget)
                continue;
            const db::Value v = rsT.valor(c.coluna);
            if (v.isNull())
                continue; // a NULL leaves the input as it was
            c.vinculo->mostra(c, v);
        }
        aoMostrar();
        guardaCamposLidos();
    } catch (const std::exception &e) {
        m_camposLidos.clear();
        restauraLimites(this);
        MsgErroSuporte(e, m_ficha.fraseExibicao + windowTitle());
        return;
    }
    restauraLimites(this);
    mostraInicios(this);
}

void RecordWindow::HABILITA_CAMPOS(bool navegar)
{
    // Each switch on its own, so one control cannot stop the others.
    const bool deixaEdicao = navegar && m_edicao;
    m_edicao = !navegar;
    m_digitacao->recomeca(!navegar);
    if (!navegar)
        m_digitacao->vigia();
    // The button that asked for the mode ("&Novo", "&Alterar") lets the
    // keyboard go before the bar hides it, and an input going back to
    // browsing before it is disabled: Qt would pass it on along the Tab
    // order, each box on the way selecting its whole text and so showing
    // its end.
    const bool tecladoNaEntrada = !navegar && isVisible();
    QPointer<QWidget> largada;
    if (QWidget *f = focusWidget(); f && isVisible() && (navegar ? deixaEdicao && ehDeCampo(f) : !ehEntrada(f))) {
        largada = f;
        f->clearFocus();
    }
    QWidget *primeiro = nullptr;
    for (Campo &c : m_campos) {
        if (!c.widget)
            continue;
        c.widget->setEnabled(!navegar);
        for (QWidget *r : c.rotulos)
            r->setEnabled(!navegar);
        if (!primeiro)
            primeiro = c.widget;
    }
    cmdAdd->setVisible(navegar && !m_ficha.novoSoPorAtalho);
    if (m_atalhoNovo)
        m_atalhoNovo->setEnabled(!navegar);
    cmdEdit->setVisible(navegar);
    cmdSalvar->setVisible(!navegar);
    cmdCancel->setVisible(!navegar);
    if (m_ficha.apagarEmEdicao == ApagarEmEdicao::VisivelDesabilitado) {
        cmdDelete->setVisible(true);
        cmdDelete->setEnabled(navegar && podeApagar());
    } else {
        cmdDelete->setVisible(navegar);
        cmdDelete->setEnabled(podeApagar());
    }
    for (QPushButton *b : m_extras)
        b->setEnabled(navegar);
    for (const registro::Companheira &c : m_companheiras)
        if (c.quadro)
            c.quadro->setVisible(m_pk <= 0);
    aoHabilitar(navegar);
    refazOrdemTab();
    if (!navegar && m_ficha.focoAoEditar && primeiro)
        primeiro->setFocus();
    // Inputs made editable in sight: the user types at once, as in a window
    // opened on a new record.
    if (tecladoNaEntrada)
        tecladoNaPrimeiraEntrada(this);
    else if (navegar && largada && !focusWidget())
        tecladoDepoisDe(this, largada);
}

bool RecordWindow::ehDeCampo(const QWidget *w) const
{
    return std::any_of(m_campos.cbegin(), m_campos.cend(),
                       [w](const Campo &c) { return c.widget && (c.widget == w || c.widget->isAncestorOf(w)); });
}

void RecordWindow::esvazia()
{
    LimpaCampos(this);
    m_camposLidos.clear();
    restauraLimites(this);
    try {
        reescreveCabecalho();
    } catch (const std::exception &) {
        MsgErro(m_ficha.fraseTela + windowTitle());
    }
}

void RecordWindow::reescreveCabecalho()
{
    if (m_ficha.cabecalhoAfloramentoAtual)
        PreencheCabecalho(this);
}

// ---- steps ----------------------------------------------------------------

void RecordWindow::Form_Load()
{
    aplicaRegraDecimal();
    // Tab leaves a text area for the next input, as it leaves a box.
    for (QPlainTextEdit *t : findChildren<QPlainTextEdit *>())
        t->setTabChangesFocus(true);
    for (QTextEdit *t : findChildren<QTextEdit *>())
        t->setTabChangesFocus(true);
    m_digitacao->vigia();
    Ampulheta ampulheta;
    if (m_ficha.limpaAoCarregar)
        LimpaCampos(this);
    PREENCHE_COMBOS();
    const bool novo = m_ficha.testeCarga == TesteCarga::PkPositivoMostra ? m_pk <= 0 : m_pk < 0;
    HABILITA_CAMPOS(true);
    if (novo) {
        Novo();
        m_acao = 1;
    } else {
        rsT.limpa();
        troca(m_pk, {}, [this](LinhaLida &linha) {
            rsT = std::move(linha);
            MOSTRA_REGISTRO();
        });
        if (m_ficha.novoOcultoNoRegistro)
            cmdAdd->hide();
    }
    refazDetalhes();
    aoCarregar();
    mostraInicios(this); // the load's own writes too
}

void RecordWindow::mostraChave(qint64 chave)
{
    if (chave <= 0) {
        Novo();
        if (m_edicao) {
            m_acao = 1;
            abreNoPrimeiroCampo();
        }
        return;
    }
    Ampulheta ampulheta;
    if (!troca(chave, {}, [&](LinhaLida &linha) {
            m_pk = chave;
            mostraLido(linha);
        }))
        return;
    aoCarregar();
    mostraInicios(this);
}

bool RecordWindow::troca(qint64 chave, std::optional<bool> edita, const std::function<void(LinhaLida &)> &mostra)
{
    const PassoDoUsuario passo;
    const QPointer<ListWindow> lista = vizinha();
    std::optional<Grid::Leitura> linhas;
    LinhaLida linha;
    std::exception_ptr erro;
    // One part: a lock met anywhere in it reads it all again.
    const bool lida = repete([&] {
        linha.limpa();
        erro = nullptr;
        if (chave > 0) {
            try {
                leRegistro(conexao(), m_ficha, chave, linha);
            } catch (const std::exception &) {
                erro = std::current_exception(); // no switch; the list beside is still read
            }
        }
        if (lista) {
            linhas.emplace(lista->grid->cols());
            lista->leLinhas(*linhas);
        }
        if (edita && !erro)
            antesDeEditar(*edita);
    });
    if (!lida)
        return false;
    // The list first: what the window's show does next (an unload after a
    // delete met) may read it again.
    if (lista && linhas)
        lista->mostraLinhas(*linhas);
    if (erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const std::exception &e) {
            MsgErroSuporte(e, m_ficha.fraseCarga);
        }
        return false;
    }
    mostra(linha);
    return true;
}

void RecordWindow::mostraLido(LinhaLida &linha)
{
    rsT = std::move(linha);
    esvazia();
    MOSTRA_REGISTRO();
    refazDetalhes();
    navegaNoRegistro();
}

void RecordWindow::navegaNoRegistro()
{
    HABILITA_CAMPOS(true);
    if (m_ficha.novoOcultoNoRegistro)
        cmdAdd->hide();
}

void RecordWindow::Novo()
{
    Ampulheta ampulheta;
    troca(0, true, [this](LinhaLida &) {
        m_acao = 1;
        m_pk = 0;
        m_chaveDoOutro = 0;
        rsT.limpa();
        esvazia();
        aoNovo();
        guardaPaiNoInicio();
        refazDetalhes();
        HABILITA_CAMPOS(false);
        aoEditar(true);
    });
}

void RecordWindow::Alterar()
{
    // A key whose row is not shown: nothing to change.
    if (m_pk <= 0 || rsT.eof()) {
        MsgInformacao(frase::semItem);
        return;
    }
    // The edit starts from the row as stored now: the one shown, unless a
    // save's read back was given up or another user changed or deleted it.
    troca(m_pk, false, [this](LinhaLida &linha) {
        if (linha.eof()) {
            ficaComoExcluido(kMsgExcluidoPorOutro);
            return;
        }
        if (linha != rsT) {
            rsT = std::move(linha);
            esvazia();
            MOSTRA_REGISTRO();
            refazDetalhes();
        }
        m_acao = 2;
        HABILITA_CAMPOS(false);
        aoEditar(false);
    });
}

void RecordWindow::Cancelar()
{
    try {
        Ampulheta ampulheta;
        voltaAoGravado([this] { esvazia(); });
    } catch (const std::exception &) {
        MsgErro(m_ficha.fraseTela + windowTitle());
    }
}

bool RecordWindow::voltaAoGravado(const std::function<void()> &semLinha)
{
    // After a save refused for another user's row, that row is the one shown.
    const qint64 chave = m_chaveDoOutro > 0 ? m_chaveDoOutro : m_pk;
    return troca(chave, {}, [&](LinhaLida &linha) {
        const bool outraChave = std::exchange(m_chaveDoOutro, 0) > 0;
        if (outraChave) {
            m_pk = chave;
            m_acao = -1;
        }
        HABILITA_CAMPOS(true);
        if (m_pk <= 0) {
            semLinha();
            return;
        }
        // Every input as stored, so what rules derive from an input (the
        // lists a rock's type opens) follows the stored value.
        rsT = std::move(linha);
        esvazia();
        MOSTRA_REGISTRO();
        if (rsT.eof())
            m_pk = -1; // deleted by another user meanwhile
        if (rsT.eof() || outraChave)
            refazDetalhes();
        if (rsT.eof())
            aoFicarSemRegistro();
    });
}

void RecordWindow::focoSeguro()
{
    // Leaving the edit mode, the keyboard never rests where one key would
    // delete (Qt hands it along the Tab order from a button hidden or an
    // input disabled): on the first of "&Alterar", "&Novo", "&Sair" in use.
    if (!isVisible() || m_edicao)
        return;
    QWidget *f = focusWidget();
    if (f && f != cmdDelete && f->isVisibleTo(this) && f->isEnabled())
        return;
    for (QPushButton *b : {cmdEdit, cmdAdd, cmdSair})
        if (b->isVisibleTo(this) && b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool RecordWindow::recusa(QWidget *w, const QString &mensagem)
{
    MsgInformacao(mensagem);
    if (w)
        w->setFocus();
    return false;
}

bool RecordWindow::confereCampos()
{
    for (const Campo &c : m_campos) {
        if (!c.widget)
            continue;
        const bool vazio = c.vinculo->vazia(c) && !lidoPreenche(c.widget);
        if (vazio && !c.nomeObrigatorio.isEmpty())
            return recusa(c.widget, frase::obrigatorio.arg(c.nomeObrigatorio));
        if (!vazio && c.numerico && !c.vinculo->leNumero(c))
            return recusa(c.widget, frase::numerico);
        if (c.confere && !c.confere())
            return false;
    }
    return true;
}

void RecordWindow::guardaCamposLidos()
{
    m_camposLidos.clear();
    m_chaveLida = m_pk;
    m_chaveDoOutro = 0;
    for (const Campo &c : m_campos) {
        if ((c.coluna.isEmpty() && c.insumos.isEmpty()) || !c.vinculo->temEstado(c))
            continue;
        CampoLido l{rsT.valor(c.coluna), c.vinculo->estado(c)};
        // A composed value's inputs of this row as read: what another
        // user's change is told by.
        for (const InsumoComposto &i : c.insumos)
            l.insumos << (i.doPai() || !i.gravado ? db::Value() : i.gravado(conexao(), rsT));
        m_camposLidos.insert(&c, l);
    }
}

std::optional<db::Value> RecordWindow::lidoIntocado(const Campo &c) const
{
    // Only the row whose values were read: never a new row.
    if (m_acao == 1 || m_pk <= 0 || m_pk != m_chaveLida || rsT.eof())
        return std::nullopt;
    const auto it = m_camposLidos.constFind(&c);
    if (it == m_camposLidos.cend() || it->esquecido || !c.vinculo->comoLido(c, it->valor, it->estado))
        return std::nullopt;
    return it->valor;
}

bool RecordWindow::gravaColuna(const QString &coluna) const
{
    return comGravacao([&coluna](const GravacaoDeRegistro &g) { return g.gravaColuna(coluna); });
}

QStringList RecordWindow::legendas() const
{
    QStringList l;
    for (const Campo &c : m_campos) {
        if (!c.coluna.isEmpty())
            l << legendaDoCampo(c);
        for (const InsumoComposto &i : c.insumos)
            if (!i.doPai())
                l << legendaDoInsumo(i);
    }
    l.removeDuplicates();
    return l;
}

bool RecordWindow::mudouAqui(const Campo &c) const
{
    return comGravacao([&c](const GravacaoDeRegistro &g) { return g.mudouAqui(c); });
}

QList<bool> RecordWindow::insumosMudados(const Campo &c) const
{
    const auto lido = m_camposLidos.constFind(&c);
    const bool todos = m_acao == 1 || m_pk != m_chaveLida || lido == m_camposLidos.cend() || lido->esquecido;
    if (!todos)
        return c.vinculo->mudadosAqui(c, lido->estado);
    QList<bool> m;
    for (const InsumoComposto &i : c.insumos)
        m << !i.doPai();
    return m;
}

db::Value RecordWindow::donoNaGravacao() const
{
    return comGravacao([](const GravacaoDeRegistro &g) { return g.dono().value_or(db::Value()); });
}

db::Value RecordWindow::valorNaGravacao(const Campo &c, db::Connection &cn) const
{
    return comGravacao([&](const GravacaoDeRegistro &g) { return g.valorNaGravacao(c, cn); });
}

bool RecordWindow::escreve(const Campo &c, db::Connection &cn) const
{
    return comGravacao([&](const GravacaoDeRegistro &g) { return g.escreve(c, cn); });
}

GravacaoDeRegistro::Entrada RecordWindow::entrega() const
{
    GravacaoDeRegistro::Entrada e;
    e.inclusao = m_acao == 1;
    e.chave = m_pk;
    e.paiNoInicio = m_paiNoInicio;
    e.confirma(m_ficha);
    // What was read counts for the conflict check only when it is this
    // key's row, still shown.
    const bool comLeitura = m_pk == m_chaveLida && !rsT.eof();
    for (const Campo &c : m_campos) {
        CampoEntregue campo{&c, lidoIntocado(c)};
        const auto lido = m_camposLidos.constFind(&c);
        if (comLeitura && lido != m_camposLidos.cend())
            campo.lido = *lido;
        if (!c.insumos.isEmpty())
            campo.insumosMudados = insumosMudados(c);
        campo.confirma();
        e.campos.push_back(std::move(campo));
    }
    return e;
}

bool RecordWindow::lidoPreenche(const QWidget *entrada) const
{
    if (!entrada)
        return false;
    for (const Campo &c : m_campos) {
        if (c.widget != entrada && c.caixa != entrada)
            continue;
        const std::optional<db::Value> v = lidoIntocado(c);
        if (v && !v->isNull() && !(v->typeId() == QMetaType::QString && v->toString().trimmed().isEmpty()))
            return true;
    }
    return false;
}

bool RecordWindow::preenchido(const QWidget *entrada) const
{
    return entrada && (lidoPreenche(entrada) || !entradaVazia(entrada));
}

void RecordWindow::esqueceLido(const QWidget *entrada)
{
    for (const Campo &c : m_campos) {
        bool dele = c.widget == entrada || c.caixa == entrada;
        for (const InsumoComposto &i : c.insumos)
            dele = dele || i.entradas.contains(entrada);
        if (dele)
            if (auto it = m_camposLidos.find(&c); it != m_camposLidos.end())
                it->esquecido = true; // the value as read stays, for the conflict check
    }
}

void esqueceLidoDe(QWidget *entrada)
{
    if (auto *janela = entrada ? qobject_cast<RecordWindow *>(entrada->window()) : nullptr)
        janela->esqueceLido(entrada);
}

void RecordWindow::guardaPaiNoInicio()
{
    m_paiNoInicio.reset();
    if (m_ficha.umPorPai.coluna.isEmpty())
        return;
    try {
        // A part of its own, after the new record shows (its read takes the
        // values aoNovo put there); given up, it stays unknown.
        repete([this] { m_paiNoInicio = comGravacao([](const GravacaoDeRegistro &g) { return g.paiAgora(); }); });
    } catch (const std::exception &) {
        // Unknown: a row found at the save counts as another user's.
    }
}

bool RecordWindow::Confirmar()
{
    // One step: its checks, its transaction, its refresh wait as one.
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Gravacao);
    bool conferido = false;
    if (!repete([&] { conferido = confereCampos() && verificaRegistro(); }, PassoDoUsuario::Tipo::Gravacao)
        || !conferido)
        return false;
    const bool inclusao = m_acao == 1;
    if (!inclusao && m_acao != 2)
        return false;
    std::optional<QList<registro::GravaCompanheira>> companheiras{std::in_place};
    if (inclusao
        && (!repete([&] { companheiras = preparaCompanheiras(); }, PassoDoUsuario::Tipo::Gravacao) || !companheiras))
        return false;
    db::Connection *outro = m_ficha.paiEmOutroBanco.banco;
    if (outro && !bancoUtilizavel(*outro))
        return false;
    // A composed value may read what is stored now (a sample's number): a
    // part of the step like the others, given up with it.
    GravacaoDeRegistro::Entrada e;
    try {
        if (!repete([&] { e = entrega(); }, PassoDoUsuario::Tipo::Gravacao))
            return false;
    } catch (const std::exception &) {
        // What the declaration reads (the owner another window names) failed
        // before the transaction: a failed save, nothing written.
        GravacaoDeRegistro::Resultado falhou;
        falhou.desfecho = GravacaoDeRegistro::Desfecho::Falhou;
        falhou.erro = std::current_exception();
        return aposGravacao(falhou);
    }
    e.companheiras = std::move(*companheiras);
    GravacaoDeRegistro gravacao(m_ficha, conexao(), std::move(e));
    gravacao.confereGravados = [this](db::Connection &cn, bool inc) { return confereGravados(cn, inc); };
    gravacao.gravaExtra = [this](db::Connection &cn, bool inc, qint64 chave) { gravaExtra(cn, inc, chave); };
    GravacaoDeRegistro::Resultado resultado;
    {
        // The window's hooks ask this save while it runs.
        m_gravacao = &gravacao;
        const auto fim = qScopeGuard([this] { m_gravacao = nullptr; });
        // Run again from its inputs when a file is locked: each run brings
        // its own transaction, parent's file and outcome. Given up (the
        // user's "Cancelar", or the bound's one box at the step's end):
        // nothing written, edit mode and the typing as they were.
        if (!repete(
                [&] {
                    m_fraseDaRegra.clear();
                    resultado = gravacao.executa();
                },
                PassoDoUsuario::Tipo::Gravacao))
            return false;
    }
    return aposGravacao(resultado);
}

std::optional<QList<registro::GravaCompanheira>> RecordWindow::preparaCompanheiras()
{
    QList<registro::GravaCompanheira> l;
    for (const registro::Companheira &c : std::as_const(m_companheiras)) {
        registro::GravaCompanheira g = c.prepara();
        if (!g)
            return std::nullopt;
        l << std::move(g);
    }
    return l;
}

bool RecordWindow::aposGravacao(const GravacaoDeRegistro::Resultado &r)
{
    using Desfecho = GravacaoDeRegistro::Desfecho;
    // Rolled back: the boxes come with no lock held, the typing stays.
    switch (r.desfecho) {
    case Desfecho::Feita:
        break;
    case Desfecho::Falhou:
        // Edit mode, inputs, pk and acao as they were.
        try {
            std::rethrow_exception(r.erro);
        } catch (const std::exception &e) {
            if (!m_fraseDaRegra.isEmpty())
                MsgErroSuporte(e, std::exchange(m_fraseDaRegra, QString()));
            else if (r.falhaNoAnexo || !trataFalhaGravacao(e))
                MsgErroSuporte(e, m_ficha.fraseGravar);
        }
        return false;
    case Desfecho::Recusada:
        if (r.impedimento->esvazia && r.impedimento->entrada)
            escreveTextoEntrada(r.impedimento->entrada, QString());
        return recusa(r.impedimento->entrada, r.impedimento->mensagem);
    case Desfecho::Excluido:
    case Desfecho::PaiExcluido:
        // Nothing left to save into.
        ficaComoExcluido(r.desfecho == Desfecho::Excluido ? kMsgExcluidoPorOutro
                                                          : kMsgPaiExcluidoPorOutro.arg(m_ficha.paiEmOutroBanco.nome));
        return false;
    case Desfecho::GravadoPorOutro:
        m_chaveDoOutro = r.chaveDoOutro;
        MsgInformacao(r.texto);
        return false;
    case Desfecho::Conflito:
        // "Cancela&r" reads the row as stored now, as it always does.
        MsgInformacao(r.texto);
        return false;
    }
    m_pk = r.chave;
    if (!troca(m_pk, {}, [this](LinhaLida &linha) { mostraLido(linha); })) {
        // Committed, not read back (the wait given up): what was written
        // stays on screen, and the step's end says only that the screen was
        // not refreshed. The row as the save left it, read inside its
        // transaction, stands for the row read, so "&Alterar", "Cancela&r"
        // and "A&pagar" act on it.
        rsT = r.gravada;
        guardaCamposLidos();
        navegaNoRegistro();
    }
    m_acao = -1;
    return true;
}

void RecordWindow::ficaComoExcluido(const QString &motivo)
{
    // The box says what comes next, and the window stands as after a delete.
    const bool fecha = m_ficha.aposExcluir == AposExcluir::Descarrega;
    MsgInformacao(motivo + QLatin1Char(' ') + (fecha ? kMsgTelaFechada : kMsgTelaLimpa));
    m_chaveDoOutro = 0;
    if (m_ficha.aposExcluir == AposExcluir::Descarrega) {
        // What was typed went with the row: nothing left to ask about.
        descartaDigitacao();
        unload(); // its parent's list is rebuilt on the way
        if (!carregada()) {
            m_pk = -1;
            return;
        }
    }
    m_acao = -1;
    rsT.limpa();
    esvazia();
    m_pk = -1;
    refazDetalhes();
    HABILITA_CAMPOS(true);
    aoFicarSemRegistro();
    refazPai(m_ficha.pai);
}

void RecordWindow::Apagar()
{
    apagaRegistro();
    aposApagar();
}

void RecordWindow::apagaRegistro()
{
    if (m_pk <= 0 || rsT.eof()) {
        MsgInformacao(frase::semItem);
        return;
    }
    if (!confereExclusao())
        return;
    if (MsgConfirmaExclusao(m_ficha.perguntaExcluir) != 1)
        return;
    const PassoDoUsuario passo(PassoDoUsuario::Tipo::Gravacao);
    if (!antesDeExcluir())
        return;
    bool falhou = false;
    const bool foi = repete(
        [&] {
            try {
                excluiRegistro(conexao(), m_ficha, m_pk,
                               [this](db::Connection &cn, qint64 chave) { excluiExtra(cn, chave); });
            } catch (const RecusaDaRegra &r) {
                // A rule under the delete's lock (what the row carries).
                depoisDeExcluir();
                MsgInformacao(r.mensagem);
                falhou = true;
            } catch (const std::exception &e) {
                depoisDeExcluir();
                MsgErroSuporte(e, frase::exclusao);
                falhou = true;
            }
        },
        PassoDoUsuario::Tipo::Gravacao);
    if (falhou)
        return;
    depoisDeExcluir();
    if (!foi)
        return; // given up: nothing deleted
    if (m_ficha.aposExcluir == AposExcluir::Descarrega) {
        unload();
        return;
    }
    rsT.limpa();
    esvazia();
    m_pk = -1;
    refazDetalhes();
    aoFicarSemRegistro();
}

bool RecordWindow::digitacaoPendente() const
{
    return m_digitacao->pendente();
}

void RecordWindow::descartaDigitacao()
{
    m_digitacao->descarta();
}

bool RecordWindow::podeDescarregar()
{
    if (!digitacaoPendente())
        return true;
    // In sight while the user decides about it.
    if (!isVisible())
        mostra();
    else {
        raise();
        activateWindow();
    }
    // Leaving throws the typing away: one key keeps it.
    return MsgConfirmaDescarte(frase::sairSemGravar) == 1;
}

void RecordWindow::Form_Unload()
{
    aoDescarregar();
    devolveAoPai(m_ficha.pai);
}

void RecordWindow::aplicaRegraDecimal()
{
    std::optional<QSet<QString>> decimais;
    try {
        decimais = leNoPasso([this] { return colunasDecimais(conexao(), m_ficha.tabela); });
    } catch (const std::exception &) {
        return; // the table cannot be read: its own failure comes with the load
    }
    if (!decimais)
        return; // given up: so is the load
    for (Campo &c : m_campos)
        segueColunaDecimal(c, *decimais);
}
