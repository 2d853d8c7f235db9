// The siliciclastic description of a thin section: its number rules, the
// fourteen tests of the save in their order, what is stored and shown, the
// matrix + cement sum of an edited description, the single-row variant, the
// cement button and the refresh of the hub.
#include "ApoioMicroscopia.h"
#include "Teclado.h"
#include "RegrasSedimentoMicro.h"
#include "frmMicro_Sedimentar.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
// The recipe that picks the three required lookups. The stored rows in grava_data show these
// numbers as the codes written: sorting 3, roundness 4 and sphericity 2. Many rows prepend it so
// that the share tests run before checks 12 to 14 can refuse the save.
const QString kObrigatorios = QStringLiteral("cbSelecionamento=3;cbArredondamento=4;cbEsfericidade=2;");
// The columns come back in this fixed order and are joined with '|' for comparison. Index 7 is
// NUM_PERCENTUAL_MATRIZ, which is what the tests read with value(7), and the first field is the
// section the window writes, shown as 7.
const QString kSqlLinha = QStringLiteral(
    "SELECT COD_LAMINA, COD_SELECAO, COD_ARREDONDAMENTO, COD_ESFERICIDADE, COD_MATURIDADE_TEXTURAL, "
    "COD_MATURIDADE_COMPOSICIONAL, COD_NATUREZA_MATRIZ, NUM_PERCENTUAL_MATRIZ, COD_POROSIDADE_TIPO, "
    "NUM_PERCENTUAL_POROSIDADE, COD_COMPACTACAO, COD_EMPACOTAMENTO, IND_PRESENCA_OLEO_BETUME, COD_EVENT_DIAGENE "
    "FROM PET_MICRO_SED_SILICICLASTICA WHERE COD_MICRO_SED_SILICI = ?1");
const QString kTabela = QStringLiteral("PET_MICRO_SED_SILICICLASTICA");

// A stored description: sorting 3, roundness 4, sphericity 2, sandy matrix
// (4) of the given share, intergranular porosity (1) of 12 %.
qint64 insereDescricao(const QVariant &matriz, const QVariant &oleo = QStringLiteral("sim"), qint64 lamina = kLamina,
                       qint64 natureza = 4, qint64 selecao = 3, qint64 compactacao = 2)
{
    // The oil flag is stored as text, "sim", "nao" or empty, which mostraGravado maps to the shown
    // entry. Roundness 4, sphericity 2 and porosity type 1 at 12 % are fixed, and the remaining
    // codes come from the arguments.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_SELECAO, "
                                      "COD_ARREDONDAMENTO, COD_ESFERICIDADE, COD_NATUREZA_MATRIZ, NUM_PERCENTUAL_MATRIZ, "
                                      "COD_POROSIDADE_TIPO, NUM_PERCENTUAL_POROSIDADE, COD_COMPACTACAO, "
                                      "IND_PRESENCA_OLEO_BETUME) VALUES (?1, ?2, 4, 2, ?3, ?4, 1, 12, ?5, ?6)"),
                       {lamina, selecao, natureza, matriz, compactacao, oleo});
    // Returns the new COD_MICRO_SED_SILICI, which abre uses to open the window on that row.
    return cnPetrografia.lastInsertId();
}

// With exactly one box this returns its text. With none or several, it joins all texts so that a
// failed comparison shows every message raised.
QString mensagemUnica(const MessageRecorder &rec)
{
    return rec.caixas.size() == 1 ? rec.caixas.first().texto : rec.textos().join(QStringLiteral(" / "));
}
} // namespace

// Test class for the frmMicro_Sedimentar window and the number rules it uses. The slots cover
// reading numbers, the order of the save tests, storage and display, the matrix + cement sum,
// deletion, and the refresh of the hub on exit.
class TstSedimentarMicro : public TesteDescritor {
    Q_OBJECT
private slots:
    void leituraDoNumero_data();
    void leituraDoNumero();
    void testesDoPercentual_data();
    void testesDoPercentual();

    void novo();
    void ordemDosTestes_data();
    void ordemDosTestes();
    void grava_data();
    void grava();
    void mostraGravado_data();
    void mostraGravado();
    void codigoForaDaTabela();
    void tipoLevaPercentual_data();
    void tipoLevaPercentual();
    void somaComCimentos_data();
    void somaComCimentos();
    void linhaNovaSemSoma();
    void somaFalha();
    void novoSoPorAtalho();
    void cancela();
    void apaga();
    void apagaFalha();
    void botaoCimento_data();
    void botaoCimento();
    void atualizaHubAoSair_data();
    void atualizaHubAoSair();
    void falhaAoGravarFica();
    void semLaminaNaoGrava();
    void combosFalham();

};

// Only a comma is accepted as the decimal mark. inteiro is the value rounded half to even: 2,5
// goes to 2, 3,5 to 4, 0,5 to 0 and -2,5 to -2, while 0,6 goes up to 1. A dot, whether as a
// thousands or a decimal mark, and an inner space make the text NaoNumerico, while a trailing
// comma and a sign are allowed.
void TstSedimentarMicro::leituraDoNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("estado");
    QTest::addColumn<double>("valor");
    QTest::addColumn<double>("inteiro");
    QTest::newRow("vazio") << "" << int(NumeroDigitado::Vazio) << 0.0 << 0.0;
    QTest::newRow("brancos") << "   " << int(NumeroDigitado::Vazio) << 0.0 << 0.0;
    QTest::newRow("inteiro com brancos") << " 25 " << int(NumeroDigitado::Ok) << 25.0 << 25.0;
    QTest::newRow("vírgula") << "2,5" << int(NumeroDigitado::Ok) << 2.5 << 2.0;
    QTest::newRow("meio vai ao par acima") << "3,5" << int(NumeroDigitado::Ok) << 3.5 << 4.0;
    QTest::newRow("meio de 0 fica 0") << "0,5" << int(NumeroDigitado::Ok) << 0.5 << 0.0;
    QTest::newRow("acima do meio") << "0,6" << int(NumeroDigitado::Ok) << 0.6 << 1.0;
    QTest::newRow("negativo") << "-5" << int(NumeroDigitado::Ok) << -5.0 << -5.0;
    QTest::newRow("negativo meio") << "-2,5" << int(NumeroDigitado::Ok) << -2.5 << -2.0;
    QTest::newRow("vírgula no fim") << "5," << int(NumeroDigitado::Ok) << 5.0 << 5.0;
    QTest::newRow("ponto de milhar") << "1.000" << int(NumeroDigitado::NaoNumerico) << 0.0 << 0.0;
    QTest::newRow("ponto decimal") << "2.5" << int(NumeroDigitado::NaoNumerico) << 0.0 << 0.0;
    QTest::newRow("letras") << "abc" << int(NumeroDigitado::NaoNumerico) << 0.0 << 0.0;
    QTest::newRow("espaço no meio") << "1 5" << int(NumeroDigitado::NaoNumerico) << 0.0 << 0.0;
}

void TstSedimentarMicro::leituraDoNumero()
{
    QFETCH(QString, texto);
    QFETCH(int, estado);
    QFETCH(double, valor);
    QFETCH(double, inteiro);
    const NumeroDigitado n = leNumeroDigitado(texto);
    QCOMPARE(int(n.estado), estado);
    // valor and inteiro mean something only for Ok, so the other rows leave them at zero.
    if (estado == NumeroDigitado::Ok) {
        QCOMPARE(n.valor, valor);
        QCOMPARE(n.inteiro, inteiro);
    }
}

// The checks run in a fixed order. An empty text passes without a kind and is Vazio with one.
// Letters and zero fail before the kind is asked for, and any other number without a kind is
// SemTipo, even 101. The range is judged on the rounded value: 0,5 becomes 0 and fails as
// Invalido, 100,5 becomes 100 and passes, and 100,6 becomes 101 and fails as AcimaDoValor. A
// 20-digit text still ends as AcimaDoValor.
void TstSedimentarMicro::testesDoPercentual_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("tipo");
    QTest::addColumn<int>("falha");
    const int ok = int(FalhaPercentual::Nenhuma);
    QTest::newRow("vazio sem tipo") << "" << false << ok;
    QTest::newRow("vazio com tipo") << " " << true << int(FalhaPercentual::Vazio);
    QTest::newRow("letras antes do tipo") << "x" << false << int(FalhaPercentual::NaoNumerico);
    QTest::newRow("zero antes do tipo") << "0" << false << int(FalhaPercentual::Invalido);
    QTest::newRow("sem tipo") << "50" << false << int(FalhaPercentual::SemTipo);
    QTest::newRow("acima sem tipo") << "101" << false << int(FalhaPercentual::SemTipo);
    QTest::newRow("1") << "1" << true << ok;
    QTest::newRow("0,6 chega a 1") << "0,6" << true << ok;
    QTest::newRow("0,5 fica 0") << "0,5" << true << int(FalhaPercentual::Invalido);
    QTest::newRow("100") << "100" << true << ok;
    QTest::newRow("100,5 fica 100") << "100,5" << true << ok;
    QTest::newRow("100,6 chega a 101") << "100,6" << true << int(FalhaPercentual::AcimaDoValor);
    QTest::newRow("muito grande") << "99999999999999999999" << true << int(FalhaPercentual::AcimaDoValor);
}

void TstSedimentarMicro::testesDoPercentual()
{
    QFETCH(QString, texto);
    QFETCH(bool, tipo);
    QFETCH(int, falha);
    QCOMPARE(int(conferePercentualComTipo(texto, tipo)), falha);
}

// abre with -1 opens the window for a new row: acao 1, pk 0, in edit mode, with only the save,
// cancel, cement and exit buttons shown.
void TstSedimentarMicro::novo()
{
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Microscopia"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Sedimentar::acao, 1);
    QCOMPARE(frmMicro_Sedimentar::pk, 0);
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo Sedimento"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar Sedimento"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir Sedimento"));
    QCOMPARE(f.cmdNatCim->text(), QStringLiteral("&Natureza Cimento"));
    QCOMPARE(f.cmdNatCim->toolTip(), QStringLiteral("Incluir Natureza do Cimento"));
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel) && visivel(f.cmdNatCim) && visivel(f.cmdSair));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit) && !visivel(f.cmdDelete));
    QVERIFY(f.cmdNatCim->isEnabled());
    QVERIFY(f.findChild<QGroupBox *>());
    QCOMPARE(f.findChild<QGroupBox *>()->title(), QStringLiteral(" Cadastrar Sedimentar"));
    QCOMPARE(f.Label10->text(), QStringLiteral("Percentual Matriz:"));
    QCOMPARE(f.Label11->text(), QStringLiteral("Percentual Porosidade:"));
    // Both share boxes take at most three typed characters, which is enough for "100".
    QCOMPARE(limiteDigitacao(f.txtPerMatriz), 3);
    QCOMPARE(limiteDigitacao(f.txtPerPoros), 3);

    // required lookups without a blank entry, optional ones with one first;
    // both maturities the same rows
    QCOMPARE(entradas(f.cbSelecionamento).value(0), QStringLiteral("Bem selecionado"));
    // Sorting, roundness and sphericity are required, so their lists have no blank entry to pick.
    for (LookupCombo *c : {f.cbSelecionamento, f.cbArredondamento, f.cbEsfericidade})
        QVERIFY(!entradas(c).contains(QString()));
    for (LookupCombo *c : {f.cbMatTextual, f.cbMatCompo, f.cbNatMatriz, f.cbPoros, f.cbCompact, f.cbEmpacotamento,
                           f.cbOrdEventos}) {
        QCOMPARE(entradas(c).value(0), QString());
        QVERIFY2(c->count() > 3, qPrintable(c->objectName()));
    }
    QCOMPARE(entradas(f.cbMatCompo), entradas(f.cbMatTextual));
    QCOMPARE(entradas(f.cbOleo), QStringList({"Sim", "Não"}));
    // The oil combo carries data 0 for Sim and 1 for Não, while grava_data shows the stored text
    // as "sim" or "nao".
    QCOMPARE(f.cbOleo->itemData(0).toInt(), 0);
    QCOMPARE(f.cbOleo->itemData(1).toInt(), 1);
    // Every combo starts enabled, not editable and with no entry selected.
    for (QComboBox *c : f.findChildren<QComboBox *>()) {
        QVERIFY2(c->isEnabled() && !c->isEditable(), qPrintable(c->objectName()));
        QCOMPARE(c->currentIndex(), -1);
    }
    QVERIFY(f.txtPerMatriz->isEnabled() && f.txtPerPoros->isEnabled());
}

// The row names number the save tests as they run. Tests 1 to 5 check the matrix share, 7 to 11
// the porosity share, and 12 to 14 the required lookups, which run last. depois shows a refused
// share cleared, except when the kind is missing (tests 3 and 9): then the typed text stays and
// focus moves to the kind's combo.
void TstSedimentarMicro::ordemDosTestes_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focado");
    QTest::addColumn<QString>("depois"); // the boxes after the refusal

    const QString sel = QStringLiteral("O preenchimento do campo SELEÇÂO é obrigatório.");
    const QString num = QStringLiteral("Campo numérico.");
    const QString matInv = QStringLiteral("O valor do campo PERCENTUAL MATRIZ é inválido.");
    const QString matSem = QStringLiteral(
        "O campo PERCENTUAL MATRIZ não deve ser informado se o campo NATUREZA MATRIZ não estiver preenchido.");
    const QString matVazio = QStringLiteral("O campo PERCENTUAL MATRIZ deve ser preenchido.");
    const QString matAcima = QStringLiteral("PERCENTUAL MATRIZ acima do valor.");
    const QString porInv = QStringLiteral("O valor do campo PERCENTUAL POROSIDADE é inválido.");
    const QString porSem = QStringLiteral(
        "O campo PERCENTUAL POROSIDADE não deve ser informado se o campo POROSIDADE TIPO não estiver preenchido.");
    const QString porVazio = QStringLiteral("O campo PERCENTUAL POROSIDADE deve ser preenchido.");
    const QString porAcima = QStringLiteral("PERCENTUAL POROSIDADE acima do valor.");
    const QString m = QStringLiteral("txtPerMatriz");
    const QString p = QStringLiteral("txtPerPoros");
    const QString ob = kObrigatorios;

    // 12-14: the required lookups, after every share test
    QTest::newRow("nada escolhido") << "" << sel << "cbSelecionamento" << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("sem arredondamento") << "cbSelecionamento=3" << "O preenchimento do campo ARREDONDAMENTO é obrigatório."
                                        << "cbArredondamento" << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("sem esfericidade") << "cbSelecionamento=3;cbArredondamento=4"
                                      << "O preenchimento do campo ESFERICIDADE é obrigatório." << "cbEsfericidade"
                                      << "txtPerMatriz=;txtPerPoros=";
    // 1-5: the matrix share
    QTest::newRow("1 matriz não numérica") << ob + "cbNatMatriz=4;txtPerMatriz=abc" << num << m << "txtPerMatriz=;txtPerPoros=";
    // A non-numeric matrix is reported even with no required lookup chosen, because the share
    // tests come first.
    QTest::newRow("1 antes dos obrigatórios") << "txtPerMatriz=a5" << num << m << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("1 ponto de milhar") << ob + "cbNatMatriz=4;txtPerMatriz=1.0" << num << m << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("2 zero") << ob + "cbNatMatriz=4;txtPerMatriz=0" << matInv << m << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("2 0,5 arredonda a zero") << ob + "cbNatMatriz=4;txtPerMatriz=0,5" << matInv << m
                                            << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("2 negativo") << ob + "cbNatMatriz=4;txtPerMatriz=-5" << matInv << m << "txtPerMatriz=;txtPerPoros=";
    // Zero is reported as invalid before the missing nature is noticed.
    QTest::newRow("2 antes da natureza") << ob + "txtPerMatriz=0" << matInv << m << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("3 sem natureza") << ob + "txtPerMatriz=50" << matSem << "cbNatMatriz" << "txtPerMatriz=50;txtPerPoros=";
    QTest::newRow("3 natureza em branco") << ob + "cbNatMatriz=branco;txtPerMatriz=50" << matSem << "cbNatMatriz"
                                          << "txtPerMatriz=50;txtPerPoros=";
    // 101 without a nature is reported as a missing nature, not as out of range, since test 3
    // comes before test 5.
    QTest::newRow("3 acima e sem natureza") << ob + "txtPerMatriz=101" << matSem << "cbNatMatriz"
                                            << "txtPerMatriz=101;txtPerPoros=";
    QTest::newRow("4 natureza sem matriz") << ob + "cbNatMatriz=4" << matVazio << m << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("4 só brancos") << ob + "cbNatMatriz=4;txtPerMatriz=   " << matVazio << m << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("5 acima") << ob + "cbNatMatriz=4;txtPerMatriz=101" << matAcima << m << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("5 muitos dígitos") << ob + "cbNatMatriz=4;txtPerMatriz=999" << matAcima << m
                                      << "txtPerMatriz=;txtPerPoros=";
    // the matrix before the porosity, the porosity before the lookups
    QTest::newRow("matriz antes da porosidade") << "cbNatMatriz=4;txtPerMatriz=101;txtPerPoros=abc" << matAcima << m
                                                << "txtPerMatriz=;txtPerPoros=abc";
    // 7-11: the porosity share
    QTest::newRow("7 porosidade não numérica") << "txtPerPoros=abc" << num << p << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("8 porosidade zero") << ob + "cbPoros=1;txtPerPoros=0" << porInv << p << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("9 porosidade sem tipo") << ob + "txtPerPoros=10" << porSem << "cbPoros" << "txtPerMatriz=;txtPerPoros=10";
    QTest::newRow("9 tipo em branco") << ob + "cbPoros=branco;txtPerPoros=10" << porSem << "cbPoros"
                                      << "txtPerMatriz=;txtPerPoros=10";
    QTest::newRow("10 tipo sem porosidade") << ob + "cbPoros=1" << porVazio << p << "txtPerMatriz=;txtPerPoros=";
    QTest::newRow("11 porosidade acima") << ob + "cbPoros=1;txtPerPoros=101" << porAcima << p
                                         << "txtPerMatriz=;txtPerPoros=";
    // A valid matrix of 30 is kept while the missing porosity share is reported, before any
    // required lookup.
    QTest::newRow("porosidade antes dos obrigatórios") << "cbNatMatriz=4;txtPerMatriz=30;cbPoros=1" << porVazio << p
                                                       << "txtPerMatriz=30;txtPerPoros=";
}

void TstSedimentarMicro::ordemDosTestes()
{
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, focado);
    QFETCH(QString, depois);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    // The window is activated so that foco() can report which widget received focus after the
    // refusal.
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    aplica(f, receita);
    QVERIFY(!f.Confirmar());
    QCOMPARE(mensagemUnica(rec()), mensagem);
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(foco(), focado);
    QCOMPARE(mostrado(f, QStringLiteral("txtPerMatriz;txtPerPoros")), depois);
    QVERIFY(f.emEdicao());
    // A refused save writes no row and leaves the window in edit mode.
    QCOMPARE(conta(kTabela), 0);
}

// gravado is kSqlLinha joined with '|', with <NULL> for SQL nulls. When no oil entry is chosen,
// the stored text is empty, which shows as "||" and not as <NULL>. tela lists what the saved row
// shows in the named widgets.
void TstSedimentarMicro::grava_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("tela"); // what the saved row shows

    const QString ob = kObrigatorios;
    QTest::newRow("só os obrigatórios") << ob << "7|3|4|2|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>||<NULL>"
                                        << "cbMatTextual=0;txtPerMatriz=;cbOleo=";
    QTest::newRow("entradas em branco")
        << ob + "cbMatTextual=branco;cbMatCompo=branco;cbNatMatriz=branco;cbPoros=branco;cbCompact=branco;"
                "cbEmpacotamento=branco;cbOrdEventos=branco"
        << "7|3|4|2|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>||<NULL>"
        << "cbMatTextual=0;cbNatMatriz=0;cbOrdEventos=0";
    // "2,5" is stored as 2.5 and shown back as 2,5, and the Sim entry is stored as "sim".
    QTest::newRow("todos")
        << ob + "cbMatTextual=1;cbMatCompo=2;cbNatMatriz=4;txtPerMatriz=100;cbPoros=1;txtPerPoros=2,5;cbCompact=3;"
                "cbEmpacotamento=2;cbOleo=Sim;cbOrdEventos=6"
        << "7|3|4|2|1|2|4|100|1|2.5|3|2|sim|6"
        << "cbMatTextual=1;cbMatCompo=2;cbNatMatriz=4;txtPerMatriz=100;cbPoros=1;txtPerPoros=2,5;cbCompact=3;"
           "cbEmpacotamento=2;cbOleo=Sim;cbOrdEventos=6";
    QTest::newRow("óleo não") << ob + "cbOleo=Não" << "7|3|4|2|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|nao|<NULL>"
                              << "cbOleo=Não";
    // The leading blank is dropped before storing 25.
    QTest::newRow("matriz com brancos") << ob + "cbNatMatriz=4;txtPerMatriz= 25" << "7|3|4|2|<NULL>|<NULL>|4|25|<NULL>|<NULL>|<NULL>|<NULL>||<NULL>"
                                        << "txtPerMatriz=25";
    // The typed decimal is stored as it is, 0.6, not as the rounded 1 that only the range test
    // uses.
    QTest::newRow("matriz 0,6") << ob + "cbNatMatriz=4;txtPerMatriz=0,6" << "7|3|4|2|<NULL>|<NULL>|4|0.6|<NULL>|<NULL>|<NULL>|<NULL>||<NULL>"
                                << "txtPerMatriz=0,6";
    QTest::newRow("matriz 5,") << ob + "cbNatMatriz=4;txtPerMatriz=5," << "7|3|4|2|<NULL>|<NULL>|4|5|<NULL>|<NULL>|<NULL>|<NULL>||<NULL>"
                               << "txtPerMatriz=5";
    // The plus sign is dropped, so 7 is stored and shown.
    QTest::newRow("matriz +7") << ob + "cbNatMatriz=4;txtPerMatriz=+7" << "7|3|4|2|<NULL>|<NULL>|4|7|<NULL>|<NULL>|<NULL>|<NULL>||<NULL>"
                               << "txtPerMatriz=7";
    // ",9" is stored as 0.9 and shown back with a leading zero, as 0,9.
    QTest::newRow("porosidade ,9") << ob + "cbPoros=2;txtPerPoros=,9" << "7|3|4|2|<NULL>|<NULL>|<NULL>|<NULL>|2|0.9|<NULL>|<NULL>||<NULL>"
                                   << "txtPerPoros=0,9";
}

void TstSedimentarMicro::grava()
{
    QFETCH(QString, receita);
    QFETCH(QString, gravado);
    QFETCH(QString, tela);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    confereGravaNova(rec(), f, receita, kTabela, QStringLiteral("COD_MICRO_SED_SILICI"), kSqlLinha, gravado, tela);
    // This stops before the next check so that one save failure is not reported twice.
    if (QTest::currentTestFailed())
        return;
    // After a successful save the window is browsing, so the oil combo and the matrix box are
    // disabled.
    QVERIFY(!f.cbOleo->isEnabled() && !f.txtPerMatriz->isEnabled());
}

// Each stored oil text paired with the entry the window shows for it; an empty text shows no
// entry.
void TstSedimentarMicro::mostraGravado_data()
{
    QTest::addColumn<QVariant>("oleo");
    QTest::addColumn<QString>("mostraOleo");
    QTest::newRow("sim") << QVariant(QStringLiteral("sim")) << "Sim";
    QTest::newRow("nao") << QVariant(QStringLiteral("nao")) << "Não";
    QTest::newRow("não contado") << QVariant(QString()) << "";
}

void TstSedimentarMicro::mostraGravado()
{
    QFETCH(QVariant, oleo);
    QFETCH(QString, mostraOleo);
    // stored for another section: the update writes the current one
    const qint64 k = insereDescricao(QStringLiteral("2.5"), oleo, kOutraLamina);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && visivel(f.cmdNatCim));
    // the shares keep their stored values while their kinds are chosen after them
    QCOMPARE(mostrado(f, QStringLiteral("cbSelecionamento;cbNatMatriz;txtPerMatriz;cbPoros;txtPerPoros;cbCompact;cbOleo")),
             QStringLiteral("cbSelecionamento=3;cbNatMatriz=4;txtPerMatriz=2,5;cbPoros=1;txtPerPoros=12;cbCompact=2;cbOleo=") +
                 mostraOleo);
    QCOMPARE(f.Label10->text(), QStringLiteral("Percentual Matriz*:"));
    QCOMPARE(f.Label11->text(), QStringLiteral("Percentual Porosidade*:"));

    f.Alterar();
    QCOMPARE(frmMicro_Sedimentar::acao, 2);
    QVERIFY(f.cbOleo->isEnabled());
    // Saving without changes succeeds, and the oil text passes through unchanged.
    QVERIFY(f.Confirmar());
    QCOMPARE(linha(kSqlLinha, k).join(QLatin1Char('|')),
             QStringLiteral("7|3|4|2|<NULL>|<NULL>|4|2.5|1|12|2|<NULL>|%1|<NULL>").arg(oleo.toString()));
    // An edit updates the row in place and never adds a second one.
    QCOMPARE(conta(kTabela), 1);
}

void TstSedimentarMicro::codigoForaDaTabela()
{
    // a sorting, a matrix nature and a compaction no longer in their lookups
    const qint64 k = insereDescricao(30, QStringLiteral("sim"), kLamina, 99, 98, 97);
    // Codes 99, 98 and 97 match no lookup entry, so those combos show 0 and the matrix label lacks
    // its '*'.
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    QCOMPARE(mostrado(f, QStringLiteral("cbSelecionamento;cbNatMatriz;txtPerMatriz;cbCompact")),
             QStringLiteral("cbSelecionamento=0;cbNatMatriz=0;txtPerMatriz=30;cbCompact=0"));
    QCOMPARE(f.Label10->text(), QStringLiteral("Percentual Matriz:"));
    // Untouched, the codes no entry shows are kept; the required sorting and
    // the nature the percentage needs count as filled.
    f.Alterar();
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    // The unshown codes 98, 99 and 97 are written back unchanged.
    QCOMPARE(linha(kSqlLinha, k).join(QLatin1Char('|')),
             QStringLiteral("7|98|4|2|<NULL>|<NULL>|99|30|1|12|97|<NULL>|sim|<NULL>"));
    // The blank nature is a change: it empties the percentage, which may not
    // be typed again without a nature.
    f.Alterar();
    aplica(f, QStringLiteral("cbNatMatriz=branco"));
    // Choosing the blank nature clears the matrix share and drops the '*' from its label.
    QCOMPARE(f.txtPerMatriz->text(), QString());
    QCOMPARE(f.Label10->text(), QStringLiteral("Percentual Matriz:"));
    f.txtPerMatriz->setText(QStringLiteral("30"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList({"O campo PERCENTUAL MATRIZ não deve ser informado se o campo NATUREZA MATRIZ "
                                          "não estiver preenchido."}));
    rec().limpa();
    f.txtPerMatriz->clear();
    escolhe(f.cbSelecionamento, 1);
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    // The nature and matrix are now NULL, sorting is the chosen 1, and compaction still keeps the
    // unshown 97.
    QCOMPARE(linha(kSqlLinha, k).join(QLatin1Char('|')),
             QStringLiteral("7|1|4|2|<NULL>|<NULL>|<NULL>|<NULL>|1|12|97|<NULL>|sim|<NULL>"));
}

void TstSedimentarMicro::tipoLevaPercentual_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("matriz") << "cbNatMatriz" << "txtPerMatriz" << "Label10" << "Percentual Matriz";
    QTest::newRow("porosidade") << "cbPoros" << "txtPerPoros" << "Label11" << "Percentual Porosidade";
}

// Picking a kind adds '*' to the share's label. Picking the blank entry or no entry clears the
// share and removes the '*'.
void TstSedimentarMicro::tipoLevaPercentual()
{
    QFETCH(QString, combo);
    QFETCH(QString, caixa);
    QFETCH(QString, rotulo);
    QFETCH(QString, texto);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    auto *c = f.findChild<LookupCombo *>(combo);
    auto *t = f.findChild<QLineEdit *>(caixa);
    auto *r = f.findChild<QLabel *>(rotulo);
    QVERIFY(c && t && r);
    // The combo is looked up by name, so both data rows run the same steps on their own widgets.
    escolhe(c, 3);
    QCOMPARE(r->text(), texto + QStringLiteral("*:"));
    t->setText(QStringLiteral("30"));
    SelecionaCombo(c, 2); // another kind keeps the share
    QCOMPARE(t->text(), QStringLiteral("30"));
    c->setCurrentIndex(0); // the blank entry
    QCOMPARE(t->text(), QString());
    QCOMPARE(r->text(), texto + QStringLiteral(":"));
    escolhe(c, 1);
    t->setText(QStringLiteral("40"));
    c->setCurrentIndex(-1); // no entry
    QCOMPARE(t->text(), QString());
    QCOMPARE(r->text(), texto + QStringLiteral(":"));
}

// The edited description stores a matrix of 10, and cements are added while it is being edited.
// gravou says whether the save passes, and matrizGravada is the matrix share left stored
// afterwards.
void TstSedimentarMicro::somaComCimentos_data()
{
    QTest::addColumn<QVariantList>("cimentos"); // of the edited description
    QTest::addColumn<QVariantList>("deOutra");  // of another description
    QTest::addColumn<QString>("receita");
    QTest::addColumn<bool>("gravou");
    QTest::addColumn<QString>("matrizGravada");

    const QVariantList dois{30, 45};
    // 25 + 30 + 45 = 100 passes, while 26 makes 101, so the stored 10 stays.
    QTest::newRow("25 cabe") << dois << QVariantList() << "txtPerMatriz=25" << true << "25";
    QTest::newRow("26 excede") << dois << QVariantList() << "txtPerMatriz=26" << false << "10";
    // With the blank nature the matrix becomes NULL, and the 75 % of cements alone passes.
    QTest::newRow("sem natureza vale só 75") << dois << QVariantList() << "cbNatMatriz=branco" << true << "<NULL>";
    // Cements of 70 + 40 = 110 already exceed 100, so even with no matrix the save is refused.
    QTest::newRow("cimentos acima de 100 sem matriz") << QVariantList{70, 40} << QVariantList() << "cbNatMatriz=branco"
                                                      << false << "10";
    QTest::newRow("sem cimentos") << QVariantList() << QVariantList() << "txtPerMatriz=100" << true << "100";
    QTest::newRow("outra descrição não conta") << QVariantList() << QVariantList{60, 40} << "txtPerMatriz=100" << true
                                               << "100";
    // 25 + 75,4 = 100,4: the total is rounded as the shares are
    QTest::newRow("total arredondado") << QVariantList{30, 45.4} << QVariantList() << "txtPerMatriz=25" << true << "25";
    // 25 + 30 + 45,6 = 100,6 rounds to 101 and is refused.
    QTest::newRow("total 100,6") << QVariantList{30, 45.6} << QVariantList() << "txtPerMatriz=25" << false << "10";
}

void TstSedimentarMicro::somaComCimentos()
{
    QFETCH(QVariantList, cimentos);
    QFETCH(QVariantList, deOutra);
    QFETCH(QString, receita);
    QFETCH(bool, gravou);
    QFETCH(QString, matrizGravada);
    // Both rows have the same section and a matrix of 10, so only the key separates the cements of
    // k from those of the other row.
    const qint64 k = insereDescricao(10);
    const qint64 outra = insereDescricao(10);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Alterar();
    // cements saved while the description is edited count at its save
    for (const QVariant &c : cimentos)
        insereCimento(k, c);
    for (const QVariant &c : deOutra)
        insereCimento(outra, c);
    aplica(f, receita);
    QCOMPARE(f.Confirmar(), gravou);
    QCOMPARE(linha(QStringLiteral("SELECT NUM_PERCENTUAL_MATRIZ FROM PET_MICRO_SED_SILICICLASTICA "
                                  "WHERE COD_MICRO_SED_SILICI = ?1"),
                   k)
                 .value(0),
             matrizGravada);
    if (gravou) {
        QVERIFY(rec().caixas.isEmpty());
        return;
    }
    QCOMPARE(rec().textos(), QStringList{"Soma %matriz + %cimento excedeu 100%."});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    // Unlike the text tests, a sum refusal clears the matrix box and stays in edit mode with acao
    // 2.
    QCOMPARE(f.txtPerMatriz->text(), QString());
    QCOMPARE(foco(), QStringLiteral("txtPerMatriz"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Sedimentar::acao, 2);
}

void TstSedimentarMicro::linhaNovaSemSoma()
{
    // editing a description whose cements fill 75 %, Alt+N starts a new
    // one: nothing to add up, 100 % of matrix is stored
    const qint64 k = insereDescricao(10);
    insereCimento(k, 30);
    insereCimento(k, 45);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Alterar();
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(frmMicro_Sedimentar::acao, 1);
    aplica(f, kObrigatorios + QStringLiteral("cbNatMatriz=4;txtPerMatriz=100"));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // The new row gets a larger key, and the description that was being edited keeps its 10.
    QVERIFY(frmMicro_Sedimentar::pk > k);
    QCOMPARE(linha(kSqlLinha, frmMicro_Sedimentar::pk).value(7), QStringLiteral("100"));
    QCOMPARE(linha(kSqlLinha, k).value(7), QStringLiteral("10"));
}

void TstSedimentarMicro::somaFalha()
{
    const qint64 k = insereDescricao(10);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    f.Alterar();
    // With the cement table gone the sum cannot be read. The save is refused with a support
    // report, which the test checks through relatoSuporte.
    someTabela(QStringLiteral("PET_SED_SILICLAST_CIMENTO"));
    f.txtPerMatriz->setText(QStringLiteral("20"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    // After a read failure the typed 20 stays, unlike after a sum refusal, and the stored 10 is
    // untouched.
    QCOMPARE(f.txtPerMatriz->text(), QStringLiteral("20"));
    QCOMPARE(linha(kSqlLinha, k).value(7), QStringLiteral("10"));
}

void TstSedimentarMicro::novoSoPorAtalho()
{
    const qint64 k = insereDescricao(10);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // browsing: Alt+N does nothing
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmMicro_Sedimentar::pk, k);
    // editing: Alt+N abandons the edit and starts a new row
    f.Alterar();
    QVERIFY(!visivel(f.cmdAdd));
    QVERIFY(visivel(f.cmdNatCim) && f.cmdNatCim->isEnabled());
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Sedimentar::acao, 1);
    QCOMPARE(frmMicro_Sedimentar::pk, 0);
    // The new row starts blank, and the required lookups can then be chosen and saved as a second
    // row.
    QCOMPARE(mostrado(f, QStringLiteral("cbSelecionamento;txtPerMatriz;cbOleo")),
             QStringLiteral("cbSelecionamento=0;txtPerMatriz=;cbOleo="));
    aplica(f, kObrigatorios);
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(kTabela), 2);
    // Starting a new row abandons the edit, so the first description's matrix remains 10.
    QCOMPARE(linha(kSqlLinha, k).value(7), QStringLiteral("10"));
}

void TstSedimentarMicro::cancela()
{
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    aplica(f, kObrigatorios + QStringLiteral("cbOleo=Sim"));
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    // Cancelling a new row clears every widget and leaves the window browsing.
    QCOMPARE(mostrado(f, QStringLiteral("cbSelecionamento;cbOleo")), QStringLiteral("cbSelecionamento=0;cbOleo="));
    // the empty window: only "&Sair" leads anywhere
    f.Alterar();
    f.Apagar();
    f.cmdNatCim->click();
    // With no row shown, editing, deleting and the cement button each raise a message, in that
    // order, and change nothing.
    QCOMPARE(rec().textos(),
             QStringList({"Não há item selecionado.", "Não há item selecionado.", "Não há amostra selecionada."}));
    rec().limpa();
    f.Sair();

    // a stored row: shown as stored again, browsing
    const qint64 k = insereDescricao(10);
    frmMicro_Sedimentar &g = abre<frmMicro_Sedimentar>(k);
    g.Alterar();
    g.txtPerMatriz->setText(QStringLiteral("20"));
    g.Cancelar();
    QVERIFY(!g.emEdicao());
    // Cancelling an edit shows the stored 10 again and writes nothing.
    QCOMPARE(g.txtPerMatriz->text(), QStringLiteral("10"));
    QCOMPARE(linha(kSqlLinha, k).value(7), QStringLiteral("10"));
    QVERIFY(rec().caixas.isEmpty());
}

void TstSedimentarMicro::apaga()
{
    const qint64 k = insereDescricao(10);
    const qint64 outra = insereDescricao(20);
    insereCimento(k, 30);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    // The first deletion is answered with Cancelar, so both rows remain and only the question is
    // recorded.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(kTabela), 2);
    rec().limpa();
    // The second call uses the recorder's default answer, and only row k is deleted.
    f.Apagar(); // OK
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QVERIFY(linha(kSqlLinha, k).isEmpty());
    QVERIFY(!linha(kSqlLinha, outra).isEmpty());
    // the cements stay; the window stays, empty and browsing
    QCOMPARE(conta(QStringLiteral("PET_SED_SILICLAST_CIMENTO")), 1);
    QVERIFY(Forms::isLoaded<frmMicro_Sedimentar>());
    // After the delete, pk is -1 and the window stays loaded, empty and browsing.
    QCOMPARE(frmMicro_Sedimentar::pk, -1);
    QCOMPARE(mostrado(f, QStringLiteral("cbSelecionamento;txtPerMatriz;cbOleo")),
             QStringLiteral("cbSelecionamento=0;txtPerMatriz=;cbOleo="));
    QVERIFY(!f.emEdicao() && !visivel(f.cmdAdd));
}

void TstSedimentarMicro::apagaFalha()
{
    const qint64 k = insereDescricao(10);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(k);
    falhaAoApagar(kTabela);
    f.Apagar();
    // Two boxes are recorded: the confirmation question, then the support report at index 1. The
    // row, pk and shown matrix all remain.
    QCOMPARE(rec().caixas.size(), 2);
    QVERIFY(relatoSuporte(rec().caixas.at(1), QStringLiteral("Ocorreu um erro na exclusão.")));
    QCOMPARE(frmMicro_Sedimentar::pk, k);
    QCOMPARE(f.txtPerMatriz->text(), QStringLiteral("10"));
    QCOMPARE(conta(kTabela), 1);
}

void TstSedimentarMicro::botaoCimento_data() { casosDoCimento(); }

// Runs the shared cement-button cases from casosDoCimento against a stored description with a
// matrix of 10, passing the name "frmIncluir_MicroFragMatriz2".
void TstSedimentarMicro::botaoCimento() { confereCimento<frmMicro_Sedimentar>(rec(), insereDescricao(10), QStringLiteral("frmIncluir_MicroFragMatriz2")); }

void TstSedimentarMicro::atualizaHubAoSair_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("sem gravar, pelo Sair") << 0;
    QTest::newRow("sem gravar, pela caixa de fechar") << 1;
    QTest::newRow("depois de gravar") << 2;
}

// caso 0 leaves through Sair, caso 1 through the window's close box, and caso 2 saves first and
// then uses Sair.
void TstSedimentarMicro::atualizaHubAoSair()
{
    QFETCH(int, caso);
    HubFalso &hub = Forms::get<HubFalso>();
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    f.show();
    if (caso == 2) {
        aplica(f, kObrigatorios);
        QVERIFY(f.Confirmar());
    }
    // Saving alone does not refresh the hub; only leaving the window does.
    QVERIFY(hub.chamadas.isEmpty());
    if (caso == 1)
        f.close();
    else
        f.cmdSair->click();
    // Each way out calls MONTA_GRID and then PREENCHE_GRID exactly once, and unloads the window.
    QCOMPARE(hub.chamadas, QStringList({"MONTA_GRID", "PREENCHE_GRID"}));
    QVERIFY(!Forms::isLoaded<frmMicro_Sedimentar>());
}

void TstSedimentarMicro::falhaAoGravarFica()
{
    // With writes to the table failing, the new row stays new: acao 1, pk 0, the typed values kept
    // and no row stored.
    falhaAoGravar(kTabela);
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    aplica(f, kObrigatorios + QStringLiteral("cbNatMatriz=4;txtPerMatriz=2,5"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Sedimentar::acao, 1);
    QCOMPARE(frmMicro_Sedimentar::pk, 0);
    QCOMPARE(mostrado(f, QStringLiteral("cbSelecionamento;txtPerMatriz")),
             QStringLiteral("cbSelecionamento=3;txtPerMatriz=2,5"));
    QCOMPARE(conta(kTabela), 0);
}

void TstSedimentarMicro::semLaminaNaoGrava()
{
    // no thin section shown: nothing is written for no section
    amb->lamina = 0;
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    aplica(f, kObrigatorios);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QCOMPARE(conta(kTabela), 0);
}

void TstSedimentarMicro::combosFalham()
{
    // Losing the porosity lookup raises one support report while the window opens.
    someTabela(QStringLiteral("BB_POROSIDADE"));
    frmMicro_Sedimentar &f = abre<frmMicro_Sedimentar>(-1);
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na preenchimento dos combos.")));
    // the combos filled before the failure keep their entries
    QVERIFY(f.cbNatMatriz->count() > 1);
    // The compaction combo is left with no entries, and the window still opens in edit mode.
    QCOMPARE(f.cbCompact->count(), 0);
    QVERIFY(f.emEdicao());
}

QTEST_MAIN(TstSedimentarMicro)
#include "tst_sedimentar_micro.moc"
