// The rock type's class letter and fragmentary flag: the lookup rules, the
// lists they open, the rock window's questions with their reports, and the
// shipped rock types a geologist knows.
#include "ApoioAmostras.h"
#include "ClasseRocha.h"
#include "frmIncluir_Rochas.h"

#include <QtTest>

using namespace amostra_teste;

namespace {
// A rock type of its own for a case: code 990.
constexpr qint64 kTipoTeste = 990;
// Inserts the lookup row for type 990 with the given CLASSE_ROCHA and IND_FRAG bound as ?2 and ?3,
// so a case can store an integer, a string or a default QVariant in either column; a case that
// wants no row at all does not call this.
void tipoTeste(const QVariant &classe, const QVariant &indFrag)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BB_TIPOS_ROCHA (COD_ROCHA, DESC_ROCHA, CLASSE_ROCHA, IND_FRAG) "
                                    "VALUES (?1, 'Rocha de teste', ?2, ?3)"),
                     {kTipoTeste, classe, indFrag});
}

// Turns the five flags into a comma-joined list in a fixed order (enclaves, metamorfismo,
// sedimento, marcas, fragmentaria), so expected strings must keep that order; with no flag set the
// result is the empty string. For example, class M gives "enclaves,metamorfismo".
QString listas(const ListasDaRocha &l)
{
    QStringList s;
    if (l.enclaves)
        s << QStringLiteral("enclaves");
    if (l.metamorfismo)
        s << QStringLiteral("metamorfismo");
    if (l.sedimento)
        s << QStringLiteral("sedimento");
    if (l.marcaOndulada)
        s << QStringLiteral("marcas");
    if (l.fragmentaria)
        s << QStringLiteral("fragmentaria");
    return s.join(QLatin1Char(','));
}

// pk is set before Forms::get is called, so the rock window handed back is the one showing this
// rock.
frmIncluir_Rochas &rochaMostrada(qint64 rocha)
{
    frmIncluir_Rochas::pk = rocha;
    return Forms::get<frmIncluir_Rochas>();
}
} // namespace

// init builds a fresh AmbienteAmostras before each test function and each data row, and cleanup
// drops it, so the type 990 row from one case never reaches the next.
class TstClasseRocha : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteAmostras> amb;

private slots:
    void init() { amb = std::make_unique<AmbienteAmostras>(); }
    void cleanup() { amb.reset(); }

    void classe_data();
    void classe();
    void indFrag_data();
    void indFrag();
    void listas_data();
    void listas();
    void janelaDaRocha_data();
    void janelaDaRocha();
    void seguecomboNaoRegistro();
    void semTipoSelecionado();
    void tiposEnviados_data();
    void tiposEnviados();
};

// Stored class code to letter: 1 gives I, 2 gives M, 3 gives no letter, and 4, 5 and 6 all give S.
// A NULL class and a missing row both give the empty string, while 0, 7 and a non-numeric value
// make classeRocha throw.
void TstClasseRocha::classe_data()
{
    QTest::addColumn<QVariant>("classe");
    QTest::addColumn<bool>("linha");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<bool>("falha");
    QTest::newRow("1 ígnea") << QVariant(1) << true << "I" << false;
    QTest::newRow("2 metamórfica") << QVariant(2) << true << "M" << false;
    QTest::newRow("3") << QVariant(3) << true << "" << false;
    QTest::newRow("4") << QVariant(4) << true << "S" << false;
    QTest::newRow("5") << QVariant(5) << true << "S" << false;
    QTest::newRow("6") << QVariant(6) << true << "S" << false;
    QTest::newRow("nula") << QVariant() << true << "" << false;
    QTest::newRow("sem linha") << QVariant() << false << "" << false;
    QTest::newRow("0") << QVariant(0) << true << "" << true;
    QTest::newRow("7") << QVariant(7) << true << "" << true;
    QTest::newRow("texto") << QVariant(QStringLiteral("x")) << true << "" << true;
}

void TstClasseRocha::classe()
{
    QFETCH(QVariant, classe);
    QFETCH(bool, linha);
    QFETCH(QString, letra);
    QFETCH(bool, falha);
    // With linha false nothing is inserted, so the "sem linha" row asks about a type absent from
    // the lookup.
    if (linha)
        tipoTeste(classe, QVariant());
    // Failing rows end here; the QCOMPARE below only runs for classes that classeRocha maps
    // without throwing.
    if (falha) {
        QVERIFY_THROWS_EXCEPTION(std::exception, classeRocha(cnPrincipal, kTipoTeste));
        return;
    }
    QCOMPARE(classeRocha(cnPrincipal, kTipoTeste), letra);
}

// The flag comes back upper-cased, so "s" reads as "S"; a NULL flag and a missing row both give
// the empty string.
void TstClasseRocha::indFrag_data()
{
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<bool>("linha");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("S") << QVariant(QStringLiteral("S")) << true << "S";
    QTest::newRow("s") << QVariant(QStringLiteral("s")) << true << "S";
    QTest::newRow("N") << QVariant(QStringLiteral("N")) << true << "N";
    QTest::newRow("nula") << QVariant() << true << "";
    QTest::newRow("sem linha") << QVariant() << false << "";
}

void TstClasseRocha::indFrag()
{
    QFETCH(QVariant, flag);
    QFETCH(bool, linha);
    QFETCH(QString, esperado);
    // Class 3 is a valid class with no letter, so between rows only the flag column varies.
    if (linha)
        tipoTeste(3, flag);
    QCOMPARE(indFragRocha(cnPrincipal, kTipoTeste), esperado);
}

void TstClasseRocha::listas_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("abertas");
    QTest::newRow("I") << "I" << "N" << "enclaves";
    QTest::newRow("M") << "M" << "" << "enclaves,metamorfismo";
    QTest::newRow("vazia") << "" << "" << "enclaves,metamorfismo,sedimento,marcas";
    QTest::newRow("S") << "S" << "N" << "sedimento,marcas";
    QTest::newRow("S fragmentária") << "S" << "S" << "sedimento,marcas,fragmentaria";
    QTest::newRow("minúscula não abre") << "i" << "s" << "";
}

void TstClasseRocha::listas()
{
    QFETCH(QString, classe);
    QFETCH(QString, flag);
    QFETCH(QString, abertas);
    QCOMPARE(::listas(listasDaRocha(classe, flag)), abertas);
}

void TstClasseRocha::janelaDaRocha_data()
{
    // Through the rock window's combo: class → lists
    // besides the five ungated ones, and the reports seen.
    QTest::addColumn<QVariant>("classe");
    QTest::addColumn<QVariant>("flag");
    // The type's lookup row gone: after it was chosen in the combo, or
    // before the rock stored with it was shown.
    QTest::addColumn<QString>("semLinha");
    QTest::addColumn<QString>("abertas");
    QTest::addColumn<QStringList>("relatos");
    const QStringList nada;
    // This is the only report a row may expect: the class check's error, raised for stored classes
    // 0 and 7. Those rows still fall back to the four lists that an empty class opens.
    const QStringList classe{QStringLiteral("Ocorreu um erro na verificação da classe da rocha.")};
    const QString quatro = QStringLiteral("enclaves,metamorfismo,sedimento,marcas");
    QTest::newRow("1") << QVariant(1) << QVariant(QStringLiteral("N")) << "" << "enclaves" << nada;
    QTest::newRow("2") << QVariant(2) << QVariant() << "" << "enclaves,metamorfismo" << nada;
    QTest::newRow("3") << QVariant(3) << QVariant() << "" << quatro << nada;
    QTest::newRow("3 S") << QVariant(3) << QVariant(QStringLiteral("S")) << "" << quatro + ",fragmentaria" << nada;
    QTest::newRow("nula") << QVariant() << QVariant() << "" << quatro << nada;
    // A type missing from the lookup opens the same four lists as an empty class and raises no
    // report, whether it was chosen in the combo or stored with the rock.
    QTest::newRow("tipo sem linha") << QVariant(1) << QVariant(QStringLiteral("S")) << "escolhido" << quatro << nada;
    QTest::newRow("tipo gravado sem linha") << QVariant(1) << QVariant(QStringLiteral("S")) << "gravado" << quatro
                                            << nada;
    QTest::newRow("0, um relato") << QVariant(0) << QVariant() << "" << quatro << classe;
    QTest::newRow("7, um relato") << QVariant(7) << QVariant() << "" << quatro << classe;
    QTest::newRow("4") << QVariant(4) << QVariant(QStringLiteral("N")) << "" << "sedimento,marcas" << nada;
    QTest::newRow("5") << QVariant(5) << QVariant() << "" << "sedimento,marcas" << nada;
    // Through the window a lowercase stored "s" still opens fragmentaria, as indFrag shows the
    // flag is read upper-cased; an empty-string flag opens nothing extra.
    QTest::newRow("6 s") << QVariant(6) << QVariant(QStringLiteral("s")) << "" << "sedimento,marcas,fragmentaria" << nada;
    QTest::newRow("6 vazia") << QVariant(6) << QVariant(QString()) << "" << "sedimento,marcas" << nada;
}

void TstClasseRocha::janelaDaRocha()
{
    QFETCH(QVariant, classe);
    QFETCH(QVariant, flag);
    QFETCH(QString, semLinha);
    QFETCH(QString, abertas);
    QFETCH(QStringList, relatos);
    // The type row is stored first in every mode, because both the "escolhido" and the "gravado"
    // paths need it to exist before they delete it.
    tipoTeste(classe, flag);
    if (semLinha == QLatin1String("escolhido")) {
        // The type chosen in the combo is gone from the lookup meanwhile.
        frmIncluir_Rochas &r = rochaMostrada(amb->granito);
        // The type is selected while its row still exists and deleted only afterwards, which
        // leaves the combo holding code 990 with no lookup row behind it.
        SelecionaCombo(r.cbRocha, kTipoTeste);
        QCOMPARE(r.cbRocha->codigo(), kTipoTeste);
        cnPrincipal.exec(QStringLiteral("DELETE FROM BB_TIPOS_ROCHA WHERE COD_ROCHA = ?1"), {kTipoTeste});
    } else if (semLinha == QLatin1String("gravado")) {
        // The stored type left its lookup: the combo shows nothing for it,
        // untouched.
        const qint64 rocha = amb->rocha(kTipoTeste, QStringLiteral("30"));
        // Foreign keys are switched off around the delete because the rock just stored still
        // refers to type 990; execScript runs all three statements in one call.
        cnPrincipal.execScript(QStringLiteral("PRAGMA foreign_keys=OFF; DELETE FROM BB_TIPOS_ROCHA WHERE COD_ROCHA = %1;"
                                              "PRAGMA foreign_keys=ON;")
                                   .arg(kTipoTeste));
        frmIncluir_Rochas &r = rochaMostrada(rocha);
        QCOMPARE(r.cbRocha->currentIndex(), -1);
    } else {
        rochaMostrada(amb->rocha(kTipoTeste, QStringLiteral("30")));
    }
    // Messages raised while the window opened are cleared, so relatos is compared only with what
    // the two checks report.
    amb->rec.limpa();
    const QString letra = VerificaClasseRocha();
    const QString frag = VerificaIndFragRocha();
    QCOMPARE(::listas(listasDaRocha(letra, frag)), abertas);
    QStringList vistos;
    // Only each report's first line, trimmed, is compared, since a report can carry further lines
    // after a newline.
    for (const QString &t : amb->rec.textos())
        vistos << t.section(QLatin1Char('\n'), 0, 0).trimmed();
    QCOMPARE(vistos, relatos);
}

// The granite rock is stored as class I. Selecting Arenito (405) and then Conglomerado (401)
// without saving changes both answers, and no message box appears along the way.
void TstClasseRocha::seguecomboNaoRegistro()
{
    // The answer follows the type selected now, not the stored one.
    frmIncluir_Rochas &r = rochaMostrada(amb->granito);
    QCOMPARE(VerificaClasseRocha(), QStringLiteral("I"));
    SelecionaCombo(r.cbRocha, qint64(405)); // Arenito
    QCOMPARE(VerificaClasseRocha(), QStringLiteral("S"));
    SelecionaCombo(r.cbRocha, qint64(401)); // Conglomerado
    QCOMPARE(VerificaIndFragRocha(), QStringLiteral("S"));
    QVERIFY(amb->rec.caixas.isEmpty());
}

// With the combo cleared, both checks return empty and report once each, the first report as an
// error box. After Forms::descartaTodas there is no rock window, and the class check alone again
// returns empty with exactly one box.
void TstClasseRocha::semTipoSelecionado()
{
    frmIncluir_Rochas &r = rochaMostrada(amb->granito);
    r.cbRocha->setCurrentIndex(-1);
    QCOMPARE(VerificaClasseRocha(), QString());
    QCOMPARE(VerificaIndFragRocha(), QString());
    const QStringList t = amb->rec.textos();
    QCOMPARE(t.size(), 2);
    QVERIFY(t[0].startsWith(QStringLiteral("Ocorreu um erro na verificação da classe da rocha.")));
    QVERIFY(t[1].startsWith(QStringLiteral("Ocorreu um erro na verificação do IND_FRAG da rocha.")));
    QCOMPARE(amb->rec.caixas[0].icone, MsgIcone::Erro);

    // No rock window at all: the same reports.
    Forms::descartaTodas();
    amb->rec.limpa();
    QCOMPARE(VerificaClasseRocha(), QString());
    QCOMPARE(amb->rec.caixas.size(), 1);
}

// The shipped rock types are looked up by description, each with the letter and flag it must
// yield; Laterita is shipped with no class letter.
void TstClasseRocha::tiposEnviados_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("flag");
    QTest::newRow("granito") << "Granito" << "I" << "N";
    QTest::newRow("basalto") << "Basalto" << "I" << "N";
    QTest::newRow("tufo") << "Tufo" << "I" << "S";
    QTest::newRow("gnaisse") << "Gnaisse" << "M" << "N";
    QTest::newRow("metaconglomerado") << "Metaconglomerado" << "M" << "S";
    QTest::newRow("arenito") << "Arenito" << "S" << "N";
    QTest::newRow("conglomerado") << "Conglomerado" << "S" << "S";
    QTest::newRow("brecha sedimentar") << "Brecha sedimentar" << "S" << "S";
    QTest::newRow("calcário") << "Calcário" << "S" << "N";
    QTest::newRow("laterita") << "Laterita" << "" << "N";
}

void TstClasseRocha::tiposEnviados()
{
    QFETCH(QString, tipo);
    QFETCH(QString, letra);
    QFETCH(QString, flag);
    // An invalid QVariant here means the description is missing from the shipped lookup, and
    // QVERIFY2 then prints the type's name.
    const QVariant cod = valorEm(cnPrincipal, QStringLiteral("SELECT COD_ROCHA FROM BB_TIPOS_ROCHA WHERE DESC_ROCHA = ?1"), {tipo});
    QVERIFY2(cod.isValid(), qPrintable(tipo));
    QCOMPARE(classeRocha(cnPrincipal, cod.toLongLong()), letra);
    QCOMPARE(indFragRocha(cnPrincipal, cod.toLongLong()), flag);
    // The same rows in the petrography and mineral-occurrence databases.
    QCOMPARE(classeRocha(cnPetrografia, cod.toLongLong()), letra);
    QCOMPARE(indFragRocha(cnRecMin, cod.toLongLong()), flag);
}

QTEST_MAIN(TstClasseRocha)
#include "tst_classe_rocha.moc"
