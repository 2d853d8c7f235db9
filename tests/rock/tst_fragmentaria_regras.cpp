// Rules of the sedimentary and fragmentary complements without a window: the
// ripple-mark index, how the matrix and fragment shares are read, and the
// 100 % rule of the fragments of one matrix row.
#include "Apoio.h"
#include "ApoioRocha.h"
#include "Conexoes.h"
#include "RegrasFragmentaria.h"

#include <QtTest>
#include <stdexcept>

// Fragment shares on one matrix row may total at most 100. somaFragmentos sums the PERCENTUAL of a
// matrix row's fragments, leaving out the fragment key given as third argument (0 leaves none
// out). fragmentosCabem says whether a new value still fits beside that sum.
class TstFragmentariaRegras : public QObject {
    Q_OBJECT

private slots:
    void indice_data();
    void indice();
    void percentualMatriz_data();
    void percentualMatriz();
    void percentualFragmento_data();
    void percentualFragmento();
    void somaDosFragmentos();
};

// Each row gives wave length, amplitude and the expected index text, wave length over amplitude.
// An empty expectation means the call must throw std::domain_error. Comma and dot both read as the
// decimal separator. The result is written with a dot and up to 15 significant digits (10/3 gives
// 3.33333333333333). Very small results use exponent form: 0,0001 / 1000000 gives 1E-10.
void TstFragmentariaRegras::indice_data()
{
    QTest::addColumn<QString>("onda");
    QTest::addColumn<QString>("amplitude");
    QTest::addColumn<QString>("indice"); // empty: refused
    QTest::newRow("12/4") << "12" << "4" << "3";
    QTest::newRow("10/4") << "10" << "4" << "2.5";
    QTest::newRow("10/3") << "10" << "3" << "3.33333333333333";
    QTest::newRow("2,5/0,5") << "2,5" << "0,5" << "5";
    QTest::newRow("pontos de uma gravação falha") << "2.5" << "0.5" << "5";
    // ",5" reads as 0.5 and "5," as 5, so the index is 0.5 / 5 = 0.1.
    QTest::newRow("vírgula no início e no fim") << ",5" << "5," << "0.1";
    QTest::newRow("onda zero") << "0" << "4" << "0";
    QTest::newRow("2/3") << "2" << "3" << "0.666666666666667";
    QTest::newRow("muito pequeno") << "0,0001" << "1000000" << "1E-10";
    // A zero amplitude is refused rather than divided by, whether written "0" or "0,0". A zero
    // wave over a nonzero amplitude is allowed and gives "0".
    QTest::newRow("amplitude zero") << "5" << "0" << "";
    QTest::newRow("amplitude 0,0") << "5" << "0,0" << "";
    QTest::newRow("zero por zero") << "0" << "0" << "";
    // A lone comma, two separators, a mix of comma and dot, any sign, and exponent notation such
    // as "1e2" are all refused.
    QTest::newRow("vírgula só") << "," << "1" << "";
    QTest::newRow("duas vírgulas") << "1,,2" << "1" << "";
    QTest::newRow("vírgula e ponto") << "1,2.5" << "1" << "";
    QTest::newRow("sinal") << "5" << "-1" << "";
    QTest::newRow("mais") << "+5" << "1" << "";
    QTest::newRow("letras") << "5" << "1e2" << "";
}

void TstFragmentariaRegras::indice()
{
    QFETCH(QString, onda);
    QFETCH(QString, amplitude);
    QFETCH(QString, indice);
    // An empty expected index marks inputs that must be refused. The return keeps the comparison
    // from running on a value that was never produced.
    if (indice.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(std::domain_error, indiceMarcaOndulada(onda, amplitude));
        return;
    }
    // The comparison is on text, so the format is checked as well as the quotient: dot separator
    // and number of digits.
    QCOMPARE(indiceMarcaOndulada(onda, amplitude), indice);
}

// Blanks alone read as Vazio, and blanks around a number are trimmed. Leading zeros are allowed
// ("050" is 50). Anything over 100, even a text too long for an int, is AcimaDoValor. A sign,
// decimals, inner blanks or letters give NaoNumerico. valor is 0 in every state but Ok.
void TstFragmentariaRegras::percentualMatriz_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("estado");
    QTest::addColumn<int>("valor");
    QTest::newRow("vazio") << "" << int(LeituraPercentualMatriz::Vazio) << 0;
    QTest::newRow("brancos") << "  " << int(LeituraPercentualMatriz::Vazio) << 0;
    QTest::newRow("0") << "0" << int(LeituraPercentualMatriz::Ok) << 0;
    QTest::newRow("100") << "100" << int(LeituraPercentualMatriz::Ok) << 100;
    QTest::newRow("050") << "050" << int(LeituraPercentualMatriz::Ok) << 50;
    QTest::newRow("brancos em volta") << " 7 " << int(LeituraPercentualMatriz::Ok) << 7;
    QTest::newRow("101") << "101" << int(LeituraPercentualMatriz::AcimaDoValor) << 0;
    QTest::newRow("enorme") << "99999999999999999999999" << int(LeituraPercentualMatriz::AcimaDoValor) << 0;
    QTest::newRow("dígitos separados") << "1 2" << int(LeituraPercentualMatriz::NaoNumerico) << 0;
    QTest::newRow("negativo") << "-5" << int(LeituraPercentualMatriz::NaoNumerico) << 0;
    QTest::newRow("decimal") << "5,5" << int(LeituraPercentualMatriz::NaoNumerico) << 0;
    QTest::newRow("letras") << "abc" << int(LeituraPercentualMatriz::NaoNumerico) << 0;
}

void TstFragmentariaRegras::percentualMatriz()
{
    QFETCH(QString, texto);
    QFETCH(int, estado);
    QFETCH(int, valor);
    const LeituraPercentualMatriz l = lePercentualMatriz(texto);
    QCOMPARE(int(l.estado), estado);
    QCOMPARE(l.valor, valor);
}

// Fragment shares are read without a ceiling: 101 comes back as 101, and a text too large is
// capped at 1000 rather than refused. Blanks and signs are not tolerated. The 100 limit is left to
// fragmentosCabem.
void TstFragmentariaRegras::percentualFragmento_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("valor"); // -1: not read
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("101") << "101" << 101;
    QTest::newRow("enorme") << "99999999999999999999999" << 1000;
    QTest::newRow("vazio") << "" << -1;
    QTest::newRow("branco antes") << " 5" << -1;
    QTest::newRow("sinal") << "-5" << -1;
    QTest::newRow("decimal") << "5,5" << -1;
}

void TstFragmentariaRegras::percentualFragmento()
{
    QFETCH(QString, texto);
    QFETCH(int, valor);
    // value_or(-1) lets an unread text (an empty optional) match the -1 of the data rows.
    QCOMPARE(lePercentualFragmento(texto).value_or(-1), valor);
}

void TstFragmentariaRegras::somaDosFragmentos()
{
    PastaTeste pasta;
    const qint64 aflo = rocha_teste::insereAfloramento(QStringLiteral("Serra Azul"));
    const qint64 rocha = rocha_teste::insereRocha(aflo, 401, QStringLiteral("1"), 100);
    const QString matriz = QStringLiteral("INSERT INTO BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ (COD_ROCHA_TEMP, "
                                          "COD_NATUREZA_MATRIZ, COD_RELACAO_FRAGMENTO_MATRIZ) VALUES (?1, 4, 1)");
    cnPrincipal.exec(matriz, {rocha});
    const qint64 m1 = cnPrincipal.lastInsertId();
    // A second matrix row on the same rock shows that the sum is kept per matrix row, not per
    // rock.
    cnPrincipal.exec(matriz, {rocha});
    const qint64 m2 = cnPrincipal.lastInsertId();
    const QString fragmento = QStringLiteral("INSERT INTO BV_COMPOSICAO_FRAGMENTOS_ROCHA (COD_ROCHA_FRAG_MATR, "
                                             "COD_NATUREZA_FRAGMENTO, COD_TIPO_ROCHA, PERCENTUAL) VALUES (?1, 1, 101, ?2)");
    QCOMPARE(somaFragmentos(cnPrincipal, m1, 0), 0);
    // On an empty matrix row, 0 + 100 fits and 0 + 101 does not.
    QVERIFY(fragmentosCabem(cnPrincipal, m1, 0, 100));
    QVERIFY(!fragmentosCabem(cnPrincipal, m1, 0, 101));
    cnPrincipal.exec(fragmento, {m1, 60});
    const qint64 f60 = cnPrincipal.lastInsertId();
    cnPrincipal.exec(fragmento, {m1, 40});
    cnPrincipal.exec(fragmento, {m2, 90}); // another matrix row does not count
    // m1 now holds 60 + 40 = 100, and the 90 on m2 is left out, so only 0 more fits on m1.
    QCOMPARE(somaFragmentos(cnPrincipal, m1, 0), 100);
    QVERIFY(!fragmentosCabem(cnPrincipal, m1, 0, 1));
    QVERIFY(fragmentosCabem(cnPrincipal, m1, 0, 0));
    // the fragment being edited counts once
    QCOMPARE(somaFragmentos(cnPrincipal, m1, f60), 40);
    // Leaving f60 out leaves 40, so that fragment may be rewritten up to 60 but not 61.
    QVERIFY(fragmentosCabem(cnPrincipal, m1, f60, 60));
    QVERIFY(!fragmentosCabem(cnPrincipal, m1, f60, 61));
    // m2 holds 90, leaving room for exactly 10.
    QVERIFY(fragmentosCabem(cnPrincipal, m2, 0, 10));
    QVERIFY(!fragmentosCabem(cnPrincipal, m2, 0, 11));
    // a check that cannot run throws (the window reports it and stops)
    cnPrincipal.exec(QStringLiteral("ALTER TABLE BV_COMPOSICAO_FRAGMENTOS_ROCHA RENAME COLUMN PERCENTUAL TO P"));
    // With PERCENTUAL renamed, the sum query cannot run, and the failure surfaces as db::DbError
    // instead of a sum.
    QVERIFY_THROWS_EXCEPTION(db::DbError, somaFragmentos(cnPrincipal, m1, 0));
}

QTEST_MAIN(TstFragmentariaRegras)
#include "tst_fragmentaria_regras.moc"
