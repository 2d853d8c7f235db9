// Keys typed ahead of a window: after the key or click that opens it,
// before it has the keyboard, they go to its first input, in order, none
// lost and none acted on by the window left behind; so too the keys typed
// between a modal window's close and its opener having the keyboard back.
// Keys and clicks are made by the X server (XTEST) at once, with no wait
// between the opening key or click and the letters, as a quick typist's.
// Before, Alt+I then "gran" in the rock list left "Rocha*" empty (a lost
// first letter picks another rock: "ran" is Riolito), and "45" typed right
// after Geólogo's Alt+C did not reach the field number.
//
// The executable runs itself once per screen size on a display of its own
// (Xvfb and the window manager BRELVO_DESKTOP names).

#include "ApoioEspera.h"
#include "ApoioTeclado.h"
#include "frmRochas.h"

#include <QAbstractNativeEventFilter>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>

using namespace percurso_teste;

namespace {

const QString kAna = QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte");

// The key or click that opens the window, then the letters at once. The
// click's press is let go once the program has it: a window manager holds a
// press back a moment to focus and raise the window it falls on, and keys
// sent with it went ahead of it (openbox on a busy machine), which no hand
// is quick enough to do.
// The pointer onto the button and its press, until the program has it.
bool pressiona(QAbstractButton *botao)
{
    QPointer<QAbstractButton> b(botao);
    if (!b || !b->isVisible() || !b->isEnabled())
        return false;
    entrada_x::move(b->mapToGlobal(QPoint(b->width() / 2, -b->height())));
    QTest::qWait(100);
    if (!entrada_x::move(b->mapToGlobal(b->rect().center())))
        return false;
    QTest::qWait(50);
    entrada_x::falso(XCB_BUTTON_PRESS, 1);
    return passeio::espera([&] { return !b || b->isDown(); }, 10000) && b;
}

bool abreEDigita(const QString &como, QAbstractButton *botao, QChar letra, const QString &texto)
{
    if (como != QLatin1String("clique"))
        return entrada_x::atalho(letra) && entrada_x::digita(texto);
    const bool apertado = pressiona(botao);
    entrada_x::falso(XCB_BUTTON_RELEASE, 1);
    return apertado && entrada_x::digita(texto);
}

// The keys (presses and releases) the X server gave the program since
// built, counted as Qt reads them.
struct TeclasLidas : QAbstractNativeEventFilter {
    int n = 0;
    TeclasLidas() { qApp->installNativeEventFilter(this); }
    ~TeclasLidas() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (tipo == QByteArrayLiteral("xcb_generic_event_t")) {
            const int t = static_cast<const xcb_generic_event_t *>(mensagem)->response_type & 0x7f;
            n += t == XCB_KEY_PRESS || t == XCB_KEY_RELEASE;
        }
        return false;
    }
};

// The demo outcrop AR-0006 on screen, settled, with the keyboard.
frmAfloramento *afloramentoNaTela()
{
    qint64 aflo = 0;
    frmAfloramento *f = abreAfloramentoDemo(QStringLiteral("AR-0006"), &aflo);
    if (!f)
        return nullptr;
    f->mostra();
    return assentada(f) ? f : nullptr;
}

// A drop-down's choice as the user reads it, and where the keyboard is.
QString escolhaDe(const QComboBox *c)
{
    return QStringLiteral("\"%1\" (%2)").arg(c ? c->currentText() : QStringLiteral("sem janela"), ondeEsta());
}

} // namespace

class TstTecladoAdiante : public QObject, CasoNaPasta {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciadorSeHouver(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        iniciaPercurso();
    }
    void init() { iniciaCaso(); }
    void cleanup() { encerraCaso(); }
    void listaDeRochas_data();
    void listaDeRochas();
    void novoAfloramento_data();
    void novoAfloramento();
    void numeroAposGeologo();
};

void TstTecladoAdiante::listaDeRochas_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("pela tecla") << QStringLiteral("tecla");
    // weston tells a window of its Xwayland a place off by its frame's
    // shadow and moves it on its own: a click made by the X server there
    // missed the button now and then (3 of 12 clicks).
    if (!na_tela::noXwayland())
        QTest::newRow("pelo clique") << QStringLiteral("clique");
}

// "Cadastrar Rocha": Alt+I (or a click on its button) and "gran" at once
// give Granito, and the list behind is as it was.
void TstTecladoAdiante::listaDeRochas()
{
    QFETCH(QString, como);
    frmAfloramento *f = afloramentoNaTela();
    QVERIFY(f);
    clica(f->cmdRochas);
    QPointer<frmRochas> lista = Forms::loaded<frmRochas>();
    QVERIFY(lista && assentada(lista));
    const QStringList linhasAntes = linhas(lista->grid);
    const int linhaAntes = lista->grid->row();
    QVERIFY(abreEDigita(como, lista->cmdIncluir, QLatin1Char('i'), QStringLiteral("gran")));
    QPointer<frmIncluir_Rochas> r;
    const bool granito = passeio::espera(
        [&] {
            r = Forms::loaded<frmIncluir_Rochas>();
            return r && r->isVisible() && r->cbRocha->currentText() == QLatin1String("Granito");
        },
        10000);
    QVERIFY2(granito, qPrintable(QStringLiteral("\"Rocha*\" mostra ") + escolhaDe(r ? r->cbRocha : nullptr)));
    // Nothing typed reached the list.
    QVERIFY(lista);
    QCOMPARE(linhas(lista->grid), linhasAntes);
    QCOMPARE(lista->grid->row(), linhaAntes);
    SEM_CAIXAS(*rec);
}

void TstTecladoAdiante::novoAfloramento_data()
{
    listaDeRochas_data();
    // The keys typed once "Geólogo" blocks the outcrop, while the X server's
    // keyboard is still on the outcrop: the window manager held (as a busy
    // machine holds it) from the click's release until the program has read
    // them. Qt had dropped them, handed to the blocked outcrop.
    if (na_tela::pidGerenciador() > 0 && !na_tela::noXwayland() && !na_tela::noXwaylandDoDesktop())
        QTest::newRow("pelo clique, gerenciador ocupado") << QStringLiteral("clique, ocupado");
}

// The outcrop's "&Novo" (its key, or a click) and "ana" at once: the keys
// reach "Geólogo", opened modal over the outcrop, in its responsible list.
void TstTecladoAdiante::novoAfloramento()
{
    QFETCH(QString, como);
    const bool ocupado = como == QLatin1String("clique, ocupado");
    const auto wm = pid_t(na_tela::pidGerenciador());
    frmAfloramento *f = afloramentoNaTela();
    QVERIFY(f);
    bool aberto = false;
    QString visto;
    quandoAberta<frmGeologo>(
        [&](frmGeologo *g) {
            QPointer<frmGeologo> pg(g);
            if (ocupado) {
                TeclasLidas lidas;
                if (!entrada_x::digita(QStringLiteral("ana")) || !passeio::espera([&] { return lidas.n >= 6; }, 10000))
                    visto = QStringLiteral("teclas não lidas pelo programa");
                ::kill(wm, SIGCONT);
            }
            if (!passeio::espera([&] { return !pg || pg->cbGeologo->currentText() == kAna; }, 10000))
                visto = escolhaDe(pg ? pg->cbGeologo : nullptr);
            if (pg)
                pg->cmdCancel_Click();
        },
        &aberto);
    if (ocupado) {
        const auto continua = qScopeGuard([wm] { ::kill(wm, SIGCONT); });
        QVERIFY(pressiona(f->cmdAdd));
        paraGerenciador(wm);
        entrada_x::falso(XCB_BUTTON_RELEASE, 1);
        QVERIFY(passeio::espera([&] { return aberto; }, 15000));
    } else {
        QVERIFY(abreEDigita(como, f->cmdAdd, QLatin1Char('n'), QStringLiteral("ana")));
    }
    QVERIFY(passeio::espera([&] { return aberto && !QApplication::activeModalWidget(); }, 15000));
    QVERIFY2(visto.isEmpty(), qPrintable(QStringLiteral("\"Responsável*\" mostra ") + visto));
    SEM_CAIXAS(*rec);
}

// "Geólogo" over the outcrop's "&Novo": Alt+C and "45" at once; "45" goes
// after the field number's prefix, the dialog's choice untouched.
void TstTecladoAdiante::numeroAposGeologo()
{
    frmAfloramento *f = afloramentoNaTela();
    QVERIFY(f);
    bool aberto = false;
    QString falha;
    quandoAberta<frmGeologo>(
        [&](frmGeologo *g) {
            QPointer<frmGeologo> pg(g);
            if (!assentada(g) || !pg) {
                falha = QStringLiteral("Geólogo não teve o teclado: ") + ondeEsta();
            } else if (!escolhe(pg->cbGeologo, kAna)) {
                falha = QStringLiteral("sem o responsável da demonstração");
            } else if (!entrada_x::atalho(QLatin1Char('c')) || !entrada_x::digita(QStringLiteral("45"))) {
                falha = QStringLiteral("teclas fora do teclado");
            } else if (!passeio::espera([&] { return !pg || !pg->isVisible(); }, 10000)) {
                falha = QStringLiteral("Alt+C não fechou o Geólogo: ") + ondeEsta();
            }
            if (pg && pg->isVisible())
                pg->cmdCancel_Click();
        },
        &aberto);
    clica(f->cmdAdd);
    QVERIFY(aberto);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    QPointer<frmAfloramento> pf(f);
    QVERIFY2(passeio::espera([&] { return !pf || pf->txtCodBrelvo->text() == QLatin1String("AR-45"); }, 10000),
             qPrintable(QStringLiteral("número de campo \"%1\" (%2)")
                            .arg(pf ? pf->txtCodBrelvo->text() : QStringLiteral("sem janela"), ondeEsta())));
    SEM_CAIXAS(*rec);
}

int main(int argc, char **argv) { return na_tela::principal<TstTecladoAdiante>(argc, argv, 300000, "Totals"); }

#include "tst_teclado_adiante_xvfb.moc"
