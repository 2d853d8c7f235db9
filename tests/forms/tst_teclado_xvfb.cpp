// A window the program shows takes the keyboard, also on an X display with
// no window manager to give it (a kiosk session, a bare X server), and a
// modal window closed gives it back to the window it was opened from: there
// the typing went nowhere once "Geólogo" closed over the outcrop.
//
// The executable runs itself on a display of its own (Xvfb, nothing else).

#include "Form.h"
#include "TelaVirtual.h"

#include <QCursor>
#include <QLineEdit>
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

class frmCaixa : public Form {
public:
    QLineEdit *txt;
    explicit frmCaixa(const QString &nome) : Form(nome)
    {
        auto *l = new QVBoxLayout(this);
        txt = new QLineEdit(this);
        l->addWidget(txt);
    }
};

class frmPrimeira : public frmCaixa {
public:
    frmPrimeira() : frmCaixa(QStringLiteral("frmPrimeira")) {}
};

class frmSegunda : public frmCaixa {
public:
    frmSegunda() : frmCaixa(QStringLiteral("frmSegunda")) {}
};

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Forms::setFimDoPrograma([] {}); }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void novaJanelaTemOTeclado_data();
    void novaJanelaTemOTeclado();
};

void TstTeclado::novaJanelaTemOTeclado_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("mostra") << QStringLiteral("mostra");
    QTest::newRow("modal") << QStringLiteral("modal");
    QTest::newRow("ao lado") << QStringLiteral("ao lado");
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
    QPointer<frmSegunda> pb(&b);
    if (como == QLatin1String("modal")) {
        // Checked from inside the modal loop, then closed.
        QTimer::singleShot(0, &b, [&] {
            vista = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == pb->windowHandle(); },
                                    prazoTeste(5000));
            pb->hide();
        });
        b.mostraModal();
        // Closed: the keyboard back to the window it was opened from.
        QVERIFY2(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == a.windowHandle(); }, prazoTeste(5000)),
                 "o teclado não voltou à janela de baixo");
    } else {
        if (como == QLatin1String("ao lado"))
            b.mostraAoLado(&a);
        else
            b.mostra();
        vista = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == b.windowHandle(); },
                                prazoTeste(5000));
    }
    QVERIFY2(vista, qPrintable(QStringLiteral("o teclado ficou em %1")
                                   .arg(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName()
                                                                      : QStringLiteral("nenhuma janela"))));
    // Typed keys reach the new window's box.
    if (como != QLatin1String("modal")) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xyz"));
        QCOMPARE(b.txt->text(), QStringLiteral("xyz"));
    }
}

class TstTecladoXvfb : public QObject {
    Q_OBJECT
private slots:
    void telas_data() { na_tela::tamanhos(); }
    void telas()
    {
        QFETCH(QString, tamanho);
        const na_tela::Resultado r = na_tela::roda(tamanho, 120000, QStringLiteral("Totals"));
        if (r.falta)
            QSKIP(qPrintable(r.erro));
        QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
    }
};

int main(int argc, char **argv) { return na_tela::principal<TstTeclado, TstTecladoXvfb>(argc, argv); }

#include "tst_teclado_xvfb.moc"
