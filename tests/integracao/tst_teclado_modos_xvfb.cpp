// A record window on screen whose mode makes its inputs editable ("&Novo",
// "&Alterar", "&Novo" after "Cancela&r") has the keyboard in its first input,
// as a window opened on a new record has: the user types at once. The
// clicks and keys are made by the X server (XTEST), as the user's are: "45"
// typed right after the outcrop's "&Novo" was lost (the keyboard on a
// button of "Localização"). On "&Alterar" the outcrop puts it in its
// number box. A stored value in the first input is neither selected nor
// shown from its end, and what is typed goes in beside it; "Cancela&r" by
// its key while an input holds the keyboard leaves every box showing its
// start (the enclave's long description showed its end). Leaving a window
// whose typing was not saved asks first, and the key that answers at once
// (Return, Space) keeps the typing (Alt+S, Return threw away a new outcrop).
// A click puts the keyboard where it was clicked: in the thin section a box
// of the laboratory number moves the keyboard on when typing fills it, never
// against a click ("Bom polimento" clicked into "Notas" went into the
// number).
//
// The executable runs itself once per screen size on a display of its own
// (Xvfb and the window manager BRELVO_DESKTOP names).

#include "ApoioEspera.h"
#include "ApoioEstradas.h"
#include "ApoioPercurso.h"
#include "ApoioTeclado.h"
#include "ClasseRocha.h"
#include "EntradaX.h"
#include "QuadroX.h"
#include "RecordWindow.h"
#include "TecladoDasJanelas.h"
#include "TelaVirtual.h"
#include "frmRochas_Complementos.h"
#include "frmRochas_EnclavesdaRocha.h"
#include "frmRochas_MarcaOndulada.h"
#include "frmRochas_MineraisdaRocha.h"
#include "frmRochas_TexturasdaRocha.h"
#include "Declaracoes.h"
#include "LetrasDaJanela.h"
#include "frmClasPetro.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmSubs_Complementos.h"
#include "frmSubs_Reserva.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <optional>

#include <csignal>

using namespace percurso_teste;

namespace {

// What a control shows of what was typed into it.
QString texto(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLineEdit *>(w))
        return l->text();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    return QString();
}

bool aceitaTexto(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// The window's boxes too narrow for their text that do not show its start.
QStringList finsMostrados(QWidget *janela)
{
    QStringList r;
    for (QLineEdit *c : janela->findChildren<QLineEdit *>())
        if (c->window() == janela && c->isVisibleTo(janela) && maisLongoQueACaixa(c) && c->cursorPosition() != 0)
            r << QStringLiteral("%1 a partir do caractere %2").arg(nomeDe(c)).arg(c->cursorPosition());
    return r;
}

// "Geólogo" confirmed as it comes, over the outcrop's "&Novo".
void confirmaGeologo(bool *feito)
{
    quandoAberta<frmGeologo>(
        [](frmGeologo *g) {
            escolhe(g->cbGeologo, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
            clica(g->cmdOK);
            if (Forms::isLoaded<frmGeologo>())
                g->cmdCancel_Click();
        },
        feito);
}

// Each mode change in turn, by the window's own button clicked as the user
// does; after each that makes the inputs editable, the keyboard is checked
// where the user types: the expected control has it, and after the last
// step "45" typed goes there. The failures found.
QStringList percorreModos(RecordWindow *r, const QStringList &modos, const std::function<QWidget *()> &naAlteracao)
{
    QStringList falhas;
    QPointer<RecordWindow> p(r);
    for (int i = 0; i < modos.size(); ++i) {
        const QString &modo = modos.at(i);
        if (!p || !p->isVisible()) {
            falhas << modo + QStringLiteral(": a janela não está na tela");
            break;
        }
        if (const QString e = comoAssentou(p); !e.isEmpty()) {
            falhas << modo + QStringLiteral(": a janela não assentou: ") + e;
            break;
        }
        bool geologo = false;
        QAbstractButton *b = nullptr;
        if (modo == QLatin1String("&Novo")) {
            b = p->cmdAdd;
            if (p->nome() == QLatin1String("frmAfloramento"))
                confirmaGeologo(&geologo);
        } else if (modo == QLatin1String("&Alterar")) {
            b = p->cmdEdit;
        } else {
            b = p->cmdCancel;
        }
        // "Alt+R": "Cancela&r" by its key, where the keyboard is.
        if (modo == QLatin1String("Alt+R") ? !entrada_x::atalho(QLatin1Char('r')) : !clicaNoServidor(b)) {
            falhas << modo + QStringLiteral(": botão fora de alcance");
            break;
        }
        const bool editavel = modo == QLatin1String("&Novo") || modo == QLatin1String("&Alterar");
        if (!passeio::espera([&] { return !p || p->emEdicao() == editavel; }, 10000) || !p) {
            falhas << modo + QStringLiteral(": o modo não mudou");
            break;
        }
        if (!editavel) {
            QCoreApplication::processEvents();
            if (const QStringList fins = finsMostrados(p); !fins.isEmpty())
                falhas << modo + QStringLiteral(": ") + fins.join(QStringLiteral(", "));
            continue;
        }
        const bool propria = modo == QLatin1String("&Alterar") && naAlteracao;
        QWidget *esperado = propria ? naAlteracao() : primeiraEntrada(p);
        if (!esperado) {
            falhas << modo + QStringLiteral(": sem entrada");
            continue;
        }
        if (!passeio::espera([&] { return !p || (QGuiApplication::focusWindow() == p->windowHandle()
                                                 && QApplication::focusWidget() == esperado); },
                             10000)) {
            falhas << modo + QStringLiteral(": teclado em %1, não em %2").arg(ondeEsta(), nomeDe(esperado));
            continue;
        }
        // Given as the program's own move: a box neither selects its value
        // nor shows its end.
        if (const auto *c = qobject_cast<const QLineEdit *>(esperado);
            c && modo == QLatin1String("&Alterar") && !propria && !c->text().isEmpty()
            && (c->hasSelectedText() || c->cursorPosition() != 0))
            falhas << modo + QStringLiteral(": %1 com \"%2\" selecionado, cursor no caractere %3")
                                 .arg(nomeDe(c), c->selectedText())
                                 .arg(c->cursorPosition());
        // Typed at once, it is there (a drop-down's choice is its own); at
        // the last step, so that no "Cancela&r" asks about it.
        if (i == modos.size() - 1 && aceitaTexto(esperado)) {
            const QString antes = texto(esperado);
            entrada_x::digita(QStringLiteral("45"));
            if (!passeio::espera([&] { return !p || texto(esperado).contains(QStringLiteral("45")); }, 5000)
                || (p && !texto(esperado).contains(antes)))
                falhas << modo + QStringLiteral(": \"45\" não chegou a %1 (%2, texto \"%3\", antes \"%4\")")
                                     .arg(nomeDe(esperado), ondeEsta(), texto(esperado), antes);
        }
    }
    return falhas;
}

// A demo rock in its record window (the granite of AR-0006 unless told).
frmIncluir_Rochas *rochaDemo(const QString &campo = QStringLiteral("AR-0006"), const QString &tipo = QStringLiteral("Granito"))
{
    qint64 aflo = 0, rocha = 0;
    return abreRochaDemo(campo, tipo, &aflo, &rocha);
}

// The rock's hub, then the editor of one of its lists: a stored row (a
// double click on the first one) or, with none, a new one (the list's add
// button). The modes run inside both modal windows; both are left after;
// `nosGravados` replaces the modes run on a stored row.
template <class E>
QStringList noEditorDaRocha(const QString &grid, const QString &incluir, const QStringList &nosGravados = {},
                            frmIncluir_Rochas *r = rochaDemo())
{
    QStringList falhas;
    if (!r)
        return {QStringLiteral("a rocha não abriu")};
    bool hub = false;
    quandoAberta<frmRochas_Complementos>(
        [&](frmRochas_Complementos *h) {
            QPointer<frmRochas_Complementos> ph(h);
            auto *g = h->findChild<Grid *>(grid);
            const bool gravada = g && g->rows() > 1;
            bool editor = false;
            quandoAberta<E>(
                [&](E *e) {
                    QStringList modos = gravada ? QStringList{QStringLiteral("&Alterar"), QStringLiteral("Cancela&r"),
                                                              QStringLiteral("&Novo")}
                                                : QStringList{QStringLiteral("Cancela&r"), QStringLiteral("&Novo")};
                    if (gravada && !nosGravados.isEmpty())
                        modos = nosGravados;
                    falhas << percorreModos(e, modos, {});
                    passeio::fecha(e);
                },
                &editor);
            if (gravada)
                duploClique(g, 1);
            else
                clica(h->findChild<QPushButton *>(incluir));
            if (!editor)
                falhas << QStringLiteral("o editor não abriu");
            if (ph)
                passeio::fecha(ph);
        },
        &hub);
    clica(r->cmdComplementos);
    if (!hub)
        falhas << QStringLiteral("os complementos da rocha não abriram");
    return falhas;
}

} // namespace

class TstTecladoModos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciadorSeHouver(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    void init() { iniciaPercurso(); }
    void cleanup() { encerraPercurso(); }
    void primeiraEntradaAoEditar_data();
    void primeiraEntradaAoEditar();
    void cancelarMostraGravado();
    void tecladoForaDeApagar_data();
    void tecladoForaDeApagar();
    void sairNaoDescarta_data();
    void sairNaoDescarta();
    void cliqueFicaNaLamina_data();
    void cliqueFicaNaLamina();
    void tabDaQuantidadeAFonte();
};

void TstTecladoModos::primeiraEntradaAoEditar_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("Localização") << QStringLiteral("afloramento");
    QTest::newRow("Cadastrar Rocha") << QStringLiteral("rocha");
    QTest::newRow("Cadastrar Textura") << QStringLiteral("textura");
    QTest::newRow("Cadastrar Mineral") << QStringLiteral("mineral");
    QTest::newRow("Cadastrar Enclave") << QStringLiteral("enclave");
    QTest::newRow("Cadastrar Marca Ondulada") << QStringLiteral("marca");
}

void TstTecladoModos::primeiraEntradaAoEditar()
{
    QFETCH(QString, janela);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    QStringList falhas;
    if (janela == QLatin1String("afloramento")) {
        qint64 aflo = 0;
        frmAfloramento *f = abreAfloramentoDemo(QStringLiteral("AR-0006"), &aflo);
        QVERIFY(f);
        f->mostra();
        falhas = percorreModos(f, {QStringLiteral("&Alterar"), QStringLiteral("Cancela&r"), QStringLiteral("&Novo")},
                               [f] { return static_cast<QWidget *>(f->txtCodBrelvo); });
    } else if (janela == QLatin1String("rocha")) {
        frmIncluir_Rochas *r = rochaDemo();
        QVERIFY(r);
        falhas = percorreModos(r, {QStringLiteral("&Alterar"), QStringLiteral("Cancela&r"), QStringLiteral("&Novo"),
                                   QStringLiteral("Cancela&r"), QStringLiteral("&Novo")},
                               {});
    } else if (janela == QLatin1String("textura")) {
        falhas = noEditorDaRocha<frmRochas_TexturasdaRocha>(QStringLiteral("MSF_TexturasRocha"), QStringLiteral("cmdTRAdd"));
    } else if (janela == QLatin1String("mineral")) {
        falhas = noEditorDaRocha<frmRochas_MineraisdaRocha>(QStringLiteral("MSF_MineraisRocha"), QStringLiteral("cmdMRAdd"));
    } else if (janela == QLatin1String("marca")) {
        // The sandstone's stored ripple mark: its first input holds a value.
        falhas = noEditorDaRocha<frmRochas_MarcaOndulada>(
            QStringLiteral("MSF_MarcaOndulada"), QStringLiteral("cmdMOAdd"),
            {QStringLiteral("&Alterar"), QStringLiteral("Alt+R"), QStringLiteral("&Alterar")},
            rochaDemo(QStringLiteral("AR-0005"), QStringLiteral("Arenito")));
    } else {
        QCOMPARE(janela, QStringLiteral("enclave"));
        // A description longer than its box, so that a view at its end is told.
        QString longa = QStringLiteral("Início da descrição: enclaves elipsoidais de 5 a 20 cm");
        while (longa.size() < 200)
            longa += QStringLiteral(", alongados segundo a foliação de fluxo");
        cnPrincipal.exec(QStringLiteral("UPDATE BV_ROCHA_X_ENCLAVE SET DES_ENCLAVE = ?1"), {longa.left(200)});
        falhas = noEditorDaRocha<frmRochas_EnclavesdaRocha>(
            QStringLiteral("MSF_EnclavesRocha"), QStringLiteral("cmdEnRAdd"),
            {QStringLiteral("&Alterar"), QStringLiteral("Alt+R"), QStringLiteral("&Alterar"), QStringLiteral("Cancela&r"),
             QStringLiteral("&Novo")});
    }
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
}

// "&Alterar", another rock type chosen by its keys, "Cancela&r" by its key:
// the rock shows its stored type again, and "Complementos" opens its lists
// by that type (before, the type typed stayed, and Metamorfismo opened for
// a rock stored igneous).
void TstTecladoModos::cancelarMostraGravado()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    QPointer<frmIncluir_Rochas> r = rochaDemo();
    QVERIFY(r);
    const qint64 gravado = r->cbRocha->codigo();
    const QString nome = r->cbRocha->currentText();
    const auto metamorfismo = [](qint64 tipo) {
        return listasDaRocha(classeRocha(cnPrincipal, tipo), indFragRocha(cnPrincipal, tipo)).metamorfismo;
    };
    // The first type down the list that opens Metamorfismo otherwise.
    const int de = r->cbRocha->currentIndex();
    int para = de + 1;
    while (para < r->cbRocha->count() && metamorfismo(r->cbRocha->itemData(para).toLongLong()) == metamorfismo(gravado))
        ++para;
    QVERIFY2(para < r->cbRocha->count(), "nenhum tipo abaixo do gravado abre outras listas");
    if (const QString e = comoAssentou(r); !e.isEmpty())
        QFAIL(qPrintable(e));
    QVERIFY(clicaNoServidor(r->cmdEdit));
    QVERIFY2(passeio::espera([&] { return !r || (r->emEdicao() && QApplication::focusWidget() == r->cbRocha); }, 10000),
             qPrintable(ondeEsta()));
    for (int i = de; i < para; ++i)
        QVERIFY(entrada_x::tecla(0xff54 /* Down */));
    QVERIFY2(passeio::espera([&] { return !r || r->cbRocha->currentIndex() == para; }, 5000),
             qPrintable(r->cbRocha->currentText()));
    QVERIFY(entrada_x::atalho(QLatin1Char('r')));
    QVERIFY(passeio::espera([&] { return !r || !r->emEdicao(); }, 10000));
    QVERIFY(r);
    QCOMPARE(r->cbRocha->currentText(), nome);
    QCOMPARE(r->cbRocha->codigo(), gravado);
    bool hub = false;
    bool aberta = !metamorfismo(gravado);
    quandoAberta<frmRochas_Complementos>(
        [&](frmRochas_Complementos *h) {
            if (auto *g = h->findChild<Grid *>(QStringLiteral("MSF_Metamorfismos")))
                aberta = g->isEnabled();
            passeio::fecha(h);
        },
        &hub);
    clica(r->cmdComplementos);
    QVERIFY(hub);
    QCOMPARE(aberta, metamorfismo(gravado));
    SEM_CAIXAS(rec);
}

// After a save (by a click on "&Confirmar" or by its key, the input left
// the last one, with or without a wait for another user) the keyboard is
// never on "A&pagar": a Space there would ask to delete the row (a new
// resource saved by Alt+C from its last input left it there).
void TstTecladoModos::tecladoForaDeApagar_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<bool>("pelaTecla");
    QTest::addColumn<bool>("espera");
    QTest::addColumn<bool>("gerenciadorMorto");
    QTest::newRow("Recursos Minerais novo, Alt+C") << QStringLiteral("recurso novo") << true << false << false;
    QTest::newRow("Recursos Minerais novo, Alt+C, espera") << QStringLiteral("recurso novo") << true << true << false;
    QTest::newRow("Recursos Minerais novo, clique") << QStringLiteral("recurso novo") << false << false << false;
    QTest::newRow("Recursos Minerais, Alt+C") << QStringLiteral("recurso") << true << false << false;
    QTest::newRow("Recursos Minerais, clique, espera") << QStringLiteral("recurso") << false << true << false;
    QTest::newRow("Cadastrar Rocha, Alt+C") << QStringLiteral("rocha") << true << false << false;
    // The window manager ended before the window opens (metacity did, on an
    // X error of its own, under load): it is started again, as a desktop
    // session does, and the window is framed and gets the keyboard (before,
    // every later row ran on a bare display, its window unframed). A case
    // of an X11 window manager the test started: no row otherwise.
    if (!na_tela::semGerenciador() && !na_tela::noXwayland() && !na_tela::noXwaylandDoDesktop()
        && na_tela::pidGerenciador() > 0)
        QTest::newRow("Cadastrar Rocha, Alt+C, gerenciador reiniciado") << QStringLiteral("rocha") << true << false << true;
}

void TstTecladoModos::tecladoForaDeApagar()
{
    QFETCH(QString, janela);
    QFETCH(bool, pelaTecla);
    QFETCH(bool, espera);
    QFETCH(bool, gerenciadorMorto);
    if (gerenciadorMorto) {
        QCOMPARE(::kill(pid_t(na_tela::pidGerenciador()), SIGKILL), 0);
        const QString erro = esperaGerenciador(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    QPointer<RecordWindow> r;
    if (janela == QLatin1String("recurso novo")) {
        // AR-0002 has none: the window opens on a new one.
        frmIncluir_Recursos *novo = abreRecursoDemo(QStringLiteral("AR-0002"));
        QVERIFY(novo && novo->emEdicao());
        QVERIFY(escolheMinaDemo(novo));
        r = novo;
    } else if (janela == QLatin1String("recurso")) {
        r = abreRecursoDemo(QStringLiteral("AR-0001"));
    } else {
        r = rochaDemo();
    }
    QVERIFY(r);
    r->mostra();
    if (const QString e = comoAssentou(r); !e.isEmpty())
        QFAIL(qPrintable(e));
    if (!r->emEdicao()) {
        QVERIFY(r->chaveAtual() > 0);
        QVERIFY(clicaNoServidor(r->cmdEdit));
        QVERIFY(passeio::espera([&] { return !r || r->emEdicao(); }, 10000));
    }
    // Where a user who went down the inputs with Tab stands: the last one.
    QWidget *ultima = primeiraEntrada(r);
    QVERIFY(ultima);
    for (QWidget *w = ultima->nextInFocusChain(); w != primeiraEntrada(r); w = w->nextInFocusChain())
        if (w->window() == r && ehEntrada(w) && w->isEnabled() && w->isVisibleTo(r))
            ultima = w;
    ultima->setFocus(Qt::TabFocusReason);
    std::optional<OutroUsuario> outro;
    QTimer solta;
    const QScopedValueRollback<int> caixa(mostraEsperaMs, 200);
    if (espera) {
        outro.emplace(janela == QLatin1String("rocha") ? cnPrincipal.path() : cnRecMin.path());
        QObject::connect(&solta, &QTimer::timeout, [&] {
            if (dialogoEsperaBanco())
                outro->solta();
        });
        solta.start(50);
    }
    QVERIFY(pelaTecla ? entrada_x::atalho(QLatin1Char('c')) : clicaNoServidor(r->cmdSalvar));
    QVERIFY(passeio::espera([&] { return !r || !r->emEdicao(); }, 10000));
    SEM_CAIXAS(rec);
    QVERIFY(r);
    // The window has the keyboard back (after the wait's box, too).
    QVERIFY2(passeio::espera([&] { return !r || QGuiApplication::focusWindow() == r->windowHandle(); }, 10000),
             qPrintable(ondeEsta()));
    QVERIFY2(QApplication::focusWidget() != r->cmdDelete, qPrintable(ondeEsta()));
    // Space where the keyboard is: whatever it presses, never the delete.
    struct Espaco : QObject {
        int soltos = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space)
                ++soltos;
            return false;
        }
    } espaco;
    qApp->installEventFilter(&espaco);
    rec.responde(MsgResposta::Cancelar);
    QVERIFY(entrada_x::tecla(0x20 /* space */));
    QVERIFY(passeio::espera([&] { return espaco.soltos > 0; }, 5000));
    qApp->removeEventFilter(&espaco);
    QCoreApplication::processEvents();
    QVERIFY2(!rec.textos().contains(r ? r->ficha().perguntaExcluir : QString()), qPrintable(rec.textos().join(QLatin1Char('|'))));
    for (Form *f : Forms::carregadas())
        if (f != r && f->isVisible() && f->isModal())
            passeio::fecha(f);
}

void TstTecladoModos::sairNaoDescarta_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<int>("tecla"); // the key symbol pressed on the question
    QTest::newRow("Localização, Novo, Alt+S, Return") << QStringLiteral("&Novo") << 0xff0d;
    QTest::newRow("Localização, Novo, Alt+S, Espaço") << QStringLiteral("&Novo") << 0x20;
}

// A new outcrop typed into ("&Novo", "45" in its first input),
// then "&Sair" by its key and one key on the question as the program shows
// it: the window stays with what was typed.
void TstTecladoModos::sairNaoDescarta()
{
    QFETCH(QString, modo);
    QFETCH(int, tecla);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    qint64 aflo = 0;
    QPointer<frmAfloramento> f = abreAfloramentoDemo(QStringLiteral("AR-0006"), &aflo);
    QVERIFY(f);
    f->mostra();
    const QStringList falhas = percorreModos(f, {modo}, [&] { return static_cast<QWidget *>(f->txtCodBrelvo); });
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    QWidget *entrada = QApplication::focusWidget();
    QVERIFY(entrada && texto(entrada).contains(QStringLiteral("45")));
    const QString digitado = texto(entrada);
    // The boxes the program shows, answered by the keys.
    setMessageSink(nullptr);
    const auto volta = qScopeGuard([&] { setMessageSink(&rec); });
    QString pergunta, erro;
    bool padraoCancelar = false;
    QTimer olho;
    olho.setInterval(20);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || QGuiApplication::focusWindow() != box->windowHandle() || !assentada(box))
            return;
        olho.stop();
        pergunta = box->text();
        padraoCancelar = box->defaultButton() == box->button(QMessageBox::Cancel);
        if (!entrada_x::tecla(xcb_keysym_t(tecla)))
            erro = QStringLiteral("sem a tecla");
        // Never left open: a key that did not answer it is a failure.
        if (!passeio::espera([&] { return !QApplication::activeModalWidget(); }, 5000)) {
            erro = QStringLiteral("a tecla não respondeu à pergunta");
            if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                b->done(QMessageBox::Cancel);
        }
    });
    olho.start();
    const QString letra = letras::letraDesenhada(f->cmdSair->text());
    QVERIFY(!letra.isEmpty());
    QVERIFY(entrada_x::atalho(letra.at(0).toLower()));
    QVERIFY2(passeio::espera([&] { return !pergunta.isEmpty() || !erro.isEmpty(); }, 15000), qPrintable(ondeEsta()));
    olho.stop();
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(pergunta, frase::sairSemGravar);
    QVERIFY(padraoCancelar);
    QCoreApplication::processEvents();
    QVERIFY2(f && Forms::isLoaded<frmAfloramento>() && f->isVisible(), "a janela foi fechada e o digitado, perdido");
    QVERIFY(f->emEdicao());
    QCOMPARE(texto(entrada), digitado);
}

void TstTecladoModos::cliqueFicaNaLamina_data()
{
    QTest::addColumn<QString>("caixa");  // the laboratory box typed into first
    QTest::addColumn<QString>("digito"); // what is typed there
    QTest::addColumn<QString>("alvo");   // the control clicked after
    QTest::addColumn<QString>("depois"); // what is typed there
    QTest::addColumn<QString>("fica");   // what the laboratory box holds after
    QTest::newRow("número, clique em Notas") << "txtNumLabLam_Num" << "1" << "txtNotas" << "bom polimento" << "001";
    QTest::newRow("letras, clique em Notas") << "txtNumLabLam_Char" << "ab" << "txtNotas" << "w1" << "";
    QTest::newRow("número, clique na letra do nº de campo") << "txtNumLabLam_Num" << "12" << "txtLetra1" << "w1" << "012";
}

// The thin section of the demo gneiss, new: a box of the laboratory number
// typed into, then a click elsewhere, and typing: the typing goes where the
// click put the keyboard (it was taken back to the next laboratory box:
// "Bom polimento" lost, a W in the laboratory number). A box refused as it
// is left keeps the keyboard, after its message, as the Parts say.
void TstTecladoModos::cliqueFicaNaLamina()
{
    QFETCH(QString, caixa);
    QFETCH(QString, digito);
    QFETCH(QString, alvo);
    QFETCH(QString, depois);
    QFETCH(QString, fica);
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    frmIncluir_Petro *registro = registraAmostraDemo();
    QVERIFY(registro);
    clica(registro->cmdClasPetro);
    QPointer<frmClasPetro> l = Forms::loaded<frmClasPetro>();
    QVERIFY(l && l->isVisible());
    // Beside the register, which some window managers leave the keyboard to
    // (metacity refuses the program's own request): a click on it, on a box
    // it shows disabled, as the user would.
    l->activateWindow();
    if (!passeio::espera([&] { return !l || QGuiApplication::focusWindow() == l->windowHandle(); }, 2000) && l)
        QVERIFY(entrada_x::clique(l->txtNumCampoLam->mapToGlobal(l->txtNumCampoLam->rect().center())));
    if (const QString e = comoAssentou(l); !e.isEmpty())
        QFAIL(qPrintable(e));
    // The demo's stored section, "&Alterar" clicked as the user does.
    if (!l->emEdicao())
        QVERIFY(clicaNoServidor(l->cmdEdit));
    QVERIFY(passeio::espera([&] { return !l || l->emEdicao(); }, 10000));
    QVERIFY(l);
    auto *c = l->findChild<QLineEdit *>(caixa);
    QWidget *a = l->findChild<QWidget *>(alvo);
    QVERIFY(c && a);
    // The boxes to type into emptied (a letter already in the field number's
    // box stays until erased).
    c->clear();
    l->txtLetra1->clear();
    QVERIFY(entrada_x::clique(c->mapToGlobal(c->rect().center())));
    QVERIFY2(passeio::espera([&] { return !l || QApplication::focusWidget() == c; }, 10000), qPrintable(ondeEsta()));
    QVERIFY(entrada_x::digita(digito));
    QVERIFY(passeio::espera([&] { return !l || c->text() == digito; }, 5000));
    rec.responde(MsgResposta::Ok);
    QVERIFY(entrada_x::clique(a->mapToGlobal(a->rect().center())));
    QVERIFY(l);
    if (fica.isEmpty()) {
        // Refused: the message, the box emptied with the keyboard.
        QVERIFY(passeio::espera([&] { return !rec.textos().isEmpty(); }, 10000));
        QCOMPARE(rec.textos(), QStringList{QStringLiteral("Tamanho inválido.")});
        QVERIFY2(passeio::espera([&] { return !l || QApplication::focusWidget() == c; }, 10000), qPrintable(ondeEsta()));
        QCOMPARE(c->text(), QString());
        return;
    }
    QVERIFY2(passeio::espera([&] { return !l || (QApplication::focusWidget() == a && c->text() == fica); }, 10000),
             qPrintable(ondeEsta()));
    QVERIFY(entrada_x::digita(depois));
    // The keys have come once a last one is seen.
    QVERIFY(entrada_x::tecla(0xff57 /* End */));
    QTest::qWait(prazoTeste(300));
    QVERIFY(l);
    QCOMPARE(QApplication::focusWidget(), a);
    QCOMPARE(c->text(), fica);
    for (QLineEdit *lab : {l->txtNumLabLam_Char, l->txtNumLabLam_Num, l->txtLetraNumLab})
        QVERIFY2(!lab->text().contains(QLatin1Char('W'), Qt::CaseInsensitive), qPrintable(lab->objectName()));
    if (alvo == QLatin1String("txtNotas"))
        QVERIFY2(passeio::espera([&] { return !l || l->txtNotas->toPlainText().contains(depois); }, 5000),
                 qPrintable(l ? l->txtNotas->toPlainText() : QString()));
    else
        QCOMPARE(l->txtLetra1->text(), QStringLiteral("W"));
    SEM_CAIXAS(rec);
}

// "Cadastrar  Reservas", new: the quantity typed, Tab, the source typed, all
// by the X server's keys: the source lands in "Fonte da informação" (Tab went
// up to "Tipo Reserva/Recurso*", which took "Relatorio ..." for "Recurso
// indicado").
void TstTecladoModos::tabDaQuantidadeAFonte()
{
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    QPointer<frmIncluir_Substancia> sub = abreSubstanciaDemo(QStringLiteral("AR-0001"), QStringLiteral("Principal"));
    QVERIFY(sub);
    QString falha = QStringLiteral("a reserva não abriu");
    bool hub = false;
    quandoAberta<frmSubs_Complementos>(
        [&](frmSubs_Complementos *h) {
            QPointer<frmSubs_Complementos> ph(h);
            bool aberta = false;
            quandoAberta<frmSubs_Reserva>(
                [&](frmSubs_Reserva *e) {
                    QPointer<frmSubs_Reserva> pe(e);
                    const auto fim = qScopeGuard([&] {
                        if (pe)
                            passeio::fecha(pe);
                    });
                    if (const QString erro = comoAssentou(e); !erro.isEmpty()) {
                        falha = erro;
                        return;
                    }
                    if (!entrada_x::clique(e->txtQtdMinerio->mapToGlobal(e->txtQtdMinerio->rect().center()))
                        || !passeio::espera([&] { return !pe || QApplication::focusWidget() == pe->txtQtdMinerio; }, 10000)) {
                        falha = QStringLiteral("a quantidade não recebeu o teclado: ") + ondeEsta();
                        return;
                    }
                    entrada_x::digita(QStringLiteral("12"));
                    entrada_x::tecla(0xff09 /* Tab */);
                    entrada_x::digita(QStringLiteral("relatorio final de pesquisa"));
                    if (!passeio::espera([&] { return !pe || pe->txtFonteInf->text() == QLatin1String("relatorio final de pesquisa"); },
                                         10000)) {
                        falha = QStringLiteral("a fonte tem \"%1\"; tipo %2, unidade %3 (%4)")
                                    .arg(pe ? pe->txtFonteInf->text() : QString(),
                                         pe && pe->cbTipoReserv->escolhido() ? pe->cbTipoReserv->currentText() : QString(),
                                         pe && pe->cbUndMinerio->escolhido() ? pe->cbUndMinerio->currentText() : QString(),
                                         ondeEsta());
                        return;
                    }
                    falha.clear();
                    if (pe->txtQtdMinerio->text() != QLatin1String("12") || pe->cbTipoReserv->escolhido())
                        falha = QStringLiteral("quantidade \"%1\", tipo \"%2\"")
                                    .arg(pe->txtQtdMinerio->text(), pe->cbTipoReserv->currentText());
                },
                &aberta);
            clica(h->painel(frmSubs_Complementos::Reserva).cmdIncluir);
            if (ph)
                passeio::fecha(ph);
        },
        &hub);
    clica(sub->cmdComplementos);
    QVERIFY(hub);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

int main(int argc, char **argv) { return na_tela::principal<TstTecladoModos>(argc, argv, 300000, "Totals"); }

#include "tst_teclado_modos_xvfb.moc"
