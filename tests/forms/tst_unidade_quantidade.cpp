// The unit list that follows its quantity box: typed, erased, pasted, shown
// by the window, and the switches between browse and edit mode.

#include "UnidadeQuantidade.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

class TstUnidadeQuantidade : public QObject {
    Q_OBJECT

    struct Tela {
        QWidget janela;
        QLineEdit *qtd = new QLineEdit(&janela);
        QComboBox *unidade = new QComboBox(&janela);
        QLabel *rotulo = new QLabel(&janela);
        UnidadeQuantidade *u;
        Tela()
        {
            unidade->addItems({QStringLiteral("t"), QStringLiteral("kt")});
            u = new UnidadeQuantidade(qtd, unidade, rotulo, QStringLiteral("Unidade de produção"));
        }
        // "+": enabled and starred; "-": disabled, plain.
        QString estado() const
        {
            const bool estrela = rotulo->text() == QStringLiteral("Unidade de produção*");
            if (unidade->isEnabled() != estrela || (!estrela && rotulo->text() != QStringLiteral("Unidade de produção")))
                return QStringLiteral("?");
            return unidade->isEnabled() ? QStringLiteral("+") : QStringLiteral("-");
        }
    };

private slots:
    void segueACaixa()
    {
        Tela t;
        QCOMPARE(t.estado(), QStringLiteral("-")); // browse mode at start
        t.qtd->setText(QStringLiteral("120")); // a stored value shown while browsing
        QCOMPARE(t.estado(), QStringLiteral("-"));
        t.u->setEdicao(true); // "&Alterar" on a stored record: the list opens at once
        QCOMPARE(t.estado(), QStringLiteral("+"));
        QVERIFY(t.u->aberta());

        // Erased key by key, typed again, Enter changes nothing.
        t.janela.show();
        t.qtd->setFocus();
        t.qtd->end(false);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(t.qtd, Qt::Key_Backspace);
        QCOMPARE(t.estado(), QStringLiteral("-"));
        QTest::keyClicks(t.qtd, QStringLiteral("2,5"));
        QCOMPARE(t.estado(), QStringLiteral("+"));
        QTest::keyClick(t.qtd, Qt::Key_Return);
        QCOMPARE(t.estado(), QStringLiteral("+"));
        // Blanks alone are no quantity.
        t.qtd->clear();
        QTest::keyClicks(t.qtd, QStringLiteral("  "));
        QCOMPARE(t.estado(), QStringLiteral("-"));
        // Pasted.
        t.qtd->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("1500"));
        t.qtd->paste();
        QCOMPARE(t.estado(), QStringLiteral("+"));
        // Back to browsing, the unit chosen stays chosen.
        t.unidade->setCurrentIndex(1);
        t.u->setEdicao(false);
        QCOMPARE(t.estado(), QStringLiteral("-"));
        QCOMPARE(t.unidade->currentIndex(), 1);
        QVERIFY(!t.u->aberta());
    }
};

QTEST_MAIN(TstUnidadeQuantidade)
#include "tst_unidade_quantidade.moc"
