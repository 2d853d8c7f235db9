// A window whose smallest size is taller than the screen: its body goes in
// a scroll area, the window fits the screen, and every control stays in the
// window (reached by scrolling).
#include "Form.h"

#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A record window of the program's usual shape: a fixed-size layout, here
// one box taller than any screen, with its buttons below it.
class frmAlta : public Form {
public:
    QPushButton *cmdSair;
    QWidget *caixa;
    explicit frmAlta(int altura) : Form(QStringLiteral("frmAlta"))
    {
        auto *l = new QVBoxLayout(this);
        caixa = new QWidget(this);
        caixa->setMinimumSize(300, altura);
        l->addWidget(caixa);
        cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
        cmdSair->setObjectName(QStringLiteral("cmdSair"));
        l->addWidget(cmdSair);
        l->setSizeConstraint(QLayout::SetFixedSize);
    }
};

// The same shape reached through the registry, built at the height
// BRELVO_ALTURA (a fraction of the screen's, in thousandths).
double g_fracao = 0.5;
class frmRegistrada : public frmAlta {
public:
    frmRegistrada() : frmAlta(int(QGuiApplication::primaryScreen()->availableGeometry().height() * g_fracao)) {}
};
} // namespace

class TstRolagem : public QObject {
    Q_OBJECT
private slots:
    void alturas_data();
    void alturas();
    void decididaAoMontar_data() { alturas_data(); }
    void decididaAoMontar();
};

void TstRolagem::alturas_data()
{
    QTest::addColumn<double>("fracao"); // of the screen's height
    QTest::addColumn<bool>("rola");
    QTest::newRow("cabe") << 0.5 << false;
    QTest::newRow("mais alta que a tela") << 1.5 << true;
}

void TstRolagem::alturas()
{
    QFETCH(double, fracao);
    QFETCH(bool, rola);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    frmAlta f(int(area.height() * fracao));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.rolavel(), rola);
    QVERIFY(area.contains(f.frameGeometry()));
    // The button belongs to the window still, and scrolling reaches it.
    QCOMPARE(f.cmdSair->window(), static_cast<QWidget *>(&f));
    QVERIFY(f.cmdSair->isVisibleTo(&f) && f.caixa->isVisibleTo(&f));
    if (rola) {
        auto *rolagem = f.findChild<QScrollArea *>(QStringLiteral("rolagem"));
        QVERIFY(rolagem);
        QVERIFY(rolagem->verticalScrollBar()->maximum() > 0);
        rolagem->ensureWidgetVisible(f.cmdSair);
        const QRect r(f.cmdSair->mapTo(&f, QPoint(0, 0)), f.cmdSair->size());
        QVERIFY2(f.rect().contains(r), "the button scrolled into the window");
    } else {
        QVERIFY(f.rect().contains(QRect(f.cmdSair->mapTo(&f, QPoint(0, 0)), f.cmdSair->size())));
    }
}

// Whether the body scrolls is the window's build's to decide: a window
// loaded through the registry has its scroll area before any show, and a
// show or a later growth never moves its controls to another parent.
void TstRolagem::decididaAoMontar()
{
    QFETCH(double, fracao);
    QFETCH(bool, rola);
    g_fracao = fracao;
    auto &f = Forms::get<frmRegistrada>();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.rolavel(), rola);
    QWidget *pai = f.cmdSair->parentWidget();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.caixa->setMinimumHeight(int(QGuiApplication::primaryScreen()->availableGeometry().height() * 2));
    QTest::qWait(50);
    QCOMPARE(f.rolavel(), rola);
    QCOMPARE(f.cmdSair->parentWidget(), pai);
    Forms::descartaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TstRolagem)
#include "tst_rolagem.moc"
