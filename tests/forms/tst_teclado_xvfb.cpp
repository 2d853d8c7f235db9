// The keyboard where the user types, under openbox, metacity and on an X
// display with no window manager to give it (a kiosk session, a bare X
// server): a window the program shows takes it; a window that opens on a new
// record has it in its first input, not on the button above it ("gran"
// typed went nowhere and "Confirmar" then asked for the texture); a window
// closed, modal or not, a message box too, gives it back to the window it
// was opened from (the typing went nowhere once "Geólogo" closed over the
// outcrop, or "Cadastrar Substância" beside its list); a window a modal one
// blocks, given the keyboard by a click, hands it to the modal one; a window
// that had it gets it back from a new window manager that takes the screen
// (`--replace`, or started again after a crash). And a maximised window with
// nothing to maximise it fills the screen.
//
// The executable runs itself on a display of its own (Xvfb, and the window
// manager BRELVO_DESKTOP names).

#include "EntradaX.h"
#include "Form.h"
#include "JanelasDeTeclado.h"
#include "MolduraDoGerenciador.h"
#include "QuadroX.h"
#include "TelaVirtual.h"

#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>
#include <thread>

namespace {

using namespace janelas_de_teclado;

class frmPrimeira : public frmCaixa {
public:
    frmPrimeira() : frmCaixa(QStringLiteral("frmPrimeira")) {}
};

class frmSegunda : public frmCaixa {
public:
    frmSegunda() : frmCaixa(QStringLiteral("frmSegunda")) {}
};

// A record window's shape, on a new record: its button bar above, the
// header box it may not change, then its inputs.
class frmNovo : public Form {
public:
    QPushButton *cmdOK;
    QLineEdit *txtCabecalho, *txtTextura;
    QComboBox *cbCor;
    frmNovo() : Form(QStringLiteral("frmNovo"))
    {
        auto *l = new QVBoxLayout(this);
        auto *barra = new QHBoxLayout;
        cmdOK = new QPushButton(QStringLiteral("&Confirmar"), this);
        barra->addWidget(cmdOK);
        barra->addWidget(new QPushButton(QStringLiteral("&Sair"), this));
        l->addLayout(barra);
        txtCabecalho = new QLineEdit(this);
        txtCabecalho->setEnabled(false);
        l->addWidget(txtCabecalho);
        txtTextura = new QLineEdit(this);
        l->addWidget(txtTextura);
        cbCor = new QComboBox(this);
        l->addWidget(cbCor);
    }
    bool emNovoRegistro() const override { return true; }
};


// Opens `b` from `a` as `como` says (a row of novaJanelaTemOTeclado_data) and
// runs `confere` while it is up: inside the modal loop for a modal window,
// which is then closed.
void abre(Form &a, Form &b, const QString &como, const std::function<void()> &confere)
{
    if (como == QLatin1String("modal")) {
        QPointer<Form> pb(&b);
        QTimer::singleShot(0, &b, [&] {
            confere();
            if (pb)
                pb->hide();
        });
        b.mostraModal();
        return;
    }
    if (como == QLatin1String("ao lado"))
        b.mostraAoLado(&a);
    else
        b.mostra();
    if (como == QLatin1String("abridor escondido"))
        a.hide();
    confere();
}

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Forms::setFimDoPrograma([] {});
        if (!na_tela::semGerenciador()) {
            const QString erro = esperaGerenciador(30000);
            QVERIFY2(erro.isEmpty(), qPrintable(erro));
        }
    }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase()
    {
        for (const auto &p : m_substitutos) {
            p->terminate();
            p->waitForFinished(prazoTeste(5000));
        }
    }
    void novaJanelaTemOTeclado_data();
    void novaJanelaTemOTeclado();
    void novoRegistroNaPrimeiraEntrada_data() { novaJanelaTemOTeclado_data(); }
    void novoRegistroNaPrimeiraEntrada();
    void fechadaDevolveAoAbridor_data();
    void fechadaDevolveAoAbridor();
    void bloqueadaPassaAoModal();
    void maximizadaSemGerenciador();
    // Last: the window manager is replaced.
    void tecladoComNovoGerenciador_data();
    void tecladoComNovoGerenciador();

private:
    std::vector<std::unique_ptr<QProcess>> m_substitutos; // window managers the test started
    QStringList m_comandoWm;
    QProcessEnvironment m_ambienteWm;
};

void TstTeclado::novaJanelaTemOTeclado_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("mostra") << QStringLiteral("mostra");
    QTest::newRow("modal") << QStringLiteral("modal");
    QTest::newRow("ao lado") << QStringLiteral("ao lado");
    // A modeless child hides its opener (the outcrop's "&Rochas"): the list
    // came up without the keyboard, its title grey.
    QTest::newRow("abridor escondido") << QStringLiteral("abridor escondido");
}

void TstTeclado::novaJanelaTemOTeclado()
{
    QFETCH(QString, como);
    auto &a = Forms::get<frmPrimeira>();
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    a.mostra();
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), a.windowHandle(), prazoTeste(5000));
    // The pointer away from every window: an X server with no window
    // manager gives the keyboard to the window under the pointer, which
    // would hide the fault.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(2, 2));
    QTest::qWait(50);
    auto &b = Forms::get<frmSegunda>();
    bool vista = false;
    QString ondeFicou;
    abre(a, b, como, [&] {
        vista = tecladoEm(&b);
        ondeFicou = nomeDoFoco();
    });
    QVERIFY2(vista, qPrintable(QStringLiteral("o teclado ficou em ") + ondeFicou));
    // Closed: the keyboard back to the window it was opened from.
    if (como == QLatin1String("modal"))
        QVERIFY2(tecladoEm(&a), qPrintable(QStringLiteral("o teclado não voltou à janela de baixo: ") + nomeDoFoco()));
    // Typed keys reach the new window's box.
    if (como != QLatin1String("modal")) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));
        QCOMPARE(b.txt->text(), QStringLiteral("xyz"));
    }
}

void TstTeclado::novoRegistroNaPrimeiraEntrada()
{
    QFETCH(QString, como);
    auto &a = Forms::get<frmPrimeira>();
    a.mostra();
    QVERIFY(tecladoEm(&a));
    auto &b = Forms::get<frmNovo>();
    QPointer<frmNovo> pb(&b);
    QString visto;
    const auto confere = [&] {
        if (!tecladoEm(pb)) {
            visto = QStringLiteral("sem o teclado: ") + nomeDoFoco();
            return;
        }
        // Typed at once: into the first input, past the bar and the header.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("gran"));
        if (pb->txtTextura->text() != QLatin1String("gran"))
            visto = QStringLiteral("\"gran\" foi para %1").arg(nomeDoFoco());
    };
    abre(a, b, como, confere);
    QVERIFY2(visto.isEmpty(), qPrintable(visto));
}

void TstTeclado::fechadaDevolveAoAbridor_data()
{
    QTest::addColumn<QString>("qual");
    QTest::newRow("ao lado, por Sair") << QStringLiteral("ao lado");
    QTest::newRow("modal") << QStringLiteral("modal");
    QTest::newRow("caixa de mensagem") << QStringLiteral("caixa");
    // A box that closes before the window manager has framed it (a busy
    // machine; the database wait's box that goes at once): the X server's
    // keyboard never left the window below, so no word of it comes back.
    // A case of a window manager's: no row without one.
    if (!na_tela::semGerenciador())
        QTest::newRow("caixa breve, gerenciador ocupado") << QStringLiteral("caixa breve");
}

// Closed, the window gives the keyboard back to the window it was opened
// from; typed keys reach that window's box.
void TstTeclado::fechadaDevolveAoAbridor()
{
    QFETCH(QString, qual);
    auto &a = Forms::get<frmPrimeira>();
    a.mostra();
    QVERIFY(tecladoEm(&a));
    bool teve = false;
    if (qual == QLatin1String("ao lado")) {
        auto &b = Forms::get<frmSegunda>();
        b.mostraAoLado(&a);
        teve = tecladoEm(&b);
        b.unload();
    } else if (qual == QLatin1String("modal")) {
        auto &b = Forms::get<frmSegunda>();
        QPointer<frmSegunda> pb(&b);
        QTimer::singleShot(0, &b, [&] {
            teve = tecladoEm(pb);
            pb->unload();
        });
        b.mostraModal();
    } else {
        const pid_t wm = qual == QLatin1String("caixa breve") ? pid_t(na_tela::pidGerenciador()) : 0;
        QVERIFY2(qual != QLatin1String("caixa breve") || wm > 0, "gerenciador de janelas sem processo conhecido");
        QMessageBox caixa(QMessageBox::Information, QStringLiteral("Brelvo"), QStringLiteral("Item excluído."),
                          QMessageBox::Ok, &a);
        QTimer::singleShot(0, &caixa, [&] {
            if (wm > 0) {
                // The program believes the box has the keyboard, the X
                // server never moved it (a box that goes as soon as it came,
                // before the window manager's request reached the server).
                moldura::avisaTeclado(caixa.windowHandle());
                teve = tecladoEm(&caixa);
                caixa.accept();
                QTest::qWait(prazoTeste(100));
                return;
            }
            teve = tecladoEm(&caixa);
            caixa.accept();
        });
        // The window manager held from the show until after the close, and
        // let go by a thread of its own: stopped while it held the X server
        // grabbed, it holds every request of the program too.
        std::jthread solta;
        if (wm > 0) {
            paraGerenciador(wm);
            solta = std::jthread([wm, prazo = prazoTeste(3000)](std::stop_token pare) {
                const QDeadlineTimer fim(prazo);
                while (!pare.stop_requested() && !fim.hasExpired())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ::kill(wm, SIGCONT);
            });
        }
        caixa.exec();
        solta = std::jthread(); // let go now
    }
    QVERIFY2(teve, "a janela aberta não teve o teclado");
    QVERIFY2(tecladoEm(&a), qPrintable(QStringLiteral("o teclado não voltou: ") + nomeDoFoco()));
    a.txt->clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("quar"));
    QCOMPARE(a.txt->text(), QStringLiteral("quar"));
}

// The user clicks the window under a modal one: the keyboard stays with the
// modal window, where the keys are taken.
void TstTeclado::bloqueadaPassaAoModal()
{
    auto &a = Forms::get<frmPrimeira>();
    a.mostra();
    QVERIFY(tecladoEm(&a));
    auto &b = Forms::get<frmSegunda>();
    QPointer<frmSegunda> pb(&b);
    QString falha;
    QTimer::singleShot(0, &b, [&] {
        const auto fim = qScopeGuard([&] {
            if (pb)
                pb->unload();
        });
        if (!tecladoEm(pb)) {
            falha = QStringLiteral("o modal não teve o teclado");
            return;
        }
        tecladoNoServidor(a.windowHandle());
        // Whatever the window manager or X server did with it, the keys go
        // to the modal window.
        QTest::qWait(prazoTeste(300));
        if (!tecladoEm(pb)) {
            falha = QStringLiteral("o teclado ficou em ") + nomeDoFoco();
            return;
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));
        if (pb->txt->text() != QLatin1String("xyz"))
            falha = QStringLiteral("as teclas foram para ") + nomeDoFoco();
    });
    b.mostraModal();
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

// Shown maximised where nothing maximises it (no window manager), it fills
// the screen; a window manager maximises it over its normal size, placed
// with its frame (title bar included) inside the screen, where it goes back
// when the user restores it.
void TstTeclado::maximizadaSemGerenciador()
{
    auto &m = Forms::get<frmMaxima>();
    m.mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (na_tela::semGerenciador()) {
        QVERIFY2(QTest::qWaitFor([&] { return quadroNoServidor(m.windowHandle()) == area; }, prazoTeste(5000)),
                 qPrintable(QStringLiteral("%1x%2 em %3,%4")
                                .arg(m.width())
                                .arg(m.height())
                                .arg(m.x())
                                .arg(m.y())));
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return maximizadaNoServidor(m.windowHandle()); }, prazoTeste(10000)));
    // The user's restore button.
    m.setWindowState(Qt::WindowNoState);
    bool emQuadro = false;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QRect q = quadroNoServidor(m.windowHandle(), &emQuadro);
                     // (icewm's maximised frame reaches past the area's edges)
                     return emQuadro && !maximizadaNoServidor(m.windowHandle()) && !q.contains(area);
                 },
                 prazoTeste(10000)),
             "não voltou ao tamanho normal");
    // Restored once the window has its normal size as the program has it
    // and its frame has stood still a moment: under weston's Xwayland the
    // frame comes back before the window's own size (a third of loaded runs
    // read the frame restored while the window was still 1268x655).
    QRect q;
    QElapsedTimer parada;
    parada.start();
    QTest::qWaitFor(
        [&] {
            const QRect agora = quadroNoServidor(m.windowHandle(), &emQuadro);
            if (agora != q) {
                q = agora;
                parada.restart();
            }
            return m.size() == QSize(640, 480) && parada.elapsed() >= 300;
        },
        prazoTeste(10000));
    QVERIFY2(area.contains(q), qPrintable(QStringLiteral("quadro %1,%2 %3x%4 fora da tela %5x%6")
                                              .arg(q.x())
                                              .arg(q.y())
                                              .arg(q.width())
                                              .arg(q.height())
                                              .arg(area.width())
                                              .arg(area.height())));
    QCOMPARE(m.size(), QSize(640, 480));
}

void TstTeclado::tecladoComNovoGerenciador_data()
{
    QTest::addColumn<QString>("como");
    // How the old window manager goes: killed, the display starting it
    // again ("morto"); killed at a moment it named no active window on the
    // root, which the next one would give the keyboard back to (metacity
    // names none between two windows); replaced by a new one (its
    // `--replace`).
    QTest::addColumn<QString>("fim");
    QTest::newRow("modal, gerenciador morto") << QStringLiteral("modal") << QStringLiteral("morto");
    QTest::newRow("modal, gerenciador morto sem janela ativa") << QStringLiteral("modal") << QStringLiteral("sem ativa");
    QTest::newRow("modal, gerenciador substituído") << QStringLiteral("modal") << QStringLiteral("substituído");
    QTest::newRow("janela comum, gerenciador substituído") << QStringLiteral("mostra") << QStringLiteral("substituído");
}

// A window manager ends while a window of the program holds the keyboard
// and a new one takes the screen: a desktop session starts it again after
// a crash (metacity ended under load with a modal window up), or the user
// runs `openbox --replace` or `metacity --replace`. The X server drops the
// keyboard on the root as the frames go; the new window manager framed the
// windows again and left it there (openbox after `--replace`) or on a window
// of its own (openbox and metacity, the root naming no active window), and
// the user's keys went nowhere. Keys typed on the X server reach the box of
// the window that had it.
void TstTeclado::tecladoComNovoGerenciador()
{
    QFETCH(QString, como);
    QFETCH(QString, fim);
    const bool substitui = fim == QStringLiteral("substituído");
    const pid_t wm = pid_t(na_tela::pidGerenciador());
    if (na_tela::semGerenciador() || na_tela::noXwayland() || na_tela::noXwaylandDoDesktop() || wm <= 0) {
        qInfo("sem um gerenciador de janelas X11 iniciado pelo teste: nada a reiniciar");
        return;
    }
    // The display's window manager as it was started, to start another like
    // it; read once (the test's replacement runs with `--replace` added).
    if (m_comandoWm.isEmpty()) {
        QFile linha(QStringLiteral("/proc/%1/cmdline").arg(wm)), ambiente(QStringLiteral("/proc/%1/environ").arg(wm));
        QVERIFY(linha.open(QIODevice::ReadOnly) && ambiente.open(QIODevice::ReadOnly));
        for (const QByteArray &a : linha.readAll().split('\0'))
            if (!a.isEmpty())
                m_comandoWm << QString::fromLocal8Bit(a);
        for (const QByteArray &v : ambiente.readAll().split('\0'))
            if (const qsizetype igual = v.indexOf('='); igual > 0)
                m_ambienteWm.insert(QString::fromLocal8Bit(v.left(igual)), QString::fromLocal8Bit(v.mid(igual + 1)));
    }
    QVERIFY(!m_comandoWm.isEmpty());
    // Where the display's own restart replaces too (KWin), the two would
    // take the screen from each other.
    if (substitui && m_comandoWm.contains(QLatin1String("--replace"))) {
        qInfo("o gerenciador de janelas do teste já substitui outro ao iniciar: substituição não conferida");
        return;
    }
    auto &a = Forms::get<frmPrimeira>();
    a.mostra();
    QVERIFY(tecladoEm(&a));
    // The pointer away from every window: a keyboard left to the pointer's
    // window would reach the box anyway.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(2, 2));
    auto &b = Forms::get<frmSegunda>();
    QPointer<frmSegunda> pb(&b);
    QString falha;
    abre(a, b, como, [&] {
        if (!tecladoEm(pb)) {
            falha = QStringLiteral("a janela aberta não teve o teclado: ") + nomeDoFoco();
            return;
        }
        xcb_connection_t *c = entrada_x::conexao();
        const auto w = xcb_window_t(pb->winId());
        const xcb_window_t antes = quadro_x::molduraDe(c, w);
        if (antes == w) {
            falha = QStringLiteral("a janela aberta não foi emoldurada");
            return;
        }
        if (substitui) {
            auto novo = std::make_unique<QProcess>();
            novo->setProcessEnvironment(m_ambienteWm);
            novo->setStandardOutputFile(QProcess::nullDevice());
            novo->setStandardErrorFile(QProcess::nullDevice());
            novo->start(m_comandoWm.constFirst(), m_comandoWm.mid(1) << QStringLiteral("--replace"));
            if (!novo->waitForStarted(prazoTeste(10000))) {
                falha = QStringLiteral("%1 --replace não iniciou: %2").arg(m_comandoWm.constFirst(), novo->errorString());
                return;
            }
            m_substitutos.push_back(std::move(novo)); // the one it replaces ends on its own
        } else {
            if (fim == QLatin1String("sem ativa")) {
                // Held, so that it names nothing again before its end.
                paraGerenciador(wm);
                const xcb_window_t nenhuma = XCB_NONE;
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                                    quadro_x::atomo(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &nenhuma);
                xcb_flush(c);
                std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // done before the kill
            }
            if (::kill(wm, SIGKILL) != 0) {
                falha = QStringLiteral("o gerenciador de janelas não foi encerrado");
                return;
            }
        }
        // Framed again by another window manager: the test's own, or the
        // one the test's display started anew.
        if (!aguarda(
                [&] {
                    const xcb_window_t m = quadro_x::molduraDe(c, w);
                    return (substitui || na_tela::pidGerenciador() != wm) && m != w && m != antes;
                },
                30000)) {
            falha = QStringLiteral("o novo gerenciador de janelas não emoldurou a janela");
            return;
        }
        if (!aguarda([&] { return pb && quadro_x::tecladoNoServidor() == pb->objectName(); }, 10000)) {
            falha = QStringLiteral("o teclado do servidor X ficou em %1 (o programa: %2)")
                        .arg(quadro_x::tecladoNoServidor(), nomeDoFoco());
            return;
        }
        pb->txt->clear();
        if (!entrada_x::digita(QStringLiteral("xyz"))) {
            falha = QStringLiteral("sem teclas para \"xyz\"");
            return;
        }
        if (!aguarda([&] { return pb && pb->txt->text() == QLatin1String("xyz"); }, 5000))
            falha = QStringLiteral("\"xyz\" digitado: a caixa tem \"%1\" (%2)")
                        .arg(pb ? pb->txt->text() : QString(), nomeDoFoco());
    });
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

int main(int argc, char **argv) { return na_tela::principal<TstTeclado>(argc, argv, 120000, "Totals"); }

#include "tst_teclado_xvfb.moc"
