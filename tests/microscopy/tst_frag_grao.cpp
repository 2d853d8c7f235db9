// Fragment grains and clasts of a thin section through their window: the
// checks in order and what they do to the boxes, numbers read the Brazilian
// way and stored with ".", the size boxes' keys, NULL for what is not given,
// the rock-type relation, the single-row variant, the delete and the hub's
// refresh.
#include "ApoioMicroscopia.h"
#include "Teclado.h"
#include "frmMicro_FragGrao.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
// Table the window writes; conta, confereRecusa and falhaAo all count or fail on it.
const QString kTabela = QStringLiteral("PET_MICRO_COMP_FRAG_GRA_CLA");
// Key column that gravado looks rows up by, so a test can read back the exact row the window
// saved.
const QString kChave = QStringLiteral("COD_MICRO_COMP_FRAG_GRAOS");
// The column order here fixes the order of the "|"-separated values in every expected row string
// below: section first, then nature, type, percentage, maximum, minimum, form, sphericity,
// rounding.
const QString kColunas = QStringLiteral(
    "COD_LAMINA, COD_NATUREZA_FRAGMENTO, COD_TP_ROCHA_MINERAL_FOSSIL, NUM_PERCENTUAL, TAMANHO_MAXIMO, TAMANHO_MINIMO, "
    "COD_FORMA, COD_ESFERICIDADE, COD_ARREDONDAMENTO");
// The eight entry widgets, in the order mostrado reads them; the expected strings in mostraAltera,
// novoPorAtalho and apaga follow this order, and novo and mostraAltera check each one's enabled
// state.
const QStringList kEntradas{"cbTRocha", "txtPer", "txtTamMax", "txtTamMin", "cbNatFrag",
                            "cbForma",  "cbArredondamento", "cbEsfericidade"};

// Stored row for key k, built from kColunas, with NULL columns written as <NULL> as the expected
// strings show.
QString gravado(qint64 k) { return linha(kColunas, kTabela, kChave, k); }

// Writes a row straight into the table with nature 2, maximum 0.25, minimum 2, form 6, no
// sphericity and rounding 3, so a test can open a stored row whose maximum is below its minimum;
// the caller picks section, type and percentage, and gets the new key back.
qint64 insere(qint64 lamina, const QVariant &tipo, const QVariant &percentual)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_COMP_FRAG_GRA_CLA (COD_LAMINA, COD_NATUREZA_FRAGMENTO, "
                                      "COD_TP_ROCHA_MINERAL_FOSSIL, NUM_PERCENTUAL, TAMANHO_MAXIMO, TAMANHO_MINIMO, "
                                      "COD_FORMA, COD_ESFERICIDADE, COD_ARREDONDAMENTO) "
                                      "VALUES (?1, 2, ?2, ?3, 0.25, 2, 6, NULL, 3)"),
                       {lamina, tipo, percentual});
    // Key of the row just inserted, used to open the window on it.
    return cnPetrografia.lastInsertId();
}
} // namespace

// Each private slot is one test; a slot ending in _data feeds rows to the slot of the same name
// without the suffix.
class TstFragGrao : public TesteDescritor {
    Q_OBJECT
private slots:
    void novo();
    void grava_data();
    void grava();
    void recusa_data();
    void recusa();
    void teclasTamanho_data();
    void teclasTamanho();
    void mostraAltera();
    void novoPorAtalho();
    void apaga();
    void falhas();
    void tipoDeRochaImposto();
    void descarregaAtualizaHub();
};

// Opening with -1 starts a new row: acao 1, pk 0, in editing, with Save and Cancel shown and Add
// and Delete hidden.
void TstFragGrao::novo()
{
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral(" Microscopia"));
    QCOMPARE(f.findChild<QGroupBox *>()->title(), QStringLiteral(" Cadastrar Fragmento Grão / Clasto"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_FragGrao::acao, 1);
    QCOMPARE(frmMicro_FragGrao::pk, 0);
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo Sedimento"));
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel) && !visivel(f.cmdAdd) && !visivel(f.cmdDelete));
    // Percentage takes at most 3 characters, each size box 8.
    QCOMPARE(limiteDigitacao(f.txtPer), 3);
    QCOMPARE(limiteDigitacao(f.txtTamMax), 8);
    QCOMPARE(limiteDigitacao(f.txtTamMin), 8);
    // the nature is the only list without a blank entry
    QVERIFY(!entradas(f.cbNatFrag).contains(QString()));
    QVERIFY(entradas(f.cbNatFrag).contains(QStringLiteral("Bioclasto (fragmento fóssil)")));
    // The other four lists start with a blank entry and hold more than just it.
    for (LookupCombo *c : {f.cbTRocha, f.cbForma, f.cbArredondamento, f.cbEsfericidade}) {
        QCOMPARE(entradas(c).value(0), QString());
        QVERIFY(c->count() > 2);
    }
    QVERIFY(f.cbTRocha->isEditable() && f.cbForma->isEditable());
    QVERIFY(!f.cbNatFrag->isEditable() && !f.cbArredondamento->isEditable() && !f.cbEsfericidade->isEditable());
    QVERIFY(entradas(f.cbForma).contains(QStringLiteral("Tabular")));
    // For a new row every entry widget is enabled.
    for (const QString &nome : kEntradas)
        QVERIFY2(f.findChild<QWidget *>(nome)->isEnabled(), qPrintable(nome));
}

// A recipe is name=value pairs split by ";", where "branco" picks a list's blank entry; the
// expected string is the stored row from the nature on, and anything not given, or given as
// blanks, is stored as NULL.
void TstFragGrao::grava_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("gravado"); // from COD_NATUREZA_FRAGMENTO on
    QTest::newRow("só a natureza") << "cbNatFrag=4" << "4|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>";
    QTest::newRow("listas em branco, caixas de brancos")
        << "cbNatFrag=4;cbTRocha=branco;cbForma=branco;cbArredondamento=branco;cbEsfericidade=branco;txtPer=  "
        << "4|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>";
    // Commas are read as decimal points: 2,5 is stored as 2.5 and 0,25 as 0.25.
    QTest::newRow("todos") << "cbNatFrag=1;cbTRocha=101;txtPer=35;txtTamMax=2,5;txtTamMin=0,25;cbForma=6;"
                              "cbArredondamento=2;cbEsfericidade=3"
                           << "1|101|35|2.5|0.25|6|3|2";
    QTest::newRow("cem por cento") << "cbNatFrag=2;txtPer=100" << "2|<NULL>|100|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>";
    QTest::newRow("percentual com vírgula") << "cbNatFrag=2;txtPer=5,5" << "2|<NULL>|5.5|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>";
    // Zero passes for both the percentage and the minimum size.
    QTest::newRow("zero") << "cbNatFrag=2;txtPer=0;txtTamMin=0" << "2|<NULL>|0|<NULL>|0|<NULL>|<NULL>|<NULL>";
    // No check compares the sizes: a maximum of 1 below a minimum of 12,75 is stored as typed.
    QTest::newRow("máximo menor que o mínimo")
        << "cbNatFrag=3;txtTamMax=1;txtTamMin=12,75" << "3|<NULL>|<NULL>|1|12.75|<NULL>|<NULL>|<NULL>";
}

void TstFragGrao::grava()
{
    QFETCH(QString, receita);
    QFETCH(QString, gravado);
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(-1);
    aplica(f, receita);
    // On failure the message texts are printed to show why the save was refused.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    // A successful save shows no message box at all.
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = frmMicro_FragGrao::pk;
    QVERIFY(k > 0);
    // The window writes section 7 in front of the recipe's values.
    QCOMPARE(::gravado(k), QStringLiteral("7|") + gravado);
    QVERIFY(!f.emEdicao());
    // After a save the window is browsing the stored row (acao -1), with Edit and Delete offered
    // and Add hidden.
    QCOMPARE(frmMicro_FragGrao::acao, -1);
    QVERIFY(!visivel(f.cmdAdd) && visivel(f.cmdEdit) && visivel(f.cmdDelete));
    // shown again as stored, numbers with ","
    const QStringList g = gravado.split('|');
    // Turns a stored value into its screen form: <NULL> becomes empty, and "12.75" becomes
    // "12,75".
    const auto tela = [](const QString &v) {
        return v == QStringLiteral("<NULL>") ? QString() : QString(v).replace('.', ',');
    };
    QCOMPARE(f.txtPer->text(), tela(g[2]));
    QCOMPARE(f.txtTamMax->text(), tela(g[3]));
    QCOMPARE(f.txtTamMin->text(), tela(g[4]));
    // A NULL type leaves the rock-type list with no current item (-1), not on its blank entry.
    if (g[1] == QStringLiteral("<NULL>"))
        QCOMPARE(f.cbTRocha->currentIndex(), -1);
}

// For each refused recipe: the message, the widget that gets focus, and the three boxes
// afterwards, where the faulty box is emptied and the others keep their text.
void TstFragGrao::recusa_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("depois"); // the boxes afterwards
    const QString numerico = QStringLiteral("Campo numérico.");
    const QString acima = QStringLiteral("PERCENTAGEM acima do valor.");
    const QString natureza = QStringLiteral("O preenchimento do campo NATUREZA DO FRAGMENTO é obrigatório.");
    // 101 is refused as over the limit; the maximum's 2,5 is left as it was.
    QTest::newRow("percentual 101") << "cbNatFrag=1;txtPer=101;txtTamMax=2,5" << acima << "txtPer"
                                    << "txtPer=;txtTamMax=2,5;txtTamMin=";
    QTest::newRow("percentual 999") << "cbNatFrag=1;txtPer=999" << acima << "txtPer"
                                    << "txtPer=;txtTamMax=;txtTamMin=";
    // "-a" is refused as non-numeric, not as over the limit.
    QTest::newRow("percentual negativo com letra") << "cbNatFrag=1;txtPer=-a" << numerico << "txtPer"
                                                   << "txtPer=;txtTamMax=;txtTamMin=";
    QTest::newRow("percentual com letra") << "cbNatFrag=1;txtPer=3a" << numerico << "txtPer"
                                          << "txtPer=;txtTamMax=;txtTamMin=";
    // A point is not accepted as a decimal mark in the saved text, only a comma is.
    QTest::newRow("percentual com ponto") << "cbNatFrag=1;txtPer=1.5" << numerico << "txtPer"
                                          << "txtPer=;txtTamMax=;txtTamMin=";
    // the percentage first, whatever else is wrong
    QTest::newRow("percentual antes da natureza") << "txtPer=x;txtTamMax=1,2,3" << numerico << "txtPer"
                                                  << "txtPer=;txtTamMax=1,2,3;txtTamMin=";
    // The maximum is checked before the minimum: the maximum is emptied and the minimum's "x"
    // stays for the next attempt.
    QTest::newRow("máximo com duas vírgulas") << "cbNatFrag=1;txtPer=10;txtTamMax=1,2,3;txtTamMin=x" << numerico
                                              << "txtTamMax" << "txtPer=10;txtTamMax=;txtTamMin=x";
    // A lone comma is refused as non-numeric.
    QTest::newRow("mínimo só vírgula") << "cbNatFrag=1;txtTamMax=4;txtTamMin=," << numerico << "txtTamMin"
                                       << "txtPer=;txtTamMax=4;txtTamMin=";
    // With the nature missing and the numbers valid, nothing is emptied and focus goes to the
    // nature list.
    QTest::newRow("sem natureza") << "txtPer=20;txtTamMax=2,5;cbTRocha=101" << natureza << "cbNatFrag"
                                  << "txtPer=20;txtTamMax=2,5;txtTamMin=";
}

// confereRecusa checks message, focus and that nothing reached kTabela; the early return keeps
// first() off an empty list when it failed.
void TstFragGrao::recusa()
{
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, depois);
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(-1);
    confereRecusa(rec(), f, receita, mensagem, foco, kTabela);
    if (QTest::currentTestFailed())
        return;
    // Refusals use the information icon.
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(mostrado(f, {"txtPer", "txtTamMax", "txtTamMin"}), depois);
    // The window stays on the new row (acao 1) after a refusal.
    QCOMPARE(frmMicro_FragGrao::acao, 1);
}

// Keys typed into a size box against the text that results.
void TstFragGrao::teclasTamanho_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    // A typed point is shown as a comma.
    QTest::newRow("ponto vira vírgula") << "2.5" << "2,5";
    QTest::newRow("vírgula") << "0,25" << "0,25";
    // Letters, space and minus are dropped as typed: "1a -b2" leaves "12".
    QTest::newRow("letras, branco e menos caem") << "1a -b2" << "12";
    // Typing lets several commas through; only the save refuses them, as recusa shows.
    QTest::newRow("várias vírgulas passam") << "1,2,3" << "1,2,3";
    // The ninth and later digits are dropped by the 8-character limit.
    QTest::newRow("no máximo oito") << "1234567890" << "12345678";
}

void TstFragGrao::teclasTamanho()
{
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(-1);
    // The window is activated so the key events reach the focused box.
    ativa(f);
    for (QLineEdit *caixa : {f.txtTamMax, f.txtTamMin}) {
        caixa->setFocus();
        QTest::keyClicks(caixa, teclas);
        QCOMPARE(caixa->text(), texto);
    }
    // Backspace edits, Enter and a paste bring nothing in; no message at all
    QTest::keyClick(f.txtTamMax, Qt::Key_Backspace);
    // Backspace removes the last character, e.g. "12345678" becomes "1234567".
    QCOMPARE(f.txtTamMax->text(), texto.chopped(1));
    QTest::keyClick(f.txtTamMax, Qt::Key_Return);
    QTest::keyClick(f.txtTamMax, Qt::Key_V, Qt::ControlModifier);
    // Return and Ctrl+V left the text as Backspace made it.
    QCOMPARE(f.txtTamMax->text(), texto.chopped(1));
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(f.emEdicao());
}

// Opening with a stored key shows the row for browsing, all entries disabled, even though its
// section (99) differs from the one in use.
void TstFragGrao::mostraAltera()
{
    // a row of another section, opened by key
    const qint64 k = insere(99, kGranito, 5.5);
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(k);
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && visivel(f.cmdSair));
    // Numbers are shown with a comma, and the NULL sphericity shows as index 0.
    QCOMPARE(mostrado(f, kEntradas), QStringLiteral("cbTRocha=101;txtPer=5,5;txtTamMax=0,25;txtTamMin=2;cbNatFrag=2;"
                                                    "cbForma=6;cbArredondamento=3;cbEsfericidade=0"));
    for (const QString &nome : kEntradas)
        QVERIFY2(!f.findChild<QWidget *>(nome)->isEnabled(), qPrintable(nome));

    // Alterar keeps pk and lets the row be changed in place.
    f.Alterar();
    QVERIFY(f.emEdicao());
    aplica(f, QStringLiteral("txtTamMax=3,5;cbEsfericidade=2"));
    QVERIFY(f.Confirmar());
    QCOMPARE(frmMicro_FragGrao::pk, k);
    // the update also writes the section on screen
    QCOMPARE(gravado(k), QStringLiteral("7|2|101|5.5|3.5|2|6|2|3"));
    // Still a single row: the change updated the row instead of adding one.
    QCOMPARE(conta(kTabela), 1);
    QCOMPARE(f.txtTamMax->text(), QStringLiteral("3,5"));
}

// Alt+N does nothing while browsing; while editing it drops the change and starts an empty new
// row.
void TstFragGrao::novoPorAtalho()
{
    const qint64 k = insere(7, QVariant(), QVariant());
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(k);
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmMicro_FragGrao::pk, k);
    f.Alterar();
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_FragGrao::acao, 1);
    QCOMPARE(frmMicro_FragGrao::pk, 0);
    // A new row clears every list to index 0 and empties the boxes.
    QCOMPARE(mostrado(f, kEntradas), QStringLiteral("cbTRocha=0;txtPer=;txtTamMax=;txtTamMin=;cbNatFrag=0;cbForma=0;"
                                                    "cbArredondamento=0;cbEsfericidade=0"));
    aplica(f, QStringLiteral("cbNatFrag=5"));
    QVERIFY(f.Confirmar());
    // The new row gets a larger key, and the row being edited keeps its values, as the next line
    // shows.
    QVERIFY(frmMicro_FragGrao::pk > k);
    QCOMPARE(conta(kTabela), 2);
    QCOMPARE(gravado(k), QStringLiteral("7|2|<NULL>|<NULL>|0.25|2|6|<NULL>|3"));
}

void TstFragGrao::apaga()
{
    const qint64 k = insere(7, kGranito, 10);
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(k);
    // The confirmation is answered with Cancelar, so the row stays; after limpa the same call
    // deletes it.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(kTabela), 1);
    rec().limpa();
    f.Apagar();
    QCOMPARE(conta(kTabela), 0);
    // After the delete pk is -1, every entry is cleared and the window is browsing with Add
    // hidden.
    QCOMPARE(frmMicro_FragGrao::pk, -1);
    QCOMPARE(mostrado(f, kEntradas), QStringLiteral("cbTRocha=0;txtPer=;txtTamMax=;txtTamMin=;cbNatFrag=0;cbForma=0;"
                                                    "cbArredondamento=0;cbEsfericidade=0"));
    QVERIFY(!f.emEdicao() && !visivel(f.cmdAdd));
    rec().limpa();
    // With no row, both Alterar and Apagar give "Não há item selecionado.", one message each.
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));

    // Cancelar on a new row: emptied, browsing, only Sair leads on
    frmMicro_FragGrao::pk = -1;
    f.Novo();
    aplica(f, QStringLiteral("txtPer=4;cbNatFrag=1"));
    // Cancelar on a new row empties what was typed and goes back to browsing.
    f.Cancelar();
    QVERIFY(!f.emEdicao() && !visivel(f.cmdAdd));
    QCOMPARE(mostrado(f, {"txtPer", "cbNatFrag"}), QStringLiteral("txtPer=;cbNatFrag=0"));
}

void TstFragGrao::falhas()
{
    frmMicro_FragGrao &f = abre<frmMicro_FragGrao>(-1);
    aplica(f, QStringLiteral("cbNatFrag=1;txtPer=5,5;txtTamMax=2,5"));
    // From here each INSERT into kTabela fails until the trigger dropped below is removed.
    falhaAo(QStringLiteral("INSERT"), kTabela);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    // A failed save shows one support report; the window stays in editing with the typed values
    // and stores nothing.
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(mostrado(f, {"cbNatFrag", "txtPer", "txtTamMax"}), QStringLiteral("cbNatFrag=1;txtPer=5,5;txtTamMax=2,5"));
    QCOMPARE(conta(kTabela), 0);

    // no thin section on screen: nothing stored
    cnPetrografia.exec(QStringLiteral("DROP TRIGGER temp.falha_INSERT_PET_MICRO_COMP_FRAG_GRA_CLA"));
    // With section 0 the save is refused with the same report and nothing is stored; with 7 back,
    // the same values save.
    amb->lamina = 0;
    rec().limpa();
    QVERIFY(!f.Confirmar());
    QVERIFY(relatoSuporte(rec().caixas.value(0), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QCOMPARE(conta(kTabela), 0);
    amb->lamina = 7;
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado(frmMicro_FragGrao::pk), QStringLiteral("7|1|<NULL>|5.5|2.5|<NULL>|<NULL>|<NULL>|<NULL>"));
}

void TstFragGrao::tipoDeRochaImposto()
{
    // The fragment's type is a rock type: an unknown code is refused, and a
    // rock type in use cannot be deleted under the row.
    QVERIFY_THROWS_EXCEPTION(std::exception, insere(7, 999999, 10));
    QCOMPARE(conta(kTabela), 0);
    const qint64 k = insere(7, kGranito, 10);
    // Deleting a rock type a row uses throws, and the row is unchanged.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             cnPetrografia.exec(QStringLiteral("DELETE FROM BB_TIPOS_ROCHA WHERE COD_ROCHA = ?1"), {kGranito}));
    QCOMPARE(gravado(k), QStringLiteral("7|2|101|10|0.25|2|6|<NULL>|3"));
    // the section's rows stay whatever happens to the section
    QVERIFY(insere(12345, QVariant(), QVariant()) > k);
}

void TstFragGrao::descarregaAtualizaHub()
{
    // On failure the return skips the load check, which would only add a second failure.
    confereHubAoDescarregar(abre<frmMicro_FragGrao>, insere(7, kGranito, 1));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!Forms::isLoaded<frmMicro_FragGrao>());
}

// Builds the test executable that runs every slot of TstFragGrao.
QTEST_MAIN(TstFragGrao)
#include "tst_frag_grao.moc"
