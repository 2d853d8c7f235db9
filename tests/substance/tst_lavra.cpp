// The mining record of a substance: the number and year rules, the order
// and messages of the save's checks, the unit list that follows the annual
// production, what is stored (NULLs, production with ".") and shown back
// (with ","), changes, deletes, failures and the hub refreshed at unload.
#include "ApoioTeores.h"
#include "Teclado.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "RegrasLavra.h"
#include "frmIncluir_Substancia.h"
#include "frmSubs_Lavra.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QInputMethodEvent>
#include <QtTest>
#include <memory>

using teor_teste::HubFalso;
using teor_teste::kSemItem;
using teor_teste::kPergunta;
using teor_teste::kInclusao;

namespace {

// The message texts are compared exactly with what the recorder captures, so any change of wording
// or accents in the window's messages must be repeated here.
const QString kTipo = QStringLiteral("O preenchimento do campo TIPO é obrigatório.");
// The same text answers both a non-numeric percentage ("2.5", "abc", "12%") and a non-numeric year
// ("abcd", "-199", "19,5").
const QString kNumerico = QStringLiteral("Campo numérico.");
const QString kAcima = QStringLiteral("PERCENTAGEM acima do limite.");
const QString kAnoBranco = QStringLiteral("Não é possível gravar o ANO INÍCIO em branco.");
// Given when a numeric year does not have exactly four digits, as for "199" and "19980"; the box
// is emptied.
const QString kAnoDigitos = QStringLiteral("O Ano deve ter 4 dígitos.");
const QString kProdNumerico = QStringLiteral("O valor da PRODUÇÃO ANUAL deve ser numérico.");
// Only for a value that is numeric but not above zero: "0", " 0 ", "00", "0,0" and "-3" all give
// it, while "0,01" passes.
const QString kProdZero = QStringLiteral("O valor da PRODUÇÃO ANUAL deve ser maior que zero.");
// Raised only when a production is filled and no unit is chosen; a unit with no production is
// stored without complaint.
const QString kUnidade = QStringLiteral("Não é possível gravar a UNIDADE PRODUÇÃO em branco.");

// Shipped codes: BB_METODO_LAVRA 3 "Dragagem", 8 "Lavra manual";
// BB_UNID_MINERIO 1 "t", 2 "kt".
constexpr qint64 kDragagem = 3, kManual = 8, kTonelada = 1, kQuilotonelada = 2;

// This order fixes both the placeholders ?2 to ?7 of insereLavra and the "|" order of gravado, so
// "85.5|12.0|1998|3|1500.75|2" reads recovery, dilution, year, method, production, unit.
const QString kColunas = QStringLiteral("REC_LAVRA, DIL_LAVRA, INI_LAVRA, COD_MET_LAVRA, PROD_ANUAL, COD_UND_PROD");

// A resource with two substances; the first is on the substance record.
using Ambiente = teor_teste::AmbienteTeores;

// Writes a row straight to the table, bypassing every check of the window, so tests can plant rows
// the window would refuse, such as a method code missing from the lookup or a row of another
// substance. The production is passed as text, matching how the window stores PROD_ANUAL.
qint64 insereLavra(qint64 sub, const db::Value &rec, const db::Value &dil, qint64 ano, qint64 metodo,
                   const QString &prod, const db::Value &unidade)
{
    // ?1 binds the substance to COD_RECMIN_SUBSTMIN; the remaining six values follow kColunas.
    cnRecMin.exec(QStringLiteral("INSERT INTO RM_LAVRA_X_SUBS (COD_RECMIN_SUBSTMIN, ") + kColunas +
                      QStringLiteral(") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                  {sub, rec, dil, ano, metodo, prod, unidade});
    // The new key is what the tests pass to abre to open the row browsing, or to gravado to read
    // it back.
    return cnRecMin.lastInsertId();
}

// Opened as the hub opens it: add sets pk and acao to -1, a double click
// sets pk only.
frmSubs_Lavra &abre(qint64 pk)
{
    // pk and acao are static on the form, so they are set before Forms::get shows it; a window
    // opened with -1 holds pk 0 and acao 1, as janelaNova checks.
    frmSubs_Lavra::pk = pk;
    // A stored key leaves acao as it was, so later steps see whatever value the previous step
    // left.
    if (pk < 0)
        frmSubs_Lavra::acao = -1;
    frmSubs_Lavra &f = Forms::get<frmSubs_Lavra>();
    f.show();
    // Making the window active lets setFocus take effect, so foco can report where a refused save
    // put the focus.
    QApplication::setActiveWindow(&f);
    return f;
}

// "cbTipoLavra=3;txtRecup=2,5;...": a combo by its code (0: none), a box by
// its text.
void preenche(frmSubs_Lavra &f, const QString &receita)
{
    // Empty parts are skipped, so a recipe may end in ";". The name is the text before the first
    // "=" and the value is everything after it.
    for (const QString &parte : receita.split(u';', Qt::SkipEmptyParts)) {
        const QString nome = parte.section(u'=', 0, 0), valor = parte.section(u'=', 1);
        if (auto *c = f.findChild<LookupCombo *>(nome)) {
            // Index -1 clears the choice first, so code 0 (or any text that reads as 0) leaves the
            // list with nothing chosen; any other code is then selected through SelecionaCombo.
            c->setCurrentIndex(-1);
            if (valor.toLongLong())
                SelecionaCombo(c, valor.toLongLong());
        } else {
            // setText sends no key events, so the key handling that pontoDigitado exercises plays
            // no part in recipes.
            f.findChild<QLineEdit *>(nome)->setText(valor);
        }
    }
}

// The inputs as a recipe, in screen order.
QString mostrado(const frmSubs_Lavra &f)
{
    // The output uses the recipe syntax, so a screen left untouched compares equal to the recipe
    // that filled it, as falhaAoGravar relies on. codigo() gives 0 when nothing is chosen. The
    // four texts go in one arg call, filling %2 to %5 in a single pass.
    return QStringLiteral("cbTipoLavra=%1;txtRecup=%2;txtDiluicaoLavra=%3;txtAnoInicio=%4;txtProdAnual=%5;cbUnidProd=%6")
        .arg(f.cbTipoLavra->codigo())
        .arg(f.txtRecup->text(), f.txtDiluicaoLavra->text(), f.txtAnoInicio->text(), f.txtProdAnual->text())
        .arg(f.cbUnidProd->codigo());
}

// "+": unit list enabled under "Unidade de produção*"; "-": disabled under
// the plain label; "?": the two disagree.
QString unidade(const frmSubs_Lavra &f)
{
    // Both the enabled state and the label star must agree for "+" or "-"; any mismatch gives "?",
    // so a check against "+" or "-" fails if the two drift apart.
    if (f.cbUnidProd->isEnabled() && f.Label1->text() == QStringLiteral("Unidade de produção*"))
        return QStringLiteral("+");
    if (!f.cbUnidProd->isEnabled() && f.Label1->text() == QStringLiteral("Unidade de produção"))
        return QStringLiteral("-");
    return QStringLiteral("?");
}

// One stored row as texts (NULL as <NULL>).
QString gravado(qint64 chave, const QString &colunas = kColunas)
{
    // The column list is pasted into the SQL so callers can ask for expressions such as
    // typeof(PROD_ANUAL); the key is bound as ?1.
    db::Statement st = cnRecMin.query(
        QStringLiteral("SELECT %1 FROM RM_LAVRA_X_SUBS WHERE COD_LAVRA_X_SUBS = ?1").arg(colunas), {chave});
    QStringList l;
    // A key with no row yields an empty string.
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            l << (st.isNull(i) ? QStringLiteral("<NULL>") : st.text(i));
    return l.join(u'|');
}

// Counts the rows of every substance, so a save that stores nothing leaves it unchanged.
int linhas() { return cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM RM_LAVRA_X_SUBS"))->toInt(); }
// The newest insert has the largest key here, which is how grava and abertaPeloHub find the row
// the window just stored.
qint64 maiorChave() { return cnRecMin.scalar(QStringLiteral("SELECT max(COD_LAVRA_X_SUBS) FROM RM_LAVRA_X_SUBS"))->toLongLong(); }

// Returns an empty name when nothing has focus, so a comparison fails instead of dereferencing
// null.
QString foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// Every input and check passes.
const QString kCompleta = QStringLiteral(
    "cbTipoLavra=3;txtRecup=85,5;txtDiluicaoLavra=12;txtAnoInicio=1998;txtProdAnual=1500;cbUnidProd=1");

} // namespace

// Qt Test calls init before and cleanup after every test slot and every data row, so each row gets
// a fresh Ambiente with an empty message recorder.
class TstLavra : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // Message boxes the form raises are captured here with their text and icon rather than shown.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    // Resetting destroys this row's environment before the next init builds another.
    void cleanup() { amb.reset(); }

    // Each _data slot supplies rows to the slot with the same name, which Qt Test runs once per
    // row.
    void percentual_data();
    void percentual();
    void ano_data();
    void ano();
    void quantidadePositiva_data();
    void quantidadePositiva();

    // These slots drive frmSubs_Lavra through its own actions (Confirmar, Alterar, Apagar,
    // Cancelar, Novo) and check both the screen and the stored row.
    void janelaNova();
    void checagens_data();
    void checagens();
    void grava_data();
    void grava();
    void mostraEAltera();
    void pontoDigitado_data();
    void pontoDigitado();
    void linhaDeOutraSubstancia();
    void unidadeSegueAProducao_data();
    void unidadeSegueAProducao();
    void unidadeEmBranco_data();
    void unidadeEmBranco();
    void metodoForaDaLista();
    void falhaAoGravar();
    void abertaPeloHub();
};

// ---- rules -----------------------------------------------------------------

void TstLavra::percentual_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem"); // "" passes; a refusal always empties the box
    // Blank and all-blank percentages pass because both percentage fields are optional; grava
    // shows them stored as NULL.
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("brancos") << "   " << "";
    QTest::newRow("decimal com vírgula") << "2,5" << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("cem") << "100" << "";
    // The limit is inclusive: "100,0" passes, while "100,01", just above it, is refused.
    QTest::newRow("cem com decimais") << "100,0" << "";
    QTest::newRow("acima por pouco") << "100,01" << kAcima;
    QTest::newRow("cento e um") << "101" << kAcima;
    // Only "," is a decimal separator here, so "2.5" and an exponent such as "1,5e3" are not
    // numeric.
    QTest::newRow("ponto não é decimal") << "2.5" << kNumerico;
    QTest::newRow("expoente") << "1,5e3" << kNumerico;
    QTest::newRow("letras") << "abc" << kNumerico;
    QTest::newRow("com o sinal de %") << "12%" << kNumerico;
}

void TstLavra::percentual()
{
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    // No value means the text is accepted; a refusal carries the message and whether the box
    // should be emptied.
    const std::optional<RecusaEntrada> r = conferePercentual(texto);
    // An accepted text maps to an empty QString, so rows with "" mean "accepted".
    QCOMPARE(r ? r->mensagem : QString(), mensagem);
    if (r)
        QVERIFY(r->esvazia);
}

void TstLavra::ano_data()
{
    QTest::addColumn<QString>("texto");
    // emBranco is the message for a blank year; passing "" makes the year optional, as the row
    // "opcional vazio" shows.
    QTest::addColumn<QString>("emBranco");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("esvazia");
    // A blank year is refused without emptying the box, while every format refusal empties it.
    QTest::newRow("obrigatório vazio") << "" << kAnoBranco << kAnoBranco << false;
    QTest::newRow("obrigatório brancos") << "  " << kAnoBranco << kAnoBranco << false;
    QTest::newRow("opcional vazio") << "" << "" << "" << false;
    // The blank message matters only for a blank text: "1998" passes even when one is given.
    QTest::newRow("quatro dígitos") << "1998" << kAnoBranco << "" << false;
    // Surrounding blanks are trimmed before the digit count, so " 2004 " passes.
    QTest::newRow("brancos em volta") << " 2004 " << "" << "" << false;
    QTest::newRow("três dígitos") << "199" << "" << kAnoDigitos << true;
    QTest::newRow("cinco dígitos") << "19980" << "" << kAnoDigitos << true;
    // The numeric check comes before the digit count: "abcd" has four characters and is still
    // refused as not numeric.
    QTest::newRow("letras") << "abcd" << kAnoBranco << kNumerico << true;
    QTest::newRow("sinal") << "-199" << "" << kNumerico << true;
    QTest::newRow("vírgula") << "19,5" << "" << kNumerico << true;
}

void TstLavra::ano()
{
    QFETCH(QString, texto);
    QFETCH(QString, emBranco);
    QFETCH(QString, mensagem);
    QFETCH(bool, esvazia);
    const std::optional<RecusaEntrada> r = confereAno(texto, emBranco);
    QCOMPARE(r ? r->mensagem : QString(), mensagem);
    // An accepted text counts as not emptied, so rows with no message expect false.
    QCOMPARE(r && r->esvazia, esvazia);
}

void TstLavra::quantidadePositiva_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // A blank production passes here; the save then stores it as empty text, as the grava rows
    // show.
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("brancos") << "  " << "";
    QTest::newRow("inteiro") << "1500" << "";
    QTest::newRow("decimal") << "2,5" << "";
    QTest::newRow("pequena") << "0,01" << "";
    QTest::newRow("zero") << "0" << kProdZero;
    QTest::newRow("zero entre brancos") << " 0 " << kProdZero;
    QTest::newRow("dois zeros") << "00" << kProdZero;
    QTest::newRow("zero decimal") << "0,0" << kProdZero;
    QTest::newRow("negativa") << "-3" << kProdZero;
    // "1.500" is not read as a thousands figure; the numeric check fails before the positive one.
    QTest::newRow("letras") << "abc" << kProdNumerico;
    QTest::newRow("expoente") << "1,5e3" << kProdNumerico;
    QTest::newRow("milhar com ponto") << "1.500" << kProdNumerico;
}

void TstLavra::quantidadePositiva()
{
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    // The field name passed here is the one that appears in both expected production messages.
    const std::optional<RecusaEntrada> r = confereQuantidadePositiva(texto, QStringLiteral("PRODUÇÃO ANUAL"));
    QCOMPARE(r ? r->mensagem : QString(), mensagem);
    if (r)
        QVERIFY(r->esvazia);
}

// ---- the window ------------------------------------------------------------

void TstLavra::janelaNova()
{
    // Opened for a new record: edit mode, everything empty, both lists
    // filled without a blank entry and nothing chosen, the unit list shut.
    frmSubs_Lavra &f = abre(-1);
    // A new record is titled "Cadastrar Lavra".
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Lavra"));
    // The save button's object name is "cmdOK", so any lookup of it by name must use that.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    // The window replaced the -1 values that abre set: acao 1 for adding, pk 0 for no row.
    QCOMPARE(frmSubs_Lavra::acao, 1);
    QCOMPARE(frmSubs_Lavra::pk, qint64(0));
    QVERIFY(f.emEdicao());
    QCOMPARE(mostrado(f), QStringLiteral("cbTipoLavra=0;txtRecup=;txtDiluicaoLavra=;txtAnoInicio=;txtProdAnual=;"
                                         "cbUnidProd=0"));
    // The item counts equal the lookup tables' row counts, so neither list has an added blank
    // entry.
    QCOMPARE(f.cbTipoLavra->count(), cnRecMin.scalar("SELECT count(*) FROM BB_METODO_LAVRA")->toInt());
    QCOMPARE(f.cbUnidProd->count(), cnRecMin.scalar("SELECT count(*) FROM BB_UNID_MINERIO")->toInt());
    QVERIFY(!f.cbTipoLavra->isEditable());
    // Valid data on item 0 means the first entry is a real code, not a placeholder.
    QVERIFY(f.cbTipoLavra->itemData(0).isValid() && f.cbUnidProd->itemData(0).isValid());
    QCOMPARE(limiteDigitacao(f.txtAnoInicio), 4);
    QCOMPARE(limiteDigitacao(f.txtProdAnual), 8);
    // No production yet, so the unit list starts shut under the plain label.
    QCOMPARE(unidade(f), QStringLiteral("-"));
    for (QWidget *w : QList<QWidget *>{f.cbTipoLavra, f.txtRecup, f.txtDiluicaoLavra, f.txtAnoInicio, f.txtProdAnual})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));

    // "Cancela&r" leaves an empty window browsing; nothing to change or delete.
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QVERIFY(!f.txtRecup->isEnabled());
    QCOMPARE(unidade(f), QStringLiteral("-"));
    // With no row loaded, Alterar and Apagar each give the no-item message and leave the window
    // browsing.
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
    QVERIFY(!f.emEdicao());
    QCOMPARE(linhas(), 0);
}

void TstLavra::checagens_data()
{
    // Each row changes the complete recipe; the first failing check speaks.
    QTest::addColumn<QString>("mudanca");
    // Only the message the first failing check raises is expected; later wrong inputs never speak.
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focoEsperado");
    QTest::addColumn<bool>("esvazia"); // the focused box emptied
    // Every input after the method is wrong here, so the first row proves the method is checked
    // first and the second proves recovery comes next; the remaining rows step through dilution,
    // year, production and unit in that order.
    const QString tudoErrado = QStringLiteral(
        "txtRecup=abc;txtDiluicaoLavra=200;txtAnoInicio=19;txtProdAnual=0;cbUnidProd=0");
    QTest::newRow("sem método, o resto errado")
        << "cbTipoLavra=0;" + tudoErrado << kTipo << "cbTipoLavra" << false;
    QTest::newRow("recuperação não numérica antes de tudo")
        << tudoErrado << kNumerico << "txtRecup" << true;
    // A wrong dilution is set alongside to show that recovery is checked before dilution.
    QTest::newRow("recuperação 101") << "txtRecup=101;txtDiluicaoLavra=abc" << kAcima << "txtRecup" << true;
    // Clearing the year shows that dilution is checked before the year.
    QTest::newRow("diluição não numérica") << "txtDiluicaoLavra=1,5e3;txtAnoInicio=" << kNumerico
                                           << "txtDiluicaoLavra" << true;
    QTest::newRow("diluição acima") << "txtDiluicaoLavra=100,5;txtAnoInicio=" << kAcima << "txtDiluicaoLavra" << true;
    // A bad production alongside shows that the year is checked before the production.
    QTest::newRow("ano em branco") << "txtAnoInicio=;txtProdAnual=abc" << kAnoBranco << "txtAnoInicio" << false;
    QTest::newRow("ano de três dígitos") << "txtAnoInicio=199;txtProdAnual=abc" << kAnoDigitos << "txtAnoInicio"
                                         << true;
    QTest::newRow("ano de letras") << "txtAnoInicio=abcd" << kNumerico << "txtAnoInicio" << true;
    QTest::newRow("produção não numérica") << "txtProdAnual=abc;cbUnidProd=0" << kProdNumerico << "txtProdAnual"
                                           << true;
    QTest::newRow("produção zero") << "txtProdAnual= 0 " << kProdZero << "txtProdAnual" << true;
    QTest::newRow("produção 00") << "txtProdAnual=00" << kProdZero << "txtProdAnual" << true;
    QTest::newRow("produção 0,0") << "txtProdAnual=0,0" << kProdZero << "txtProdAnual" << true;
    QTest::newRow("produção negativa") << "txtProdAnual=-3" << kProdZero << "txtProdAnual" << true;
    // A valid production with no unit: the focus goes to the list, which stays open.
    QTest::newRow("produção sem unidade") << "cbUnidProd=0" << kUnidade << "cbUnidProd" << false;
}

void TstLavra::checagens()
{
    // One message, the focus where it belongs, the offending box emptied or
    // kept, every other input kept, still editing, nothing stored. A refused
    // production also shuts the unit list.
    QFETCH(QString, mudanca);
    QFETCH(QString, mensagem);
    QFETCH(QString, focoEsperado);
    QFETCH(bool, esvazia);
    frmSubs_Lavra &f = abre(-1);
    preenche(f, kCompleta);
    preenche(f, mudanca);
    // The screen is captured after both recipes. caixa is null for the combos, so only line boxes
    // have their own text checked.
    const QString antes = mostrado(f);
    auto *caixa = f.findChild<QLineEdit *>(focoEsperado);
    const QString textoAntes = caixa ? caixa->text() : QString();

    // Confirmar returns false on every refusal and stores nothing.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    // Input refusals use the information icon; the database failure in falhaAoGravar uses the
    // error icon.
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(foco(), focoEsperado);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmSubs_Lavra::acao, 1);
    QCOMPARE(linhas(), 0);
    QString esperado = antes;
    if (caixa) {
        QCOMPARE(caixa->text(), esvazia ? QString() : textoAntes);
        // Only the focused box's own segment of the expected screen is swapped for its actual
        // text, so every other input must match unchanged. Each line box is followed by another
        // entry, so its "name=text;" segment always ends with ";".
        esperado.replace(focoEsperado + u'=' + textoAntes + u';', focoEsperado + u'=' + caixa->text() + u';');
    }
    QCOMPARE(mostrado(f), esperado);
    // A refused production empties the box, which shuts the unit list.
    if (focoEsperado == QStringLiteral("txtProdAnual"))
        QCOMPARE(unidade(f), QStringLiteral("-"));
    // The unit refusal leaves the list open so a unit can be chosen.
    if (focoEsperado == QStringLiteral("cbUnidProd"))
        QCOMPARE(unidade(f), QStringLiteral("+"));
}

void TstLavra::grava_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("guardado"); // kColunas
    QTest::addColumn<QString>("tela");     // shown back after the save
    // "85,5" is stored as 85.5 and "12" as 12.0 (REAL), while the production is stored as the text
    // "1500.75" and shown back as "1500,75".
    QTest::newRow("completa com decimais")
        << "cbTipoLavra=3;txtRecup=85,5;txtDiluicaoLavra=12;txtAnoInicio=1998;txtProdAnual=1500,75;cbUnidProd=2"
        << "85.5|12.0|1998|3|1500.75|2"
        << "cbTipoLavra=3;txtRecup=85,5;txtDiluicaoLavra=12;txtAnoInicio=1998;txtProdAnual=1500,75;cbUnidProd=2";
    // A blank recovery and an all-blank dilution become NULL and no unit gives NULL, but the empty
    // production is stored as empty text; the screen shows the blanks trimmed.
    QTest::newRow("só o obrigatório: NULLs e produção vazia")
        << "cbTipoLavra=8;txtRecup=;txtDiluicaoLavra=  ;txtAnoInicio=2004;txtProdAnual=;cbUnidProd=0"
        << "<NULL>|<NULL>|2004|8||<NULL>"
        << "cbTipoLavra=8;txtRecup=;txtDiluicaoLavra=;txtAnoInicio=2004;txtProdAnual=;cbUnidProd=0";
    // The inclusive percentage limits, 100 and 0, are stored; a production of 0,5 passes the
    // above-zero rule.
    QTest::newRow("limites: 100 e 0")
        << "cbTipoLavra=3;txtRecup=100;txtDiluicaoLavra=0;txtAnoInicio=1950;txtProdAnual=0,5;cbUnidProd=1"
        << "100.0|0.0|1950|3|0.5|1"
        << "cbTipoLavra=3;txtRecup=100;txtDiluicaoLavra=0;txtAnoInicio=1950;txtProdAnual=0,5;cbUnidProd=1";
    // Surrounding blanks are trimmed both in what is stored and in what is shown.
    QTest::newRow("brancos em volta")
        << "cbTipoLavra=3;txtRecup= 2,5 ;txtDiluicaoLavra=;txtAnoInicio=1998;txtProdAnual= 2,5 ;cbUnidProd=1"
        << "2.5|<NULL>|1998|3|2.5|1"
        << "cbTipoLavra=3;txtRecup=2,5;txtDiluicaoLavra=;txtAnoInicio=1998;txtProdAnual=2,5;cbUnidProd=1";
    // A unit with no production is not refused and is stored as chosen.
    QTest::newRow("unidade sem produção é gravada")
        << "cbTipoLavra=3;txtRecup=;txtDiluicaoLavra=;txtAnoInicio=1998;txtProdAnual=;cbUnidProd=2"
        << "<NULL>|<NULL>|1998|3||2"
        << "cbTipoLavra=3;txtRecup=;txtDiluicaoLavra=;txtAnoInicio=1998;txtProdAnual=;cbUnidProd=2";
}

void TstLavra::grava()
{
    // A new record saved: stored as numbers under the substance on the
    // substance record, the production as text with "."; the window browsing
    // the new row, showing it with ",".
    QFETCH(QString, receita);
    QFETCH(QString, guardado);
    QFETCH(QString, tela);
    // Another substance's row is planted first, so the checks that follow show the new row goes
    // under amb->substancia.
    insereLavra(amb->outra, 10, 10, 1990, kManual, QStringLiteral("1"), kTonelada); // another substance's row
    frmSubs_Lavra &f = abre(-1);
    preenche(f, receita);
    QVERIFY(f.Confirmar());
    // On failure, the recorded messages are printed to explain why the save was refused.
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join(u'/')));
    const qint64 k = maiorChave();
    // After a new record is saved, pk holds the new key and acao returns to -1 for browsing.
    QCOMPARE(frmSubs_Lavra::pk, k);
    QCOMPARE(frmSubs_Lavra::acao, -1);
    QCOMPARE(gravado(k), guardado);
    // The year is stored as an integer and the production as text, as SQLite's typeof reports.
    QCOMPARE(gravado(k, QStringLiteral("COD_RECMIN_SUBSTMIN, typeof(INI_LAVRA), typeof(PROD_ANUAL)")),
             QString::number(amb->substancia) + QStringLiteral("|integer|text"));
    QVERIFY(!f.emEdicao());
    // Browsing shows the edit and delete buttons and hides the save button.
    QVERIFY(!f.cmdEdit->isHidden() && !f.cmdDelete->isHidden() && f.cmdSalvar->isHidden());
    QCOMPARE(mostrado(f), tela);
    QCOMPARE(unidade(f), QStringLiteral("-"));
}

void TstLavra::mostraEAltera()
{
    // A stored row opens browsing, shown with ","; "&Alterar" opens the
    // unit list at once (a production is shown); the update rewrites the
    // same row, under the same substance, and adds none.
    const qint64 k = insereLavra(amb->substancia, 72.5, db::Value(), 1987, kDragagem, QStringLiteral("2.5"), kTonelada);
    frmSubs_Lavra &f = abre(k);
    QVERIFY(!f.emEdicao());
    QCOMPARE(mostrado(f), QStringLiteral("cbTipoLavra=3;txtRecup=72,5;txtDiluicaoLavra=;txtAnoInicio=1987;"
                                         "txtProdAnual=2,5;cbUnidProd=1"));
    QCOMPARE(f.cbTipoLavra->currentText(), QStringLiteral("Dragagem"));
    QCOMPARE(unidade(f), QStringLiteral("-"));
    // Alterar sets acao to 2 and opens the unit list at once because a production is shown.
    f.Alterar();
    QCOMPARE(frmSubs_Lavra::acao, 2);
    QCOMPARE(unidade(f), QStringLiteral("+"));
    // Emptying the recovery on an update stores NULL again.
    preenche(f, QStringLiteral("txtRecup=;txtDiluicaoLavra=4,25;txtProdAnual=3000;cbUnidProd=2"));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // Still one row under the same key: the update rewrote it instead of inserting.
    QCOMPARE(linhas(), 1);
    QCOMPARE(frmSubs_Lavra::pk, k);
    QCOMPARE(gravado(k), QStringLiteral("<NULL>|4.25|1987|3|3000|2"));
    QCOMPARE(gravado(k, QStringLiteral("COD_RECMIN_SUBSTMIN")), QString::number(amb->substancia));
    QCOMPARE(mostrado(f), QStringLiteral("cbTipoLavra=3;txtRecup=;txtDiluicaoLavra=4,25;txtAnoInicio=1987;"
                                         "txtProdAnual=3000;cbUnidProd=2"));

    // "Cancela&r" after a change shows the row as stored, untouched.
    f.Alterar();
    preenche(f, QStringLiteral("txtAnoInicio=2010"));
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtAnoInicio->text(), QStringLiteral("1987"));
    QCOMPARE(gravado(k, QStringLiteral("INI_LAVRA")), QStringLiteral("1987"));
}

void TstLavra::pontoDigitado_data()
{
    // How the keys of "3.25" reach the dilution box.
    QTest::addColumn<QString>("como");
    QTest::newRow("uma tecla por evento") << "teclas";
    // Keys that piled up while the program was busy: Qt gives a line box
    // the text of several keys in one event.
    QTest::newRow("teclas acumuladas num evento") << "acumuladas";
    QTest::newRow("o ponto acumulado com os seguintes") << "ponto acumulado";
    // What an input method passes on of the typing.
    QTest::newRow("método de entrada") << "metodo";
    QTest::newRow("método de entrada, tecla a tecla") << "metodo por tecla";
}

// The "." key types "," however the key arrives: the dilution typed "3.25"
// is stored 3.25 and shown "3,25" after the save, never "3.25".
void TstLavra::pontoDigitado()
{
    QFETCH(QString, como);
    // No production and no unit, so the later save cannot be refused for a missing unit.
    const qint64 k = insereLavra(amb->substancia, 50.0, db::Value(), 2000, kDragagem, QString(), db::Value());
    frmSubs_Lavra &f = abre(k);
    f.Alterar();
    QLineEdit *c = f.txtDiluicaoLavra;
    // Focus on the box, as when a user types into it.
    c->setFocus();
    // Sends a commit string, the path an input method uses, instead of key events.
    const auto metodo = [c](const QString &t) {
        QInputMethodEvent e;
        e.setCommitString(t);
        QApplication::sendEvent(c, &e);
    };
    const QString teclas = QStringLiteral("3.25");
    if (como == QLatin1String("teclas")) {
        // One key event per character.
        QTest::keyClicks(c, teclas);
    } else if (como == QLatin1String("acumuladas")) {
        // A single key event with code Key_3 whose text holds all four characters, so handling the
        // key code alone would miss the "." inside the text.
        QTest::sendKeyEvent(QTest::Click, c, Qt::Key_3, teclas, Qt::NoModifier);
    } else if (como == QLatin1String("ponto acumulado")) {
        QTest::keyClick(c, Qt::Key_3);
        // Here the "." begins a batch of characters, carried by an event whose key code is
        // Key_Period.
        QTest::sendKeyEvent(QTest::Click, c, Qt::Key_Period, QStringLiteral(".25"), Qt::NoModifier);
    } else if (como == QLatin1String("metodo")) {
        metodo(teclas);
    } else {
        // One commit string per character.
        for (const QChar t : teclas)
            metodo(t);
    }
    // Every path must leave "3,25" in the box before the save.
    QCOMPARE(c->text(), QStringLiteral("3,25"));
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join(u'|')));
    // Stored as the REAL 3.25.
    QCOMPARE(gravado(k, QStringLiteral("DIL_LAVRA, typeof(DIL_LAVRA)")), QStringLiteral("3.25|real"));
    // Shown back with "," after the save.
    QCOMPARE(c->text(), QStringLiteral("3,25"));
}

void TstLavra::linhaDeOutraSubstancia()
{
    // A key of another substance's row shows nothing and cannot be changed
    // or deleted from here.
    const qint64 k = insereLavra(amb->outra, 50, 5, 1990, kManual, QStringLiteral("10"), kTonelada);
    frmSubs_Lavra &f = abre(k);
    QCOMPARE(mostrado(f), QStringLiteral("cbTipoLavra=0;txtRecup=;txtDiluicaoLavra=;txtAnoInicio=;txtProdAnual=;"
                                         "cbUnidProd=0"));
    f.Alterar();
    f.Apagar();
    // Both actions give the no-item message, as for an empty window.
    QCOMPARE(rec().textos(), QStringList({kSemItem, kSemItem}));
    // The other substance's row is untouched.
    QCOMPARE(gravado(k), QStringLiteral("50.0|5.0|1990|8|10|1"));
}

void TstLavra::unidadeSegueAProducao_data()
{
    // Steps: digita:<keys>, apaga (Backspace), del (Delete at the start),
    // enter, cola:<text>, limpa (emptied by code), altera, novo, cancela,
    // confirma (with method and year set).
    QTest::addColumn<QString>("inicio"); // nova, gravada (production 1500), semProducao
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QString>("estado");
    // Each row starts from one record state, runs its steps on the production box and checks the
    // unit list's state.
    QTest::newRow("nova") << "nova" << "" << "-";
    QTest::newRow("nova, um dígito") << "nova" << "digita:1" << "+";
    QTest::newRow("nova, o dígito apagado") << "nova" << "digita:1;apaga" << "-";
    QTest::newRow("nova, Delete no único caráter") << "nova" << "digita:7;del" << "-";
    // Enter neither closes the window nor shuts the list.
    QTest::newRow("nova, Enter não fecha") << "nova" << "digita:15;enter" << "+";
    // A box holding only blanks counts as empty, so the list stays shut.
    QTest::newRow("nova, só brancos") << "nova" << "digita:  " << "-";
    QTest::newRow("nova, colada") << "nova" << "cola:2,5" << "+";
    QTest::newRow("nova, cancelada") << "nova" << "digita:1;cancela" << "-";
    QTest::newRow("gravada, navegando") << "gravada" << "" << "-";
    QTest::newRow("gravada, alterar") << "gravada" << "altera" << "+";
    // Clearing the box from code also shuts the list, so the list follows text changes, not only
    // key presses.
    QTest::newRow("gravada, alterar e esvaziar") << "gravada" << "altera;limpa" << "-";
    // After a save the window browses, and the list shuts even with a production shown.
    QTest::newRow("gravada, gravada de novo") << "gravada" << "altera;confirma" << "-";
    QTest::newRow("gravada, novo") << "gravada" << "novo" << "-";
    // A stored row with no production keeps the list shut when Alterar opens it.
    QTest::newRow("sem produção, alterar") << "semProducao" << "altera" << "-";
    QTest::newRow("sem produção, alterar e digitar") << "semProducao" << "altera;digita:5" << "+";
}

void TstLavra::unidadeSegueAProducao()
{
    QFETCH(QString, inicio);
    QFETCH(QString, passos);
    QFETCH(QString, estado);
    qint64 pk = -1;
    // "gravada" plants a production of "1500" and "semProducao" none; both get the tonne unit.
    if (inicio != QStringLiteral("nova"))
        pk = insereLavra(amb->substancia, db::Value(), db::Value(), 2000, kDragagem,
                         inicio == QStringLiteral("gravada") ? QStringLiteral("1500") : QString(), kTonelada);
    frmSubs_Lavra &f = abre(pk);
    f.txtProdAnual->setFocus();
    for (const QString &p : passos.split(u';', Qt::SkipEmptyParts)) {
        const QString passo = p.section(u':', 0, 0), arg = p.section(u':', 1);
        if (passo == QStringLiteral("digita")) {
            // Moving to the end without selecting makes typed keys append to any shown text.
            f.txtProdAnual->end(false);
            QTest::keyClicks(f.txtProdAnual, arg);
        } else if (passo == QStringLiteral("apaga")) {
            QTest::keyClick(f.txtProdAnual, Qt::Key_Backspace);
        } else if (passo == QStringLiteral("del")) {
            // Home then Delete removes the first character; with one character the box ends empty.
            f.txtProdAnual->home(false);
            QTest::keyClick(f.txtProdAnual, Qt::Key_Delete);
        } else if (passo == QStringLiteral("enter")) {
            QTest::keyClick(f.txtProdAnual, Qt::Key_Return);
        } else if (passo == QStringLiteral("cola")) {
            // Pasting from the clipboard changes the text without any key events.
            QGuiApplication::clipboard()->setText(arg);
            f.txtProdAnual->paste();
        } else if (passo == QStringLiteral("limpa")) {
            f.txtProdAnual->clear();
        } else if (passo == QStringLiteral("altera")) {
            f.Alterar();
        } else if (passo == QStringLiteral("novo")) {
            f.Novo();
        } else if (passo == QStringLiteral("cancela")) {
            f.Cancelar();
        } else if (passo == QStringLiteral("confirma")) {
            // Method and year are already stored, so this save must go through.
            QVERIFY(f.Confirmar());
        } else {
            // An unknown step name fails the row instead of being skipped.
            QFAIL(qPrintable(p));
        }
    }
    QCOMPARE(unidade(f), estado);
    // None of the steps may raise a message.
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join(u'/')));
}

void TstLavra::unidadeEmBranco_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("como"); // how the production got into the box
    QTest::newRow("nova, digitada") << "nova" << "digita";
    QTest::newRow("nova, colada") << "nova" << "cola";
    QTest::newRow("nova, digitada e Enter") << "nova" << "enter";
    // A stored production with a NULL unit: Alterar then Confirmar reaches the unit check without
    // typing.
    QTest::newRow("gravada sem unidade, alterar") << "gravada" << "";
}

void TstLavra::unidadeEmBranco()
{
    // A production without a unit: the message, the focus on the list, which
    // is open to take one; with a unit chosen the save goes through.
    QFETCH(QString, inicio);
    QFETCH(QString, como);
    qint64 pk = -1;
    if (inicio == QStringLiteral("gravada"))
        pk = insereLavra(amb->substancia, db::Value(), db::Value(), 2000, kDragagem, QStringLiteral("800"), db::Value());
    frmSubs_Lavra &f = abre(pk);
    // New records use -1, so a positive key means the planted row.
    if (pk > 0) {
        f.Alterar();
    } else {
        // Method and year are filled so the unit is the first check to fail.
        preenche(f, QStringLiteral("cbTipoLavra=3;txtAnoInicio=2000"));
        f.txtProdAnual->setFocus();
        if (como == QStringLiteral("cola")) {
            QGuiApplication::clipboard()->setText(QStringLiteral("800"));
            f.txtProdAnual->paste();
        } else {
            QTest::keyClicks(f.txtProdAnual, QStringLiteral("800"));
        }
        if (como == QStringLiteral("enter"))
            QTest::keyClick(f.txtProdAnual, Qt::Key_Return);
    }
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{kUnidade});
    QCOMPARE(foco(), QStringLiteral("cbUnidProd"));
    QVERIFY(f.cbUnidProd->isEnabled());
    QCOMPARE(unidade(f), QStringLiteral("+"));

    // Choosing the kilotonne unit lets the same save go through; pk then holds the row's key on
    // both paths.
    SelecionaCombo(f.cbUnidProd, kQuilotonelada);
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado(frmSubs_Lavra::pk, QStringLiteral("PROD_ANUAL, COD_UND_PROD")), QStringLiteral("800|2"));
    // One row: the refused save stored nothing.
    QCOMPARE(linhas(), 1);
}

void TstLavra::metodoForaDaLista()
{
    // A stored method no longer in the lookup shows none; untouched, it
    // counts as filled and is kept, and a method chosen then is written.
    const qint64 k = insereLavra(amb->substancia, 10, 10, 1999, 99, QStringLiteral("5"), kTonelada);
    frmSubs_Lavra &f = abre(k);
    // A code missing from the lookup leaves nothing chosen in the list.
    QVERIFY(!f.cbTipoLavra->escolhido());
    QCOMPARE(f.txtAnoInicio->text(), QStringLiteral("1999"));
    f.Alterar();
    // The save passes without the method message even though the list shows no choice.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    // The stored code 99 is kept.
    QCOMPARE(gravado(k, QStringLiteral("COD_MET_LAVRA")), QStringLiteral("99"));
    f.Alterar();
    SelecionaCombo(f.cbTipoLavra, kManual);
    QVERIFY(f.Confirmar());
    // A method chosen afterwards replaces it.
    QCOMPARE(gravado(k, QStringLiteral("COD_MET_LAVRA")), QStringLiteral("8"));
}

void TstLavra::falhaAoGravar()
{
    // A database that refuses the insert: the support report, still editing
    // with everything typed, nothing stored; once it accepts, the same
    // "&Confirmar" stores one row.
    cnRecMin.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON main.RM_LAVRA_X_SUBS "
                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    frmSubs_Lavra &f = abre(-1);
    preenche(f, kCompleta);
    QVERIFY(!f.Confirmar());
    // A single error box whose text begins with the inclusion report.
    QCOMPARE(rec().caixas.size(), 1);
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    QVERIFY(rec().caixas.first().texto.startsWith(kInclusao));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmSubs_Lavra::acao, 1);
    // Every input is kept exactly as typed.
    QCOMPARE(mostrado(f), kCompleta);
    QCOMPARE(linhas(), 0);
    // Once the trigger is dropped, the same window and the same Confirmar store the row, so the
    // failure left nothing broken.
    cnRecMin.exec(QStringLiteral("DROP TRIGGER temp.falha"));
    QVERIFY(f.Confirmar());
    QCOMPARE(linhas(), 1);
}

void TstLavra::abertaPeloHub()
{
    // Shown modally as the hub shows it, a record saved, "&Sair": the row
    // stored under the substance and the hub's lists rebuilt; closing by the
    // title bar on a stored row rebuilds them too.
    HubFalso &hub = Forms::get<HubFalso>();
    // The rebuild calls expected, in this order and once each.
    const QStringList recarga{QStringLiteral("MONTA_GRID"), QStringLiteral("PREENCHE_GRID")};
    // Both set to -1, as the hub's add does.
    frmSubs_Lavra::pk = -1;
    frmSubs_Lavra::acao = -1;
    bool gravou = false;
    // mostraModal blocks until the window closes, so this lambda, run by the zero timer once the
    // modal loop is running, drives the form from inside it.
    QTimer::singleShot(0, [&] {
        frmSubs_Lavra &f = *Forms::loaded<frmSubs_Lavra>();
        preenche(f, kCompleta);
        gravou = f.Confirmar();
        // "&Sair" closes the window after the save.
        f.cmdSair->click();
    });
    Forms::get<frmSubs_Lavra>().mostraModal();
    QVERIFY(gravou);
    // After closing, no frmSubs_Lavra is loaded.
    QVERIFY(!Forms::loaded<frmSubs_Lavra>());
    QCOMPARE(hub.chamadas, recarga);
    const qint64 k = maiorChave();
    QCOMPARE(gravado(k, QStringLiteral("COD_RECMIN_SUBSTMIN")), QString::number(amb->substancia));

    hub.chamadas.clear();
    // The second round opens the stored row with pk only, as a double click does.
    frmSubs_Lavra::pk = k;
    // close() stands for closing the window by its title bar.
    QTimer::singleShot(0, [] { Forms::loaded<frmSubs_Lavra>()->close(); });
    Forms::get<frmSubs_Lavra>().mostraModal();
    QVERIFY(!Forms::loaded<frmSubs_Lavra>());
    QCOMPARE(hub.chamadas, recarga);
    // Neither close raised a message.
    QVERIFY(rec().caixas.isEmpty());
}

// QTEST_MAIN builds the QApplication and runs every slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TstLavra)
#include "tst_lavra.moc"
