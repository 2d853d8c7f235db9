// Rules of a rock: share and dimension reading, the 100 % rule per
// elevation, the duplicate rule, the petrography gate and the schema of the
// sample analyses.
#include "Apoio.h"
#include "ApoioRocha.h"
#include "RegrasRocha.h"

#include <QtTest>
#include <memory>

using namespace rocha_teste;

using Rochas = QList<QPair<QString, int>>; // elevation, share
// Registers the enum with Qt's meta-type system so that QTest::addColumn and QFETCH can carry
// LeituraPercentual::Estado in data rows, and QCOMPARE can compare two such values.
Q_DECLARE_METATYPE(LeituraPercentual::Estado)

class TstRochaRegras : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    // Keys of the two outcrops inserted in init: aflo is the one under test, and outro is a
    // control whose rocks must never enter a count or sum for aflo.
    qint64 aflo = 0, outro = 0;

private slots:
    // Runs before every data row, so every case sees the same two outcrops and no rocks left over
    // from an earlier row; the PastaTeste is created before either outcrop is inserted.
    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        aflo = insereAfloramento(QStringLiteral("Serra Azul"));
        outro = insereAfloramento(QStringLiteral("Morro Alto"));
    }
    void cleanup() { pasta.reset(); }

    void percentual_data();
    void percentual();
    void dimensao_data();
    void dimensao();
    void cemPorCento_data();
    void cemPorCento();
    void duplicada_data();
    void duplicada();
    void contaRochas();
    void portaPetrografia_data();
    void portaPetrografia();
    void analisesSaemComAmostra();
};

// Accepted shares run from 1 to 100 inclusive; surrounding blanks and a leading plus are allowed.
// Text that is not a plain integer is NaoNumerico, and an integer outside the range is
// ForaDaFaixa. In every row that is not Ok, valor is 0. For example, "00" reads as the number
// zero, so it is ForaDaFaixa rather than NaoNumerico, while "50,5" and "5e1" never reach the range
// check.
void TstRochaRegras::percentual_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<LeituraPercentual::Estado>("estado");
    QTest::addColumn<int>("valor");
    QTest::newRow("vazio") << "" << LeituraPercentual::NaoNumerico << 0;
    QTest::newRow("50") << "50" << LeituraPercentual::Ok << 50;
    QTest::newRow("brancos em volta") << " 50 " << LeituraPercentual::Ok << 50;
    QTest::newRow("1") << "1" << LeituraPercentual::Ok << 1;
    QTest::newRow("100") << "100" << LeituraPercentual::Ok << 100;
    QTest::newRow("sinal mais") << "+7" << LeituraPercentual::Ok << 7;
    QTest::newRow("101") << "101" << LeituraPercentual::ForaDaFaixa << 0;
    QTest::newRow("0") << "0" << LeituraPercentual::ForaDaFaixa << 0;
    QTest::newRow("00") << "00" << LeituraPercentual::ForaDaFaixa << 0;
    QTest::newRow("negativo") << "-5" << LeituraPercentual::ForaDaFaixa << 0;
    QTest::newRow("decimal com virgula") << "50,5" << LeituraPercentual::NaoNumerico << 0;
    QTest::newRow("decimal com ponto") << "1.5" << LeituraPercentual::NaoNumerico << 0;
    QTest::newRow("expoente") << "5e1" << LeituraPercentual::NaoNumerico << 0;
    QTest::newRow("branco no meio") << "1 0" << LeituraPercentual::NaoNumerico << 0;
    QTest::newRow("letras") << "abc" << LeituraPercentual::NaoNumerico << 0;
    QTest::newRow("instrucao") << "1);" << LeituraPercentual::NaoNumerico << 0;
}

// Both the state and the value are checked, so a rejected reading must also leave valor at 0.
void TstRochaRegras::percentual()
{
    QFETCH(QString, texto);
    QFETCH(LeituraPercentual::Estado, estado);
    QFETCH(int, valor);
    const LeituraPercentual p = lePercentual(texto);
    QCOMPARE(p.estado, estado);
    QCOMPARE(p.valor, valor);
}

// Empty or blank-only text counts as valid, unlike a share. Otherwise only unsigned digits are
// accepted, optionally with blanks around them. Decimals with either separator, inner blanks and a
// minus sign are all rejected.
void TstRochaRegras::dimensao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("so brancos") << "   " << true;
    QTest::newRow("inteiro") << "12" << true;
    QTest::newRow("brancos em volta") << " 12 " << true;
    QTest::newRow("branco no meio") << "1 2" << false;
    QTest::newRow("virgula") << "12,5" << false;
    QTest::newRow("ponto") << "12.5" << false;
    QTest::newRow("negativo") << "-3" << false;
    QTest::newRow("letras") << "abc" << false;
}

void TstRochaRegras::dimensao()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(dimensaoValida(texto), valida);
}

// gravadas are the rocks stored for aflo as (elevation, share). soma is the expected sum of shares
// at cota, leaving out the edited rock. excede says whether soma plus percentual passes 100. For
// example, r60 with 40 gives 60 + 40 = 100, which is not over, while 41 gives 101, which is.
// Elevations compare as text, so "12.5" and "12.50" are different elevations.
void TstRochaRegras::cemPorCento_data()
{
    QTest::addColumn<Rochas>("gravadas");
    QTest::addColumn<int>("editada"); // index into gravadas, -1 for a new rock
    QTest::addColumn<QString>("cota");
    QTest::addColumn<int>("percentual");
    QTest::addColumn<qint64>("soma");
    QTest::addColumn<bool>("excede");
    const Rochas r60 = {{"10", 60}};
    const Rochas r60_40 = {{"10", 60}, {"10", 40}};
    const Rochas duasCotas = {{"10", 60}, {"20", 40}};
    QTest::newRow("nenhuma rocha") << Rochas{} << -1 << "10" << 100 << qint64(0) << false;
    QTest::newRow("abaixo de 100") << r60 << -1 << "10" << 30 << qint64(60) << false;
    QTest::newRow("exatamente 100") << r60 << -1 << "10" << 40 << qint64(60) << false;
    QTest::newRow("acima de 100") << r60 << -1 << "10" << 41 << qint64(60) << true;
    QTest::newRow("terceira com 1") << r60_40 << -1 << "10" << 1 << qint64(100) << true;
    QTest::newRow("outra cota nao conta") << duasCotas << -1 << "20" << 60 << qint64(40) << false;
    QTest::newRow("outra cota acima") << duasCotas << -1 << "20" << 61 << qint64(40) << true;
    QTest::newRow("cota nova") << duasCotas << -1 << "30" << 100 << qint64(0) << false;
    QTest::newRow("textos de cota diferentes") << Rochas{{"12.5", 100}} << -1 << "12.50" << 100 << qint64(0) << false;
    QTest::newRow("mesmo texto decimal") << Rochas{{"12.5", 100}} << -1 << "12.5" << 1 << qint64(100) << true;
    // Leaving out row 0 (60) leaves 40 at elevation "10"; 40 + 60 = 100 does not exceed, and the
    // next row's 61 does.
    QTest::newRow("edicao sem contar a propria") << r60_40 << 0 << "10" << 60 << qint64(40) << false;
    QTest::newRow("edicao aumentando") << r60_40 << 0 << "10" << 61 << qint64(40) << true;
    QTest::newRow("edicao para outra cota") << duasCotas << 0 << "20" << 60 << qint64(40) << false;
    QTest::newRow("edicao para outra cota acima") << duasCotas << 0 << "20" << 61 << qint64(40) << true;
}

void TstRochaRegras::cemPorCento()
{
    QFETCH(Rochas, gravadas);
    QFETCH(int, editada);
    QFETCH(QString, cota);
    QFETCH(int, percentual);
    QFETCH(qint64, soma);
    QFETCH(bool, excede);
    // Another outcrop full at every elevation of the cases must not count.
    for (const char *c : {"10", "20", "30", "12.5", "12.50"})
        insereRocha(outro, kGranito, QString::fromLatin1(c), 100);
    // Keys in insertion order, so the editada index from the data row picks the matching stored
    // rock.
    QList<qint64> chaves;
    for (const auto &[c, p] : gravadas)
        chaves << insereRocha(aflo, kGranito + chaves.size(), c, p);
    // 0 stands for a new rock with nothing to leave out, the same convention duplicada uses for
    // its exception argument.
    const qint64 exceto = editada >= 0 ? chaves[editada] : 0;
    // The sum covers only aflo, so the full rocks inserted into outro at every elevation must add
    // nothing.
    const qint64 s = somaPercentuais(cnPrincipal, aflo, cota, exceto);
    QCOMPARE(s, soma);
    QCOMPARE(excedeCem(s, percentual), excede);
}

// duplicada stores granito at "10" and basalto at "12.5" in aflo, plus andesito at "10" in outro.
// A rock is a duplicate only when both type and elevation text match inside aflo, and the rock
// passed as the exception does not count against itself.
void TstRochaRegras::duplicada_data()
{
    QTest::addColumn<qint64>("tipo");
    QTest::addColumn<QString>("cota");
    QTest::addColumn<bool>("excetoGranito");
    QTest::addColumn<bool>("existe");
    QTest::newRow("mesmo tipo e cota") << kGranito << "10" << false << true;
    QTest::newRow("mesmo tipo, outra cota") << kGranito << "11" << false << false;
    QTest::newRow("outro tipo, mesma cota") << kGnaisse << "10" << false << false;
    QTest::newRow("decimal igual") << kBasalto << "12.5" << false << true;
    QTest::newRow("decimal escrito de outro modo") << kBasalto << "12.50" << false << false;
    QTest::newRow("a propria rocha") << kGranito << "10" << true << false;
    QTest::newRow("so no outro afloramento") << kAndesito << "10" << false << false;
}

void TstRochaRegras::duplicada()
{
    QFETCH(qint64, tipo);
    QFETCH(QString, cota);
    QFETCH(bool, excetoGranito);
    QFETCH(bool, existe);
    // The key is kept so the "a propria rocha" row can pass it as the rock to exclude.
    const qint64 granito = insereRocha(aflo, kGranito, QStringLiteral("10"), 50);
    insereRocha(aflo, kBasalto, QStringLiteral("12.5"), 50);
    insereRocha(outro, kAndesito, QStringLiteral("10"), 50);
    QCOMPARE(existeRochaIgual(cnPrincipal, aflo, tipo, cota, excetoGranito ? granito : 0), existe);
}

// rochasDoAfloramentoDe takes a rock key and counts the rocks of that rock's outcrop, and
// rochasDoAfloramento takes the outcrop key directly. After three inserts the count is 2, because
// the basalto in outro is not counted. An unknown key gives 0.
void TstRochaRegras::contaRochas()
{
    const qint64 a = insereRocha(aflo, kGranito, QStringLiteral("10"), 50);
    QCOMPARE(rochasDoAfloramentoDe(cnPrincipal, a), qint64(1));
    insereRocha(aflo, kBasalto, QStringLiteral("10"), 50);
    insereRocha(outro, kBasalto, QStringLiteral("10"), 50);
    QCOMPARE(rochasDoAfloramentoDe(cnPrincipal, a), qint64(2));
    QCOMPARE(rochasDoAfloramento(cnPrincipal, aflo), qint64(2));
    QCOMPARE(rochasDoAfloramentoDe(cnPrincipal, 9999), qint64(0));
}

// A value of 0 in either type column means that row inserts nothing of that kind. Only sample type
// 9 carrying an analysis of type 1, attached to the rock itself, passes. A sample with no
// analysis, another analysis type, sample type 7, or the right pair on another rock all fail.
void TstRochaRegras::portaPetrografia_data()
{
    QTest::addColumn<int>("tipoAmostra"); // 0: no sample
    QTest::addColumn<int>("tipoAnalise"); // 0: no analysis
    QTest::addColumn<bool>("daOutraRocha");
    QTest::addColumn<bool>("passa");
    QTest::newRow("rocha e petrografica") << 9 << 1 << false << true;
    QTest::newRow("sem amostra") << 0 << 0 << false << false;
    QTest::newRow("amostra sem analise") << 9 << 0 << false << false;
    QTest::newRow("analise quimica") << 9 << 2 << false << false;
    QTest::newRow("amostra de sondagem") << 7 << 1 << false << false;
    QTest::newRow("amostra de outra rocha") << 9 << 1 << true << false;
}

void TstRochaRegras::portaPetrografia()
{
    QFETCH(int, tipoAmostra);
    QFETCH(int, tipoAnalise);
    QFETCH(bool, daOutraRocha);
    QFETCH(bool, passa);
    const qint64 rocha = insereRocha(aflo, kGranito, QStringLiteral("10"), 50);
    // A second rock in the same outcrop and elevation, so the "amostra de outra rocha" row shows
    // the gate looks only at the rock it is given.
    const qint64 vizinha = insereRocha(aflo, kBasalto, QStringLiteral("10"), 50);
    // An analysis is inserted only when a sample exists, since it needs a sample to hang on.
    if (tipoAmostra) {
        const qint64 am = insereAmostra(daOutraRocha ? vizinha : rocha, tipoAmostra);
        if (tipoAnalise)
            insereAnalise(am, tipoAnalise);
    }
    QCOMPARE(temAmostraPetrografica(cnPrincipal, rocha), passa);
}

// Checks the schema behind the gate: code 1 of the analysis lookup is the petrographic analysis,
// an analysis referring to a missing sample raises db::DbError, and deleting a rock removes its
// samples and their analyses in a cascade.
void TstRochaRegras::analisesSaemComAmostra()
{
    QCOMPARE(valor(QStringLiteral("SELECT DES_TIPO_ANALISE FROM BV_BB_TIPO_ANALISE WHERE COD_TIPO_ANALISE = 1")).toString(),
             QStringLiteral("Petrográfica"));
    const qint64 rocha = insereRocha(aflo, kGranito, QStringLiteral("10"), 50);
    insereAnalise(insereAmostra(rocha, 9), 1);
    // An analysis must name a sample that exists.
    QVERIFY_THROWS_EXCEPTION(db::DbError, insereAnalise(9999, 1));
    // Deleting the rock takes its samples, and the samples their analyses.
    cnPrincipal.exec(QStringLiteral("DELETE FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"), {rocha});
    // No analysis rows remain after the rock's deletion, though one was inserted just before.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_ANALISES")).toInt(), 0);
}

QTEST_MAIN(TstRochaRegras)
#include "tst_rocha_regras.moc"
