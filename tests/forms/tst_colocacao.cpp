// A window whose size the program changes after it was placed (a mode's
// button bar, a frame shown or hidden) is placed again: wholly inside the
// screen's available area, where it was when it still fits there.
#include "Form.h"
#include "Posicao.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A record window's shape: a body, a frame shown only in some modes, and a
// bar whose browse buttons take more room than the edit ones.
class frmModos : public Form {
public:
    QWidget *quadroExtra;
    QList<QPushButton *> navegar, editar;
    QPushButton *cmdSair;

    explicit frmModos(const QString &nome = QStringLiteral("frmModos")) : Form(nome)
    {
        auto *l = new QVBoxLayout(this);
        auto *corpo = new QWidget(this);
        corpo->setMinimumSize(260, 120);
        l->addWidget(corpo);
        quadroExtra = new QWidget(this);
        quadroExtra->setMinimumSize(200, 150);
        quadroExtra->hide();
        l->addWidget(quadroExtra);
        auto *barra = new QHBoxLayout;
        for (const char *t : {"&Novo", "&Alterar", "A&pagar", "Descrição Microscopica"}) {
            auto *b = new QPushButton(QString::fromUtf8(t), this);
            b->setFixedWidth(80);
            navegar << b;
            barra->addWidget(b);
        }
        for (const char *t : {"&Confirmar", "Cancela&r"}) {
            auto *b = new QPushButton(QString::fromUtf8(t), this);
            b->setFixedWidth(80);
            editar << b;
            barra->addWidget(b);
        }
        cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
        cmdSair->setFixedWidth(80);
        barra->addWidget(cmdSair);
        l->addLayout(barra);
        l->setSizeConstraint(QLayout::SetFixedSize);
        modo(false);
    }
    // The browse bar (true) or the edit bar (false).
    void modo(bool navegando)
    {
        for (QPushButton *b : navegar)
            b->setVisible(navegando);
        for (QPushButton *b : editar)
            b->setVisible(!navegando);
    }
    // Extra width on the body: a frame wider than the screen.
    void alarga(int largura) { quadroExtra->setMinimumWidth(largura); }
};

class frmAbridor : public frmModos {
public:
    frmAbridor() : frmModos(QStringLiteral("frmAbridor")) {}
};

QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Every visible button lies on the screen.
bool botoesNaTela(const frmModos &f)
{
    for (const QPushButton *b : f.findChildren<QPushButton *>()) {
        if (!b->isVisible())
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!area().contains(r))
            return false;
    }
    return true;
}
} // namespace

class TstColocacao : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void mudaDeTamanho_data();
    void mudaDeTamanho();
    void movidaPeloUsuarioFica();
    void aoLadoDoAbridor_data();
    void aoLadoDoAbridor();
    void maiorQueATela();
    void escondidaNaoSeMove();
    void abridorComoMae_data();
    void abridorComoMae();
};

void TstColocacao::mudaDeTamanho_data()
{
    // Where the frame's top left is put, as a share of the area (-1: the
    // right or bottom edge less the window's own size), and what changes.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("mudanca"); // 0 browse bar, 1 frame shown, 2 both, 3 back to the edit bar
    QTest::newRow("barra mais larga, à direita") << -1.0 << 0.1 << 0;
    QTest::newRow("quadro mostrado, embaixo") << 0.05 << -1.0 << 1;
    QTest::newRow("os dois, no canto") << -1.0 << -1.0 << 2;
    QTest::newRow("barra mais larga, cabe") << 0.0 << 0.0 << 0;
    QTest::newRow("quadro mostrado, cabe") << 0.1 << 0.05 << 1;
    QTest::newRow("encolhe") << -1.0 << 0.2 << 3;
}

void TstColocacao::mudaDeTamanho()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, mudanca);
    frmModos f;
    if (mudanca == 3)
        f.modo(true);
    f.adjustSize();
    const QRect a = area();
    const QSize antes = f.frameGeometry().size();
    const QPoint canto(x < 0 ? a.right() + 1 - antes.width() : a.left() + int(a.width() * x),
                       y < 0 ? a.bottom() + 1 - antes.height() : a.top() + int(a.height() * y));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.move(canto);
    QTRY_COMPARE(f.frameGeometry().topLeft(), canto);
    if (mudanca == 0 || mudanca == 2)
        f.modo(true);
    if (mudanca == 1 || mudanca == 2)
        f.quadroExtra->show();
    if (mudanca == 3)
        f.modo(false);
    QTRY_VERIFY(f.frameGeometry().size() != antes);
    // Inside the screen, moved only as much as it must.
    QTRY_VERIFY2(a.contains(f.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(f.frameGeometry().x()).arg(f.frameGeometry().y())
                                .arg(f.frameGeometry().width()).arg(f.frameGeometry().height())));
    const QRect depois = f.frameGeometry();
    QCOMPARE(depois, posicao::dentroDa(a, QRect(canto, depois.size())));
    QVERIFY(botoesNaTela(f));
    QVERIFY(f.cmdSair->isVisible());
}

void TstColocacao::movidaPeloUsuarioFica()
{
    // Moved after its show, the window keeps that place when it still fits,
    // and leaves it only as far as the screen's edge asks.
    frmModos f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QRect a = area();
    const QPoint lugar(a.left() + 7, a.top() + 9);
    f.move(lugar);
    QTRY_COMPARE(f.frameGeometry().topLeft(), lugar);
    f.quadroExtra->show();
    QTRY_VERIFY(f.quadroExtra->isVisible() && f.height() >= f.quadroExtra->minimumHeight());
    QCOMPARE(f.frameGeometry().topLeft(), lugar);
    const QPoint perto(a.right() - f.frameGeometry().width() + 1, a.top() + 9);
    f.move(perto);
    QTRY_COMPARE(f.frameGeometry().topLeft(), perto);
    const int largura = f.frameGeometry().width();
    f.modo(true);
    QTRY_VERIFY(f.frameGeometry().width() > largura);
    QTRY_COMPARE(f.frameGeometry().right(), a.right());
    QCOMPARE(f.frameGeometry().top(), perto.y());
}

void TstColocacao::aoLadoDoAbridor_data()
{
    QTest::addColumn<bool>("cabemJuntas");
    // The road that showed the fault: a record window opened in its edit
    // mode beside its opener, reaching the screen's right edge; "Cancela&r"
    // then gives it the wider browse bar. Both still fit side by side.
    QTest::newRow("cabem lado a lado") << true;
    // Grown wider than the screen leaves beside its opener.
    QTest::newRow("não cabem juntas") << false;
}

void TstColocacao::aoLadoDoAbridor()
{
    QFETCH(bool, cabemJuntas);
    Forms::setFimDoPrograma([] {});
    const QRect a = area();
    auto &abridor = Forms::get<frmAbridor>();
    auto &f = Forms::get<frmModos>();
    abridor.mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&abridor));
    f.adjustSize();
    const int largura = f.width() + abridor.frameGeometry().width() - abridor.width();
    const QPoint canto(a.right() + 1 - abridor.frameGeometry().width() - largura, a.top() + 20);
    abridor.move(canto);
    QTRY_COMPARE(abridor.frameGeometry().topLeft(), canto);
    f.mostraAoLado(&abridor);
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_COMPARE(f.frameGeometry().left(), abridor.frameGeometry().right() + 1);
    QCOMPARE(f.frameGeometry().right(), a.right());
    const QPoint lugar = abridor.frameGeometry().topLeft();
    if (cabemJuntas) {
        f.modo(true);
    } else {
        f.alarga(a.width() - abridor.frameGeometry().width() + 40);
        f.quadroExtra->show();
    }
    QTRY_VERIFY(f.frameGeometry().width() > largura);
    QTRY_VERIFY(a.contains(f.frameGeometry()));
    QVERIFY(a.contains(abridor.frameGeometry()));
    QVERIFY(botoesNaTela(f) && botoesNaTela(abridor));
    QCOMPARE(f.frameGeometry().top(), canto.y());
    if (cabemJuntas) {
        // The opener steps aside: neither covers the other.
        QTRY_COMPARE(f.frameGeometry().left(), abridor.frameGeometry().right() + 1);
        QVERIFY(!f.frameGeometry().intersects(abridor.frameGeometry()));
        QCOMPARE(abridor.frameGeometry().top(), canto.y());
    } else {
        // The window keeps to the screen; the opener stays where it was.
        QVERIFY(f.frameGeometry().width() + abridor.frameGeometry().width() > a.width());
        QCOMPARE(abridor.frameGeometry().topLeft(), lugar);
    }
}

void TstColocacao::maiorQueATela()
{
    // Built wider than the screen: its body scrolls from the first show, the
    // window cut to the screen, every button still reached. Grown wider
    // still while shown, the window stays inside the screen.
    frmModos f;
    f.alarga(area().width() + 200);
    f.quadroExtra->show();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.rolavel());
    QVERIFY(f.rolando());
    QVERIFY2(area().contains(f.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(f.frameGeometry().width()).arg(f.frameGeometry().height())));
    auto *rolagem = f.findChild<QScrollArea *>(QStringLiteral("rolagem"));
    QVERIFY(rolagem);
    QCOMPARE(f.cmdSair->window(), static_cast<QWidget *>(&f));
    rolagem->ensureWidgetVisible(f.cmdSair);
    QVERIFY(f.rect().contains(QRect(f.cmdSair->mapTo(&f, QPoint(0, 0)), f.cmdSair->size())));
    f.alarga(area().width() + 600);
    QTest::qWait(50);
    QTRY_VERIFY(area().contains(f.frameGeometry()));
    // The body took the new width; the window did not follow it off the screen.
    QTRY_VERIFY(rolagem->widget()->width() >= area().width() + 600);
    QVERIFY(area().contains(f.frameGeometry()));
}

void TstColocacao::escondidaNaoSeMove()
{
    // A hidden window's size changes are the next show's to place.
    frmModos f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QRect a = area();
    const QPoint canto(a.right() + 1 - f.frameGeometry().width(), a.top());
    f.move(canto);
    QTRY_COMPARE(f.frameGeometry().topLeft(), canto);
    f.hide();
    f.modo(true);
    f.adjustSize();
    f.show();
    QTRY_VERIFY(f.isVisible());
    QTRY_VERIFY(a.contains(f.frameGeometry()));
    QCOMPARE(f.frameGeometry().top(), canto.y());
    QVERIFY(botoesNaTela(f));
}

void TstColocacao::abridorComoMae_data()
{
    // How the window is opened from a shown window.
    QTest::addColumn<bool>("modal");
    QTest::newRow("diálogo modal") << true;
    QTest::newRow("ao lado") << false;
}

// A window opened from another has it as its transient parent: by that a
// window manager or compositor keeps it above its opener (a modal
// "Geólogo" without one went behind the outcrop window on Wayland, which
// then ignored every click). A modal dialog stands centred over its opener.
void TstColocacao::abridorComoMae()
{
    QFETCH(bool, modal);
    Forms::setFimDoPrograma([] {});
    const QRect a = area();
    auto &abridor = Forms::get<frmAbridor>();
    abridor.mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&abridor));
    abridor.move(a.left() + 40, a.top() + 30);
    QTRY_COMPARE(abridor.frameGeometry().topLeft(), QPoint(a.left() + 40, a.top() + 30));
    auto &f = Forms::get<frmModos>();
    QPointer<frmModos> pf(&f);
    if (!modal) {
        f.mostraAoLado(&abridor);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowHandle()->transientParent(), abridor.windowHandle());
        return;
    }
    QWindow *mae = nullptr;
    QRect quadro;
    QTimer::singleShot(0, &abridor, [&] {
        if (!pf)
            return;
        QTest::qWaitForWindowExposed(pf);
        mae = pf->windowHandle()->transientParent();
        quadro = pf->frameGeometry();
        pf->unload();
    });
    f.mostraModal();
    QCOMPARE(mae, abridor.windowHandle());
    QCOMPARE(quadro, posicao::centradoSobre(a, abridor.frameGeometry(), quadro.size()));
    // Shown plainly later (its opener hides under it), it has none.
    auto &g = Forms::get<frmModos>();
    g.mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QCOMPARE(g.windowHandle()->transientParent(), nullptr);
}

QTEST_MAIN(TstColocacao)
#include "tst_colocacao.moc"
