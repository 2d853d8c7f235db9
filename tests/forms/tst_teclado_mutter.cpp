// The keyboard under GNOME's mutter on Wayland, with the user's own hand:
// a click on a window a modal one blocks gives that window the keyboard
// (mutter lets a client give it to no other), and the keys the user then
// types went nowhere ("Geólogo" ignored Alt+C, the delete question Esc)
// until the program handed the keyboard back to the modal window.
//
// The executable runs itself under a headless mutter of its own at each
// laptop size, its pointer and keyboard mutter's own (EntradaMutter.h); it
// skips where mutter is not installed.

#include "EntradaMutter.h"
#include "Form.h"
#include "JanelasDeTeclado.h"
#include "TelaVirtual.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

using namespace janelas_de_teclado;

// "Geólogo"'s shape: an input and "&Confirmar", which closes it.
class frmModal : public frmCaixa {
public:
    QPushButton *cmdConfirmar;
    bool confirmado = false;
    frmModal() : frmCaixa(QStringLiteral("frmModal"))
    {
        cmdConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
        layout()->addWidget(cmdConfirmar);
        setBorda(Borda::Dialogo);
        QObject::connect(cmdConfirmar, &QPushButton::clicked, this, [this] {
            confirmado = true;
            unload();
        });
    }
};

} // namespace

class TstTecladoMutter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Forms::setFimDoPrograma([] {});
        const QString erro = m_entrada.inicia();
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // mutter adds the keyboard at its first key and the pointer at its
        // first move; a user's are there from the start, so both are made
        // and heard by the program before any row (a click the program hears
        // before it has the pointer gives it no serial to ask mutter with).
        m_entrada.tecla(0xffe1 /* Shift */);
        auto &a = Forms::get<frmMaxima>();
        a.mostra();
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        for (int i = 0; i < 20 && !a.underMouse(); ++i) {
            m_entrada.aponta(area.center() + QPoint(i, i));
            (void)QTest::qWaitFor([&] { return a.underMouse(); }, prazoTeste(1000));
        }
        QVERIFY2(a.underMouse(), "o ponteiro do mutter não chegou ao programa");
        Forms::descartaTodas();
    }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cliqueAtrasDoModal_data();
    void cliqueAtrasDoModal();

private:
    EntradaMutter m_entrada;
};

void TstTecladoMutter::cliqueAtrasDoModal_data()
{
    QTest::addColumn<QString>("modal");
    QTest::addColumn<QString>("teclas");
    QTest::newRow("Geólogo, Alt+C") << QStringLiteral("janela") << QStringLiteral("Alt+C");
    QTest::newRow("Geólogo, letras") << QStringLiteral("janela") << QStringLiteral("xyz");
    QTest::newRow("pergunta, Esc") << QStringLiteral("caixa") << QStringLiteral("Esc");
}

// The user clicks the window under a modal one, as a hand clicks (the
// button held 400 ms: press and release heard apart), then types: the keys reach the modal window.
void TstTecladoMutter::cliqueAtrasDoModal()
{
    QFETCH(QString, modal);
    QFETCH(QString, teclas);
    auto &a = Forms::get<frmMaxima>();
    a.mostra();
    QVERIFY2(tecladoEm(&a), qPrintable(nomeDoFoco()));
    // Where only the window behind lies, away from its edges (a press on
    // the edge Qt draws on Wayland starts a resize that keeps the pointer).
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    const QPoint atras(area.left() + area.width() / 6, area.top() + area.height() * 5 / 6);
    // The pointer over it, as a hand brings it before it clicks.
    m_entrada.aponta(atras);
    (void)QTest::qWaitFor([&] { return a.underMouse(); }, prazoTeste(1000));
    bool deuAtras = false;
    const auto ligacao = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                 [&](QWindow *j) { deuAtras = deuAtras || (j && j == a.windowHandle()); });
    const auto fim = qScopeGuard([&] { disconnect(ligacao); });
    QString falha;
    // Clicks behind `m`, types, and waits (a busy machine delivers late)
    // until `chegou` says the keys arrived.
    const auto clicaEDigita = [&](QWidget *m, const std::function<bool()> &chegou) {
        if (!tecladoEm(m)) {
            falha = QStringLiteral("o modal não teve o teclado: ") + nomeDoFoco();
            return;
        }
        // A click that gave the keyboard to nothing behind builds no case
        // (the modal window kept it): clicked again, at most twice, as a
        // user would.
        for (int vez = 0; !deuAtras && vez < 3; ++vez) {
            if (vez > 0) {
                qInfo("o clique atrás não deu o teclado à janela de trás: clicado de novo");
                if (!tecladoEm(m, 2000)) {
                    falha = QStringLiteral("o modal não teve o teclado depois de um clique atrás: ") + nomeDoFoco();
                    return;
                }
            }
            m_entrada.clica(atras, 400);
            (void)QTest::qWaitFor([&] { return deuAtras; }, prazoTeste(3000));
        }
        if (!deuAtras) {
            falha = QStringLiteral("três cliques não deram o teclado à janela de trás (mutter mudou?)");
            return;
        }
        // What a user sees: the modal window again looks active. Keys typed
        // then must reach it.
        tecladoEm(m, 2000);
        if (teclas == QLatin1String("Alt+C"))
            m_entrada.tecla('c', {EntradaMutter::kAltEsquerdo});
        else if (teclas == QLatin1String("Esc"))
            m_entrada.tecla(EntradaMutter::kEsc);
        else
            m_entrada.digita(teclas);
        // What arrived is checked by the caller.
        (void)QTest::qWaitFor(chegou, prazoTeste(3000));
    };
    if (modal == QLatin1String("caixa")) {
        QMessageBox caixa(QMessageBox::Question, QStringLiteral("Brelvo"), QStringLiteral("Deseja realmente excluir?"),
                          QMessageBox::Yes | QMessageBox::No, &a);
        QTimer::singleShot(0, &caixa, [&] {
            clicaEDigita(&caixa, [&] { return !caixa.isVisible(); });
            if (caixa.isVisible())
                caixa.done(QMessageBox::Yes);
        });
        const int r = caixa.exec();
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QVERIFY2(r == QMessageBox::No, qPrintable(QStringLiteral("Esc não chegou à caixa; o teclado em ") + nomeDoFoco()));
        return;
    }
    auto &b = Forms::get<frmModal>();
    QPointer<frmModal> pb(&b);
    QString texto;
    bool confirmado = false;
    QTimer::singleShot(0, &b, [&] {
        clicaEDigita(pb, [&] { return !pb || pb->confirmado || pb->txt->text() == teclas; });
        if (!pb)
            return;
        texto = pb->txt->text();
        confirmado = pb->confirmado;
        if (pb->isVisible())
            pb->unload();
    });
    b.mostraModal();
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    if (teclas == QLatin1String("Alt+C"))
        QVERIFY2(confirmado || !pb, qPrintable(QStringLiteral("Alt+C não chegou ao modal")));
    else
        QCOMPARE(texto, teclas);
}

int main(int argc, char **argv)
{
    // mutter's only: X11 window managers give a click's keyboard to the
    // modal window themselves (tst_teclado_xvfb).
    qputenv("BRELVO_DESKTOP", "mutter");
    return na_tela::principal<TstTecladoMutter>(argc, argv, 120000, "Totals");
}

#include "tst_teclado_mutter.moc"
