// The demo program folder as a newcomer meets it: every demo outcrop opens
// complete in the outcrop window of the user whose base sheet holds it, and
// "&Alterar" then "&Confirmar" saves it without a message, writing back the
// row as stored (WGS 84 columns included); every outcrop has rocks whose
// percentages add up to 100.

#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Datum.h"
#include "FolhaCartografica.h"
#include "LookupCombo.h"
#include "Numeros.h"
#include "RegistroAfloramento.h"
#include "SessaoUsuario.h"
#include "frmAfloramento.h"
#include "frmGeologo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// Every column of the outcrop's row as name=type:value, to compare whole rows.
QStringList linha(qint64 pk)
{
    QStringList l;
    db::Statement st = cnPrincipal.query(
        QStringLiteral("SELECT * FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk});
    if (!st.next())
        return l;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QVariant v = st.value(c);
        const QString valor = v.isNull() ? QStringLiteral("NULL")
                                         : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
        l << st.columnName(c) + QLatin1Char('=') + valor;
    }
    return l;
}

qint64 numero(const QString &sql, const db::Params &p = {})
{
    return cnPrincipal.scalar(sql, p).value_or(QVariant()).toLongLong();
}
} // namespace

class TstJanelaDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

private slots:
    void initTestCase()
    {
        Forms::setFimDoPrograma([] {});
        registraJanelasAfloramento();
        pasta = std::make_unique<PastaTeste>(true, true);
    }
    void cleanupTestCase() { pasta.reset(); }
    void init()
    {
        rec = std::make_unique<MessageRecorder>();
    }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rec.reset();
    }

    void afloramentoSalvo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("folha");
        QTest::newRow("AR-0001") << "AR-0001" << "DEMO" << "Nova Lima" << "SF-23-X-A-III";
        QTest::newRow("AR-0002") << "AR-0002" << "DEMO" << "Itabirito" << "SF-23-X-A-III";
        QTest::newRow("AR-0003-A") << "AR-0003-A" << "DEMO" << "Rio Acima" << "SF-23-X-A-III";
        QTest::newRow("JS-0001") << "JS-0001" << "DEMO" << "Nova Lima" << "SF-23-X-A-III";
        QTest::newRow("JS-0002") << "JS-0002" << "GEOLOGO" << "Brumadinho" << "SF-23-X-A-II";
        QTest::newRow("AR-0004") << "AR-0004" << "GEOLOGO" << "Moeda" << "SF-23-X-A-II";
        QTest::newRow("AR-0005") << "AR-0005" << "DEMO" << "Rio Acima" << "SF-23-X-A-III";
        QTest::newRow("AR-0006") << "AR-0006" << "DEMO" << "Nova Lima" << "SF-23-X-A-III";
    }
    void afloramentoSalvo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, usuario);
        QFETCH(QString, municipio);
        QFETCH(QString, folha);
        const qint64 pk = numero(
            QStringLiteral("SELECT COD_AFLORAMENTO_TEMP FROM BV_CADASTRO_LOCALIZACAO WHERE AFLO_CAMPO = ?1"), {campo});
        QVERIFY(pk > 0);

        // Logged in as that user (what frmLogin leaves).
        strUsuario = usuario;
        strBaseUsuario = QString::number(
            numero(QStringLiteral("SELECT cod_base FROM BV_USUARIOS WHERE usuario = ?1"), {usuario}));
        QCOMPARE(folhaPorCodigo(cnPrincipal, strBaseUsuario.toLongLong()), std::optional<QString>(folha));

        // The computed columns are what the save computes from the row.
        const QStringList antes = linha(pk);
        QVERIFY(!antes.isEmpty());
        {
            QString lat, lon;
            ConverteDatumWGS84(int(numero(QStringLiteral("SELECT COD_DATUM FROM BV_CADASTRO_LOCALIZACAO "
                                                         "WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk})),
                               cnPrincipal.scalar(QStringLiteral("SELECT LATITUDE FROM BV_CADASTRO_LOCALIZACAO "
                                                                 "WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk})->toString(),
                               cnPrincipal.scalar(QStringLiteral("SELECT LONGITUDE FROM BV_CADASTRO_LOCALIZACAO "
                                                                 "WHERE COD_AFLORAMENTO_TEMP = ?1"), {pk})->toString(),
                               lat, lon);
            QVERIFY(antes.contains(QStringLiteral("wgs_lat=QString:") + lat));
            QVERIFY(antes.contains(QStringLiteral("wgs_lon=QString:") + lon));
        }

        // Opened as the main list opens it: the window, then the responsible
        // dialog over it, confirmed as it comes.
        frmAfloramento::acao = -1;
        frmAfloramento::pk = pk;
        frmAfloramento &f = Forms::get<frmAfloramento>();
        frmGeologo::pk = pk;
        frmGeologo::flagInserir = true;
        Forms::get<frmGeologo>().cmdOK_Click();
        QCOMPARE(rec->textos(), QStringList());
        // the number's prefix is the responsible's initials
        QVERIFY(f.responsavel() && !f.responsavel()->alteraPrefixo);

        // Every mandatory box holds a value.
        for (LookupCombo *c : {f.cbDatum, f.cbUF, f.cbMunicipio, f.cbMet, f.cbCC, f.cbTipoBrelvo})
            QVERIFY2(c->currentIndex() >= 0, qPrintable(c->objectName()));
        for (QLineEdit *t : {f.txtCodBrelvo, f.txtLatitude, f.txtLongitude, f.txtBaseCart, f.txtData, f.txtToponimia,
                             f.txtErroLocacional, f.txtNumProjeto})
            QVERIFY2(!t->text().trimmed().isEmpty(), qPrintable(t->objectName()));
        QVERIFY(!f.txtNotas->toPlainText().trimmed().isEmpty());
        QCOMPARE(f.cbUF->currentText(), QStringLiteral("MG"));
        QCOMPARE(f.cbMunicipio->currentText(), municipio);
        QCOMPARE(f.txtBaseCart->text(), folha);
        // The typed position lies in the stored sheet at the user's scale.
        const auto pos = posicaoDigitada(f.txtLatitude->text(), f.txtLongitude->text(), f.chkHNorte->isChecked());
        QVERIFY(pos);
        const auto escala = escalaDoUsuario(cnPrincipal, usuario);
        QVERIFY(escala);
        QCOMPARE(localizaFolha(cnPrincipal, *escala, pos->lat, pos->lon), std::optional<QString>(folha));

        QCOMPARE(f.cmdEdit->text(), QStringLiteral("&Alterar"));
        f.cmdEdit->click();
        QVERIFY(f.emEdicao());
        QCOMPARE(f.cmdOK->text(), QStringLiteral("&Confirmar"));
        f.cmdOK->click();
        QCOMPARE(rec->textos(), QStringList());
        QVERIFY(!f.emEdicao());
        QCOMPARE(linha(pk), antes);
    }

    void todosNaTabela()
    {
        // The table above covers every demo outcrop.
        QCOMPARE(numero(QStringLiteral("SELECT count(*) FROM BV_CADASTRO_LOCALIZACAO")), qint64(8));
    }

    void rochas()
    {
        // At least one rock each; one level per outcrop, whose percentages add
        // up to 100 (the rock window's rule counts them by level).
        db::Statement st = cnPrincipal.query(QStringLiteral(
            "SELECT a.AFLO_CAMPO, count(r.COD_ROCHA_TEMP), coalesce(sum(r.PERCENTAGEM_RX_AFLORAMENTO), 0),"
            " count(DISTINCT r.COTA), min(r.PERCENTAGEM_RX_AFLORAMENTO)"
            " FROM BV_CADASTRO_LOCALIZACAO a LEFT JOIN BV_ROCHAS r ON r.COD_AFLORAMENTO_TEMP = a.COD_AFLORAMENTO_TEMP"
            " GROUP BY a.COD_AFLORAMENTO_TEMP"));
        int n = 0;
        while (st.next()) {
            ++n;
            const QByteArray aflo = st.text(0).toUtf8();
            QVERIFY2(st.int64(1) >= 1, aflo.constData());
            QVERIFY2(st.int64(2) == 100, aflo.constData());
            QVERIFY2(st.int64(3) == 1, aflo.constData());
            QVERIFY2(st.int64(4) >= 1, aflo.constData());
        }
        QCOMPARE(n, 8);
        // Rock levels are stored numbers; no two rocks of a type share a level.
        db::Statement cotas = cnPrincipal.query(QStringLiteral("SELECT COTA FROM BV_ROCHAS"));
        while (cotas.next())
            QVERIFY2(lerDecimalBanco(cotas.text(0)).has_value(), qPrintable(cotas.text(0)));
        QCOMPARE(numero(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM BV_ROCHAS"
                                       " GROUP BY COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA HAVING count(*) > 1)")),
                 qint64(0));
        // Every code a rock holds is a row of its lookup.
        const struct { const char *coluna, *tabela, *chave; } lookups[] = {
            {"COD_TIPO_ROCHA", "BB_TIPOS_ROCHA", "COD_ROCHA"},
            {"COD_GRAU_INTEMPERISMO", "BB_GRAU_INTEMPERISMO", "COD_GRAU_INTEMPERISMO"},
            {"COD_COR_RX_SA", "BB_COR", "COD_TIPO_COR"},
            {"COD_INDICE_COR", "BV_BB_INDICE_COR", "COD_INDICE_COR"},
            {"COD_COR_RX_INTEMPE", "BB_COR", "COD_TIPO_COR"},
            {"COD_GEOMETRIA", "BV_BB_GEOMETRIA", "COD_TIPO_GEOMETRIA"},
            {"COD_GRANULACAO", "BB_GRANULOMETRIA", "COD_DENO_GRANU"},
        };
        for (const auto &l : lookups)
            QVERIFY2(numero(QStringLiteral("SELECT count(*) FROM BV_ROCHAS r WHERE r.%1 IS NOT NULL"
                                           " AND NOT EXISTS (SELECT 1 FROM %2 t WHERE t.%3 = r.%1)")
                                .arg(QLatin1String(l.coluna), QLatin1String(l.tabela), QLatin1String(l.chave)))
                         == 0,
                     l.coluna);
        QVERIFY(numero(QStringLiteral("SELECT count(*) FROM BV_ROCHAS WHERE COD_TIPO_ROCHA IS NULL")) == 0);
    }
};

QTEST_MAIN(TstJanelaDemo)
#include "tst_janela_demo.moc"
