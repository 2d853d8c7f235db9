// The outcrop registration's data and computations: Brazilian numbers, the
// datum shift, the range check, the map-sheet index and its lookup, the
// municipalities and the shipped lookups.

#include "Apoio.h"
#include "Conexoes.h"
#include "Datum.h"
#include "FolhaCartografica.h"
#include "Numeros.h"

#include <QLocale>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using Rejeitada = CoordenadaRejeitada;
// Registering these types lets them be QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(CoordenadaRejeitada)

class TstOutcropDados : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTeste> pasta;

    // Returns the first column of the first row as a number; no row gives an empty QVariant, which
    // reads as 0.
    qint64 contagem(const QString &sql, const db::Params &p = {})
    {
        return cnPrincipal.scalar(sql, p).value_or(QVariant()).toLongLong();
    }

private slots:
    // Runs once for the class, so the database fixture is shared by every test; tests that write
    // to it do so inside a db::Transaction.
    void initTestCase()
    {
        // A locale with "." and "," the other way round: nothing here may follow it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        pasta = std::make_unique<PastaTeste>();
    }
    void cleanupTestCase() { pasta.reset(); }

    // --- Brazilian numbers -------------------------------------------------

    void formataDecimal_data()
    {
        // Comma decimal sign, no trailing zeros, no grouping, at most 15 significant digits (1/3
        // gives fifteen 3s), negative zero printed as "0", and tiny values in exponent form with a
        // two-digit exponent.
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("decimal") << -15.5 << "-15,5";
        QTest::newRow("no trailing zeros") << 2.50 << "2,5";
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("no thousands separator") << 1234567.25 << "1234567,25";
        QTest::newRow("15 significant digits") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("15 digits round") << -47.50043197343426 << "-47,5004319734343";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("small") << 0.00001 << "1E-05";
    }
    void formataDecimal()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(::formataDecimal(valor), texto);
    }

    // br reads comma text and banco reads point text; a whole number reads in both. A leading
    // separator or surrounding blanks are accepted, while grouping, two separators, an empty
    // string, a lone separator or letters give no value.
    void lerNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<double>>("br");
        QTest::addColumn<std::optional<double>>("banco");
        const std::optional<double> nada;
        QTest::newRow("comma") << "3,5" << std::optional(3.5) << nada;
        QTest::newRow("point") << "3.5" << nada << std::optional(3.5);
        QTest::newRow("whole") << "12" << std::optional(12.0) << std::optional(12.0);
        QTest::newRow("leading separator") << ",25" << std::optional(0.25) << nada;
        QTest::newRow("negative") << "-0,25" << std::optional(-0.25) << nada;
        QTest::newRow("blanks") << " 7,25 " << std::optional(7.25) << nada;
        QTest::newRow("two commas") << "3,5,1" << nada << nada;
        QTest::newRow("thousands and decimal") << "1.234,5" << nada << nada;
        QTest::newRow("empty") << "" << nada << nada;
        QTest::newRow("separator alone") << "," << nada << nada;
        QTest::newRow("letters") << "abc" << nada << nada;
    }
    void lerNumero()
    {
        QFETCH(QString, texto);
        QFETCH(std::optional<double>, br);
        QFETCH(std::optional<double>, banco);
        QCOMPARE(lerDecimal(texto), br);
        QCOMPARE(lerDecimalBanco(texto), banco);
    }

    void separadores()
    {
        // Only the separator changes; the digits stay as they are.
        QCOMPARE(decimalParaBanco(QStringLiteral("20,1234")), QStringLiteral("20.1234"));
        QCOMPARE(decimalParaTela(QStringLiteral("-43.9123")), QStringLiteral("-43,9123"));
    }

    // --- Datum shift -------------------------------------------------------

    void deslocamento_data()
    {
        // One fixed point, -15.5 and -47.5, shifted from each datum to WGS-84 and compared at 6
        // decimals; WGS-84 itself is not moved.
        QTest::addColumn<int>("datum");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::newRow("SAD-69") << int(kDatumSAD69) << "-15.500450" << "-47.500432";
        QTest::newRow("Córrego Alegre") << int(kDatumCorregoAlegre) << "-15.500248" << "-47.500350";
        QTest::newRow("WGS-84") << int(kDatumWGS84) << "-15.500000" << "-47.500000";
        QTest::newRow("SIRGAS 2000") << int(kDatumSIRGAS2000) << "-15.500003" << "-47.499994";
    }
    void deslocamento()
    {
        QFETCH(int, datum);
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        const PosicaoGraus r = deslocaParaWGS84(datum, -15.5, -47.5);
        QCOMPARE(QString::number(r.lat, 'f', 6), lat);
        QCOMPARE(QString::number(r.lon, 'f', 6), lon);
    }

    // Input uses the point, and output uses the comma with 15 significant digits. For SAD-69 the
    // longitude -47.50043197343426 prints as -47,5004319734343, as in formataDecimal. Codes 0 and
    // 7 are unknown and pass through unshifted.
    void converteDatum_data()
    {
        QTest::addColumn<int>("datum");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("latWGS");
        QTest::addColumn<QString>("lonWGS");
        QTest::newRow("no shift, regional separator") << 3 << "-15.5" << "-47.5" << "-15,5" << "-47,5";
        QTest::newRow("SAD-69 in full") << 1 << "-15.5" << "-47.5" << "-15,5004495758159" << "-47,5004319734343";
        QTest::newRow("south of the equator keeps its sign") << 3 << "-0.25" << "-47.5" << "-0,25" << "-47,5";
        QTest::newRow("nine fraction digits") << 3 << "-1.123456789" << "-47.5" << "-1,123456789" << "-47,5";
        QTest::newRow("no decimal point") << 3 << "-15" << "-47" << "-15" << "-47";
        QTest::newRow("north") << 3 << "2.75" << "-60.5" << "2,75" << "-60,5";
        QTest::newRow("unknown code 0 is not shifted") << 0 << "-15.5" << "-47.5" << "-15,5" << "-47,5";
        QTest::newRow("unknown code 7 is not shifted") << 7 << "-15.5" << "-47.5" << "-15,5" << "-47,5";
    }
    void converteDatum()
    {
        QFETCH(int, datum);
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        // Preset so the comparison proves the outputs were overwritten.
        QString outLat = QStringLiteral("antes"), outLon = QStringLiteral("antes");
        ConverteDatumWGS84(datum, lat, lon, outLat, outLon);
        QTEST(outLat, "latWGS");
        QTEST(outLon, "lonWGS");
    }

    // The text after the point is read as a decimal fraction, so "12.05" keeps its leading zero,
    // and anything after a second point is ignored.
    void leGrausDatum_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        QTest::newRow("negative below one") << "-0.5" << -0.5;
        QTest::newRow("zero fraction digit kept") << "12.05" << 12.05;
        QTest::newRow("whole number") << "-15" << -15.0;
        QTest::newRow("pieces after a second point ignored") << "-15.5.7" << -15.5;
        QTest::newRow("nine digits") << "-8.123456789" << -8.123456789;
    }
    void leGrausDatum()
    {
        QFETCH(QString, texto);
        QFETCH(double, valor);
        QCOMPARE(::leGrausDatum(texto), valor);
    }

    // --- Range check -------------------------------------------------------

    void verificaCoordenadas_data()
    {
        // Whole degrees only. A north latitude up to 6 passes and 7 fails, while a south one up to
        // 34 passes. Longitude must lie from 34 to 74. Latitude is judged first. For example,
        // "74,9" becomes 74 and passes, while "33,9" becomes 33 and fails.
        QTest::addColumn<QString>("lat");
        QTest::addColumn<bool>("norte");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<Rejeitada>("rejeitada");
        QTest::newRow("north 6,5") << "6,5" << true << "60" << Rejeitada::Nenhuma;
        QTest::newRow("north 6,99") << "6,99" << true << "60" << Rejeitada::Nenhuma;
        QTest::newRow("north 7") << "7" << true << "60" << Rejeitada::Latitude;
        QTest::newRow("south 34,9") << "34,9" << false << "53" << Rejeitada::Nenhuma;
        QTest::newRow("south 35,0") << "35,0" << false << "53" << Rejeitada::Latitude;
        QTest::newRow("south 7 is fine") << "7" << false << "45" << Rejeitada::Nenhuma;
        QTest::newRow("lon 34,0") << "8" << false << "34,0" << Rejeitada::Nenhuma;
        QTest::newRow("lon 74,9") << "8" << false << "74,9" << Rejeitada::Nenhuma;
        QTest::newRow("lon 33,9") << "8" << false << "33,9" << Rejeitada::Longitude;
        QTest::newRow("lon 75") << "8" << false << "75" << Rejeitada::Longitude;
        QTest::newRow("latitude first") << "40" << false << "80" << Rejeitada::Latitude;
        // An eleven-digit latitude still reads as a number and is rejected as a latitude.
        QTest::newRow("huge number") << "99999999999" << false << "45" << Rejeitada::Latitude;
    }
    void verificaCoordenadas()
    {
        QFETCH(QString, lat);
        QFETCH(bool, norte);
        QFETCH(QString, lon);
        const auto grausLat = grausInteiros(lat);
        const auto grausLon = grausInteiros(lon);
        QVERIFY(grausLat && grausLon);
        QTEST(::verificaCoordenadas(norte, *grausLat, *grausLon), "rejeitada");
    }

    // grausInteiros gives no value when the text does not begin with a digit, a minus sign
    // included.
    void grausInteirosSemNumero_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty") << "";
        QTest::newRow("only fraction") << ",5";
        QTest::newRow("letters") << "a,5";
        QTest::newRow("sign") << "-5";
    }
    void grausInteirosSemNumero()
    {
        QFETCH(QString, texto);
        QCOMPARE(grausInteiros(texto), std::nullopt);
    }

    void mensagens()
    {
        QCOMPARE(kMsgCoordenadasInvalidas, QStringLiteral("Coordenadas inválidas para o Brasil!"));
        QCOMPARE(kMsgFolhaForaDoBrasil, QStringLiteral(
            "Atenção! Folha Cartográfica fora dos limites do Brasil. Verifique as coordenadas fornecidas."));
    }

    // --- Map-sheet index ---------------------------------------------------

    void folhasConhecidas_data()
    {
        // Known sheets with their scale (1 for 1:1.000.000 down to 5 for 1:50.000) and bounds in
        // degrees, south and west negative.
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("escala");
        QTest::addColumn<double>("sul");
        QTest::addColumn<double>("norte");
        QTest::addColumn<double>("oeste");
        QTest::addColumn<double>("leste");
        QTest::newRow("SF-23") << "SF-23" << 1 << -24.0 << -20.0 << -48.0 << -42.0;
        QTest::newRow("SF-23-X") << "SF-23-X" << 2 << -22.0 << -20.0 << -45.0 << -42.0;
        QTest::newRow("SF-23-X-A") << "SF-23-X-A" << 3 << -21.0 << -20.0 << -45.0 << -43.5;
        QTest::newRow("SF-23-X-A-III") << "SF-23-X-A-III" << 4 << -20.5 << -20.0 << -44.0 << -43.5;
        QTest::newRow("SF-23-X-A-IV") << "SF-23-X-A-IV" << 4 << -21.0 << -20.5 << -45.0 << -44.5;
        QTest::newRow("SF-23-X-A-III-4") << "SF-23-X-A-III-4" << 5 << -20.5 << -20.25 << -43.75 << -43.5;
        QTest::newRow("SE-23-Z-C-VI") << "SE-23-Z-C-VI" << 4 << -20.0 << -19.5 << -44.0 << -43.5;
        QTest::newRow("NB-20") << "NB-20" << 1 << 4.0 << 8.0 << -66.0 << -60.0;
        QTest::newRow("NA-22-Y") << "NA-22-Y" << 2 << 0.0 << 2.0 << -54.0 << -51.0;
        QTest::newRow("SB-18") << "SB-18" << 1 << -8.0 << -4.0 << -78.0 << -72.0;
        QTest::newRow("SI-22-Z-D-VI-4") << "SI-22-Z-D-VI-4" << 5 << -36.0 << -35.75 << -48.25 << -48.0;
        QTest::newRow("NB-21") << "NB-21" << 1 << 4.0 << 8.0 << -60.0 << -54.0;
        QTest::newRow("SE-20") << "SE-20" << 1 << -20.0 << -16.0 << -66.0 << -60.0;
    }
    void folhasConhecidas()
    {
        QFETCH(QString, codigo);
        db::Statement st = cnPrincipal.query(QStringLiteral(
            "SELECT COD_ESCALA, LAT_SUL, LAT_NORTE, LNG_OESTE, LNG_ESTE, COD_FOLHA"
            " FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_INTERNACIONAL = ?1"), {codigo});
        QVERIFY2(st.next(), qPrintable(codigo));
        QTEST(int(st.int64(0)), "escala");
        QTEST(st.real(1), "sul");
        QTEST(st.real(2), "norte");
        QTEST(st.real(3), "oeste");
        QTEST(st.real(4), "leste");
        // The code resolves both ways: the key to its name and the name to its key.
        QCOMPARE(folhaPorCodigo(cnPrincipal, st.int64(5)), std::optional<QString>(codigo));
        QCOMPARE(codigoFolha(cnPrincipal, codigo), std::optional<qint64>(st.int64(5)));
        // Each international code appears only once.
        QVERIFY(!st.next());
    }

    // 49 sheets at 1:1.000.000, each splitting into 4, 4, 6 and 4 children. That gives 196, 784,
    // 4704 and 18816 sheets, 24549 in all. The distinct count equal to the total shows every code
    // is unique.
    void contagemPorEscala()
    {
        QList<qint64> n;
        for (int escala = 1; escala <= 5; ++escala)
            n << contagem(QStringLiteral("SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_ESCALA = ?1"), {escala});
        QCOMPARE(n[0], 49); // every 1:1.000.000 sheet holding land of Brazil west of 34 W
        QCOMPARE(n[1], 4 * n[0]); // V X Y Z
        QCOMPARE(n[2], 4 * n[1]); // A B C D
        QCOMPARE(n[3], 6 * n[2]); // I to VI
        QCOMPARE(n[4], 4 * n[3]); // 1 to 4
        QCOMPARE(contagem(QStringLiteral("SELECT count(DISTINCT COD_INTERNACIONAL) FROM BV_BB_BASE_CARTOGRAFICA")),
                 n[0] + n[1] + n[2] + n[3] + n[4]);
    }

    void subdivisoesCobremAFolhaMae()
    {
        // Every sheet below 1:1.000.000 lies inside the sheet its name derives
        // from, one scale up, and the children of a sheet fill it exactly.
        struct Folha { int escala; double sul, norte, oeste, leste; };
        QHash<QString, Folha> folhas;
        QHash<QString, double> areaFilhas;
        db::Statement st = cnPrincipal.query(QStringLiteral(
            "SELECT COD_INTERNACIONAL, COD_ESCALA, LAT_SUL, LAT_NORTE, LNG_OESTE, LNG_ESTE FROM BV_BB_BASE_CARTOGRAFICA"));
        while (st.next())
            folhas.insert(st.text(0), {int(st.int64(1)), st.real(2), st.real(3), st.real(4), st.real(5)});
        // The parent's name drops the last piece: "SF-23-X-A-III-4" has parent "SF-23-X-A-III".
        // Scale 1 has no parent to check.
        for (auto it = folhas.cbegin(); it != folhas.cend(); ++it) {
            const Folha &f = it.value();
            if (f.escala == 1)
                continue;
            const QString nomeMae = it.key().section(u'-', 0, -2);
            QVERIFY2(folhas.contains(nomeMae), qPrintable(it.key()));
            const Folha m = folhas.value(nomeMae);
            QCOMPARE(m.escala, f.escala - 1);
            QVERIFY2(f.sul >= m.sul && f.norte <= m.norte && f.oeste >= m.oeste && f.leste <= m.leste,
                     qPrintable(it.key()));
            // Adds each child's area to its parent, for the exact-fill check below.
            areaFilhas[nomeMae] += (f.norte - f.sul) * (f.leste - f.oeste);
        }
        // Every sheet of scales 1 to 4 must be covered by children whose areas add up to its own.
        // A sheet with no children would sum to 0 and fail.
        for (auto it = folhas.cbegin(); it != folhas.cend(); ++it) {
            const Folha &m = it.value();
            if (m.escala < 5)
                QVERIFY2(qFuzzyCompare(areaFilhas.value(it.key()), (m.norte - m.sul) * (m.leste - m.oeste)),
                         qPrintable(it.key()));
        }
    }

    void tamanhoPorEscala_data()
    {
        QTest::addColumn<int>("escala");
        QTest::addColumn<double>("altura");
        QTest::addColumn<double>("largura");
        QTest::newRow("1:1.000.000") << 1 << 4.0 << 6.0;
        QTest::newRow("1:500.000") << 2 << 2.0 << 3.0;
        QTest::newRow("1:250.000") << 3 << 1.0 << 1.5;
        QTest::newRow("1:100.000") << 4 << 0.5 << 0.5;
        QTest::newRow("1:50.000") << 5 << 0.25 << 0.25;
    }
    void tamanhoPorEscala()
    {
        QFETCH(int, escala);
        QFETCH(double, altura);
        QFETCH(double, largura);
        // Counts the sheets of a scale whose height or width differs from the expected size; there
        // must be none.
        QCOMPARE(contagem(QStringLiteral(
            "SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_ESCALA = ?1"
            " AND (LAT_NORTE - LAT_SUL <> ?2 OR LNG_ESTE - LNG_OESTE <> ?3)"), {escala, altura, largura}), 0);
    }

    // --- Sheet lookup ------------------------------------------------------

    void localizaFolha_data()
    {
        // A point and a scale give the sheet holding it; an empty code means none. A point on a
        // shared edge or corner goes to the lower code: -20.0 lies on the SE/SF border and gives
        // SE-23-Z-C-VI.
        QTest::addColumn<int>("escala");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("folha"); // empty: none
        QTest::newRow("Serra do Curral 1:100.000") << 4 << -20.1234 << -43.9123 << "SF-23-X-A-III";
        QTest::newRow("1:50.000") << 5 << -20.4 << -43.6 << "SF-23-X-A-III-4";
        QTest::newRow("1:1.000.000") << 1 << -20.1234 << -43.9123 << "SF-23";
        QTest::newRow("shared edge takes the lower code") << 4 << -20.0 << -43.9 << "SE-23-Z-C-VI";
        QTest::newRow("corner of four sheets") << 3 << -20.0 << -45.0 << "SE-23-Y-D";
        QTest::newRow("equator") << 1 << 0.0 << -50.0 << "NA-22";
        QTest::newRow("north: Boa Vista") << 4 << 2.8 << -60.7 << "NA-20-X-D-II";
        QTest::newRow("north: Monte Caburaí") << 5 << 5.27 << -60.21 << "NB-20-Z-B-VI-2";
        QTest::newRow("north: Cabo Orange") << 5 << 4.4 << -51.6 << "NB-22-Y-D-V-2";
        QTest::newRow("west: Serra do Divisor") << 5 << -7.53 << -73.98 << "SB-18-Z-C-VI-1";
        QTest::newRow("east: Ponta do Seixas") << 5 << -7.15 << -34.79 << "SB-25-Y-C-III-1";
        QTest::newRow("south: Chuí") << 5 << -33.69 << -53.46 << "SI-22-V-C-V-1";
        // Points in the ocean, in Uruguay or at a scale with no sheets find nothing.
        QTest::newRow("ocean") << 4 << -20.0 << -20.0 << "";
        QTest::newRow("Uruguay, south of the border at 54 W") << 1 << -32.5 << -54.5 << "";
        QTest::newRow("scale without sheets") << 6 << -20.1234 << -43.9123 << "";
    }
    void localizaFolha()
    {
        QFETCH(int, escala);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, folha);
        const auto achada = ::localizaFolha(cnPrincipal, escala, lat, lon);
        QCOMPARE(achada.value_or(QString()), folha);
    }

    // The two sheets Brazil reaches only with a corner: Roraima east of 60 W
    // and north of 4 N, Mato Grosso west of 60 W and south of 16 S. Each point
    // at every scale, with the code its name gives.
    void folhasDeCanto_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("escala");
        QTest::addColumn<QString>("folha");
        QTest::addColumn<qint64>("codigo");
        // For each corner point, the sheet codes and the keys expected at scales 1 to 5.
        const struct { const char *lugar; double lat, lon; const char *folhas[5]; qint64 codigos[5]; } pontos[] = {
            {"Roraima, Rio Maú", 4.3, -59.85,
             {"NB-21", "NB-21-Y", "NB-21-Y-C", "NB-21-Y-C-IV", "NB-21-Y-C-IV-1"},
             {102210000, 102213000, 102213300, 102213340, 102213341}},
            {"Mato Grosso, Bolivian border", -16.15, -60.1,
             {"SE-20", "SE-20-X", "SE-20-X-B", "SE-20-X-B-III", "SE-20-X-B-III-2"},
             {205200000, 205202000, 205202200, 205202230, 205202232}},
        };
        const char *const escalas[] = {"1.000.000", "500.000", "250.000", "100.000", "50.000"};
        for (const auto &p : pontos)
            for (int e = 0; e < 5; ++e)
                QTest::addRow("%s 1:%s", p.lugar, escalas[e])
                    << p.lat << p.lon << e + 1 << QString::fromLatin1(p.folhas[e]) << p.codigos[e];
    }
    void folhasDeCanto()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(int, escala);
        QFETCH(QString, folha);
        QFETCH(qint64, codigo);
        // Inside the range the window accepts before it looks the sheet up.
        QCOMPARE(::verificaCoordenadas(lat > 0, int(std::abs(lat)), int(std::abs(lon))), Rejeitada::Nenhuma);
        QCOMPARE(::localizaFolha(cnPrincipal, escala, lat, lon), std::optional<QString>(folha));
        QCOMPARE(codigoFolha(cnPrincipal, folha), std::optional<qint64>(codigo));
        // contagem here returns the scalar read, the COD_ESCALA of that key, which must be the
        // scale the sheet was found at.
        QCOMPARE(contagem(QStringLiteral("SELECT COD_ESCALA FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_FOLHA = ?1"), {codigo}),
                 qint64(escala));
    }

    // Test sheets at scale 9, inside a transaction that is not committed. The INSERT lists
    // LNG_ESTE before LNG_OESTE. ZZ-ALTA therefore has both its latitudes and its longitudes
    // swapped (-13 to -10 by -50 to -48, 3 degrees tall). ZZ-BAIXA has only its latitudes swapped
    // (-13.5 to -13).
    void limitesInvertidos()
    {
        // Sheets whose bounds come the other way round, one of them taller
        // than every other sheet of its scale.
        db::Transaction t(cnPrincipal);
        cnPrincipal.exec(QStringLiteral(
            "INSERT INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA, COD_INTERNACIONAL, COD_ESCALA, LAT_SUL, LAT_NORTE, LNG_ESTE, LNG_OESTE)"
            " VALUES (?1, ?2, 9, ?3, ?4, ?5, ?6)"), {1, QStringLiteral("ZZ-ALTA"), -10.0, -13.0, -50.0, -48.0});
        cnPrincipal.exec(QStringLiteral(
            "INSERT INTO BV_BB_BASE_CARTOGRAFICA (COD_FOLHA, COD_INTERNACIONAL, COD_ESCALA, LAT_SUL, LAT_NORTE, LNG_ESTE, LNG_OESTE)"
            " VALUES (?1, ?2, 9, ?3, ?4, ?5, ?6)"), {2, QStringLiteral("ZZ-BAIXA"), -13.0, -13.5, -48.0, -50.0});
        // A corner of ZZ-ALTA is inside it.
        QCOMPARE(::localizaFolha(cnPrincipal, 9, -10.0, -48.0), std::optional<QString>(QStringLiteral("ZZ-ALTA")));
        QCOMPARE(::localizaFolha(cnPrincipal, 9, -12.9, -49.0), std::optional<QString>(QStringLiteral("ZZ-ALTA")));
        QCOMPARE(::localizaFolha(cnPrincipal, 9, -13.2, -49.5), std::optional<QString>(QStringLiteral("ZZ-BAIXA")));
        // -13.0 lies on the edge both sheets share, and ZZ-ALTA is the one found.
        QCOMPARE(::localizaFolha(cnPrincipal, 9, -13.0, -50.0), std::optional<QString>(QStringLiteral("ZZ-ALTA")));
        // South of both sheets, and then east of both, nothing is found.
        QCOMPARE(::localizaFolha(cnPrincipal, 9, -13.6, -49.0), std::nullopt);
        QCOMPARE(::localizaFolha(cnPrincipal, 9, -11.0, -47.9), std::nullopt);
        // Rolled back: the index stays as shipped for the other tests.
    }

    // A user's cod_base names a sheet, and the user's scale is that sheet's scale. The user is
    // stored in upper case and looked up as given, so "minusculo" must still be found. A missing
    // sheet key, a NULL key or an unknown user give no scale.
    void escalaDoUsuario_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QVariant>("codBase");
        QTest::addColumn<int>("escala"); // 0: none
        QTest::addColumn<QString>("folha");
        QTest::newRow("1:250.000 user") << "QUARTO" << QVariant(206232100LL) << 3 << "SF-23-X-A";
        QTest::newRow("1:50.000 user") << "CINQUENTA" << QVariant(206232134LL) << 5 << "SF-23-X-A-III-4";
        QTest::newRow("name without case") << "minusculo" << QVariant(206232130LL) << 4 << "SF-23-X-A-III";
        QTest::newRow("sheet missing") << "SEMFOLHA" << QVariant(123LL) << 0 << "";
        QTest::newRow("no sheet") << "NULO" << QVariant() << 0 << "";
    }
    void escalaDoUsuario()
    {
        QFETCH(QString, usuario);
        QFETCH(QVariant, codBase);
        QFETCH(int, escala);
        QFETCH(QString, folha);
        db::Transaction t(cnPrincipal);
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_USUARIOS (usuario, senha, cod_base) VALUES (?1, 'x', ?2)"),
                         {usuario.toUpper(), codBase});
        const auto e = ::escalaDoUsuario(cnPrincipal, usuario);
        QCOMPARE(e.value_or(0), escala);
        if (e) // the user's own scale decides the sheet, whatever else holds the point
            QCOMPARE(::localizaFolha(cnPrincipal, *e, -20.4, -43.6).value_or(QString()), folha);
        QCOMPARE(::escalaDoUsuario(cnPrincipal, QStringLiteral("NINGUEM")), std::nullopt);
    }

    void posicaoDigitada_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<bool>("norte");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<double>("latSinal");
        QTest::addColumn<double>("lonSinal");
        // Comma text; longitude always comes back negative (west), and latitude is negative unless
        // north.
        QTest::newRow("north") << "3,5" << "45,25" << true << true << 3.5 << -45.25;
        QTest::newRow("south") << "3,5" << "45,25" << false << true << -3.5 << -45.25;
        QTest::newRow("two commas") << "3,5,5" << "45" << false << false << 0.0 << 0.0;
    }
    void posicaoDigitada()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(bool, norte);
        const auto p = ::posicaoDigitada(lat, lon, norte);
        QTEST(p.has_value(), "valida");
        if (p) {
            QTEST(p->lat, "latSinal");
            QTEST(p->lon, "lonSinal");
        }
    }

    void folhaInexistente()
    {
        // Key 1 is absent from the shipped index; limitesInvertidos adds it only inside its
        // transaction.
        QCOMPARE(folhaPorCodigo(cnPrincipal, 1), std::nullopt);
        QCOMPARE(codigoFolha(cnPrincipal, QStringLiteral("SF-99")), std::nullopt);
        // Codes are matched with their case: the lower-case form is not found.
        QCOMPARE(codigoFolha(cnPrincipal, QStringLiteral("sf-23")), std::nullopt);
    }

    // --- Municipalities and lookups ----------------------------------------

    void municipios_data()
    {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("uf");
        // Names keep their accents and the apostrophe.
        QTest::newRow("Belo Horizonte") << qint64(3106200) << "Belo Horizonte" << "MG";
        QTest::newRow("Brasília") << qint64(5300108) << "Brasília" << "DF";
        QTest::newRow("São Paulo") << qint64(3550308) << "São Paulo" << "SP";
        QTest::newRow("apostrophe") << qint64(1100015) << "Alta Floresta D'Oeste" << "RO";
        QTest::newRow("Porto Alegre") << qint64(4314902) << "Porto Alegre" << "RS";
    }
    void municipios()
    {
        QFETCH(qint64, codigo);
        db::Statement st = cnPrincipal.query(QStringLiteral(
            "SELECT MUNICIPIO, UF FROM BB_MUNICIPIOS WHERE COD_MUNICIPIO = ?1"), {codigo});
        QVERIFY(st.next());
        QTEST(st.text(0), "nome");
        QTEST(st.text(1), "uf");
    }

    void municipiosDoPais()
    {
        QCOMPARE(contagem(QStringLiteral("SELECT count(*) FROM BB_MUNICIPIOS")), 5570);
        QCOMPARE(contagem(QStringLiteral("SELECT count(DISTINCT UF) FROM BB_MUNICIPIOS")), 27);
        // The code's first two digits name the state: one state code per UF.
        QCOMPARE(contagem(QStringLiteral("SELECT count(DISTINCT UF || '/' || (COD_MUNICIPIO / 100000)) FROM BB_MUNICIPIOS")), 27);
        // Every code lies within the seven-digit span of state prefixes 11 to 53.
        QCOMPARE(contagem(QStringLiteral("SELECT count(*) FROM BB_MUNICIPIOS WHERE COD_MUNICIPIO NOT BETWEEN 1100000 AND 5399999")), 0);
    }

    void datums_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("1") << 1 << "SAD-69";
        QTest::newRow("2") << 2 << "Córrego Alegre";
        QTest::newRow("3") << 3 << "WGS-84";
        QTest::newRow("4") << 4 << "SIRGAS 2000";
    }
    void datums()
    {
        QFETCH(int, codigo);
        QTEST(cnPrincipal.scalar(QStringLiteral("SELECT DATUM FROM BB_DATUM WHERE COD_DATUM = ?1"), {codigo})
                  .value_or(QVariant()).toString(), "nome");
    }

    void lookupsDaRocha()
    {
        // More than 50 rock types. Each has a class from 1 to 6, all six are used, and each has a
        // fragment flag of 'S' or 'N', which is 'S' for Conglomerado.
        QVERIFY(contagem(QStringLiteral("SELECT count(*) FROM BB_TIPOS_ROCHA")) > 50);
        QCOMPARE(contagem(QStringLiteral(
            "SELECT count(*) FROM BB_TIPOS_ROCHA WHERE CLASSE_ROCHA NOT BETWEEN 1 AND 6 OR CLASSE_ROCHA IS NULL"
            " OR IND_FRAG NOT IN ('S', 'N') OR IND_FRAG IS NULL")), 0);
        QCOMPARE(contagem(QStringLiteral("SELECT count(DISTINCT CLASSE_ROCHA) FROM BB_TIPOS_ROCHA")), 6);
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT IND_FRAG FROM BB_TIPOS_ROCHA WHERE DESC_ROCHA = 'Conglomerado'"))
                     .value_or(QVariant()).toString(), QStringLiteral("S"));
        // Each listed lookup table ships with at least five rows.
        for (const char *t : {"BB_GRAU_INTEMPERISMO", "BB_COR", "BV_BB_INDICE_COR", "BV_BB_GEOMETRIA", "BB_GRANULOMETRIA",
                              "BB_METODO_GEOPOS", "BV_BB_TIPO_AFLORAMENTO", "BV_BB_TIPO_CONTATO", "BB_ESTRUTURAS",
                              "BB_SENTIDO", "BB_TIPO_ILUSTRACAO", "BB_SUREG"})
            QVERIFY2(contagem(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(t)) >= 5, t);
        // coalesce turns NULL into '', so both NULL and empty values count as missing.
        QCOMPARE(contagem(QStringLiteral("SELECT count(*) FROM BB_METODO_GEOPOS WHERE coalesce(ORDEM_GRAND_ERRO_LOCAC, '') = ''")), 0);
    }

    void unidadesRegionais()
    {
        // The fourteen unit codes, each at a regional unit the lists can join.
        QCOMPARE(contagem(QStringLiteral(
            "SELECT count(DISTINCT a.INICIAIS_AMOSTRA) FROM BB_GEOLOGO a, BB_SUREG b WHERE a.LOCAL = b.COD"
            " AND a.INICIAIS_AMOSTRA IN ('1C','2C','3C','1N','2N','3N','4N','5N','6N','7N','1S','2S','3S','4S')")), 14);
    }

    // Last: replaces the fixture with a demo program folder.
    void dadosDeDemonstracao()
    {
        // The old fixture is destroyed before the demo one is built. Slots run in declaration
        // order, so this test runs last and no other test sees the demo data.
        pasta.reset();
        pasta = std::make_unique<PastaTeste>(true, true);
        // LEFT JOIN keeps records whose sheet is missing, so the check below catches them.
        db::Statement st = cnPrincipal.query(QStringLiteral(
            "SELECT a.AFLO_CAMPO, a.LATITUDE, a.LONGITUDE, b.COD_INTERNACIONAL, b.COD_ESCALA"
            " FROM BV_CADASTRO_LOCALIZACAO a LEFT JOIN BV_BB_BASE_CARTOGRAFICA b ON a.COD_FOLHA = b.COD_FOLHA"));
        int n = 0;
        while (st.next()) {
            ++n;
            const auto lat = lerDecimalBanco(st.text(1));
            const auto lon = lerDecimalBanco(st.text(2));
            // Every demo record has a sheet and point-form coordinates; the failure message names
            // the field outcrop.
            QVERIFY2(!st.isNull(3) && lat && lon, qPrintable(st.text(0)));
            // Looking the stored position up at the stored sheet's scale must return the stored
            // sheet.
            QCOMPARE(::localizaFolha(cnPrincipal, int(st.int64(4)), *lat, *lon), std::optional<QString>(st.text(3)));
        }
        // The demo holds eight located outcrops.
        QCOMPARE(n, 8);
        QCOMPARE(::escalaDoUsuario(cnPrincipal, QStringLiteral("DEMO")), std::optional<int>(kEscala100000));
        QCOMPARE(::escalaDoUsuario(cnPrincipal, QStringLiteral("GEOLOGO")), std::optional<int>(kEscala100000));
        // No geologist's LOCAL is left without a regional unit.
        QCOMPARE(contagem(QStringLiteral("SELECT count(*) FROM BB_GEOLOGO a LEFT JOIN BB_SUREG b ON a.LOCAL = b.COD"
                                         " WHERE b.COD IS NULL")), 0);
    }
};

QTEST_MAIN(TstOutcropDados)
#include "tst_outcrop_dados.moc"
