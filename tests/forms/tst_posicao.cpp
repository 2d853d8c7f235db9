// Where the placement rule puts a window's frame: inside the area left to
// windows, never larger than it, and beside its opener without overlap
// wherever the two fit side by side.
#include "Posicao.h"

#include <QtTest>

using namespace posicao;

class TstPosicao : public QObject {
    Q_OBJECT
private slots:
    void dentroDaArea_data();
    void dentroDaArea();
    void tamanhoCortado();
    void aoLado_data();
    void aoLado();
    void sobreOAbridor_data();
    void sobreOAbridor();
};

namespace {
const QRect kArea(0, 0, 1366, 738); // a 1366 x 768 screen with a 30 px panel at the bottom
}

void TstPosicao::dentroDaArea_data()
{
    QTest::addColumn<QRect>("quadro");
    QTest::addColumn<QRect>("esperado");
    QTest::newRow("já dentro") << QRect(100, 50, 400, 300) << QRect(100, 50, 400, 300);
    // A client placed at the top: its title bar would be above the screen.
    QTest::newRow("título acima do topo") << QRect(200, -20, 400, 300) << QRect(200, 0, 400, 300);
    QTest::newRow("passa da direita") << QRect(1100, 10, 400, 300) << QRect(966, 10, 400, 300);
    QTest::newRow("passa de baixo") << QRect(10, 600, 400, 300) << QRect(10, 438, 400, 300);
    QTest::newRow("à esquerda") << QRect(-50, 10, 400, 300) << QRect(0, 10, 400, 300);
    // Taller than the area: the top (title bar, button bar) stays in sight.
    QTest::newRow("mais alto que a área") << QRect(30, 20, 400, 800) << QRect(30, 0, 400, 800);
    QTest::newRow("mais largo que a área") << QRect(30, 20, 1500, 300) << QRect(0, 20, 1500, 300);
}

void TstPosicao::dentroDaArea()
{
    QFETCH(QRect, quadro);
    QFETCH(QRect, esperado);
    QCOMPARE(dentroDa(kArea, quadro), esperado);
    // Centred frames obey the same rule.
    const QRect c = centrado(kArea, quadro.size());
    QCOMPARE(c.size(), quadro.size());
    if (quadro.width() <= kArea.width() && quadro.height() <= kArea.height()) {
        QVERIFY(kArea.contains(c));
        QVERIFY(qAbs(c.center().x() - kArea.center().x()) <= 1 && qAbs(c.center().y() - kArea.center().y()) <= 1);
    } else {
        QVERIFY(c.top() >= kArea.top() && c.left() >= kArea.left());
    }
}

void TstPosicao::tamanhoCortado()
{
    QCOMPARE(cabeNa(kArea, QSize(1366, 779)), QSize(1366, 738));
    QCOMPARE(cabeNa(kArea, QSize(1400, 500)), QSize(1366, 500));
    QCOMPARE(cabeNa(kArea, QSize(500, 400)), QSize(500, 400));
}

void TstPosicao::aoLado_data()
{
    QTest::addColumn<QRect>("abridor");
    QTest::addColumn<QSize>("janela");
    QTest::addColumn<QRect>("abridorDepois");
    QTest::addColumn<QRect>("janelaDepois");
    QTest::newRow("à direita") << QRect(10, 40, 500, 400) << QSize(420, 500) << QRect(10, 40, 500, 400)
                               << QRect(510, 40, 420, 500);
    QTest::newRow("à esquerda") << QRect(800, 40, 500, 400) << QSize(420, 300) << QRect(800, 40, 500, 400)
                                << QRect(380, 40, 420, 300);
    // A list centred on the screen and its record window: neither side has
    // room, both fit (424 + 942 = 1366): the list steps left.
    QTest::newRow("abridor desloca-se") << QRect(471, 100, 424, 500) << QSize(942, 600) << QRect(0, 100, 424, 500)
                                        << QRect(424, 100, 942, 600);
    // Moving right is shorter here: the window goes to the opener's left.
    QTest::newRow("abridor vai à direita") << QRect(300, 100, 800, 300) << QSize(400, 300)
                                           << QRect(400, 100, 800, 300) << QRect(0, 100, 400, 300);
    // Wider together than the area: the side with more room, inside it.
    QTest::newRow("não cabem juntas") << QRect(100, 100, 900, 300) << QSize(700, 300) << QRect(100, 100, 900, 300)
                                      << QRect(666, 100, 700, 300);
    // The window keeps the opener's top, but not below the area's bottom.
    QTest::newRow("topo limitado") << QRect(10, 500, 300, 200) << QSize(300, 400) << QRect(10, 500, 300, 200)
                                   << QRect(310, 338, 300, 400);
    // An opener with its title bar above the screen comes down first.
    QTest::newRow("abridor fora da área") << QRect(10, -20, 300, 200) << QSize(300, 200) << QRect(10, 0, 300, 200)
                                          << QRect(310, 0, 300, 200);
}

void TstPosicao::aoLado()
{
    QFETCH(QRect, abridor);
    QFETCH(QSize, janela);
    QFETCH(QRect, abridorDepois);
    QFETCH(QRect, janelaDepois);
    const Lado l = posicao::aoLado(kArea, abridor, janela);
    QCOMPARE(l.abridor, abridorDepois);
    QCOMPARE(l.janela, janelaDepois);
    QVERIFY(kArea.contains(l.abridor) && kArea.contains(l.janela));
    if (abridor.width() + janela.width() <= kArea.width())
        QVERIFY2(!l.abridor.intersects(l.janela), "side by side without overlap");
}

void TstPosicao::sobreOAbridor_data()
{
    QTest::addColumn<QRect>("abridor");
    QTest::addColumn<QSize>("janela");
    QTest::addColumn<QRect>("esperado");
    QTest::newRow("no meio do abridor") << QRect(100, 100, 600, 400) << QSize(200, 100) << QRect(300, 250, 200, 100);
    // Near the screen's edge: centred as far as the area allows.
    QTest::newRow("abridor no canto") << QRect(1166, 600, 200, 100) << QSize(400, 300) << QRect(966, 438, 400, 300);
    QTest::newRow("maior que o abridor") << QRect(0, 0, 100, 100) << QSize(400, 300) << QRect(0, 0, 400, 300);
}

// A dialog stands centred over the window it was opened from.
void TstPosicao::sobreOAbridor()
{
    QFETCH(QRect, abridor);
    QFETCH(QSize, janela);
    QFETCH(QRect, esperado);
    QCOMPARE(centradoSobre(kArea, abridor, janela), esperado);
}

QTEST_GUILESS_MAIN(TstPosicao)
#include "tst_posicao.moc"
