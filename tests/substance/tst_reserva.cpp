// The reserve record of a substance: its window, the order and texts of the
// save's checks, the ore quantity that must be a positive number, the unit
// list that follows the quantity however it gets there, and what a save and
// an update write.
#include "ApoioTeores.h"
#include "Teclado.h"
#include "Auxiliares.h"
#include "frmSubs_Reserva.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace teor_teste;

namespace {
using Reserva = frmSubs_Reserva;

struct Digitado {
    qint64 tipo = 0;
    QString ano, quantidade;
    qint64 unidade = 0;
    QString oxi, cont;
    qint64 classe = 0, criterio = 0;
    QString fonte;
};

void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

void preenche(Reserva &f, const Digitado &d)
{
    escolhe(f.cbTipoReserv, d.tipo);
    f.txtAnoCubagem->setText(d.ano);
    f.txtQtdMinerio->setText(d.quantidade);
    escolhe(f.cbUndMinerio, d.unidade);
    f.txtQtdMinOxi->setText(d.oxi);
    f.txtQtdMin->setText(d.cont);
    escolhe(f.cbClasReserva, d.classe);
    escolhe(f.cbCritClas, d.criterio);
    f.txtFonteInf->setText(d.fonte);
}

QString linhaGravada(qint64 chave)
{
    return valorEm(QStringLiteral("SELECT COD_RECMIN_SUBSTMIN || '|' || COD_TIPO_RESERVA || '|' || "
                                  "ifnull(COD_UNID_MINERIO, 'NULL') || '|' || ifnull(COD_CLAS_RES, 'NULL') || '|' || "
                                  "ifnull(COD_CRITERIO, 'NULL') || '|' || ifnull(ANO_CUBAGEM, 'NULL') || '|' || "
                                  "ifnull(QTMINERIO, 'NULL') || '|' || FONTE_INFORMACAO || '|' || "
                                  "ifnull(QTD_MIN_CONT_OXI, 'NULL') || '|' || ifnull(QTD_MIN_CONT, 'NULL') "
                                  "FROM RM_RESERVA_X_SUBS WHERE COD_RESERVA_X_SUBS = ?1"),
                   {chave})
        .toString();
}

int reservas() { return valorEm(QStringLiteral("SELECT count(*) FROM RM_RESERVA_X_SUBS")).toInt(); }

// The unit list's state: "aberta" (enabled, starred label) or "fechada".
QString estadoUnidade(const Reserva &f)
{
    const bool aberta = f.cbUndMinerio->isEnabled();
    const bool estrela = f.Label3->text() == QStringLiteral("Unidade minério*");
    if (aberta != estrela)
        return QStringLiteral("inconsistente");
    if (!estrela && f.Label3->text() != QStringLiteral("Unidade minério"))
        return QStringLiteral("rótulo errado");
    return aberta ? QStringLiteral("aberta") : QStringLiteral("fechada");
}
} // namespace

class TstReserva : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteTeores> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteTeores>(); }
    void cleanup() { amb.reset(); }

    void janelaNova();
    void verificacoes_data();
    void verificacoes();
    void quantidadeMinerio_data();
    void quantidadeMinerio();
    void unidadeSegueQuantidade_data();
    void unidadeSegueQuantidade();
    void unidadeDeRegistroGravado_data();
    void unidadeDeRegistroGravado();
    void gravaEAltera();
    void gravaMinima();
    void tabSegueColunas_data();
    void tabSegueColunas();
    void listaMostraTeclaPerdida();
};

void TstReserva::janelaNova()
{
    Reserva &f = abre<Reserva>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar  Reservas"));
    QVERIFY(f.emEdicao());
    QCOMPARE(Reserva::acao, 1);
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(titulosQuadros(&f), QStringList({" Reserva", " Teor das Reservas"}));
    const QStringList rotulos = textosRotulos(&f);
    for (const char *r : {"Classe da reserva", "Tipo Reserva/Recurso*", "Ano da cubagem", "Critério  de classificação",
                          "Quantidade de minério", "Unidade minério", "Fonte da informação",
                          "Quantidade de minério oxidado", "Quantidade de minério contido"})
        QVERIFY2(rotulos.contains(QString::fromUtf8(r)), r);
    QCOMPARE(f.Label3->objectName(), QStringLiteral("Label3"));
    QCOMPARE(limiteDigitacao(f.txtAnoCubagem), 4);
    // Optional lists start with a blank entry; the type and the unit have none.
    QCOMPARE(f.cbClasReserva->itemText(0), QString());
    QCOMPARE(f.cbClasReserva->count(), 6);
    QCOMPARE(f.cbCritClas->itemText(0), QString());
    QCOMPARE(f.cbCritClas->count(), 7);
    QCOMPARE(f.cbTipoReserv->count(), 8);
    QVERIFY(!f.cbTipoReserv->itemText(0).isEmpty());
    QCOMPARE(f.cbUndMinerio->count(), 8);
    QVERIFY(!f.cbUndMinerio->itemText(0).isEmpty());
    // No quantity: the unit list is closed even in edit mode.
    QCOMPARE(estadoUnidade(f), QStringLiteral("fechada"));
    QCOMPARE(listaTeores(f.teores), QStringLiteral("MSF|cmdEsRAdd|cmdEsRDel|Nº|Metal contido|Teor|0"));
    QVERIFY(janelaFixa(f));
    QVERIFY(rec().caixas.isEmpty());
}

void TstReserva::verificacoes_data()
{
    // The type first whatever else is wrong, then the year, the ore quantity
    // and its unit, the two other quantities. A refused box is emptied and
    // focused; nothing is written.
    QTest::addColumn<qint64>("tipo");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<qint64>("unidade");
    QTest::addColumn<QString>("oxi");
    QTest::addColumn<QString>("cont");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    const QString numerico = QStringLiteral("Campo numérico.");
    const QString digitos = QStringLiteral("O Ano deve ter 4 dígitos.");
    const qint64 m = Medida, t = Tonelada;
    QTest::newRow("sem tipo e tudo errado") << qint64(0) << "ab" << "x" << qint64(0) << "y" << "z"
                                            << "O preenchimento do campo TIPO RESERVA é obrigatório." << "cbTipoReserv";
    QTest::newRow("ano de três dígitos") << m << "199" << "" << qint64(0) << "" << "" << digitos << "txtAnoCubagem";
    QTest::newRow("ano com letras") << m << "abcd" << "" << qint64(0) << "" << "" << numerico << "txtAnoCubagem";
    QTest::newRow("quantidade com letras") << m << "2005" << "abc" << t << "" << ""
                                           << "O valor da QUANTIDADE DE MINÉRIO deve ser numérico." << "txtQtdMinerio";
    QTest::newRow("quantidade zero") << m << "" << "0" << t << "" << ""
                                     << "O valor da QUANTIDADE DE MINÉRIO deve ser maior que zero." << "txtQtdMinerio";
    QTest::newRow("quantidade sem unidade") << m << "" << "2,5" << qint64(0) << "x" << ""
                                            << "Não é possível gravar a UNIDADE MINÉRIO em branco." << "cbUndMinerio";
    QTest::newRow("oxidado com letras") << m << "" << "" << qint64(0) << "abc" << "" << numerico << "txtQtdMinOxi";
    QTest::newRow("contido com expoente") << m << "" << "" << qint64(0) << "" << "1,5e3" << numerico << "txtQtdMin";
    QTest::newRow("tudo certo") << m << "2005" << "1,5" << t << "0,2" << "1" << "" << "";
}

void TstReserva::verificacoes()
{
    QFETCH(qint64, tipo);
    QFETCH(QString, ano);
    QFETCH(QString, quantidade);
    QFETCH(qint64, unidade);
    QFETCH(QString, oxi);
    QFETCH(QString, cont);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    Reserva &f = abre<Reserva>(-1);
    preenche(f, {tipo, ano, quantidade, unidade, oxi, cont, 0, 0, QStringLiteral("Relatório final")});
    QCOMPARE(f.Confirmar(), mensagem.isEmpty());
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(reservas(), mensagem.isEmpty() ? 1 : 0);
    if (mensagem.isEmpty())
        return;
    QVERIFY(f.emEdicao());
    QVERIFY(f.focusWidget());
    QCOMPARE(f.focusWidget()->objectName(), foco);
    // The focus always lands on an enabled control.
    QVERIFY(f.focusWidget()->isEnabled());
    if (auto *caixa = f.findChild<QLineEdit *>(foco))
        QCOMPARE(caixa->text(), QString());
    QCOMPARE(f.txtFonteInf->text(), QStringLiteral("Relatório final"));
}

void TstReserva::quantidadeMinerio_data()
{
    // The ore quantity is compared by value: zero in any spelling and
    // negatives are no quantity; a refusal empties the box and closes the
    // unit list.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado");
    const QString positivo = QStringLiteral("O valor da QUANTIDADE DE MINÉRIO deve ser maior que zero.");
    const QString numerico = QStringLiteral("O valor da QUANTIDADE DE MINÉRIO deve ser numérico.");
    QTest::newRow("decimal") << "2,5" << "" << "2.5";
    QTest::newRow("inteiro") << "100" << "" << "100.0";
    QTest::newRow("zero") << "0" << positivo << "";
    QTest::newRow("zeros") << "00" << positivo << "";
    QTest::newRow("zero decimal") << "0,0" << positivo << "";
    QTest::newRow("negativo") << "-3" << positivo << "";
    QTest::newRow("expoente") << "1,5e3" << numerico << "";
    QTest::newRow("ponto") << "1.5" << numerico << "";
    QTest::newRow("letras") << "abc" << numerico << "";
    QTest::newRow("vazio") << "" << "" << "NULL";
}

void TstReserva::quantidadeMinerio()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    Reserva &f = abre<Reserva>(-1);
    preenche(f, {Medida, {}, digitado, Tonelada});
    QCOMPARE(f.Confirmar(), mensagem.isEmpty());
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    if (!mensagem.isEmpty()) {
        QCOMPARE(f.txtQtdMinerio->text(), QString());
        QCOMPARE(estadoUnidade(f), QStringLiteral("fechada"));
        QCOMPARE(reservas(), 0);
        return;
    }
    QCOMPARE(valorEm(QStringLiteral("SELECT ifnull(QTMINERIO || '', 'NULL') FROM RM_RESERVA_X_SUBS WHERE COD_RESERVA_X_SUBS = ?1"),
                     {Reserva::pk})
                 .toString(),
             gravado);
}

void TstReserva::unidadeSegueQuantidade_data()
{
    // However the quantity box changes while editing, the list is open
    // exactly while it holds a quantity.
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::newRow("digitado") << "digita" << "" << "aberta";
    QTest::newRow("só brancos") << "brancos" << "" << "fechada";
    QTest::newRow("apagado com Backspace") << "apaga" << "12" << "fechada";
    QTest::newRow("apagado em parte") << "apagaUm" << "12" << "aberta";
    QTest::newRow("selecionado e apagado") << "apagaTudo" << "12" << "fechada";
    QTest::newRow("colado") << "cola" << "" << "aberta";
    QTest::newRow("Enter depois de digitar") << "enter" << "" << "aberta";
}

void TstReserva::unidadeSegueQuantidade()
{
    QFETCH(QString, como);
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    Reserva &f = abre<Reserva>(-1);
    f.txtQtdMinerio->setText(antes);
    QCOMPARE(estadoUnidade(f), antes.isEmpty() ? QStringLiteral("fechada") : QStringLiteral("aberta"));
    QLineEdit *q = f.txtQtdMinerio;
    q->setFocus();
    q->end(false);
    if (como == QLatin1String("digita")) {
        QTest::keyClicks(q, QStringLiteral("2,5"));
    } else if (como == QLatin1String("brancos")) {
        QTest::keyClicks(q, QStringLiteral("   "));
    } else if (como == QLatin1String("apaga")) {
        QTest::keyClick(q, Qt::Key_Backspace);
        QTest::keyClick(q, Qt::Key_Backspace);
    } else if (como == QLatin1String("apagaUm")) {
        QTest::keyClick(q, Qt::Key_Backspace);
    } else if (como == QLatin1String("apagaTudo")) {
        q->selectAll();
        QTest::keyClick(q, Qt::Key_Delete);
    } else if (como == QLatin1String("cola")) {
        QApplication::clipboard()->setText(QStringLiteral("350"));
        q->paste();
    } else if (como == QLatin1String("enter")) {
        QTest::keyClicks(q, QStringLiteral("7"));
        QTest::keyClick(q, Qt::Key_Return);
    }
    QCOMPARE(estadoUnidade(f), depois);
    QVERIFY(rec().caixas.isEmpty()); // Enter saves nothing by itself
    // When open, a unit can be chosen and the reserve saved.
    if (depois == QLatin1String("aberta")) {
        SelecionaCombo(f.cbUndMinerio, qint64(Megatonelada));
        escolhe(f.cbTipoReserv, Medida);
        QVERIFY(f.Confirmar());
        QCOMPARE(valorEm(QStringLiteral("SELECT COD_UNID_MINERIO FROM RM_RESERVA_X_SUBS")).toInt(), int(Megatonelada));
        // Browse mode closes the list, the quantity still shown.
        QCOMPARE(estadoUnidade(f), QStringLiteral("fechada"));
        QVERIFY(!f.txtQtdMinerio->text().isEmpty());
    }
}

void TstReserva::unidadeDeRegistroGravado_data()
{
    QTest::addColumn<QVariant>("quantidade");
    QTest::addColumn<QVariant>("unidade");
    QTest::addColumn<QString>("aoAlterar");
    QTest::newRow("com quantidade e unidade") << QVariant(2.5) << QVariant(2) << "aberta";
    QTest::newRow("com quantidade sem unidade") << QVariant(40) << QVariant() << "aberta";
    QTest::newRow("sem quantidade") << QVariant() << QVariant() << "fechada";
}

void TstReserva::unidadeDeRegistroGravado()
{
    // A stored reserve: closed while browsing; "&Alterar" opens the list when
    // the shown quantity is there, so its unit can be changed at once.
    QFETCH(QVariant, quantidade);
    QFETCH(QVariant, unidade);
    QFETCH(QString, aoAlterar);
    const qint64 r = amb->reserva(amb->substancia, Indicada, quantidade, unidade);
    Reserva &f = abre<Reserva>(r);
    QCOMPARE(estadoUnidade(f), QStringLiteral("fechada"));
    QCOMPARE(f.cbUndMinerio->currentText(), unidade.isNull() ? QString() : QStringLiteral("kt"));
    f.Alterar();
    QCOMPARE(estadoUnidade(f), aoAlterar);
    if (aoAlterar == QLatin1String("aberta")) {
        SelecionaCombo(f.cbUndMinerio, qint64(Tonelada));
        QVERIFY(f.Confirmar());
        QCOMPARE(valorEm(QStringLiteral("SELECT COD_UNID_MINERIO FROM RM_RESERVA_X_SUBS WHERE COD_RESERVA_X_SUBS = ?1"), {r})
                     .toInt(),
                 int(Tonelada));
    }
    // "Cancela&r" closes it again.
    f.Alterar();
    f.Cancelar();
    QCOMPARE(estadoUnidade(f), QStringLiteral("fechada"));
    QVERIFY(rec().caixas.isEmpty());
}

void TstReserva::gravaEAltera()
{
    Reserva &f = abre<Reserva>(-1);
    const QString fonte = QStringLiteral("Relatório 'final' de pesquisa");
    preenche(f, {Medida, QStringLiteral("2005"), QStringLiteral("12,75"), Megatonelada, QStringLiteral("0,5"),
                 QStringLiteral("11"), 2, 3, fonte});
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    const qint64 r = Reserva::pk;
    QVERIFY(r > 0);
    QCOMPARE(linhaGravada(r), QStringLiteral("%1|1|3|2|3|2005|12.75|%2|0.5|11.0").arg(amb->substancia).arg(fonte));
    f.Sair();
    Reserva &g = abre<Reserva>(r);
    QCOMPARE(QStringList({g.cbTipoReserv->currentText(), g.txtAnoCubagem->text(), g.txtQtdMinerio->text(),
                          g.cbUndMinerio->currentText(), g.cbClasReserva->currentText(), g.cbCritClas->currentText(),
                          g.txtFonteInf->text(), g.txtQtdMinOxi->text(), g.txtQtdMin->text()}),
             QStringList({"Reserva medida", "2005", "12,75", "Mt", "Geológica", "NI 43-101", fonte, "0,5", "11"}));
    // An update: the optional lists back to blank are NULL; the substance stays.
    g.Alterar();
    g.cbClasReserva->setCurrentIndex(0);
    g.cbCritClas->setCurrentIndex(0);
    SelecionaCombo(g.cbTipoReserv, qint64(Indicada));
    g.txtAnoCubagem->clear();
    QVERIFY(g.Confirmar());
    QCOMPARE(linhaGravada(r), QStringLiteral("%1|2|3|NULL|NULL|NULL|12.75|%2|0.5|11.0").arg(amb->substancia).arg(fonte));
    QCOMPARE(reservas(), 1);
}

void TstReserva::gravaMinima()
{
    // The type alone: everything else NULL, the source the empty text. A
    // unit chosen before the quantity was erased is stored as chosen.
    Reserva &f = abre<Reserva>(-1);
    preenche(f, {Indicada, {}, QStringLiteral("5"), Quilotonelada});
    f.txtQtdMinerio->clear();
    QCOMPARE(estadoUnidade(f), QStringLiteral("fechada"));
    QVERIFY(f.Confirmar());
    QCOMPARE(linhaGravada(Reserva::pk), QStringLiteral("%1|2|2|NULL|NULL|NULL|NULL||NULL|NULL").arg(amb->substancia));
}

// Tab goes down the left column of the record, as in the rock's, from the
// class to the year (the year typed after it went to the type list and
// vanished), and on down the boxes below, which stand in line with it: from
// the quantity to the source (it went up to the type list, which took
// "Relatorio final de pesquisa" for "Recurso indicado"); then down the right
// column. The unit list joins its column once a quantity opens it.
void TstReserva::tabSegueColunas_data()
{
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QStringList>("ordem");
    const QStringList esquerda{"cbClasReserva", "txtAnoCubagem", "txtQtdMinerio", "txtFonteInf", "txtQtdMinOxi",
                               "txtQtdMin"};
    QTest::newRow("sem quantidade") << "" << esquerda + QStringList{"cbTipoReserv", "cbCritClas"};
    QTest::newRow("com quantidade") << "12" << esquerda + QStringList{"cbTipoReserv", "cbCritClas", "cbUndMinerio"};
}

void TstReserva::tabSegueColunas()
{
    QFETCH(QString, quantidade);
    QFETCH(QStringList, ordem);
    Reserva &f = abre<Reserva>(-1);
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    if (!quantidade.isEmpty()) {
        f.txtQtdMinerio->setFocus();
        QTest::keyClicks(f.txtQtdMinerio, quantidade);
    }
    f.cbClasReserva->setFocus();
    QStringList visitados{QApplication::focusWidget()->objectName()};
    while (visitados.size() < ordem.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visitados << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visitados, ordem);
    // The class chosen by its keys (past the blank entry), Tab, the year typed.
    f.cbClasReserva->setFocus();
    QTest::keyClick(f.cbClasReserva, Qt::Key_Down);
    QTest::keyClick(f.cbClasReserva, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2015"));
    QCOMPARE(f.txtAnoCubagem->text(), QStringLiteral("2015"));
    QVERIFY(f.cbClasReserva->escolhido());
    QVERIFY(!f.cbTipoReserv->escolhido());
    // The quantity, Tab, the source typed.
    f.txtQtdMinerio->setFocus();
    f.txtQtdMinerio->selectAll();
    QTest::keyClicks(f.txtQtdMinerio, QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Relatorio final de pesquisa"));
    QCOMPARE(f.txtFonteInf->text(), QStringLiteral("Relatorio final de pesquisa"));
    QVERIFY(!f.cbTipoReserv->escolhido());
    QVERIFY(!f.cbUndMinerio->escolhido());
}

// The source typed into the open unit list, which no unit begins with: the
// list keeps its unit and shows that nothing matched, until the keyboard
// leaves it.
void TstReserva::listaMostraTeclaPerdida()
{
    Reserva &f = abre<Reserva>(-1);
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.txtQtdMinerio->setFocus();
    QTest::keyClicks(f.txtQtdMinerio, QStringLiteral("12"));
    SelecionaCombo(f.cbUndMinerio, qint64(Megatonelada));
    const QString unidade = f.cbUndMinerio->currentText();
    f.cbUndMinerio->setFocus();
    QVERIFY(!f.cbUndMinerio->semCorrespondencia());
    // One search for the whole sentence, however slowly the keys come.
    const int intervalo = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    const auto volta = qScopeGuard([intervalo] { QApplication::setKeyboardInputInterval(intervalo); });
    QTest::keyClicks(f.cbUndMinerio, QStringLiteral("Relatorio final de pesquisa"));
    QCOMPARE(f.cbUndMinerio->currentText(), unidade);
    QVERIFY(f.cbUndMinerio->semCorrespondencia());
    QVERIFY(f.cbUndMinerio->palette().color(QPalette::Button) != f.cbTipoReserv->palette().color(QPalette::Button));
    f.txtFonteInf->setFocus();
    QVERIFY(!f.cbUndMinerio->semCorrespondencia());
    QCOMPARE(f.cbUndMinerio->palette().color(QPalette::Button), f.cbTipoReserv->palette().color(QPalette::Button));
}

QTEST_MAIN(TstReserva)
#include "tst_reserva.moc"
