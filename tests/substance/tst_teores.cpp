// The grades of a production and of a reserve: the grade list of each record
// window (before the first save, add, open, delete), the two grade editors
// (their checks, what they store, the record they belong to), and a record's
// delete taking its grades. Every case runs for both records.
#include "ApoioTeores.h"
#include "Auxiliares.h"
#include "frmProd_Teor.h"
#include "frmReser_Teor.h"
#include "frmSubs_Producao.h"
#include "frmSubs_Reserva.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace teor_teste;

namespace {

// What tells a production from a reserve in these cases.
struct Membro {
    QString registroTitulo, teorTitulo;
    QString tabela, chave;                  // the record
    QString tabelaTeor, chaveTeor, colunaRegistro, colunaUnidadeTeor, colunaQuantidade, colunaUnidadeQuantidade;
    QString semRegistro, rotuloRegistro, rotuloChave, nomeChave;
    std::function<EditorComTeores &(qint64)> abreRegistro;
    std::function<qint64 &()> pkRegistro;
    std::function<void(EditorComTeores &)> preencheRegistro; // the required inputs of a new record
    std::function<qint64(qint64)> insereRegistro;             // for a substance
    std::function<qint64(qint64, qint64, QVariant)> insereTeor;
    std::function<EditorTeor &(qint64)> abreTeor;             // a grade editor on pk, loaded
    std::function<EditorTeor *()> teorCarregado;
};

const Membro &membro(int m)
{
    static const Membro membros[] = {
        {"Cadastrar  Produção", "Teor das Substâncias", "RM_PRODUCAO_X_SUBS", "COD_PRODUCAO_X_SUBS", "RM_TEOR_PRODUCAO",
         "COD_TEOR_PRODUCAO", "COD_PRODUCAO_SUBS", "COD_UNID_TEOR", "QTD_METAL_CONTIDO", "COD_UNID_METAL_CONTIDO",
         "Não há Teor de Produção.", "Cod Produção:", "Cod Teor Produção:", "txtCodTeor",
         [](qint64 pk) -> EditorComTeores & { return abre<frmSubs_Producao>(pk); },
         []() -> qint64 & { return frmSubs_Producao::pk; },
         [](EditorComTeores &e) {
             auto &f = static_cast<frmSubs_Producao &>(e);
             f.txtAnoInicio->setText(QStringLiteral("1998"));
             SelecionaCombo(f.cbPerProducao, qint64(Acumulada));
         },
         [](qint64 sub) { return AmbienteTeores::producao(sub, Acumulada, 1998); }, &AmbienteTeores::teorProducao,
         [](qint64 pk) -> EditorTeor & {
             frmProd_Teor::pk = pk;
             frmProd_Teor::acao = -1;
             return Forms::get<frmProd_Teor>();
         },
         []() -> EditorTeor * { return Forms::loaded<frmProd_Teor>(); }},
        {"Cadastrar  Reservas", "Teor das Reservas", "RM_RESERVA_X_SUBS", "COD_RESERVA_X_SUBS", "RM_TEOR_RESERVA",
         "COD_TEOR_RESERVA", "COD_RESERVA_SUBS", "COD_UNIDADE_TEOR", "QTD_MIN_CONTIDO", "COD_UNID_MIN_CONTIDO",
         "Não há Teor das Substâncias.", "Cod Reserva:", "Cod Teor Reserva:", "txtCodTeorRes",
         [](qint64 pk) -> EditorComTeores & { return abre<frmSubs_Reserva>(pk); },
         []() -> qint64 & { return frmSubs_Reserva::pk; },
         [](EditorComTeores &e) { SelecionaCombo(static_cast<frmSubs_Reserva &>(e).cbTipoReserv, qint64(Medida)); },
         [](qint64 sub) { return AmbienteTeores::reserva(sub, Medida); }, &AmbienteTeores::teorReserva,
         [](qint64 pk) -> EditorTeor & {
             frmReser_Teor::pk = pk;
             frmReser_Teor::acao = -1;
             return Forms::get<frmReser_Teor>();
         },
         []() -> EditorTeor * { return Forms::loaded<frmReser_Teor>(); }},
    };
    return membros[m];
}

const char *nomeMembro(int m) { return m == 0 ? "produção" : "reserva"; }

// A case for each record.
void porMembro()
{
    QTest::addColumn<int>("m");
    for (int m : {0, 1})
        QTest::newRow(nomeMembro(m)) << m;
}
// A case for each record and each answer to the delete question.
void porMembroEResposta()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<bool>("confirma");
    for (int m : {0, 1}) {
        QTest::addRow("%s: OK", nomeMembro(m)) << m << true;
        QTest::addRow("%s: Cancelar", nomeMembro(m)) << m << false;
    }
}

// A grade row as "record|metal|grade|grade unit|quantity|quantity unit".
QString teorGravado(const Membro &mb, qint64 chave)
{
    return valorEm(QStringLiteral("SELECT %1 || '|' || COD_SUBST || '|' || ifnull(TEOR, 'NULL') || '|' || "
                                  "ifnull(%2, 'NULL') || '|' || ifnull(%3, 'NULL') || '|' || ifnull(%4, 'NULL') "
                                  "FROM %5 WHERE %6 = ?1")
                       .arg(mb.colunaRegistro, mb.colunaUnidadeTeor, mb.colunaQuantidade, mb.colunaUnidadeQuantidade,
                            mb.tabelaTeor, mb.chaveTeor),
                   {chave})
        .toString();
}

qint64 ultimoTeor(const Membro &mb)
{
    return valorEm(QStringLiteral("SELECT max(%1) FROM %2").arg(mb.chaveTeor, mb.tabelaTeor)).toLongLong();
}

void escolhe(LookupCombo *c, qint64 codigo)
{
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

} // namespace

class TstTeores : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteTeores> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteTeores>(); }
    void cleanup() { amb.reset(); }

    void antesDeGravar_data();
    void antesDeGravar();
    void incluiDoisTeores_data();
    void incluiDoisTeores();
    void confirmar_data();
    void confirmar();
    void abreEAltera_data();
    void abreEAltera();
    void excluiDaLista_data();
    void excluiDaLista();
    void apagaTeor_data();
    void apagaTeor();
    void soDoRegistro_data();
    void soDoRegistro();
    void registroSumiu_data();
    void registroSumiu();
    void apagaRegistroLevaTeores_data();
    void apagaRegistroLevaTeores();
};

void TstTeores::antesDeGravar_data()
{
    porMembro();
}

void TstTeores::antesDeGravar()
{
    // A new record has no grades: add, open and delete answer their
    // messages and open nothing; right after the first save add works.
    QFETCH(int, m);
    const Membro &mb = membro(m);
    EditorComTeores &f = mb.abreRegistro(-1);
    f.teores->Incluir();
    f.teores->DuploClique();
    f.teores->Excluir();
    QCOMPARE(rec().textos(), QStringList({mb.semRegistro, "Selecione um item do Grid.", "Selecione um item."}));
    QVERIFY(!mb.teorCarregado());

    rec().limpa();
    mb.preencheRegistro(f);
    QVERIFY(f.Confirmar());
    const qint64 r = mb.pkRegistro();
    QString visto;
    QTimer::singleShot(0, this, [&] {
        EditorTeor *e = mb.teorCarregado();
        if (!e)
            return;
        visto = QStringLiteral("%1|%2|%3").arg(e->isModal()).arg(e->emEdicao()).arg(e->txtSubstancia->text());
        e->Sair();
    });
    f.teores->Incluir();
    QCOMPARE(visto, QStringLiteral("1|1|%1").arg(r));
    QVERIFY(rec().caixas.isEmpty());
}

void TstTeores::incluiDoisTeores_data()
{
    porMembro();
}

void TstTeores::incluiDoisTeores()
{
    // Add from the record window: the editor opens on a new grade of that
    // record; a save, "&Novo" and a second save give two grades of it; the
    // list shows both when the editor closes.
    QFETCH(int, m);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    const qint64 outro = mb.insereRegistro(amb->substancia);
    mb.insereTeor(outro, Cobre, 1.5);
    EditorComTeores &f = mb.abreRegistro(r);
    QCOMPARE(linhas(f.teores->grid), QStringList());

    QStringList visto;
    QTimer::singleShot(0, this, [&] {
        EditorTeor *e = mb.teorCarregado();
        if (!e)
            return;
        const QStringList rotulos = textosRotulos(e), quadros = titulosQuadros(e);
        visto << e->windowTitle() << QString::number(e->emEdicao()) << e->txtSubstancia->text() << e->txtCodTeor->text()
              << e->txtCodTeor->objectName() << QString::number(e->txtSubstancia->isEnabled() || e->txtCodTeor->isEnabled())
              << rotulos.filter(QStringLiteral("Cod ")).join(QLatin1Char(',')) << quadros.join(QLatin1Char(','))
              << e->cbCodSubsMetal->itemText(0) << QString::number(e->cbCodSubsMetal->count())
              << e->cbUndTeor->itemText(0) << e->cbUndMetal->itemText(0) << e->cmdSalvar->objectName();
        SelecionaCombo(e->cbCodSubsMetal, qint64(Ouro));
        e->txtTeor->setText(QStringLiteral("2,5"));
        SelecionaCombo(e->cbUndTeor, qint64(GramaPorTonelada));
        e->txtQtdMetal->setText(QStringLiteral("1200"));
        SelecionaCombo(e->cbUndMetal, qint64(Tonelada));
        e->Confirmar();
        visto << QString::number(e->emEdicao()) << e->txtSubstancia->text() << e->txtCodTeor->text() << e->txtTeor->text();
        e->Novo();
        visto << e->txtSubstancia->text() << e->txtCodTeor->text() << e->txtTeor->text();
        SelecionaCombo(e->cbCodSubsMetal, qint64(Prata));
        e->Confirmar();
        e->Sair();
    });
    f.teores->Incluir();
    QVERIFY(rec().caixas.isEmpty());
    const qint64 segundo = ultimoTeor(mb);
    const qint64 primeiro = segundo - 1;
    const QString rs = QString::number(r);
    QCOMPARE(visto, QStringList({mb.teorTitulo, "1", rs, "", mb.nomeChave, "0",
                                 mb.rotuloRegistro + QLatin1Char(',') + mb.rotuloChave, " Teor",
                                 "Alumina (Al2O3)", "32", "%", "ct", "cmdOK",
                                 // saved: browse mode, its key shown, the record kept
                                 "0", rs, QString::number(primeiro), "2,5",
                                 // "&Novo": emptied but for the record
                                 rs, "", ""}));
    QCOMPARE(teorGravado(mb, primeiro), QStringLiteral("%1|1|2.5|2|1200.0|1").arg(r));
    QCOMPARE(teorGravado(mb, segundo), QStringLiteral("%1|2|NULL|NULL|NULL|NULL").arg(r));
    QCOMPARE(linhas(f.teores->grid), QStringList({QStringLiteral("%1|Ouro (Au)|2,5").arg(primeiro),
                                                  QStringLiteral("%1|Prata (Ag)|").arg(segundo)}));
    QCOMPARE(f.teores->grid->row(), 0);
}

void TstTeores::confirmar_data()
{
    // The grade editor's checks: the grade, the quantity, then the metal. A
    // refused number empties its box; a missing metal leaves the focus
    // where it was. Numbers are read the Brazilian way.
    QTest::addColumn<int>("m");
    QTest::addColumn<qint64>("metal");
    QTest::addColumn<QString>("teor");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("gravado"); // TEOR|quantity
    QTest::addColumn<QString>("mostrado"); // the boxes after the save
    const QString numerico = QStringLiteral("Campo numérico.");
    const QString branco = QStringLiteral("Não é possível gravar item em branco.");
    const qint64 au = Ouro;
    for (int m : {0, 1}) {
        const char *n = nomeMembro(m);
        QTest::addRow("%s: teor com letras", n) << m << au << "abc" << "" << numerico << "txtTeor" << "" << "";
        QTest::addRow("%s: teor com expoente", n) << m << au << "1,5e3" << "" << numerico << "txtTeor" << "" << "";
        QTest::addRow("%s: quantidade com ponto", n) << m << au << "2" << "1.5" << numerico << "txtQtdMetal" << "" << "";
        QTest::addRow("%s: sem metal", n) << m << qint64(0) << "2" << "" << branco << "txtQtdMetal" << "" << "";
        QTest::addRow("%s: sem metal e teor errado", n) << m << qint64(0) << "x" << "" << numerico << "txtTeor" << "" << "";
        QTest::addRow("%s: vírgula", n) << m << au << "2,5" << "10,25" << "" << "" << "2.5|10.25" << "2,5|10,25";
        QTest::addRow("%s: vazios", n) << m << au << "" << "" << "" << "" << "NULL|NULL" << "|";
        QTest::addRow("%s: zeros", n) << m << au << "00" << "0" << "" << "" << "0.0|0.0" << "0|0";
        QTest::addRow("%s: negativo", n) << m << au << "-3" << "100" << "" << "" << "-3.0|100.0" << "-3|100";
        QTest::addRow("%s: milhão", n) << m << au << "1000000" << "0,0000001" << "" << "" << "1000000.0|1.0e-07"
                                        << "1000000|0,0000001";
    }
}

void TstTeores::confirmar()
{
    QFETCH(int, m);
    QFETCH(qint64, metal);
    QFETCH(QString, teor);
    QFETCH(QString, quantidade);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, gravado);
    QFETCH(QString, mostrado);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    mb.pkRegistro() = r;
    EditorTeor &e = mb.abreTeor(-1);
    QCOMPARE(e.txtSubstancia->text(), QString::number(r));
    escolhe(e.cbCodSubsMetal, metal);
    e.txtTeor->setText(teor);
    e.txtQtdMetal->setText(quantidade);
    // The focus where the user left it: on the quantity.
    e.txtQtdMetal->setFocus();
    QCOMPARE(e.Confirmar(), mensagem.isEmpty());
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(conta(mb.tabelaTeor, mb.colunaRegistro, r), mensagem.isEmpty() ? 1 : 0);
    if (!mensagem.isEmpty()) {
        QVERIFY(e.emEdicao());
        QCOMPARE(e.focusWidget()->objectName(), foco);
        if (mensagem == QLatin1String("Campo numérico."))
            QCOMPARE(e.findChild<QLineEdit *>(foco)->text(), QString());
        return;
    }
    const QStringList l = teorGravado(mb, ultimoTeor(mb)).split(QLatin1Char('|'));
    QCOMPARE(QStringList({l.value(2), l.value(4)}).join(QLatin1Char('|')), gravado);
    // Shown again from the stored row, so that a later save reads it back.
    QCOMPARE(e.txtTeor->text() + QLatin1Char('|') + e.txtQtdMetal->text(), mostrado);
}

void TstTeores::abreEAltera_data()
{
    porMembro();
}

void TstTeores::abreEAltera()
{
    // A double click opens the grade of the row, whichever cell is current;
    // "&Alterar" changes metal, values and units, never the record; the list
    // shows the new metal when the editor closes.
    QFETCH(int, m);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    mb.insereTeor(r, Prata, 30);
    const qint64 t = mb.insereTeor(r, Ouro, 2.5);
    EditorComTeores &f = mb.abreRegistro(r);
    QCOMPARE(linhas(f.teores->grid).size(), 2);
    QStringList visto;
    QTimer::singleShot(0, this, [&] {
        EditorTeor *e = mb.teorCarregado();
        if (!e)
            return;
        visto << QString::number(e->emEdicao()) << e->txtSubstancia->text() << e->txtCodTeor->text()
              << e->cbCodSubsMetal->currentText() << e->txtTeor->text();
        e->Alterar();
        SelecionaCombo(e->cbCodSubsMetal, qint64(Cobre));
        e->txtTeor->setText(QStringLiteral("0,8"));
        SelecionaCombo(e->cbUndTeor, qint64(Porcento));
        e->Confirmar();
        e->Sair();
    });
    f.teores->grid->setRow(2);
    f.teores->grid->setCol(3);
    f.teores->DuploClique();
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(visto, QStringList({"0", QString::number(r), QString::number(t), "Ouro (Au)", "2,5"}));
    QCOMPARE(teorGravado(mb, t), QStringLiteral("%1|3|0.8|1|NULL|NULL").arg(r));
    QVERIFY(linhas(f.teores->grid).contains(QStringLiteral("%1|Cobre (Cu)|0,8").arg(t)));
    QCOMPARE(conta(mb.tabelaTeor, mb.colunaRegistro, r), 2);
}

void TstTeores::excluiDaLista_data()
{
    porMembro();
}

void TstTeores::excluiDaLista()
{
    // The list's delete: the selected row's grade at once, no question; the
    // other grades, and those of another record, stay. Afterwards no row is
    // selected.
    QFETCH(int, m);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    const qint64 outro = mb.insereRegistro(amb->substancia);
    const qint64 fica = mb.insereTeor(r, Ouro, 1);
    const qint64 sai = mb.insereTeor(r, Prata, 2);
    const qint64 alheio = mb.insereTeor(outro, Cobre, 3);
    EditorComTeores &f = mb.abreRegistro(r);
    f.teores->grid->setRow(2);
    f.teores->grid->setCol(2);
    f.teores->Excluir();
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(linhas(f.teores->grid), QStringList{QStringLiteral("%1|Ouro (Au)|1").arg(fica)});
    QCOMPARE(conta(mb.tabelaTeor, mb.chaveTeor, sai), 0);
    QCOMPARE(conta(mb.tabelaTeor, mb.chaveTeor, fica), 1);
    QCOMPARE(conta(mb.tabelaTeor, mb.chaveTeor, alheio), 1);
    f.teores->Excluir();
    f.teores->DuploClique();
    QCOMPARE(rec().textos(), QStringList({"Selecione um item.", "Selecione um item do Grid."}));
    QCOMPARE(conta(mb.tabelaTeor, mb.chaveTeor, fica), 1);
    // The list works in edit mode too.
    f.Alterar();
    f.teores->grid->setRow(1);
    f.teores->Excluir();
    QCOMPARE(conta(mb.tabelaTeor, mb.chaveTeor, fica), 0);
    QVERIFY(f.emEdicao());
}

void TstTeores::apagaTeor_data()
{
    porMembroEResposta();
}

void TstTeores::apagaTeor()
{
    // "A&pagar" in the grade editor asks first; then the window stays,
    // emptied but for its record, and a new grade still goes to that record.
    QFETCH(int, m);
    QFETCH(bool, confirma);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    const qint64 t = mb.insereTeor(r, Ouro, 4);
    mb.pkRegistro() = r;
    EditorTeor &e = mb.abreTeor(t);
    rec().responde(confirma ? MsgResposta::Ok : MsgResposta::Cancelar);
    e.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(mb.tabelaTeor, mb.chaveTeor, t), confirma ? 0 : 1);
    QCOMPARE(e.txtSubstancia->text(), QString::number(r));
    QCOMPARE(e.txtCodTeor->text(), confirma ? QString() : QString::number(t));
    QCOMPARE(e.cbCodSubsMetal->currentText(), confirma ? QString() : QStringLiteral("Ouro (Au)"));
    if (!confirma)
        return;
    e.Novo();
    SelecionaCombo(e.cbCodSubsMetal, qint64(Prata));
    QVERIFY(e.Confirmar());
    QCOMPARE(teorGravado(mb, ultimoTeor(mb)), QStringLiteral("%1|2|NULL|NULL|NULL|NULL").arg(r));
}

void TstTeores::soDoRegistro_data()
{
    porMembro();
}

void TstTeores::soDoRegistro()
{
    // A grade of another record is not shown nor changed through this one.
    QFETCH(int, m);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    const qint64 outro = mb.insereRegistro(amb->substancia);
    const qint64 t = mb.insereTeor(outro, Ouro, 4);
    mb.pkRegistro() = r;
    EditorTeor &e = mb.abreTeor(t);
    QCOMPARE(e.cbCodSubsMetal->currentText(), QString());
    e.Alterar();
    QCOMPARE(rec().textos(), QStringList{"Não há item selecionado."});
    QVERIFY(!e.emEdicao());
    QCOMPARE(teorGravado(mb, t), QStringLiteral("%1|1|4.0|NULL|NULL|NULL").arg(outro));
}

void TstTeores::registroSumiu_data() { porMembro(); }

void TstTeores::registroSumiu()
{
    // The record deleted meanwhile: the database refuses the orphan grade,
    // the inclusion report, the window still editing what was typed.
    QFETCH(int, m);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    mb.pkRegistro() = r;
    EditorTeor &e = mb.abreTeor(-1);
    SelecionaCombo(e.cbCodSubsMetal, qint64(Ouro));
    e.txtTeor->setText(QStringLiteral("3,5"));
    cnRecMin.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(mb.tabela, mb.chave), {r});
    QVERIFY(!e.Confirmar());
    QCOMPARE(primeirasLinhas(rec().textos()), QStringList{"Ocorreu um erro na inclusão."});
    QVERIFY(e.emEdicao());
    QCOMPARE(e.txtTeor->text(), QStringLiteral("3,5"));
    QCOMPARE(valorEm(QStringLiteral("SELECT count(*) FROM %1").arg(mb.tabelaTeor)).toInt(), 0);
}

void TstTeores::apagaRegistroLevaTeores_data()
{
    porMembroEResposta();
}

void TstTeores::apagaRegistroLevaTeores()
{
    // Deleting the record takes its grades with it; its list is emptied at
    // once. Another record's grades stay.
    QFETCH(int, m);
    QFETCH(bool, confirma);
    const Membro &mb = membro(m);
    const qint64 r = mb.insereRegistro(amb->substancia);
    const qint64 outro = mb.insereRegistro(amb->substancia);
    mb.insereTeor(r, Ouro, 1);
    mb.insereTeor(r, Prata, 2);
    mb.insereTeor(outro, Cobre, 3);
    EditorComTeores &f = mb.abreRegistro(r);
    QCOMPARE(linhas(f.teores->grid).size(), 2);
    rec().responde(confirma ? MsgResposta::Ok : MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(mb.tabela, mb.chave, r), confirma ? 0 : 1);
    QCOMPARE(conta(mb.tabelaTeor, mb.colunaRegistro, r), confirma ? 0 : 2);
    QCOMPARE(linhas(f.teores->grid).size(), confirma ? 0 : 2);
    QCOMPARE(conta(mb.tabelaTeor, mb.colunaRegistro, outro), 1);
    QCOMPARE(mb.pkRegistro(), confirma ? qint64(-1) : r);
    // The window stays open; without a record there is nothing to add to.
    if (confirma) {
        rec().limpa();
        f.teores->Incluir();
        QCOMPARE(rec().textos(), QStringList{mb.semRegistro});
    }
}

QTEST_MAIN(TstTeores)
#include "tst_teores.moc"
