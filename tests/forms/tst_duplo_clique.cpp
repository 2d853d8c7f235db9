// A double click on a bar button whose place another button takes at the
// first click ("&Confirmar" where "&Novo" stood, "Cancela&r" where
// "&Alterar" stood, and back) presses the first button only; a second click
// after the double-click interval presses the button now there. A double
// click on an editor's "&Sair" closes it and nothing more: its second half
// does not reach the hub's list now under the pointer. The clicks go through
// the windows as the user's do (the window and control under the pointer get
// them), never through the button's click().
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "JanelasTeste.h"
#include "SegundoClique.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        criaTabelasTeste();
        setFonteAfloramentoAtual([] { return AfloramentoAtual{1, QStringLiteral("Serra Azul")}; });
        Forms::setFimDoPrograma([] {});
        instalaSegundoClique();
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteAfloramentoAtual({});
    }
};

int conta()
{
    return cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_ITEM"))->toInt();
}

QString linha(qint64 k)
{
    auto st = cnPrincipal.query(QStringLiteral("SELECT COD_TIPO, NOME, COTA, QTD, COD_COR, ATIVO FROM TT_ITEM WHERE COD_ITEM = ?1"), {k});
    if (!st.next())
        return QString();
    QStringList v;
    for (int i = 0; i < st.columnCount(); ++i)
        v << st.text(i);
    return v.join(QLatin1Char('|'));
}

// A stored item in its window, on screen and browsing.
frmTeste_Item &itemNaTela(qint64 k)
{
    frmTeste_Item::pk = k;
    frmTeste_Item &f = Forms::get<frmTeste_Item>();
    f.txtCod->setText(QStringLiteral("1"));
    f.txtToponimia->setText(QStringLiteral("Serra Azul"));
    f.mostra();
    return f;
}

QPoint centro(const QWidget *b) { return b->mapTo(b->window(), b->rect().center()); }

// A press and release of the left button with the pointer at `global`, at
// time `t`, delivered by the window system to the window `janela` there.
void clicaEm(QWidget *janela, const QPoint &global, int t)
{
    QPointer<QWindow> w(janela->windowHandle());
    const QPointF local = janela->mapFromGlobal(QPointF(global));
    qt_handleMouseEvent(w, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, t);
    if (w)
        qt_handleMouseEvent(w, local, global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {}, t);
}
} // namespace

class TstDuploClique : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> m_amb;
    qint64 m_item = 0;

private slots:
    void init()
    {
        m_amb = std::make_unique<Ambiente>();
        cnPrincipal.exec(QStringLiteral("INSERT INTO TT_ITEM (COD_DONO, COD_TIPO, NOME, COTA, QTD, COD_COR, ATIVO) "
                                        "VALUES (1, 3, 'Ponto', '12.5', 7, 2, 'S')"));
        m_item = cnPrincipal.lastInsertId();
    }
    void cleanup() { m_amb.reset(); }

    void naBarra_data();
    void naBarra();
    void sairSobreOHub_data();
    void sairSobreOHub();
};

// Each place, from the mode whose button the double click meets: the mode
// the first click leaves the window in, and what a deliberate click on the
// same spot after the interval then does.
void TstDuploClique::naBarra_data()
{
    QTest::addColumn<QString>("botao");      // the button double-clicked
    QTest::addColumn<bool>("editando");      // the window after the double click
    QTest::addColumn<int>("acao");
    QTest::addColumn<int>("gravadas");       // rows stored by the double click
    QTest::addColumn<QStringList>("depois"); // boxes of the later click
    QTest::addColumn<bool>("editaDepois");   // the window after it

    QTest::newRow("&Novo") << "cmdAdd" << true << 1 << 0
                           << QStringList{QStringLiteral("O preenchimento do campo TIPO é obrigatório.")} << true;
    QTest::newRow("&Alterar") << "cmdEdit" << true << 2 << 0 << QStringList{} << false;
    // A filled new row: saved once, and "&Novo", back in the place, not pressed.
    QTest::newRow("&Confirmar") << "cmdUpdate" << false << -1 << 1 << QStringList{} << true;
    QTest::newRow("Cancela&r") << "cmdCancel" << false << 2 << 0 << QStringList{} << true;
}

void TstDuploClique::naBarra()
{
    QFETCH(QString, botao);
    QFETCH(bool, editando);
    QFETCH(int, acao);
    QFETCH(int, gravadas);
    QFETCH(QStringList, depois);
    QFETCH(bool, editaDepois);

    frmTeste_Item &f = itemNaTela(m_item);
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    if (botao == QLatin1String("cmdUpdate")) {
        f.Novo();
        f.cbTipo->setCurrentIndex(1);
        f.txtCota->setText(QStringLiteral("3"));
    } else if (botao == QLatin1String("cmdCancel")) {
        f.Alterar();
    }
    auto *b = f.findChild<QPushButton *>(botao);
    QVERIFY(b && b->isVisible() && b->isEnabled());
    const QString antes = linha(m_item);
    const int total = conta();
    const QPoint ponto = centro(b);
    QWindow *janela = f.windowHandle();

    QTest::mouseDClick(janela, Qt::LeftButton, {}, ponto);
    QCOMPARE(f.emEdicao(), editando);
    QCOMPARE(frmTeste_Item::acao, acao);
    QVERIFY2(m_amb->rec.caixas.isEmpty(), qPrintable(m_amb->rec.textos().join(QLatin1Char('|'))));
    QCOMPARE(conta(), total + gravadas);
    QCOMPARE(linha(m_item), antes);

    // The same spot again once the interval has passed.
    QTest::mouseClick(janela, Qt::LeftButton, {}, ponto, QApplication::doubleClickInterval() + 50);
    QCOMPARE(m_amb->rec.textos(), depois);
    QCOMPARE(f.emEdicao(), editaDepois);
    QCOMPARE(linha(m_item), antes);
}

// The editor of a hub's row, its "&Sair" over that row of the hub's list
// (or over the list emptied meanwhile): the double click closes it and the
// hub neither opens a row nor asks for one. A double click on the same spot
// once the interval has passed reaches the hub.
void TstDuploClique::sairSobreOHub_data()
{
    QTest::addColumn<bool>("apaga");          // the row deleted while the editor is open
    QTest::addColumn<int>("abertasDepois");   // editors opened by the later double click
    QTest::addColumn<QStringList>("depois");  // its boxes

    QTest::newRow("linha") << false << 1 << QStringList{};
    QTest::newRow("lista vazia") << true << 0 << QStringList{QStringLiteral("Selecione um item no grid.")};
}

void TstDuploClique::sairSobreOHub()
{
    QFETCH(bool, apaga);
    QFETCH(int, abertasDepois);
    QFETCH(QStringList, depois);

    frmTeste_Hub::dono = 1;
    frmTeste_Nota::dono = 1;
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_NOTA (COD_DONO, TEXTO) VALUES (1, 'Primeira')"));
    const qint64 nota = cnPrincipal.lastInsertId();
    frmTeste_Hub &h = Forms::get<frmTeste_Hub>();
    h.mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&h));
    Grid *g = h.painel(0).grid;
    QCOMPARE(g->rows(), 2);
    g->setRow(1);
    QPointer<QWidget> lista(g->viewport());
    const QPoint ponto = lista->mapToGlobal(g->visualRect(g->model()->index(0, 1)).center());

    // Editors the hub opens after the first one's "&Sair", each closed at once.
    bool vigiando = false;
    int abertas = 0;
    QTimer vigia;
    vigia.setInterval(10);
    connect(&vigia, &QTimer::timeout, [&] {
        frmTeste_Nota *n = Forms::loaded<frmTeste_Nota>();
        if (vigiando && n && n->isVisible()) {
            ++abertas;
            n->unload();
        }
    });
    vigia.start();

    bool noLugar = false;
    int abertasNoDuplo = -1;
    QStringList caixasNoDuplo;
    QTimer::singleShot(0, &h, [&] {
        QPointer<frmTeste_Nota> e(Forms::loaded<frmTeste_Nota>());
        if (!e || !e->isVisible())
            return;
        if (apaga)
            cnPrincipal.exec(QStringLiteral("DELETE FROM TT_NOTA WHERE COD_NOTA = ?1"), {nota});
        // The editor's "&Sair" over the hub's row.
        e->move(e->pos() + ponto - e->cmdSair->mapToGlobal(e->cmdSair->rect().center()));
        noLugar = QTest::qWaitFor([&] {
            return e && e->childAt(e->mapFromGlobal(ponto)) == e->cmdSair && lista
                && h.childAt(h.mapFromGlobal(ponto)) == lista;
        });
        if (!noLugar)
            return;
        m_amb->rec.limpa();
        vigiando = true;
        const int t = QTest::lastMouseTimestamp + QApplication::doubleClickInterval();
        clicaEm(e, ponto, t);
        // The editor is gone: the second press meets the hub.
        if (e && e->isVisible())
            return;
        clicaEm(&h, ponto, t + 1);
        QCoreApplication::processEvents();
        abertasNoDuplo = abertas;
        caixasNoDuplo = m_amb->rec.textos();
        m_amb->rec.limpa();
        // A deliberate double click on the hub's list once the interval has passed.
        const int depoisDoIntervalo = t + 1 + QApplication::doubleClickInterval() + 50;
        clicaEm(&h, ponto, depoisDoIntervalo);
        clicaEm(&h, ponto, depoisDoIntervalo + 1);
        QTest::lastMouseTimestamp = depoisDoIntervalo + 1 + QApplication::doubleClickInterval();
        QTest::qWaitFor([&] { return abertas > 0 || !m_amb->rec.caixas.isEmpty(); });
    });
    h.DuploClique(0);
    vigiando = false;
    QVERIFY(noLugar);
    QCOMPARE(abertasNoDuplo, 0);
    QCOMPARE(caixasNoDuplo, QStringList{});
    QCOMPARE(abertas, abertasDepois);
    QCOMPARE(m_amb->rec.textos(), depois);
}

QTEST_MAIN(TstDuploClique)
#include "tst_duplo_clique.moc"
