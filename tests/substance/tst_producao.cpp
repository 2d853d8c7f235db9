// The production record of a substance: its window, the order and texts of
// the save's checks, how numbers and years are read and stored, the "Anual"
// class without a last year, and what a save and an update write.
#include "ParadasDeTab.h"
#include "ApoioTeores.h"
#include "Teclado.h"
#include "Auxiliares.h"
#include "Numeros.h"
#include "RegrasProducao.h"
#include "frmSubs_Producao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace teor_teste;

namespace {
using Producao = frmSubs_Producao;

// The typed values of one record in the order preenche writes them; brace-initialised, so trailing
// members left out stay empty text or 0, as anual does with only its two years.
struct Digitado {
    QString inicio, fim, bruto, prod, fonte, oxi, cont;
    qint64 classe = 0, undBruto = 0, undProd = 0; // 0: none
};

// Fills every box, then clears each list to index -1 before choosing its code, so a list given 0
// ends with nothing chosen, whatever the window showed before.
void preenche(Producao &f, const Digitado &d)
{
    f.txtAnoInicio->setText(d.inicio);
    f.txtAnoFim->setText(d.fim);
    f.txtQtdProdBruto->setText(d.bruto);
    f.txtQtdProd->setText(d.prod);
    f.txtFonteInf->setText(d.fonte);
    f.txtQtdMinOxi->setText(d.oxi);
    f.txtQtdMin->setText(d.cont);
    // Clearing first lets a zero code truly leave the period unchosen, which verificacoes relies
    // on to reach the period-required message.
    f.cbPerProducao->setCurrentIndex(-1);
    if (d.classe)
        SelecionaCombo(f.cbPerProducao, d.classe);
    f.cbUndProdBruto->setCurrentIndex(-1);
    if (d.undBruto)
        SelecionaCombo(f.cbUndProdBruto, d.undBruto);
    f.cbUndProd->setCurrentIndex(-1);
    if (d.undProd)
        SelecionaCombo(f.cbUndProd, d.undProd);
}

// The stored row as "column=value" texts, NULL as "NULL".
QStringList linhaGravada(qint64 chave)
{
    // SELECT * returns the columns in the table's own order, and gravaCompleta compares the list
    // in that order; ?1 is bound to the key.
    db::Statement st = cnRecMin.query(QStringLiteral("SELECT * FROM RM_PRODUCAO_X_SUBS WHERE COD_PRODUCAO_X_SUBS = ?1"),
                                      {chave});
    QStringList l;
    // With no row the list is empty, so a comparison against an expected row fails instead of
    // reading past the result.
    if (!st.next())
        return l;
    // A REAL column comes back as SQLite's text for it, so a quantity typed as 1200 is compared as
    // "1200.0".
    for (int i = 0; i < st.columnCount(); ++i)
        l << st.columnName(i) + QLatin1Char('=') + (st.isNull(i) ? QStringLiteral("NULL") : st.text(i));
    return l;
}

// Counts every row of the table, not only this substance's; tests expect 0 or 1 because each gets
// a fresh environment from init.
int producoes() { return valorEm(QStringLiteral("SELECT count(*) FROM RM_PRODUCAO_X_SUBS")).toInt(); }
} // namespace


// Each private slot is a Qt Test function; a slot named with _data supplies the rows for the slot
// of the same name, and init and cleanup wrap every run.
class TstProducao : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteTeores> amb;
    // Shown messages are read here: caixas empty means none appeared, and textos() gives their
    // texts for comparison.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    // A new environment before each test and each data row, so one row's saved production never
    // counts in the next.
    void init() { amb = std::make_unique<AmbienteTeores>(); }
    void cleanup() { amb.reset(); }

    void decimalParaCaixa_data();
    void decimalParaCaixa();
    void janelaNova();
    void tabAnoFim_data();
    void tabAnoFim();
    void verificacoes_data();
    void verificacoes();
    void numeros_data();
    void numeros();
    void gravaCompleta();
    void gravaMinima();
    void alteraSemMudarSubstancia();
    void anual_data();
    void anual();
    void anualGravado_data();
    void anualGravado();
};

// Rows that push the formatting: 1e20 written out in full, 1e-7 without an exponent, -0.0 without
// a sign.
void TstProducao::decimalParaCaixa_data()
{
    // A stored number as a box shows it, read back by the number rule as
    // the same value.
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("fração") << 2.5 << "2,5";
    QTest::newRow("inteiro") << 100.0 << "100";
    QTest::newRow("milhão") << 1e6 << "1000000";
    QTest::newRow("muito grande") << 1e20 << "100000000000000000000";
    QTest::newRow("pequeno") << 1e-7 << "0,0000001";
    QTest::newRow("15 dígitos") << 1234567.891 << "1234567,891";
    // The sum is 0.30000000000000004 as a double, yet the box must show "0,3".
    QTest::newRow("ruído de soma") << 0.1 + 0.2 << "0,3";
    QTest::newRow("negativo") << -3.25 << "-3,25";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("zero negativo") << -0.0 << "0";
}

void TstProducao::decimalParaCaixa()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(::decimalParaCaixa(valor), texto);
    // lerDecimal's result tests true when the text was read and is dereferenced for the number.
    const auto lido = lerDecimal(texto);
    QVERIFY(lido);
    // Relative tolerance: for 1234567.891 the read value may differ by about 1.2e-8; for zero the
    // tolerance is 0, so "0" must read back exactly.
    QVERIFY(std::abs(*lido - valor) <= std::abs(valor) * 1e-14);
}

// The period chosen by its keys, then Tab from the start year: the end year
// where it is open, past it where an annual production closes it (its label
// greyed), as the screen reads.
void TstProducao::tabAnoFim_data()
{
    // periodo holds the keys typed into the list: "anual" picks Anual, "plu" picks Plurianual by
    // its start.
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<QStringList>("paradas");
    QTest::newRow("Anual: Ano Fim fechado")
        << "anual" << QStringList{"txtQtdProdBruto (Qtd Produto Bruto:)", "cbUndProdBruto (Und Produto Bruto:)"};
    QTest::newRow("Plurianual: Ano Fim aberto")
        << "plu" << QStringList{"txtAnoFim (Ano Fim:)", "txtQtdProdBruto (Qtd Produto Bruto:)"};
}

void TstProducao::tabAnoFim()
{
    QFETCH(QString, periodo);
    QFETCH(QStringList, paradas);
    // -1 opens a new, unsaved record, as janelaNova checks.
    Producao &f = abre<Producao>(-1);
    f.show();
    // Typed keys and the Tab walk go through real keyboard focus, which needs the window active.
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const int intervalo = QApplication::keyboardInputInterval();
    // Ten minutes between keys, so "anual" counts as one search string and not five one-letter
    // searches; the guard puts the old interval back even when a check returns early.
    QApplication::setKeyboardInputInterval(600000);
    const auto volta = qScopeGuard([intervalo] { QApplication::setKeyboardInputInterval(intervalo); });
    f.cbPerProducao->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.cbPerProducao, periodo);
    // escolhido() being true shows the typed keys really selected an entry.
    QVERIFY(f.cbPerProducao->escolhido());
    QCOMPARE(f.txtAnoFim->isEnabled(), periodo != QLatin1String("anual"));
    // The two stops Tab reaches from the start year, each named with its label text, as the rows
    // list them.
    QCOMPARE(paradasDeTab(&f, f.txtAnoInicio, 2), paradas);
}

void TstProducao::janelaNova()
{
    Producao &f = abre<Producao>(-1);
    // Compared exactly, double space included.
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar  Produção"));
    // A new record is in edit mode with acao 1 and key 0; saving turns acao to -1 and gives a key
    // above 0 (gravaCompleta), and Alterar sets acao 2.
    QVERIFY(f.emEdicao());
    QCOMPARE(Producao::acao, 1);
    QCOMPARE(Producao::pk, qint64(0));
    // The member is cmdSalvar but its object name is cmdOK, which is what a lookup by name finds.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo "));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir"));
    QCOMPARE(f.cmdSalvar->toolTip(), QStringLiteral("Gravar"));
    QCOMPARE(f.cmdCancel->toolTip(), QStringLiteral("Cancelar"));
    QCOMPARE(f.cmdSair->toolTip(), QStringLiteral("Voltar"));
    QCOMPARE(titulosQuadros(&f), QStringList({" Produção  ", " Teor da Produção"}));
    const QStringList rotulos = textosRotulos(&f);
    // QVERIFY2 names the label that is missing when the check fails.
    for (const char *r : {"Período Produção*:", "Ano Início*:", "Ano Fim:", "Qtd Produto Bruto:", "Und Produto Bruto:",
                          "Qtd Produção:", "Und Produção:", "Fonte Informação:", "Qtd Min Cont Oxi:", "Qtd Min Cont:"})
        QVERIFY2(rotulos.contains(QString::fromUtf8(r)), r);
    // Four characters at most, so a five-digit year cannot even be typed; shorter ones reach the
    // four-digit check.
    QCOMPARE(limiteDigitacao(f.txtAnoInicio), 4);
    QCOMPARE(limiteDigitacao(f.txtAnoFim), 4);
    // The period list has no blank entry; the unit lists start with one.
    QCOMPARE(entradas(f.cbPerProducao), QStringList({"Acumulada", "Anual", "Plurianual"}));
    // Nine entries each, the first blank; gravaMinima shows that blank entry is stored as no unit.
    for (QComboBox *c : {static_cast<QComboBox *>(f.cbUndProdBruto), static_cast<QComboBox *>(f.cbUndProd)}) {
        QCOMPARE(c->count(), 9);
        QCOMPARE(c->itemText(0), QString());
        QVERIFY(!c->isEditable());
    }
    QVERIFY(!f.cbPerProducao->isEditable());
    // The grade list: header only for a production not yet stored.
    QCOMPARE(listaTeores(f.teores), QStringLiteral("MSF|cmdEsRAdd|cmdEsRDel|Nº|Metal contido|Teor|0"));
    QVERIFY(janelaFixa(f));
    // Opening the window alone shows no message.
    QVERIFY(rec().caixas.isEmpty());
}

void TstProducao::verificacoes_data()
{
    // Each failing check shows its message, empties its box where the rule
    // says and focuses it; nothing is written. Years first, then the
    // numbers, the period last.
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("bruto");
    QTest::addColumn<QString>("prod");
    QTest::addColumn<QString>("oxi");
    QTest::addColumn<QString>("cont");
    QTest::addColumn<qint64>("classe");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    const QString obrigatorioAno = QStringLiteral("O preenchimento do campo ANO INICIO é obrigatório.");
    const QString digitos = QStringLiteral("O Ano deve ter 4 dígitos.");
    const QString numerico = QStringLiteral("Campo numérico.");
    // Rows with a have a valid period, so they reach the year and number checks; rows with 0 leave
    // the period unchosen.
    const qint64 a = Acumulada;
    QTest::newRow("início vazio") << "" << "" << "" << "" << "" << "" << a << obrigatorioAno << "txtAnoInicio";
    QTest::newRow("início em branco") << "  " << "" << "" << "" << "" << "" << a << obrigatorioAno << "txtAnoInicio";
    QTest::newRow("início de três dígitos") << "199" << "" << "" << "" << "" << "" << a << digitos << "txtAnoInicio";
    QTest::newRow("início com letra") << "19a8" << "" << "" << "" << "" << "" << a << numerico << "txtAnoInicio";
    QTest::newRow("início negativo") << "-199" << "" << "" << "" << "" << "" << a << numerico << "txtAnoInicio";
    QTest::newRow("início decimal") << "19,9" << "" << "" << "" << "" << "" << a << numerico << "txtAnoInicio";
    // Every box wrong and no period, yet the start-year message wins: the start year is checked
    // before everything else.
    QTest::newRow("início errado antes do fim") << "abc" << "12" << "x" << "" << "" << "" << qint64(0) << numerico
                                                << "txtAnoInicio";
    QTest::newRow("fim de três dígitos") << "1998" << "201" << "" << "" << "" << "" << a << digitos << "txtAnoFim";
    QTest::newRow("fim com letras") << "1998" << "abcd" << "" << "" << "" << "" << a << numerico << "txtAnoFim";
    // An exponent, a thousands dot and a second comma are each refused by the number rule.
    QTest::newRow("bruto com expoente") << "1998" << "" << "1,5e3" << "" << "" << "" << a << numerico << "txtQtdProdBruto";
    QTest::newRow("produção com milhar") << "1998" << "" << "" << "1.234" << "" << "" << a << numerico << "txtQtdProd";
    QTest::newRow("oxidado com letras") << "1998" << "" << "" << "" << "abc" << "" << a << numerico << "txtQtdMinOxi";
    QTest::newRow("contido com duas vírgulas") << "1998" << "" << "" << "" << "" << "2,5,1" << a << numerico
                                               << "txtQtdMin";
    // A bad number and no period: the number message comes first, so the period is checked last.
    QTest::newRow("sem período e número ruim") << "1998" << "" << "" << "" << "" << "x" << qint64(0) << numerico
                                               << "txtQtdMin";
    QTest::newRow("sem período") << "1998" << "2001" << "10" << "5" << "" << "" << qint64(0)
                                 << "O preenchimento do campo PERIODO PRODUÇÃO é obrigatório." << "cbPerProducao";
    // An end year before the start year passes; the rows expect no check comparing the two years.
    QTest::newRow("fim antes do início") << "2005" << "1999" << "" << "" << "" << "" << a << "" << "";
    QTest::newRow("tudo certo") << "1998" << "2001" << "1,5" << "12" << "0,3" << "0,25" << a << "" << "";
}

void TstProducao::verificacoes()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, bruto);
    QFETCH(QString, prod);
    QFETCH(QString, oxi);
    QFETCH(QString, cont);
    QFETCH(qint64, classe);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    Producao &f = abre<Producao>(-1);
    // The source is always "Anuário", so the end can show a refusal leaves untouched boxes as
    // typed.
    preenche(f, {inicio, fim, bruto, prod, QStringLiteral("Anuário"), oxi, cont, classe});
    // Success exactly when no message is expected: then one row is written and edit mode ends.
    QCOMPARE(f.Confirmar(), mensagem.isEmpty());
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(producoes(), mensagem.isEmpty() ? 1 : 0);
    QCOMPARE(f.emEdicao(), !mensagem.isEmpty());
    if (mensagem.isEmpty())
        return;
    QVERIFY(f.focusWidget());
    QCOMPARE(f.focusWidget()->objectName(), foco);
    // A number refused empties its box; the others keep what was typed.
    auto *caixa = f.findChild<QLineEdit *>(foco);
    // A refused number is emptied, while a required-field message keeps what was typed ("  "
    // stays); the period list is no line edit, so caixa is null for it.
    if (caixa && !mensagem.startsWith(QLatin1String("O preenchimento")))
        QCOMPARE(caixa->text(), QString());
    QCOMPARE(f.txtFonteInf->text(), QStringLiteral("Anuário"));
}

void TstProducao::numeros_data()
{
    // The Brazilian number rule on a quantity: stored as a number, shown
    // back with ",". Any quantity of the window goes the same way.
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("tipo");    // SQLite's type of the stored value
    QTest::addColumn<double>("gravado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("vírgula") << "txtQtdProd" << "2,5" << "real" << 2.5 << "2,5";
    QTest::newRow("com brancos") << "txtQtdProdBruto" << " 2,5 " << "real" << 2.5 << "2,5";
    QTest::newRow("só a fração") << "txtQtdMinOxi" << ",5" << "real" << 0.5 << "0,5";
    QTest::newRow("inteiro") << "txtQtdMin" << "100" << "real" << 100.0 << "100";
    QTest::newRow("milhão") << "txtQtdProd" << "1000000" << "real" << 1e6 << "1000000";
    QTest::newRow("grande com fração") << "txtQtdProdBruto" << "123456789012,5" << "real" << 123456789012.5
                                       << "123456789012,5";
    QTest::newRow("pequeno") << "txtQtdMin" << "0,0000001" << "real" << 1e-7 << "0,0000001";
    QTest::newRow("zero") << "txtQtdProd" << "0" << "real" << 0.0 << "0";
    QTest::newRow("zeros") << "txtQtdProd" << "00" << "real" << 0.0 << "0";
    QTest::newRow("negativo") << "txtQtdProd" << "-3" << "real" << -3.0 << "-3";
    // Empty text is stored as NULL, so gravado is not compared for this row.
    QTest::newRow("vazio") << "txtQtdProd" << "" << "null" << 0.0 << "";
}

void TstProducao::numeros()
{
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    QFETCH(QString, tipo);
    QFETCH(double, gravado);
    QFETCH(QString, mostrado);
    Producao &f = abre<Producao>(-1);
    // A valid start year and period, so only the box under test can make the save fail.
    preenche(f, {QStringLiteral("1998"), {}, {}, {}, {}, {}, {}, Acumulada});
    QLineEdit *c = f.findChild<QLineEdit *>(caixa);
    QVERIFY(c);
    c->setText(digitado);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // Box name to column; a name missing from the map would give an empty column and a broken
    // query.
    const QString coluna = QHash<QString, QString>{{"txtQtdProd", "QTD_PROD"},
                                                   {"txtQtdProdBruto", "QTD_PROD_BR"},
                                                   {"txtQtdMinOxi", "QTD_MIN_CONT_OXI"},
                                                   {"txtQtdMin", "QTD_MIN_CONT"}}
                               .value(caixa);
    // Type and value joined into one text; ifnull turns NULL into '', so "2,5" reads back as
    // "real|2.5" and an empty box as "null|".
    const QString sql = QStringLiteral("SELECT typeof(%1) || '|' || ifnull(%1, '') FROM RM_PRODUCAO_X_SUBS "
                                       "WHERE COD_PRODUCAO_X_SUBS = ?1")
                            .arg(coluna);
    const QStringList lido = valorEm(sql, {Producao::pk}).toString().split(QLatin1Char('|'));
    QCOMPARE(lido.value(0), tipo);
    if (tipo != QLatin1String("null"))
        QCOMPARE(lido.value(1).toDouble(), gravado);
    // After the save the box shows the normal form: " 2,5 " becomes "2,5", ",5" becomes "0,5",
    // "00" becomes "0".
    QCOMPARE(c->text(), mostrado);
    // Shown again from the database, as the hub opens it.
    const qint64 chave = Producao::pk;
    f.Sair();
    Producao &g = abre<Producao>(chave);
    QCOMPARE(g.findChild<QLineEdit *>(caixa)->text(), mostrado);
}

void TstProducao::gravaCompleta()
{
    Producao &f = abre<Producao>(-1);
    // Quotes in the source are text like any other.
    const QString fonte = QStringLiteral("Relatório 'DNPM' d'Oeste; --");
    // Plurianual is stored as class 3; Tonelada as unit 1, shown "t"; Quilotonelada as unit 2,
    // shown "kt".
    preenche(f, {QStringLiteral("1998"), QStringLiteral("2003"), QStringLiteral("1500,5"), QStringLiteral("1200"), fonte,
                 QStringLiteral("0,75"), QStringLiteral("3,2"), Plurianual, Tonelada, Quilotonelada});
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    const qint64 chave = Producao::pk;
    QVERIFY(chave > 0);
    QCOMPARE(Producao::acao, -1);
    QVERIFY(!f.emEdicao());
    // "1500,5" is stored as 1500.5 and "1200" as 1200.0; the substance key comes from the
    // environment, not from the window.
    QCOMPARE(linhaGravada(chave),
             QStringList({QStringLiteral("COD_PRODUCAO_X_SUBS=%1").arg(chave),
                          QStringLiteral("COD_RECMIN_SUBSTMIN=%1").arg(amb->substancia), "COD_CLAS_PRODUCAO=3",
                          "ANO_INICIO=1998", "ANO_FIM=2003", "QTD_PROD_BR=1500.5", "COD_UND_PROD_BR=1", "QTD_PROD=1200.0",
                          "COD_UND_PROD=2", "FONTE_INFORMACAO=" + fonte, "QTD_MIN_CONT_OXI=0.75", "QTD_MIN_CONT=3.2"}));
    // The stored row as the window shows it, opened again.
    f.Sair();
    Producao &g = abre<Producao>(chave);
    QVERIFY(!g.emEdicao());
    QCOMPARE(QStringList({g.txtAnoInicio->text(), g.txtAnoFim->text(), g.txtQtdProdBruto->text(), g.txtQtdProd->text(),
                          g.txtFonteInf->text(), g.txtQtdMinOxi->text(), g.txtQtdMin->text(), g.cbPerProducao->currentText(),
                          g.cbUndProdBruto->currentText(), g.cbUndProd->currentText()}),
             QStringList({"1998", "2003", "1500,5", "1200", fonte, "0,75", "3,2", "Plurianual", "t", "kt"}));
    // Reopened for browsing, these boxes and lists are all disabled.
    for (QWidget *w : QList<QWidget *>{g.txtAnoInicio, g.txtAnoFim, g.txtQtdProd, g.txtFonteInf, g.cbPerProducao,
                                       g.cbUndProd})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(rec().caixas.isEmpty());
}

void TstProducao::gravaMinima()
{
    // Only the first year and the period: quantities and units NULL, the
    // source the empty text; a unit's blank entry is no unit.
    Producao &f = abre<Producao>(-1);
    // Anual is class 2; the end year and the raw-product unit are left empty, so both become NULL.
    preenche(f, {QStringLiteral("1998"), {}, {}, {}, {}, {}, {}, Anual});
    // Choosing the blank unit entry stores NULL just as no choice does; the empty source stays
    // empty text, not NULL.
    f.cbUndProd->setCurrentIndex(0);
    QVERIFY(f.Confirmar());
    QCOMPARE(linhaGravada(Producao::pk),
             QStringList({QStringLiteral("COD_PRODUCAO_X_SUBS=%1").arg(Producao::pk),
                          QStringLiteral("COD_RECMIN_SUBSTMIN=%1").arg(amb->substancia), "COD_CLAS_PRODUCAO=2",
                          "ANO_INICIO=1998", "ANO_FIM=NULL", "QTD_PROD_BR=NULL", "COD_UND_PROD_BR=NULL", "QTD_PROD=NULL",
                          "COD_UND_PROD=NULL", "FONTE_INFORMACAO=", "QTD_MIN_CONT_OXI=NULL", "QTD_MIN_CONT=NULL"}));
}

void TstProducao::alteraSemMudarSubstancia()
{
    // "&Alterar" rewrites the values of the row, never its substance; a
    // removed unit is NULL again.
    const qint64 p = amb->producao(amb->substancia, Acumulada, 1990, 1995);
    cnRecMin.exec(QStringLiteral("UPDATE RM_PRODUCAO_X_SUBS SET COD_UND_PROD = 3, QTD_PROD = 7 WHERE COD_PRODUCAO_X_SUBS = ?1"),
                  {p});
    Producao &f = abre<Producao>(p);
    QCOMPARE(f.cbUndProd->currentText(), QStringLiteral("Mt"));
    f.Alterar();
    QVERIFY(f.emEdicao());
    QCOMPARE(Producao::acao, 2);
    f.txtAnoInicio->setText(QStringLiteral("1991"));
    // The blank unit and the cleared quantity must both become NULL in the update.
    f.cbUndProd->setCurrentIndex(0);
    f.txtQtdProd->clear();
    QVERIFY(f.Confirmar());
    // One text holds start year, quantity, unit and substance, with NULL spelled out; the expected
    // value is "1991|NULL|NULL|" followed by the substance key.
    QCOMPARE(valorEm(QStringLiteral("SELECT ANO_INICIO || '|' || ifnull(QTD_PROD, 'NULL') || '|' || "
                                    "ifnull(COD_UND_PROD, 'NULL') || '|' || COD_RECMIN_SUBSTMIN FROM RM_PRODUCAO_X_SUBS "
                                    "WHERE COD_PRODUCAO_X_SUBS = ?1"),
                     {p})
                 .toString(),
             QStringLiteral("1991|NULL|NULL|%1").arg(amb->substancia));
    // Still one row with the same key: the save updated it and inserted nothing.
    QCOMPARE(producoes(), 1);
    QCOMPARE(Producao::pk, p);
}

void TstProducao::anual_data()
{
    // A last year typed, then the classes chosen in turn (new production).
    QTest::addColumn<QList<qint64>>("classes");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("gravado");
    QTest::newRow("Anual") << QList<qint64>{Anual} << false << "" << QVariant();
    // Anual empties the typed 2001; choosing Plurianual afterwards opens the box again but leaves
    // it empty.
    QTest::newRow("Anual, depois Plurianual") << QList<qint64>{Anual, Plurianual} << true << "" << QVariant();
    QTest::newRow("Plurianual, depois Anual") << QList<qint64>{Plurianual, Anual} << false << "" << QVariant();
    // Only a class other than Anual keeps the typed year, and it is stored as 2001.
    QTest::newRow("Acumulada") << QList<qint64>{Acumulada} << true << "2001" << QVariant(2001);
}

void TstProducao::anual()
{
    QFETCH(QList<qint64>, classes);
    QFETCH(bool, habilitado);
    QFETCH(QString, texto);
    QFETCH(QVariant, gravado);
    Producao &f = abre<Producao>(-1);
    preenche(f, {QStringLiteral("1998"), QStringLiteral("2001")});
    for (qint64 c : classes)
        SelecionaCombo(f.cbPerProducao, c);
    QCOMPARE(f.txtAnoFim->isEnabled(), habilitado);
    QCOMPARE(f.txtAnoFim->text(), texto);
    // Changing the class never closes the start year.
    QVERIFY(f.txtAnoInicio->isEnabled());
    QVERIFY(f.Confirmar());
    // NULL reads back as a null QVariant, so the Anual rows compare against QVariant().
    QCOMPARE(valorEm(QStringLiteral("SELECT ANO_FIM FROM RM_PRODUCAO_X_SUBS WHERE COD_PRODUCAO_X_SUBS = ?1"), {Producao::pk}),
             gravado);
    // "&Novo" starts with the last year open again.
    f.Novo();
    QVERIFY(f.txtAnoFim->isEnabled());
}

void TstProducao::anualGravado_data()
{
    // A stored annual production (a last year only from older data).
    QTest::addColumn<QVariant>("fim");
    QTest::newRow("sem ano fim") << QVariant();
    // A stored Anual row that still has an end year, as older data can.
    QTest::newRow("com ano fim antigo") << QVariant(2001);
}

void TstProducao::anualGravado()
{
    QFETCH(QVariant, fim);
    // A null fim means the row is stored without an end year.
    const qint64 p = amb->producao(amb->substancia, Anual, 1998, fim);
    Producao &f = abre<Producao>(p);
    QCOMPARE(f.cbPerProducao->currentText(), QStringLiteral("Anual"));
    // While browsing, the old end year is shown even for Anual.
    QCOMPARE(f.txtAnoFim->text(), fim.isNull() ? QString() : fim.toString());
    QVERIFY(!f.txtAnoFim->isEnabled());
    // "&Alterar": the last year emptied and closed, the rest open.
    f.Alterar();
    QVERIFY(f.txtAnoInicio->isEnabled() && f.cbPerProducao->isEnabled());
    QVERIFY(!f.txtAnoFim->isEnabled());
    QCOMPARE(f.txtAnoFim->text(), QString());
    // Saving the edit writes NULL over the old 2001.
    QVERIFY(f.Confirmar());
    QVERIFY(valorEm(QStringLiteral("SELECT ANO_FIM FROM RM_PRODUCAO_X_SUBS WHERE COD_PRODUCAO_X_SUBS = ?1"), {p}).isNull());
    // Another class while editing opens it again.
    f.Alterar();
    // Plurianual during editing reopens the box; it is saved as class 3 with 2004.
    SelecionaCombo(f.cbPerProducao, qint64(Plurianual));
    QVERIFY(f.txtAnoFim->isEnabled());
    f.txtAnoFim->setText(QStringLiteral("2004"));
    QVERIFY(f.Confirmar());
    QCOMPARE(valorEm(QStringLiteral("SELECT COD_CLAS_PRODUCAO || '|' || ANO_FIM FROM RM_PRODUCAO_X_SUBS "
                                    "WHERE COD_PRODUCAO_X_SUBS = ?1"),
                     {p})
                 .toString(),
             QStringLiteral("3|2004"));
    QVERIFY(!f.txtAnoFim->isEnabled()); // browse mode again
    // No message box appeared at any step.
    QVERIFY(rec().caixas.isEmpty());
}

// QTEST_MAIN provides main and runs the class; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstProducao)
#include "tst_producao.moc"
