// The outcrop's rules without a window: whose outcrop it is (for the save's
// sheet and for a delete), and the first rock of a new outcrop, checked and
// written.

#include "Apoio.h"
#include "Conexoes.h"
#include "RegrasAfloramento.h"

#include <QtTest>
#include <memory>

namespace {
const qint64 kFolhaDemo = 206232130;    // SF-23-X-A-III, DEMO's base
const qint64 kFolhaGeologo = 206232120; // SF-23-X-A-II, GEOLOGO's

qint64 insereAfloramento(const QVariant &folha)
{
    cnPrincipal.exec(QStringLiteral(
                         "INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_DATUM,"
                         " COD_FOLHA, COD_MUNICIPIO, TOPONIMIA, COD_METODO_GEOPOS, COD_CENTRO_DE_CUSTO,"
                         " COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO) VALUES"
                         " ('AR-0050', '-20.25', 0, '-43.75', 1, ?1, 3106200, 'Serra', 1, 1, 11, 'Quartzito', 1)"),
                     {folha});
    return cnPrincipal.lastInsertId();
}

DigitacaoRocha rochaValida()
{
    DigitacaoRocha d;
    d.tipo = 101;
    d.cota = QStringLiteral("12,5");
    d.percentual = QStringLiteral("100");
    return d;
}
} // namespace

Q_DECLARE_METATYPE(RecusaRocha)

class TstRegrasAfloramento : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;

private slots:
    void initTestCase() { pasta = std::make_unique<PastaTeste>(true, true); }
    void cleanupTestCase() { pasta.reset(); }

    void donoDoAfloramento_data()
    {
        QTest::addColumn<QVariant>("folha");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("dono");
        QTest::newRow("own sheet") << QVariant(kFolhaDemo) << QString::number(kFolhaDemo) << true;
        QTest::newRow("another user's sheet") << QVariant(kFolhaGeologo) << QString::number(kFolhaDemo) << false;
        QTest::newRow("no sheet, a user with a base") << QVariant() << QString::number(kFolhaDemo) << false;
        // The save writes NULL for an outcrop without a sheet only when the
        // user's base reads "NULL": that user may delete it too.
        QTest::newRow("no sheet, base NULL") << QVariant() << QStringLiteral("NULL") << true;
        QTest::newRow("empty base") << QVariant(kFolhaDemo) << QString() << false;
    }
    void donoDoAfloramento()
    {
        QFETCH(QVariant, folha);
        QFETCH(QString, base);
        QFETCH(bool, dono);
        const qint64 aflo = insereAfloramento(folha);
        QCOMPARE(afloramentoDoUsuario(cnPrincipal, aflo, base), dono);
        // The same verdict as the save's sheet rule on the sheet it would write.
        QCOMPARE(folhaDoUsuario(folha.isNull() ? QStringLiteral("NULL") : folha.toString(), base), dono);
    }

    void donoDaDemonstracao()
    {
        // The demo's AR-0001 (outcrop 1) lies in DEMO's sheet, JS-0002 (5) in GEOLOGO's.
        QVERIFY(afloramentoDoUsuario(cnPrincipal, 1, QString::number(kFolhaDemo)));
        QVERIFY(!afloramentoDoUsuario(cnPrincipal, 1, QString::number(kFolhaGeologo)));
        QVERIFY(afloramentoDoUsuario(cnPrincipal, 5, QString::number(kFolhaGeologo)));
        QVERIFY(!afloramentoDoUsuario(cnPrincipal, 5, QString::number(kFolhaDemo)));
        // No such outcrop: nobody's.
        QVERIFY(!afloramentoDoUsuario(cnPrincipal, 99999, QString::number(kFolhaDemo)));
    }

    void primeiraRochaRecusada_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<RecusaRocha>("recusa");
        QTest::newRow("no type") << "tipo" << "" << RecusaRocha::Tipo;
        QTest::newRow("blank elevation") << "cota" << "  " << RecusaRocha::Cota;
        QTest::newRow("no percentage") << "porc" << "" << RecusaRocha::Percentual;
        QTest::newRow("percentage no number") << "porc" << "1,," << RecusaRocha::PercentualNumerico;
        QTest::newRow("fractional percentage") << "porc" << "5,5" << RecusaRocha::PercentualNumerico;
        QTest::newRow("percentage 0") << "porc" << "0" << RecusaRocha::PercentualFaixa;
        QTest::newRow("percentage 101") << "porc" << "101" << RecusaRocha::PercentualFaixa;
        QTest::newRow("dimension no number") << "dim" << "1,2,3" << RecusaRocha::Dimensao;
    }
    void primeiraRochaRecusada()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(RecusaRocha, recusa);
        DigitacaoRocha d = rochaValida();
        if (campo == QLatin1String("tipo"))
            d.tipo.reset();
        else if (campo == QLatin1String("cota"))
            d.cota = texto;
        else if (campo == QLatin1String("porc"))
            d.percentual = texto;
        else
            d.dimensao = texto;
        const auto r = validaPrimeiraRocha(d);
        QVERIFY(std::holds_alternative<RecusaRocha>(r));
        QCOMPARE(std::get<RecusaRocha>(r), recusa);
    }

    void primeiraRochaOrdem()
    {
        // A missing type comes before an empty elevation, which comes before an empty percentage.
        DigitacaoRocha d;
        QCOMPARE(std::get<RecusaRocha>(validaPrimeiraRocha(d)), RecusaRocha::Tipo);
        d.tipo = 101;
        QCOMPARE(std::get<RecusaRocha>(validaPrimeiraRocha(d)), RecusaRocha::Cota);
        d.cota = QStringLiteral("10");
        QCOMPARE(std::get<RecusaRocha>(validaPrimeiraRocha(d)), RecusaRocha::Percentual);
    }

    void primeiraRochaGravada()
    {
        const qint64 aflo = insereAfloramento(kFolhaDemo);
        DigitacaoRocha d = rochaValida();
        d.percentual = QStringLiteral("5,0");
        d.dimensao = QStringLiteral("2,5");
        d.grau = 2;
        const auto r = validaPrimeiraRocha(d);
        QVERIFY(std::holds_alternative<PrimeiraRocha>(r));
        {
            db::Transaction t(cnPrincipal);
            gravaPrimeiraRocha(cnPrincipal, aflo, std::get<PrimeiraRocha>(r));
            t.commit();
        }
        db::Statement st = cnPrincipal.query(
            QStringLiteral("SELECT COD_TIPO_ROCHA, COTA, typeof(COTA), PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M,"
                           " COD_GRAU_INTEMPERISMO, COD_COR_RX_SA FROM BV_ROCHAS WHERE COD_AFLORAMENTO_TEMP = ?1"),
            {aflo});
        QVERIFY(st.next());
        QCOMPARE(st.int64(0), qint64(101));
        QCOMPARE(st.text(1), QStringLiteral("12.5"));
        QCOMPARE(st.text(2), QStringLiteral("text"));
        QCOMPARE(st.int64(3), qint64(5));
        QCOMPARE(st.real(4), 2.5);
        QCOMPARE(st.int64(5), qint64(2));
        QVERIFY(st.isNull(6)); // no descriptor chosen: NULL
        QVERIFY(!st.next());
    }
};

QTEST_MAIN(TstRegrasAfloramento)
#include "tst_regras_afloramento.moc"
