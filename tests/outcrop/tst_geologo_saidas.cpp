// The responsible-geologist dialog's ways out besides "&Confirmar": its
// "Cancela&r", the close a window manager offers (it may draw a close box
// although none is asked for, or take Alt+F4) and Escape all give the
// dialog's cancel: the dialog and the outcrop window under it go, nothing
// is asked or stored. And a double click on the outcrop window's "&Novo",
// which raises the dialog, presses "&Novo" alone.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "GanchosAfloramento.h"
#include "RegistroAfloramento.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmGeologo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

class TstGeologoSaidas : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> m_pasta;
    std::unique_ptr<MessageRecorder> m_rec;

private slots:
    void initTestCase()
    {
        Forms::setFimDoPrograma([] {});
        registraJanelasAfloramento();
    }
    void init()
    {
        m_pasta = std::make_unique<PastaTeste>(true, true);
        m_rec = std::make_unique<MessageRecorder>();
        strUsuario = QStringLiteral("DEMO");
        strBaseUsuario = QStringLiteral("206232130");
        ganchosAfloramento() = {};
    }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_rec.reset();
        m_pasta.reset();
    }

    void saidas_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("novo"); // a new outcrop, or a stored one opened
        for (const char *s : {"Cancela&r", "fechar", "Esc"})
            for (const bool novo : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(s),
                                                                      novo ? QStringLiteral("novo") : QStringLiteral("gravado"))))
                    << QString::fromLatin1(s) << novo;
    }
    void saidas()
    {
        QFETCH(QString, saida);
        QFETCH(bool, novo);
        const qint64 aflo = cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_CADASTRO_LOCALIZACAO "
                                                              "WHERE AFLO_CAMPO = 'AR-0001'"))
                                ->toLongLong();
        const QString antes = cnPrincipal.scalar(QStringLiteral("SELECT COD_GEOLOGO || '/' || AFLO_CAMPO FROM "
                                                                "BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                                 {aflo})
                                  ->toString();
        const qint64 total = cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong();
        frmAfloramento::pk = novo ? -1 : aflo;
        frmAfloramento::acao = -1;
        frmAfloramento &f = Forms::get<frmAfloramento>();
        f.mostra();
        frmGeologo::pk = novo ? -1 : aflo;
        frmGeologo::flagInserir = !novo;
        frmGeologo &g = Forms::get<frmGeologo>();
        g.show();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        SelecionaCombo(g.cbGeologo, 1); // a choice made, then given up
        if (saida == QLatin1String("Cancela&r"))
            QTest::mouseClick(g.cmdCancel, Qt::LeftButton);
        else if (saida == QLatin1String("fechar"))
            g.close();
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &g, Qt::Key_Escape);
        QVERIFY(!Forms::isLoaded<frmGeologo>());
        QVERIFY(frmGeologo::cancelado);
        QVERIFY(!Forms::isLoaded<frmAfloramento>());
        QVERIFY2(m_rec->caixas.isEmpty(), qPrintable(m_rec->textos().join(QLatin1Char('|'))));
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong(), total);
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_GEOLOGO || '/' || AFLO_CAMPO FROM "
                                                   "BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                                    {aflo})
                     ->toString(),
                 antes);
    }

    // The outcrop window's "&Novo" asks for the responsible first: a double
    // click whose second press comes once the dialog is answered meets
    // "&Confirmar" in the place of "&Novo", and does not press it.
    void novoDuploClique()
    {
        const qint64 aflo = cnPrincipal.scalar(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_CADASTRO_LOCALIZACAO "
                                                              "WHERE AFLO_CAMPO = 'AR-0001'"))
                                ->toLongLong();
        const qint64 total = cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong();
        frmAfloramento::pk = aflo;
        frmAfloramento &f = Forms::get<frmAfloramento>();
        f.mostra();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.cmdAdd->isVisible() && !f.emEdicao());
        const QPoint ponto = f.cmdAdd->mapTo(&f, f.cmdAdd->rect().center());
        bool respondido = false;
        QTimer responde;
        responde.setInterval(10);
        connect(&responde, &QTimer::timeout, this, [&] {
            frmGeologo *g = Forms::loaded<frmGeologo>();
            if (!g || !g->isVisible())
                return;
            responde.stop();
            SelecionaCombo(g->cbGeologo, 1);
            g->cmdOK_Click();
            respondido = true;
        });
        responde.start();
        QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, {}, ponto);
        QVERIFY(respondido);
        QVERIFY(f.emEdicao());
        QCOMPARE(frmAfloramento::acao, 1);
        QVERIFY2(m_rec->caixas.isEmpty(), qPrintable(m_rec->textos().join(QLatin1Char('|'))));
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO"))->toLongLong(), total);
    }
};

QTEST_MAIN(TstGeologoSaidas)
#include "tst_geologo_saidas.moc"
