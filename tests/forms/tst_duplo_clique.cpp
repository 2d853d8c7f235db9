// A double click on a bar button whose place another button takes at the
// first click ("&Confirmar" where "&Novo" stood, "Cancela&r" where
// "&Alterar" stood, and back) presses the first button only; a second click
// after the double-click interval presses the button now there. The clicks
// go through the window as the user's do (the button under the pointer gets
// them), never through the button's click().
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "JanelasTeste.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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

QTEST_MAIN(TstDuploClique)
#include "tst_duplo_clique.moc"
