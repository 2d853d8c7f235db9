// The matrix and cement of a fragmentary rock in a thin section: the save's
// tests from the bottom of the window up, numbers stored as read (no lower
// bound, no sum), the single-row variant, the cement button and the refresh
// of the hub.
#include "ApoioMicroscopia.h"
#include "Teclado.h"
#include "RegrasSedimentoMicro.h"
#include "frmMicro_FragMatriz.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
// Table the window writes; conta counts its rows and the failure helpers act on it.
const QString kTabela = QStringLiteral("PET_MICRO_FRAG_MATRIZ_CIMENTO");
// Columns in this order make the "|" expected strings: section, nature, maximum grain, minimum
// grain, relation, matrix % and cement %.
const QString kSqlLinha = QStringLiteral(
    "SELECT COD_LAMINA, COD_NATUREZA_MATRIZ, COD_GRANULACAO_MATRIZ_MAX, COD_GRANULACAO_MATRIZ_MIN, "
    "REL_FRAGMENTO_MATRIZ, NUM_PERC_MATRIZ_ROCHA, NUM_PERC_CIMENTO_ROCHA FROM PET_MICRO_FRAG_MATRIZ_CIMENTO "
    "WHERE COD_MICRO_ROCHA_FRAG = ?1");
// Message for a missing nature, which is checked after the three boxes.
const QString kNatureza = QStringLiteral("O preenchimento do campo NATUREZA DA MATRIZ é obrigatório.");
const QString kNumerico = QStringLiteral("Campo numérico.");
const QString kAcima = QStringLiteral("PERCENTAGEM acima do valor.");
// The three boxes, in the order mostrado reads them for the "depois" strings.
const QString kCaixas = QStringLiteral("txtRelFragMatriz;txtFragPerMatriz;txtFragPerCim");

// Sandy matrix (4) from coarse (6) to fine sand (8), relation 60, matrix
// 35 % and cement 10 % of the rock.
qint64 insereDescricao(qint64 lamina = kLamina, qint64 natureza = 4)
{
    // Callers may pass a nature that no list entry has; codigoForaDaTabela uses 99.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ, "
                                      "COD_GRANULACAO_MATRIZ_MAX, COD_GRANULACAO_MATRIZ_MIN, REL_FRAGMENTO_MATRIZ, "
                                      "NUM_PERC_MATRIZ_ROCHA, NUM_PERC_CIMENTO_ROCHA) VALUES (?1, ?2, 6, 8, 60, 35, 10)"),
                       {lamina, natureza});
    // Key of the new row.
    return cnPetrografia.lastInsertId();
}
} // namespace

// Each private slot is one test; the _data slots feed the slot of the same name.
class TstFragMatriz : public TesteDescritor {
    Q_OBJECT
private slots:
    void testesDoNumero_data();
    void testesDoNumero();
    void novo();
    void ordemDosTestes_data();
    void ordemDosTestes();
    void corrigeEmSequencia();
    void grava_data();
    void grava();
    void mostraEAltera();
    void codigoForaDaTabela();
    void novoSoPorAtalho();
    void apaga();
    void botaoCimento_data();
    void botaoCimento();
    void atualizaHubAoSair();
    void falhaAoGravarFica();
    void combosFalham();

};

// Calls confereNumeroFragmentaria directly: empty, blanks, zero and negatives pass, since there is
// no lower bound; 100,5 passes and 101 does not; a point counts as non-numeric.
void TstFragMatriz::testesDoNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("falha");
    const int ok = int(FalhaFragmentaria::Nenhuma);
    QTest::newRow("vazio") << "" << ok;
    QTest::newRow("brancos") << "  " << ok;
    QTest::newRow("zero") << "0" << ok;
    QTest::newRow("negativo") << "-5" << ok;
    QTest::newRow("100") << "100" << ok;
    QTest::newRow("100,5 fica 100") << "100,5" << ok;
    QTest::newRow("101") << "101" << int(FalhaFragmentaria::AcimaDoValor);
    QTest::newRow("letras") << "abc" << int(FalhaFragmentaria::NaoNumerico);
    QTest::newRow("ponto") << "1.5" << int(FalhaFragmentaria::NaoNumerico);
}

void TstFragMatriz::testesDoNumero()
{
    QFETCH(QString, texto);
    QFETCH(int, falha);
    // The result is compared as an int, because the _data rows store FalhaFragmentaria values as
    // ints.
    QCOMPARE(int(confereNumeroFragmentaria(texto)), falha);
}

void TstFragMatriz::novo()
{
    // A new row: acao 1, pk 0 and editing, with the Save, Cancel and cement buttons shown and Add,
    // Edit and Delete hidden.
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Microscopia"));
    QCOMPARE(f.findChild<QGroupBox *>()->title(), QStringLiteral(" Cadastrar  Fragmentarias X Matriz Cimento"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_FragMatriz::acao, 1);
    QCOMPARE(frmMicro_FragMatriz::pk, 0);
    // The save button's object name is cmdOK.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo Sedimento"));
    QCOMPARE(f.cmdNatCim->toolTip(), QStringLiteral("Incluir Natureza do Cimento"));
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel) && visivel(f.cmdNatCim));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit) && !visivel(f.cmdDelete));
    // the nature without a blank entry; both grain sizes the same rows after one
    QVERIFY(!entradas(f.cbFragNatMatriz).contains(QString()));
    QVERIFY(entradas(f.cbFragNatMatriz).contains(QStringLiteral("Arenosa")));
    QCOMPARE(entradas(f.cbFragGranMatrizMax).value(0), QString());
    QVERIFY(entradas(f.cbFragGranMatrizMax).contains(QStringLiteral("Areia fina")));
    // The minimum grain list has exactly the same entries as the maximum list, blank first.
    QCOMPARE(entradas(f.cbFragGranMatrizMin), entradas(f.cbFragGranMatrizMax));
    // Each box takes at most 3 characters and is open for typing.
    for (QLineEdit *t : {f.txtRelFragMatriz, f.txtFragPerMatriz, f.txtFragPerCim}) {
        QCOMPARE(limiteDigitacao(t), 3);
        QVERIFY(t->isEnabled());
    }
    // blank boxes pass; the nature is asked for
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{kNatureza});
    QCOMPARE(conta(kTabela), 0);
}

// The boxes are checked from the bottom up (cement, then matrix, then relation), and the nature
// only after them; only the first faulty box is emptied.
void TstFragMatriz::ordemDosTestes_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focado");
    QTest::addColumn<QString>("depois");
    const QString nat = QStringLiteral("cbFragNatMatriz=4;");
    QTest::newRow("cimento não numérico") << nat + "txtFragPerCim=abc" << kNumerico << "txtFragPerCim"
                                          << "txtRelFragMatriz=;txtFragPerMatriz=;txtFragPerCim=";
    QTest::newRow("cimento acima") << nat + "txtFragPerCim=101" << kAcima << "txtFragPerCim"
                                   << "txtRelFragMatriz=;txtFragPerMatriz=;txtFragPerCim=";
    QTest::newRow("matriz não numérica") << nat + "txtFragPerMatriz=1.5" << kNumerico << "txtFragPerMatriz"
                                         << "txtRelFragMatriz=;txtFragPerMatriz=;txtFragPerCim=";
    QTest::newRow("relação acima") << nat + "txtRelFragMatriz=200" << kAcima << "txtRelFragMatriz"
                                   << "txtRelFragMatriz=;txtFragPerMatriz=;txtFragPerCim=";
    // from the bottom up: the cement box before the matrix box
    QTest::newRow("cimento antes da matriz") << nat + "txtFragPerMatriz=101;txtFragPerCim=abc" << kNumerico
                                             << "txtFragPerCim" << "txtRelFragMatriz=;txtFragPerMatriz=101;txtFragPerCim=";
    // The matrix's 101 is reported before the relation's "x", which stays.
    QTest::newRow("matriz antes da relação") << nat + "txtRelFragMatriz=x;txtFragPerMatriz=101" << kAcima
                                             << "txtFragPerMatriz" << "txtRelFragMatriz=x;txtFragPerMatriz=;txtFragPerCim=";
    // the boxes before the required nature
    QTest::newRow("relação antes da natureza") << "txtRelFragMatriz=x" << kNumerico << "txtRelFragMatriz"
                                               << "txtRelFragMatriz=;txtFragPerMatriz=;txtFragPerCim=";
    // With all three numbers valid and no nature, the nature message comes and every box keeps its
    // text.
    QTest::newRow("só a natureza falta") << "txtRelFragMatriz=5;txtFragPerMatriz=6;txtFragPerCim=7" << kNatureza
                                         << "cbFragNatMatriz" << "txtRelFragMatriz=5;txtFragPerMatriz=6;txtFragPerCim=7";
}

void TstFragMatriz::ordemDosTestes()
{
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, focado);
    QFETCH(QString, depois);
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(-1);
    // Activated and waited for, so foco() can read the widget that got focus.
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    aplica(f, receita);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(foco(), focado);
    QCOMPARE(mostrado(f, kCaixas), depois);
    QVERIFY(f.emEdicao());
    // A refused save leaves the table empty.
    QCOMPARE(conta(kTabela), 0);
}

void TstFragMatriz::corrigeEmSequencia()
{
    // 101 in the matrix box and abc in the cement box: the cement box is
    // reported first; once corrected, the matrix box
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(-1);
    // First save: the cement "abc" is reported and emptied, and the matrix keeps 101.
    aplica(f, QStringLiteral("cbFragNatMatriz=4;txtFragPerMatriz=101;txtFragPerCim=abc"));
    QVERIFY(!f.Confirmar());
    f.txtFragPerCim->setText(QStringLiteral("20"));
    QVERIFY(!f.Confirmar());
    // rec keeps both refusals in order: the cement first, then the matrix once the cement is
    // valid.
    QCOMPARE(rec().textos(), QStringList({kNumerico, kAcima}));
    f.txtFragPerMatriz->setText(QStringLiteral("80"));
    QVERIFY(f.Confirmar());
    // Stored with section 7, unset columns NULL, and the corrected 80 and 20.
    QCOMPARE(linha(kSqlLinha, frmMicro_FragMatriz::pk).join(QLatin1Char('|')),
             QStringLiteral("7|4|<NULL>|<NULL>|<NULL>|80|20"));
}

// Each row gives the recipe, the full stored row including section 7, and the widget states
// expected after the save.
void TstFragMatriz::grava_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("tela");
    QTest::newRow("só a natureza") << "cbFragNatMatriz=4" << "7|4|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>"
                                   << "cbFragGranMatrizMax=0;txtFragPerMatriz=";
    QTest::newRow("granulações em branco") << "cbFragNatMatriz=4;cbFragGranMatrizMax=branco;cbFragGranMatrizMin=branco"
                                           << "7|4|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>"
                                           << "cbFragGranMatrizMax=0;cbFragGranMatrizMin=0";
    // Zero, -5 and 100 are stored as typed, since there is no lower bound.
    QTest::newRow("zero e negativo") << "cbFragNatMatriz=4;txtRelFragMatriz=0;txtFragPerMatriz=-5;txtFragPerCim=100"
                                     << "7|4|<NULL>|<NULL>|0|-5|100" << "txtRelFragMatriz=0;txtFragPerMatriz=-5;txtFragPerCim=100";
    // 80 % matrix and 50 % cement are stored even though they add up to 130.
    QTest::newRow("sem soma") << "cbFragNatMatriz=1;txtFragPerMatriz=80;txtFragPerCim=50"
                              << "7|1|<NULL>|<NULL>|<NULL>|80|50" << "txtFragPerMatriz=80;txtFragPerCim=50";
    // ",5" is stored as 0.5 and shown again as "0,5".
    QTest::newRow("vírgula") << "cbFragNatMatriz=4;txtRelFragMatriz=2,5;txtFragPerCim=,5"
                             << "7|4|<NULL>|<NULL>|2.5|<NULL>|0.5" << "txtRelFragMatriz=2,5;txtFragPerCim=0,5";
    QTest::newRow("mesma granulação") << "cbFragNatMatriz=4;cbFragGranMatrizMax=8;cbFragGranMatrizMin=8"
                                      << "7|4|8|8|<NULL>|<NULL>|<NULL>" << "cbFragGranMatrizMax=8;cbFragGranMatrizMin=8";
    // No order is checked between the grain sizes: codes 9 and 5 are stored as chosen.
    QTest::newRow("mínima maior que a máxima") << "cbFragNatMatriz=4;cbFragGranMatrizMax=9;cbFragGranMatrizMin=5"
                                               << "7|4|9|5|<NULL>|<NULL>|<NULL>"
                                               << "cbFragGranMatrizMax=9;cbFragGranMatrizMin=5";
}

void TstFragMatriz::grava()
{
    QFETCH(QString, receita);
    QFETCH(QString, gravado);
    QFETCH(QString, tela);
    // confereGravaNova saves a new row from the recipe, finds it by COD_MICRO_ROCHA_FRAG, and
    // compares the stored row and the screen.
    confereGravaNova(rec(), abre<frmMicro_FragMatriz>(-1), receita, kTabela, QStringLiteral("COD_MICRO_ROCHA_FRAG"),
                     kSqlLinha, gravado, tela);
}

void TstFragMatriz::mostraEAltera()
{
    // The row is of another section, so the update below must rewrite the section.
    const qint64 k = insereDescricao(kOutraLamina);
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(k);
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd));
    QCOMPARE(mostrado(f, QStringLiteral("cbFragNatMatriz;cbFragGranMatrizMax;cbFragGranMatrizMin;") + kCaixas),
             QStringLiteral("cbFragNatMatriz=4;cbFragGranMatrizMax=6;cbFragGranMatrizMin=8;txtRelFragMatriz=60;"
                            "txtFragPerMatriz=35;txtFragPerCim=10"));
    f.Alterar();
    // Alterar on a stored row sets acao 2.
    QCOMPARE(frmMicro_FragMatriz::acao, 2);
    aplica(f, QStringLiteral("cbFragGranMatrizMin=branco;txtFragPerCim="));
    QVERIFY(f.Confirmar());
    // the update writes the current section too
    QCOMPARE(linha(kSqlLinha, k).join(QLatin1Char('|')), QStringLiteral("7|4|6|<NULL>|60|35|<NULL>"));
    QCOMPARE(conta(kTabela), 1);
}

void TstFragMatriz::codigoForaDaTabela()
{
    const qint64 k = insereDescricao(kLamina, 99);
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(k);
    // Nature 99 has no list entry, so the list has no current item.
    QCOMPARE(f.cbFragNatMatriz->currentIndex(), -1);
    // Untouched, the required code no entry shows counts as filled and is kept.
    f.Alterar();
    // Saved untouched, the unseen code passes the required-nature check with no message and stays
    // 99.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(linha(kSqlLinha, k).value(1), QStringLiteral("99"));
    f.Alterar();
    // Choosing an entry replaces the unlisted code.
    aplica(f, QStringLiteral("cbFragNatMatriz=2"));
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(linha(kSqlLinha, k).value(1), QStringLiteral("2"));
}

void TstFragMatriz::novoSoPorAtalho()
{
    const qint64 k = insereDescricao();
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(k);
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // browsing: Alt+N is the cement button's and starts nothing
    QCOMPARE(f.cmdNatCim->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmMicro_FragMatriz::pk, k);
    // editing: Alt+N is "&Novo"'s alone; it abandons the update and starts
    // a new row
    f.Alterar();
    // While editing, the cement button gives up its shortcut so that Alt+N reaches "&Novo".
    QCOMPARE(f.cmdNatCim->shortcut(), QKeySequence());
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_FragMatriz::acao, 1);
    QCOMPARE(frmMicro_FragMatriz::pk, 0);
    QCOMPARE(mostrado(f, QStringLiteral("cbFragNatMatriz;") + kCaixas),
             QStringLiteral("cbFragNatMatriz=0;txtRelFragMatriz=;txtFragPerMatriz=;txtFragPerCim="));
    aplica(f, QStringLiteral("cbFragNatMatriz=2"));
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(kTabela), 2);
    // The row whose update was abandoned keeps its nature 4.
    QCOMPARE(linha(kSqlLinha, k).value(1), QStringLiteral("4"));
    // After the save the cement button has Alt+N again.
    QCOMPARE(f.cmdNatCim->shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
}

void TstFragMatriz::apaga()
{
    const qint64 k = insereDescricao();
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(k);
    // The confirmation is answered Cancelar, so the first Apagar keeps the row; after limpa the
    // second deletes it.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(conta(kTabela), 1);
    rec().limpa();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(kTabela), 0);
    // Deleting leaves the window loaded, with pk -1 and every entry cleared.
    QVERIFY(Forms::isLoaded<frmMicro_FragMatriz>());
    QCOMPARE(frmMicro_FragMatriz::pk, -1);
    QCOMPARE(mostrado(f, QStringLiteral("cbFragNatMatriz;") + kCaixas),
             QStringLiteral("cbFragNatMatriz=0;txtRelFragMatriz=;txtFragPerMatriz=;txtFragPerCim="));
    rec().limpa();
    f.Alterar();
    // With no row, Alterar and Apagar each give "Não há item selecionado." and the cement button
    // gives "Não há amostra selecionada.", in that order.
    f.Apagar();
    f.cmdNatCim->click();
    QCOMPARE(rec().textos(),
             QStringList({"Não há item selecionado.", "Não há item selecionado.", "Não há amostra selecionada."}));
}

// Rows come from casosDoCimento, which the cement-button test shares.
void TstFragMatriz::botaoCimento_data() { casosDoCimento(); }

// confereCimento runs the cement button's cases on a stored row, with frmIncluir_MicroFragMatriz
// as the form it expects.
void TstFragMatriz::botaoCimento() { confereCimento<frmMicro_FragMatriz>(rec(), insereDescricao(), QStringLiteral("frmIncluir_MicroFragMatriz")); }

void TstFragMatriz::atualizaHubAoSair()
{
    // The hub records the names of the calls it receives.
    HubFalso &hub = Forms::get<HubFalso>();
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(-1);
    f.show();
    f.cmdSair->click();
    // Sair asks the hub for MONTA_GRID, then PREENCHE_GRID, and unloads the window.
    QCOMPARE(hub.chamadas, QStringList({"MONTA_GRID", "PREENCHE_GRID"}));
    QVERIFY(!Forms::isLoaded<frmMicro_FragMatriz>());
}

void TstFragMatriz::falhaAoGravarFica()
{
    const qint64 k = insereDescricao();
    // Every save into kTabela fails from here, the update as well as inserts.
    falhaAoGravar(kTabela);
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(k);
    f.Alterar();
    f.txtFragPerCim->setText(QStringLiteral("2,5"));
    // The failed update shows one support report and leaves the window editing (acao 2) with the
    // typed 2,5.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_FragMatriz::acao, 2);
    QCOMPARE(f.txtFragPerCim->text(), QStringLiteral("2,5"));
    // The stored cement is still 10: nothing was written.
    QCOMPARE(linha(kSqlLinha, k).value(6), QStringLiteral("10"));
}

void TstFragMatriz::combosFalham()
{
    // With the grain-size table gone, filling the lists fails with one report.
    someTabela(QStringLiteral("BB_GRANULOMETRIA"));
    frmMicro_FragMatriz &f = abre<frmMicro_FragMatriz>(-1);
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na preenchimento dos combos.")));
    // The nature list is still filled, but the minimum grain list stays empty.
    QVERIFY(f.cbFragNatMatriz->count() > 1);
    QCOMPARE(f.cbFragGranMatrizMin->count(), 0);
}

QTEST_MAIN(TstFragMatriz)
#include "tst_frag_matriz.moc"
