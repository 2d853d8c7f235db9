// A window as tall as the screen allows under weston on Wayland: weston's
// desktop shell draws a panel that Wayland tells the program nothing of (the
// whole screen is "available"), and places windows below it. Sized to the
// whole screen, a window's bottom, its button bar, was cut off there; it
// fits the room weston leaves (as it sizes a maximised window), frame
// included.
//
// The executable runs itself under weston at each screen size.

#include "Form.h"
#include "TelaVirtual.h"

#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A body taller than any screen: the window is as tall as the screen allows.
class frmAlta : public Form {
public:
    frmAlta() : Form(QStringLiteral("frmAlta"))
    {
        auto *l = new QVBoxLayout(this);
        auto *corpo = new QWidget(this);
        corpo->setMinimumSize(300, 2000);
        l->addWidget(corpo);
        l->addWidget(new QPushButton(QStringLiteral("&Sair"), this));
    }
};

} // namespace

class TstPainel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Forms::setFimDoPrograma([] {}); }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cabeAbaixoDoPainel();
};

void TstPainel::cabeAbaixoDoPainel()
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    QVERIFY2(tela->availableGeometry() == tela->geometry(), "o compositor disse onde estão os painéis");
    // The room weston leaves to windows, as it sizes a maximised one once
    // its shell has drawn the panel (a client of its own, started with it).
    int area = 0;
    const bool comPainel = QTest::qWaitFor(
        [&] {
            QWidget maximizada;
            maximizada.setWindowState(Qt::WindowMaximized);
            maximizada.show();
            if (!QTest::qWaitForWindowExposed(&maximizada))
                return false;
            area = maximizada.frameGeometry().height();
            return area < tela->geometry().height();
        },
        prazoTeste(10000));
    QVERIFY2(comPainel, qPrintable(QStringLiteral("sem painel: maximizada com %1 px").arg(area)));

    auto &f = Forms::get<frmAlta>();
    f.mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY2(f.frameGeometry().height() <= area,
             qPrintable(QStringLiteral("quadro de %1 px, a área do weston de %2 px")
                            .arg(f.frameGeometry().height())
                            .arg(area)));
}

int main(int argc, char **argv) { return na_tela::principal<TstPainel>(argc, argv, 60000, "Totals"); }

#include "tst_painel_wayland.moc"
