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
} // namespace

class TstRolagem : public QObject {
    Q_OBJECT
private slots:
    void alturas_data();
    void alturas();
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

QTEST_MAIN(TstRolagem)
#include "tst_rolagem.moc"
