// The substances of a mineral resource: the rules that keep them distinct,
// the list and the record beside it, their checks, saves and deletes.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Grid.h"
#include "LookupCombo.h"
#include "RecursoAtual.h"
#include "RegrasSubstancia.h"
#include "frmIncluir_Substancia.h"
#include "frmSubstancia.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using substancia::Linha;

namespace {

// Lookup codes of the shipped tables the cases use.
enum Sub { Ouro = 1, Cobre = 2, Ferro = 3, Manganes = 4 };
enum Imp { Principal = 1, Secundaria = 2, Terciaria = 3 };
// Importance codes the cases name; they also pass 4, 5 and 6 as plain codes without naming them.
constexpr qint64 kPrimario = 1;

// "10:1:1,11:3:2" -> rows (key:substance:importance).
QList<Linha> linhas(const QString &s)
{
    // Splits on ',' and then on ':', and reads p[0], p[1] and p[2] without checking the count, so
    // each item must have three fields. SkipEmptyParts turns "" into an empty list, which the
    // "recurso vazio" rows depend on. For example, "10:1:1,11:4:2" gives {10,1,1} and {11,4,2}.
    QList<Linha> r;
    for (const QString &l : s.split(u',', Qt::SkipEmptyParts)) {
        const QStringList p = l.split(u':');
        r << Linha{p[0].toLongLong(), p[1].toLongLong(), p[2].toLongLong()};
    }
    return r;
}

// Parses a comma list into codes in the given order, so "2,3,5" gives {2,3,5} and "" gives an
// empty list. That lets an empty expectation match an empty result exactly.
QList<qint64> codigos(const QString &s)
{
    QList<qint64> r;
    for (const QString &c : s.split(u',', Qt::SkipEmptyParts))
        r << c.toLongLong();
    return r;
}

// Collects every item text in combo order, blank entries included, so a comparison checks both the
// pruning and the order.
QStringList entradas(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The table and column names go in through arg(); only the code is bound as ?1. The cases compare
// combo texts with what the database holds, so no description is written into the test.
QString descricao(const QString &tabela, const QString &cod, const QString &des, qint64 codigo)
{
    return cnRecMin.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(des, tabela, cod), {codigo})
        ->toString();
}
// Substance and importance descriptions by code, read from their lookup tables.
QString nomeSub(qint64 c) { return descricao("BB_SUBST_MINERAL", "COD_SUBSTMIN", "DES_SUBSTMIN", c); }
QString nomeImp(qint64 c) { return descricao("BB_TIPOSIMPORTANCIA", "COD_TPIMPO", "DES_TPIMPORTANCIA", c); }

// Every importance's text but those given, by code.
QStringList importanciasSem(const QList<qint64> &fora)
{
    // Reads every importance ordered by code and keeps the text of each one whose code is not in
    // `fora`. The cases compare the importance combo against this list, so the combo is expected
    // in code order.
    QStringList r;
    db::Statement st = cnRecMin.query(QStringLiteral("SELECT COD_TPIMPO, DES_TPIMPORTANCIA FROM BB_TIPOSIMPORTANCIA "
                                                     "ORDER BY COD_TPIMPO"));
    while (st.next())
        if (!fora.contains(st.int64(0)))
            r << st.text(1);
    return r;
}

// Reads any single-value query as an int. It is used both for counts and, in alteraPrincipal, to
// read one code column of one row.
int conta(const QString &sql, const db::Params &p = {}) { return cnRecMin.scalar(sql, p)->toInt(); }
// Number of substance rows of resource `rec`. It is used to prove that saves, deletes and failed
// checks touched only what they should.
int contaSubst(qint64 rec)
{
    return conta(QStringLiteral("SELECT count(*) FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = ?1"), {rec});
}

// Uses isHidden rather than isVisible, so the check is whether the widget itself was hidden,
// whatever the state of its window.
bool visivel(QWidget *w) { return !w->isHidden(); }

// Stands in for the resource window: only its name matters to the list.
class frmRecursoFalso : public Form {
public:
    // The only thing this window has is the name it is registered under; sairDaListaComRegistro
    // hides and re-shows it through the list.
    frmRecursoFalso() : Form(QStringLiteral("frmIncluir_Recursos")) {}
};

// Fixture created in init and destroyed in cleanup, so each test function and each data row starts
// with two fresh resources. `rec` is where the cases read shown messages from, through textos()
// and caixas.
struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    // `recurso` is the resource the windows work on; `outro` is a second one whose rows must come
    // through every delete untouched.
    qint64 recurso = 0, outro = 0;
    Ambiente()
    {
        Forms::setFimDoPrograma([] {});
        // The two resources get COD_AFLO 7 and 8. Only the first is handed out as current, with
        // "7", which `lista` checks in txtCodAflo.
        recurso = insereRecurso(7);
        outro = insereRecurso(8);
        // The lambda captures `this`, so the destructor must clear this source before the Ambiente
        // is gone.
        setFonteRecursoAtual([this] { return RecursoAtual{recurso, QStringLiteral("7")}; });
    }
    ~Ambiente()
    {
        // Windows are discarded first, and pending deferred deletes are then flushed so they are
        // really destroyed. Only after that are the current-resource source and the complements
        // hook cleared, so nothing still loaded can reach them.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteRecursoAtual({});
        // complementos sets this hook to a lambda that captures its locals by reference, so the
        // hook is cleared here before the next case can call it.
        ganchosRecurso().abreComplementosSubstancia = {};
    }
    static qint64 insereRecurso(qint64 aflo)
    {
        // Returns the key of the new resource row through lastInsertId.
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_AFLO) VALUES (?1)"), {aflo});
        return cnRecMin.lastInsertId();
    }
    // Callers pass importance before genetic type, but the values are bound in column order. The
    // genetic type defaults to kPrimario, while age and method default to null. Passing an empty
    // value stores a null genetic type, and such a row is expected to stay out of the list. A row
    // that breaks a database rule throws db::DbError, which esquema catches.
    static qint64 insere(qint64 rec, qint64 sub, qint64 imp, db::Value genetico = kPrimario,
                         db::Value idade = {}, db::Value metodo = {})
    {
        cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_REC_MIN, COD_SUBSTMIN, COD_TP_GENETICO, "
                                     "COD_TPIMPO, IDA_MINERALIZACAO, COD_METODO_GEOCRON) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                      {rec, sub, genetico, imp, idade, metodo});
        return cnRecMin.lastInsertId();
    }
    // Substances "1:1,3:2" (substance:importance) of the resource; their keys.
    QList<qint64> insereVarias(const QString &s) const
    {
        // Each "sub:imp" pair is read with section() and inserted on `recurso`. The keys come back
        // in insert order, so `chaves[i]` matches the i-th pair of the string.
        QList<qint64> k;
        for (const QString &l : s.split(u',', Qt::SkipEmptyParts))
            k << insere(recurso, l.section(u':', 0, 0).toLongLong(), l.section(u':', 1, 1).toLongLong());
        return k;
    }
    frmSubstancia &lista()
    {
        // The cases read the grid and the fields straight after this, with no other step in
        // between.
        frmSubstancia &l = Forms::get<frmSubstancia>();
        l.mostra();
        return l;
    }
    // The record of the list's data row `linha` (1 = first).
    frmIncluir_Substancia &abreLinha(frmSubstancia &l, int linha)
    {
        // Selects the grid row and then double-clicks. The result is dereferenced without a check,
        // so `linha` must be a listed data row: row 0 opens nothing, as `lista` shows.
        l.grid->setRow(linha);
        l.DuploClique();
        return *Forms::loaded<frmIncluir_Substancia>();
    }
    frmIncluir_Substancia &abreNova(frmSubstancia &l)
    {
        // Incluir must load the record window, because the result is dereferenced straight away.
        l.Incluir();
        return *Forms::loaded<frmIncluir_Substancia>();
    }
};

// The grid row (1 = first) holding the key, 0 when not listed.
int linhaDe(frmSubstancia &l, qint64 chave)
{
    // Row 0 is the header, and rows() counts it. Column 1 holds the key under "Nº", so the scan
    // looks at data rows 1 up to rows()-1.
    for (int r = 1; r < l.grid->rows(); ++r)
        if (l.grid->textMatrix(r, 1) == QString::number(chave))
            return r;
    return 0;
}

// Each combo is cleared to -1 before it is set, so a code of 0 leaves that field empty. This is
// how verificacoes builds its empty-field cases. The age text is set last and is given as typed.
void preenche(frmIncluir_Substancia &f, qint64 sub, qint64 genetico, qint64 imp, const QString &idade = {},
              qint64 metodo = 0)
{
    f.cbSubstancia->setCurrentIndex(-1);
    if (sub)
        SelecionaCombo(f.cbSubstancia, sub);
    f.cbTipoGenetico->setCurrentIndex(-1);
    if (genetico)
        SelecionaCombo(f.cbTipoGenetico, genetico);
    f.cbImportancia->setCurrentIndex(-1);
    if (imp)
        SelecionaCombo(f.cbImportancia, imp);
    f.cbMetGeocron->setCurrentIndex(-1);
    if (metodo)
        SelecionaCombo(f.cbMetGeocron, metodo);
    f.txtIdaMin->setText(idade);
}

// Message texts compared exactly against what the record shows.
const QString kNaoHaSubstancia = QStringLiteral("Não há substância selecionada.");
const QString kIndisponivel = QStringLiteral("Esta função ainda não está disponível nesta versão do aplicativo.");

} // namespace

// Qt Test runs each private slot in turn. A `_data` slot feeds its rows to the slot of the same
// name, and init/cleanup surround every row.
class TstSubstancia : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The recorder of the current Ambiente, so it is only valid between init and cleanup.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    // A new Ambiente per test function and per data row. Resetting it in cleanup runs its
    // destructor, which tears the windows down before the next one starts.
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void substanciasPermitidas_data();
    void substanciasPermitidas();
    void importanciasPermitidas_data();
    void importanciasPermitidas();
    void podeExcluir_data();
    void podeExcluir();
    void podaCombo();
    void esquema_data();
    void esquema();

    void lista();
    void novaSubstancia();
    void abreRegistro_data();
    void abreRegistro();
    void alterarPoda();
    void verificacoes_data();
    void verificacoes();
    void grava_data();
    void grava();
    void alteraPrincipal();
    void apaga_data();
    void apaga();
    void apagaSemLerARegra();
    void complementos_data();
    void complementos();
    void pedidaDeNovo();
    void sairDaListaComRegistro();
    void atualizaNaTroca_data();
    void atualizaNaTroca();
};

// ---- rules -----------------------------------------------------------------

void TstSubstancia::substanciasPermitidas_data()
{
    // Columns: the resource's rows as key:substance:importance, the key of the shown row (0 for a
    // new one), and the codes expected out of 1 to 5.
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<qint64>("mostrada");
    QTest::addColumn<QString>("esperadas");
    const QString todas = QStringLiteral("1,2,3,4,5");
    QTest::newRow("recurso vazio, nova") << "" << qint64(0) << todas;
    QTest::newRow("só a principal, nova") << "10:1:1" << qint64(0) << "2,3,4,5";
    QTest::newRow("várias, nova") << "10:1:1,11:4:2" << qint64(0) << "2,3,5";
    // Row 10 holds substance 1, so 1 is dropped. Substance 4 belongs to the shown row 11, so it
    // stays, which gives 2,3,4,5.
    QTest::newRow("a própria fica") << "10:1:1,11:4:2" << qint64(11) << "2,3,4,5";
    // Substances 4 and 5 are used by the other rows, so they go. The shown row keeps its own 1,
    // which gives 1,2,3.
    QTest::newRow("principal mostrada") << "10:1:1,11:4:2,12:5:3" << qint64(10) << "1,2,3";
    // Key 99 matches no row, so the result is the same as for a new row.
    QTest::newRow("mostrada já apagada") << "10:1:1" << qint64(99) << "2,3,4,5";
}

void TstSubstancia::substanciasPermitidas()
{
    QFETCH(QString, linhas);
    QFETCH(qint64, mostrada);
    QFETCH(QString, esperadas);
    // The universe is always 1 to 5. `::linhas` names the helper, because the local QString
    // `linhas` hides it.
    QCOMPARE(substancia::substanciasPermitidas(codigos("1,2,3,4,5"), ::linhas(linhas), mostrada), codigos(esperadas));
}

void TstSubstancia::importanciasPermitidas_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<qint64>("mostrada");
    QTest::addColumn<QString>("esperadas");
    // Importances are picked from 1 to 6. A shown row that is the main one, or the only row, is
    // offered Principal alone, whatever its own importance is.
    QTest::newRow("recurso vazio, nova") << "" << qint64(0) << "1,2,3,4,5,6";
    QTest::newRow("só a principal, nova: sem a principal") << "10:1:1" << qint64(0) << "2,3,4,5,6";
    QTest::newRow("várias, nova: nenhuma usada") << "10:1:1,11:4:3" << qint64(0) << "2,4,5,6";
    QTest::newRow("única substância principal") << "10:1:1" << qint64(10) << "1";
    QTest::newRow("única substância secundária: só principal") << "10:1:3" << qint64(10) << "1";
    QTest::newRow("principal entre várias: só principal") << "10:1:1,11:4:3" << qint64(10) << "1";
    // Rows 10 and 12 use 1 and 2, so those go. Row 11 keeps its own 3, which gives 3,4,5,6.
    QTest::newRow("secundária: livres e a própria") << "10:1:1,11:4:3,12:5:2" << qint64(11) << "3,4,5,6";
    // With no main row, Principal (1) stays on offer. Only 2, used by row 10, is removed.
    QTest::newRow("sem principal: a principal livre") << "10:1:2,11:4:3" << qint64(11) << "1,3,4,5,6";
    QTest::newRow("mostrada já apagada: como nova") << "10:1:1,11:4:3" << qint64(99) << "2,4,5,6";
}

void TstSubstancia::importanciasPermitidas()
{
    QFETCH(QString, linhas);
    QFETCH(qint64, mostrada);
    QFETCH(QString, esperadas);
    // Same form as the substance case, with six codes.
    QCOMPARE(substancia::importanciasPermitidas(codigos("1,2,3,4,5,6"), ::linhas(linhas), mostrada),
             codigos(esperadas));
}

void TstSubstancia::podeExcluir_data()
{
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<qint64>("chave");
    QTest::addColumn<bool>("pode");
    // False for a sole row (main or not), for the main row among several, for a key not in the
    // list and for 0. True for any other row, including when there is no main row.
    QTest::newRow("única, principal") << "10:1:1" << qint64(10) << false;
    QTest::newRow("única, secundária") << "10:1:2" << qint64(10) << false;
    QTest::newRow("principal entre várias") << "10:1:1,11:2:2,12:3:3" << qint64(10) << false;
    QTest::newRow("secundária entre várias") << "10:1:1,11:2:2,12:3:3" << qint64(11) << true;
    QTest::newRow("duas sem principal") << "10:1:2,11:2:3" << qint64(10) << true;
    QTest::newRow("chave de outro recurso") << "10:1:1,11:2:2" << qint64(12) << false;
    QTest::newRow("sem chave") << "10:1:1,11:2:2" << qint64(0) << false;
}

void TstSubstancia::podeExcluir()
{
    QFETCH(QString, linhas);
    QFETCH(qint64, chave);
    QFETCH(bool, pode);
    // The rule works only on the rows and the key; nothing from the database is read.
    QCOMPARE(substancia::podeExcluir(::linhas(linhas), chave), pode);
}

void TstSubstancia::podaCombo()
{
    LookupCombo c;
    // Item 0 has no code, and the pruning must keep it.
    c.addItem(QString()); // blank entry, no code
    for (int i = 1; i <= 4; ++i)
        c.addItem(QStringLiteral("c%1").arg(i), i);
    // Codes are given as {4, 2}, yet the expected result keeps combo order: blank, c2, c4.
    substancia::podaCombo(&c, {4, 2});
    QCOMPARE(entradas(&c), QStringList({"", "c2", "c4"}));
}

void TstSubstancia::esquema_data()
{
    QTest::addColumn<qint64>("sub");
    QTest::addColumn<qint64>("imp");
    QTest::addColumn<bool>("outroRecurso");
    QTest::addColumn<bool>("aceita");
    // Database rules: inside one resource, a repeated substance or a repeated importance is
    // refused with db::DbError. The same pair on another resource is accepted.
    QTest::newRow("substância repetida") << qint64(Ouro) << qint64(Secundaria) << false << false;
    QTest::newRow("importância repetida") << qint64(Cobre) << qint64(Principal) << false << false;
    QTest::newRow("distinta") << qint64(Cobre) << qint64(Secundaria) << false << true;
    QTest::newRow("mesma em outro recurso") << qint64(Ouro) << qint64(Principal) << true << true;
}

void TstSubstancia::esquema()
{
    QFETCH(qint64, sub);
    QFETCH(qint64, imp);
    QFETCH(bool, outroRecurso);
    QFETCH(bool, aceita);
    Ambiente::insere(amb->recurso, Ouro, Principal);
    // Starts true and turns false only on db::DbError; any other exception escapes and fails the
    // case.
    bool gravou = true;
    try {
        Ambiente::insere(outroRecurso ? amb->outro : amb->recurso, sub, imp);
    } catch (const db::DbError &) {
        gravou = false;
    }
    QCOMPARE(gravou, aceita);
    // The resource's delete takes its substances, and only its own.
    const int doOutro = contaSubst(amb->outro);
    cnRecMin.exec(QStringLiteral("DELETE FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), {amb->recurso});
    QCOMPARE(contaSubst(amb->recurso), 0);
    QCOMPARE(contaSubst(amb->outro), doOutro);
}

// ---- windows ---------------------------------------------------------------

void TstSubstancia::lista()
{
    // Inserted out of order (tertiary first), yet the expected grid lists principal, secondary,
    // tertiary.
    const qint64 terc = Ambiente::insere(amb->recurso, Ferro, Terciaria);
    const qint64 princ = Ambiente::insere(amb->recurso, Ouro, Principal);
    const qint64 sec = Ambiente::insere(amb->recurso, Cobre, Secundaria, 4);
    Ambiente::insere(amb->recurso, Manganes, 4, QVariant()); // no genetic type: not listed
    // A row of the other resource must not show in this resource's list either, which leaves three
    // data rows.
    Ambiente::insere(amb->outro, Ouro, Principal);
    frmSubstancia &l = amb->lista();
    QCOMPARE(l.windowTitle(), QStringLiteral("Substância"));
    QCOMPARE(l.txtCodRecMin->text(), QString::number(amb->recurso));
    QCOMPARE(l.txtCodAflo->text(), QStringLiteral("7"));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Substancia"));
    QCOMPARE(l.cmdIncluir->objectName(), QStringLiteral("cmdIncluirSubstancia"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Substância"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir Substância"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir uma substância."));
    // Column 0 has a blank header and is never compared. Data columns start at 1, with the key.
    const QStringList cab{"", "Nº", "Substância", "Tipo Genético", "Importância"};
    const QList<QStringList> linhas{{QString::number(princ), "Ouro", "Primário", "Principal"},
                                    {QString::number(sec), "Cobre", "Aluvionar", "Secundária"},
                                    {QString::number(terc), "Minério de ferro", "Primário", "Terciária"}};
    // One header row plus the three listed rows.
    QCOMPARE(l.grid->rows(), 1 + int(linhas.size()));
    for (int c = 0; c < cab.size(); ++c)
        QCOMPARE(l.grid->textMatrix(0, c), cab[c]);
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(l.grid->textMatrix(r + 1, c + 1), linhas[r][c]);

    // A double click on no row opens nothing.
    l.grid->setRow(0);
    // Row 0 is the header: the double click shows the hint message and loads no record.
    l.DuploClique();
    QCOMPARE(rec().textos(), QStringList({"Selecione um item no grid."}));
    QVERIFY(!Forms::isLoaded<frmIncluir_Substancia>());
}

void TstSubstancia::novaSubstancia()
{
    amb->insereVarias(QStringLiteral("1:1,2:2"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreNova(l);
    // The record opens beside the list, not modal, so both stay visible.
    QVERIFY(f.isVisible() && !f.isModal() && l.isVisible());
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Substância"));
    // pk and acao are static, shared by every record instance. They are 0 and 1 for a new row;
    // Alterar sets acao to 2 and a save sets it to -1 (see alterarPoda and grava).
    QCOMPARE(frmIncluir_Substancia::pk, 0);
    QCOMPARE(frmIncluir_Substancia::acao, 1);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.txtCodRecMin->text(), QString::number(amb->recurso));
    // the resource's substances and importances are taken
    const QStringList subs = entradas(f.cbSubstancia);
    QVERIFY(!subs.contains(nomeSub(Ouro)) && !subs.contains(nomeSub(Cobre)));
    QVERIFY(subs.contains(nomeSub(Ferro)));
    // Exactly two fewer than the table, Ouro and Cobre, so the substance combo has no blank entry,
    // unlike the method combo.
    QCOMPARE(subs.size(), conta("SELECT count(*) FROM BB_SUBST_MINERAL") - 2);
    // Importances in code order without Principal and Secundaria, with nothing selected.
    QCOMPARE(entradas(f.cbImportancia), importanciasSem({Principal, Secundaria}));
    QCOMPARE(f.cbSubstancia->currentIndex(), -1);
    QCOMPARE(f.cbImportancia->currentIndex(), -1);
    QCOMPARE(entradas(f.cbMetGeocron).value(0), QString()); // blank entry first
    // On a new row the delete button is shown but disabled, and Complementos is disabled too.
    QVERIFY(visivel(f.cmdDelete) && !f.cmdDelete->isEnabled());
    QVERIFY(!f.cmdComplementos->isEnabled());
    // Each button's text, with its & mnemonic, followed by its tooltip.
    const QList<QPair<QPushButton *, QStringList>> botoes{
        {f.cmdAdd, {"&Novo", "Incluir Nova Substância"}},  {f.cmdEdit, {"&Alterar", "Alterar Substância"}},
        {f.cmdDelete, {"A&pagar", "Excluir Substância"}},   {f.cmdSalvar, {"&Confirmar", "Gravar"}},
        {f.cmdCancel, {"Cancela&r", "Cancelar"}},           {f.cmdSair, {"&Sair", "Voltar"}},
        {f.cmdComplementos, {"Complementos", "Incluir Complementos da Substância"}}};
    for (const auto &[b, t] : botoes) {
        QCOMPARE(b->text(), t[0]);
        QCOMPARE(b->toolTip(), t[1]);
    }
    // Opening a new record shows no message.
    QVERIFY(rec().caixas.isEmpty());
}

void TstSubstancia::abreRegistro_data()
{
    QTest::addColumn<QString>("substancias"); // substance:importance, in insert order
    QTest::addColumn<int>("aberta");          // index into them
    QTest::addColumn<bool>("apagar");
    QTest::addColumn<QList<qint64>>("importancias"); // offered; empty: all but those used by others
    QTest::newRow("única, principal") << "1:1" << 0 << false << QList<qint64>{Principal};
    QTest::newRow("única, secundária") << "1:2" << 0 << false << QList<qint64>{Principal};
    QTest::newRow("principal entre várias") << "1:1,2:2,3:3" << 0 << false << QList<qint64>{Principal};
    // Index 2 is substance 3 with importance 3. The others use 1 and 2, so the combo expected is
    // importanciasSem({1,2}), which includes its own 3. Only this row may be deleted.
    QTest::newRow("secundária entre várias") << "1:1,2:2,3:3" << 2 << true << QList<qint64>{};
}

void TstSubstancia::abreRegistro()
{
    QFETCH(QString, substancias);
    QFETCH(int, aberta);
    QFETCH(bool, apagar);
    QFETCH(QList<qint64>, importancias);
    const QList<qint64> chaves = amb->insereVarias(substancias);
    const QStringList pares = substancias.split(u',');
    frmSubstancia &l = amb->lista();
    // The grid is ordered by importance, not by insert order, so the row is looked up by key.
    frmIncluir_Substancia &f = amb->abreLinha(l, linhaDe(l, chaves[aberta]));
    QCOMPARE(frmIncluir_Substancia::pk, chaves[aberta]);
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtCodSubst->text(), QString::number(chaves[aberta]));
    QCOMPARE(f.cbSubstancia->currentText(), nomeSub(pares[aberta].section(u':', 0, 0).toLongLong()));
    QStringList esperadas;
    // An empty list means computing the offer from the other pairs' importances.
    if (importancias.isEmpty()) {
        QList<qint64> outras;
        for (int i = 0; i < pares.size(); ++i)
            if (i != aberta)
                outras << pares[i].section(u':', 1, 1).toLongLong();
        esperadas = importanciasSem(outras);
    } else {
        for (qint64 c : importancias)
            esperadas << nomeImp(c);
    }
    QCOMPARE(entradas(f.cbImportancia), esperadas);
    QCOMPARE(f.cmdDelete->isEnabled(), apagar);
    QVERIFY(f.cmdComplementos->isEnabled());
    // edit mode never deletes; back in browse mode the guard holds again
    f.Alterar();
    QVERIFY(!f.cmdDelete->isEnabled() && !f.cmdComplementos->isEnabled());
    f.Cancelar();
    QCOMPARE(f.cmdDelete->isEnabled(), apagar);
    QVERIFY(rec().caixas.isEmpty());
}

void TstSubstancia::alterarPoda()
{
    const QList<qint64> k = amb->insereVarias(QStringLiteral("1:1,2:2,3:3"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreLinha(l, linhaDe(l, k[1]));
    // written meanwhile (the resource window changed its main substance):
    // the lists follow the database at the switch
    Ambiente::insere(amb->recurso, Manganes, 5);
    // Manganes with importance 5 was written after the record opened. Alterar must re-read the
    // database, so both drop out of the lists.
    f.Alterar();
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Substancia::acao, 2);
    QVERIFY(!entradas(f.cbSubstancia).contains(nomeSub(Manganes)));
    QVERIFY(!entradas(f.cbImportancia).contains(nomeImp(5)));
    const QStringList subs = entradas(f.cbSubstancia);
    QVERIFY(!subs.contains(nomeSub(Ouro)) && !subs.contains(nomeSub(Ferro)));
    // Row k[1] is Cobre/Secundaria. Ouro and Ferro, used by the other rows, are gone, while its
    // own values stay selected.
    QCOMPARE(f.cbSubstancia->currentText(), nomeSub(Cobre)); // its own stays, selected
    QCOMPARE(f.cbImportancia->currentText(), nomeImp(Secundaria));
    QVERIFY(!entradas(f.cbImportancia).contains(nomeImp(Principal)));
    QVERIFY(!entradas(f.cbImportancia).contains(nomeImp(Terciaria)));
}

void TstSubstancia::verificacoes_data()
{
    QTest::addColumn<QString>("idade");
    QTest::addColumn<qint64>("sub");
    QTest::addColumn<qint64>("genetico");
    QTest::addColumn<qint64>("imp");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("idadeDepois");
    const QString num = QStringLiteral("Campo numérico.");
    // the age comes first, before the empty lists
    QTest::newRow("idade abc") << "abc" << qint64(0) << qint64(0) << qint64(0) << num << "txtIdaMin" << "";
    // Every combo is filled here, so only the age check can fail. "2.5" and "1e3" are refused, and
    // the comma form "2,5" is accepted in the next row.
    QTest::newRow("idade com ponto") << "2.5" << qint64(Ferro) << kPrimario << qint64(Secundaria) << num
                                     << "txtIdaMin" << "";
    QTest::newRow("idade 1e3") << "1e3" << qint64(Ferro) << kPrimario << qint64(Secundaria) << num << "txtIdaMin"
                               << "";
    // Checks run age first, then substance, genetic type and importance. Only the first failure's
    // message shows, and focus moves to that field. A refused age is cleared, while a valid "2,5"
    // stays.
    QTest::newRow("sem substância") << "2,5" << qint64(0) << qint64(0) << qint64(0)
                                    << "O preenchimento do campo SUBSTÂNCIA é obrigatório." << "cbSubstancia" << "2,5";
    QTest::newRow("sem tipo genético") << "" << qint64(Ferro) << qint64(0) << qint64(0)
                                       << "O preenchimento do campo TIPO GENÉTICO é obrigatório." << "cbTipoGenetico"
                                       << "";
    QTest::newRow("sem importância") << "" << qint64(Ferro) << kPrimario << qint64(0)
                                     << "O preenchimento do campo IMPORTÂNCIA é obrigatório." << "cbImportancia" << "";
}

void TstSubstancia::verificacoes()
{
    QFETCH(QString, idade);
    QFETCH(qint64, sub);
    QFETCH(qint64, genetico);
    QFETCH(qint64, imp);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, idadeDepois);
    amb->insereVarias(QStringLiteral("1:1"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreNova(l);
    // The window is activated first, so focusWidget() reports where the failed check put focus.
    f.activateWindow();
    preenche(f, sub, genetico, imp, idade);
    // A refused save keeps edit mode and writes nothing: only the row inserted above remains.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList({mensagem}));
    QCOMPARE(f.focusWidget() ? f.focusWidget()->objectName() : QString(), foco);
    QCOMPARE(f.txtIdaMin->text(), idadeDepois);
    QVERIFY(f.emEdicao());
    QCOMPARE(contaSubst(amb->recurso), 1);
}

void TstSubstancia::grava_data()
{
    QTest::addColumn<QString>("idade");
    QTest::addColumn<qint64>("metodo");
    QTest::addColumn<QVariant>("idadeGravada");
    QTest::addColumn<QString>("idadeMostrada");
    QTest::addColumn<QVariant>("metodoGravado");
    // "2,5" is stored as the REAL 2.5 and shown back as "2,5". " 0,75 " is trimmed to 0.75. An
    // empty age and method 0 are both stored as null.
    QTest::newRow("2,5 e U-Pb") << "2,5" << qint64(1) << QVariant(2.5) << "2,5" << QVariant(qint64(1));
    QTest::newRow("inteira") << "12" << qint64(5) << QVariant(12.0) << "12" << QVariant(qint64(5));
    QTest::newRow("com brancos") << " 0,75 " << qint64(0) << QVariant(0.75) << "0,75" << QVariant();
    QTest::newRow("vazia, sem método") << "" << qint64(0) << QVariant() << "" << QVariant();
    QTest::newRow("grande") << "2700" << qint64(2) << QVariant(2700.0) << "2700" << QVariant(qint64(2));
}

void TstSubstancia::grava()
{
    QFETCH(QString, idade);
    QFETCH(qint64, metodo);
    QFETCH(QVariant, idadeGravada);
    QFETCH(QString, idadeMostrada);
    QFETCH(QVariant, metodoGravado);
    amb->insereVarias(QStringLiteral("1:1"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreNova(l);
    // Cobre, genetic type 4, Secundaria, saved beside the existing main Ouro.
    preenche(f, Cobre, 4, Secundaria, idade, metodo);
    if (!metodo) // the blank entry chosen is no method either
        f.cbMetGeocron->setCurrentIndex(0);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // After a save, the static pk holds the new row's key and acao is -1.
    const qint64 chave = frmIncluir_Substancia::pk;
    QVERIFY(chave > 0);
    QCOMPARE(frmIncluir_Substancia::acao, -1);
    QVERIFY(!f.emEdicao());
    db::Statement st = cnRecMin.query(
        QStringLiteral("SELECT COD_REC_MIN, COD_SUBSTMIN, COD_TP_GENETICO, COD_TPIMPO, IDA_MINERALIZACAO, "
                       "typeof(IDA_MINERALIZACAO), COD_METODO_GEOCRON FROM RM_RECMIN_SUBSTMIN "
                       "WHERE COD_RECMIN_SUBSTMIN = ?1"),
        {chave});
    QVERIFY(st.next());
    QCOMPARE(st.int64(0), amb->recurso);
    QCOMPARE(st.int64(1), qint64(Cobre));
    QCOMPARE(st.int64(2), qint64(4));
    QCOMPARE(st.int64(3), qint64(Secundaria));
    // typeof() must be "real", so a stored age is a number and not the typed text.
    if (idadeGravada.isNull()) {
        QVERIFY(st.isNull(4));
    } else {
        QCOMPARE(st.text(5), QStringLiteral("real"));
        QCOMPARE(st.real(4), idadeGravada.toDouble());
    }
    QCOMPARE(st.isNull(6), metodoGravado.isNull());
    if (!metodoGravado.isNull())
        QCOMPARE(st.int64(6), metodoGravado.toLongLong());
    // shown back as stored, the new row listed beside it
    QCOMPARE(f.txtIdaMin->text(), idadeMostrada);
    QCOMPARE(f.txtCodSubst->text(), QString::number(chave));
    QCOMPARE(f.cbImportancia->currentText(), nomeImp(Secundaria));
    QVERIFY(linhaDe(l, chave) > 0);
    QVERIFY(f.cmdDelete->isEnabled() && f.cmdComplementos->isEnabled());
    // opened again, the stored age reads the same
    f.Sair();
    frmIncluir_Substancia &g = amb->abreLinha(l, linhaDe(l, chave));
    QCOMPARE(g.txtIdaMin->text(), idadeMostrada);
}

void TstSubstancia::alteraPrincipal()
{
    const QList<qint64> k = amb->insereVarias(QStringLiteral("1:1,2:2"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreLinha(l, linhaDe(l, k[0]));
    // The main row of two cannot be deleted, and Alterar offers it Principal alone.
    QVERIFY(!f.cmdDelete->isEnabled());
    f.Alterar();
    QCOMPARE(entradas(f.cbImportancia), QStringList({nomeImp(Principal)}));
    preenche(f, Ferro, 3, Principal, QStringLiteral("1,5"));
    // Changing the main row's substance to Ferro keeps its key and its Principal importance. The
    // other row keeps Cobre.
    QVERIFY(f.Confirmar());
    QCOMPARE(frmIncluir_Substancia::pk, k[0]);
    QCOMPARE(conta("SELECT COD_SUBSTMIN FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1", {k[0]}), int(Ferro));
    QCOMPARE(conta("SELECT COD_TPIMPO FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1", {k[0]}), int(Principal));
    QCOMPARE(conta("SELECT COD_SUBSTMIN FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1", {k[1]}), int(Cobre));
    // Column 2 of the list is updated to the new substance name.
    QCOMPARE(l.grid->textMatrix(linhaDe(l, k[0]), 2), nomeSub(Ferro));
    QVERIFY(!f.cmdDelete->isEnabled()); // still the main one
}

void TstSubstancia::apaga_data()
{
    QTest::addColumn<QString>("substancias");
    QTest::addColumn<int>("aberta");
    QTest::addColumn<bool>("apaga");
    // The secondary row of two can be deleted; the main row among several and a sole row cannot.
    QTest::newRow("secundária") << "1:1,2:2" << 1 << true;
    QTest::newRow("principal entre várias") << "1:1,2:2" << 0 << false;
    QTest::newRow("única") << "1:2" << 0 << false;
}

void TstSubstancia::apaga()
{
    QFETCH(QString, substancias);
    QFETCH(int, aberta);
    QFETCH(bool, apaga);
    const QList<qint64> k = amb->insereVarias(substancias);
    // The other resource gets two rows, so a delete must touch only the shown key.
    Ambiente::insere(amb->outro, Ouro, Principal);
    Ambiente::insere(amb->outro, Cobre, Secundaria);
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreLinha(l, linhaDe(l, k[aberta]));
    QCOMPARE(f.cmdDelete->isEnabled(), apaga);
    f.Apagar(); // also where the button is disabled: the rule holds in the delete
    // A delete the rule forbids is refused before its question is asked.
    QCOMPARE(rec().textos(), apaga ? QStringList{QStringLiteral("Deseja realmente excluir este item?")}
                                   : QStringList{substancia::kMsgNaoExclui});
    // When the delete is allowed, the question is answered so that the row goes: the count drops
    // by one and the record closes. When it is refused, the count is unchanged and the record
    // stays.
    QCOMPARE(contaSubst(amb->recurso), int(k.size()) - (apaga ? 1 : 0));
    QCOMPARE(contaSubst(amb->outro), 2);
    QCOMPARE(Forms::isLoaded<frmIncluir_Substancia>(), !apaga);
    QVERIFY(l.isVisible());
    // The list stays visible and is rebuilt: the deleted key is gone and the data rows match the
    // table.
    QCOMPARE(linhaDe(l, k[aberta]) > 0, !apaga);
    QCOMPARE(l.grid->rows(), 1 + contaSubst(amb->recurso));
}

// The rule's read fails at the delete (the table gone under the window):
// the failure is told, not the rule, and nothing goes.
void TstSubstancia::apagaSemLerARegra()
{
    const QList<qint64> k = amb->insereVarias(QStringLiteral("1:1,2:2"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreLinha(l, linhaDe(l, k[1]));
    QVERIFY(f.cmdDelete->isEnabled());
    // The table is renamed after the record opened with delete enabled, so the read the delete
    // makes fails.
    cnRecMin.exec(QStringLiteral("ALTER TABLE RM_RECMIN_SUBSTMIN RENAME TO RM_RECMIN_SUBSTMIN_FORA"));
    // The guard renames the table back whenever the function leaves, including the early return of
    // a failed check.
    const auto volta = qScopeGuard(
        [] { cnRecMin.exec(QStringLiteral("ALTER TABLE RM_RECMIN_SUBSTMIN_FORA RENAME TO RM_RECMIN_SUBSTMIN")); });
    f.Apagar();
    const QStringList textos = rec().textos();
    // Exactly one message, the error text followed by the support details. No confirmation
    // question appears, the record stays, and both rows are still in the renamed table.
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos.first().startsWith(QStringLiteral("Ocorreu um erro na exclusão.\n\nMensagem para suporte:")),
             qPrintable(textos.first()));
    QVERIFY(Forms::isLoaded<frmIncluir_Substancia>());
    QCOMPARE(conta("SELECT count(*) FROM RM_RECMIN_SUBSTMIN_FORA WHERE COD_REC_MIN = ?1", {amb->recurso}), 2);
}

void TstSubstancia::complementos_data()
{
    QTest::addColumn<bool>("gravada");
    QTest::addColumn<bool>("gancho");
    QTest::addColumn<QString>("mensagem");
    // A new row that is cancelled has no key. A saved row with no hook reports that the feature is
    // unavailable. Only a saved row with a hook reaches the hook, and it shows no message.
    QTest::newRow("nova cancelada") << false << true << kNaoHaSubstancia;
    QTest::newRow("gravada, sem gancho") << true << false << kIndisponivel;
    QTest::newRow("gravada, com gancho") << true << true << QString();
}

void TstSubstancia::complementos()
{
    QFETCH(bool, gravada);
    QFETCH(bool, gancho);
    QFETCH(QString, mensagem);
    const QList<qint64> k = amb->insereVarias(QStringLiteral("1:1"));
    qint64 vista = 0;
    QString recursoVisto;
    if (gancho)
        ganchosRecurso().abreComplementosSubstancia = [&] {
            vista = frmIncluir_Substancia::pk;
            recursoVisto = Forms::loaded<frmIncluir_Substancia>()->txtCodRecMin->text();
        };
    frmSubstancia &l = amb->lista();
    // With one substance, its grid row is 1. The new row is cancelled at once, which leaves pk at
    // 0 while Complementos stays enabled.
    frmIncluir_Substancia &f = gravada ? amb->abreLinha(l, 1) : amb->abreNova(l);
    if (!gravada)
        f.Cancelar();
    QVERIFY(f.cmdComplementos->isEnabled());
    f.Complementos();
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // The hook runs only for a saved row when one is set, and the record stays loaded in every
    // case.
    QCOMPARE(vista, gravada && gancho ? k[0] : 0);
    if (vista)
        QCOMPARE(recursoVisto, QString::number(amb->recurso));
    QVERIFY(Forms::isLoaded<frmIncluir_Substancia>());
}

void TstSubstancia::pedidaDeNovo()
{
    const QList<qint64> k = amb->insereVarias(QStringLiteral("1:1,2:2,3:3"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreLinha(l, linhaDe(l, k[1]));
    // The middle row k[1] can be deleted while browsing.
    QVERIFY(f.cmdDelete->isEnabled());
    // browsing: the requested row, key and row in step, the guard of the list
    frmIncluir_Substancia &g = amb->abreLinha(l, linhaDe(l, k[0]));
    QCOMPARE(&g, &f);
    QCOMPARE(frmIncluir_Substancia::pk, k[0]);
    QCOMPARE(f.txtCodSubst->text(), QString::number(k[0]));
    QCOMPARE(f.cbSubstancia->currentText(), nomeSub(Ouro));
    QCOMPARE(entradas(f.cbImportancia), QStringList({nomeImp(Principal)}));
    QVERIFY(!f.cmdDelete->isEnabled());
    amb->abreLinha(l, linhaDe(l, k[2]));
    QCOMPARE(f.cbSubstancia->currentText(), nomeSub(Ferro));
    QVERIFY(f.cmdDelete->isEnabled());
    // editing: only brought forward, what was typed stays
    f.Alterar();
    f.txtIdaMin->setText(QStringLiteral("7,5"));
    amb->abreLinha(l, linhaDe(l, k[0]));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Substancia::pk, k[2]);
    QCOMPARE(f.txtIdaMin->text(), QStringLiteral("7,5"));
    QCOMPARE(f.cbSubstancia->currentText(), nomeSub(Ferro));
    QVERIFY(f.Confirmar());
    QCOMPARE(cnRecMin.scalar("SELECT IDA_MINERALIZACAO FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1", {k[2]})
                 ->toDouble(),
             7.5);
    QVERIFY(cnRecMin.scalar("SELECT IDA_MINERALIZACAO FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1", {k[0]})
                ->isNull());
    // add while browsing: a new row in the same window, lists pruned
    l.Incluir();
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Substancia::pk, 0);
    QVERIFY(f.txtIdaMin->text().isEmpty());
    QVERIFY(!entradas(f.cbSubstancia).contains(nomeSub(Ferro)));
    QCOMPARE(entradas(f.cbImportancia), importanciasSem({Principal, Secundaria, Terciaria}));
    QVERIFY(rec().caixas.isEmpty());
}

void TstSubstancia::sairDaListaComRegistro()
{
    amb->insereVarias(QStringLiteral("1:1"));
    // The fake resource window is hidden, so the test can tell whether closing the list brings it
    // back.
    Form *recurso = &Forms::get<frmRecursoFalso>();
    recurso->hide();
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreNova(l);
    // the list stays while its record is open, and brings that forward
    l.cmdSair->click();
    QVERIFY(Forms::isLoaded<frmSubstancia>() && l.isVisible());
    QVERIFY(f.isVisible());
    QVERIFY(!recurso->isVisible());
    // the record's "&Sair" rebuilds the list; then the list may close and
    // gives the resource window its place back
    f.Sair();
    QVERIFY(!Forms::isLoaded<frmIncluir_Substancia>());
    // With the record closed, the list closes and the resource window is shown again.
    l.cmdSair->click();
    QVERIFY(!Forms::isLoaded<frmSubstancia>());
    QVERIFY(recurso->isVisible());
}

void TstSubstancia::atualizaNaTroca_data()
{
    // Each of the five mode switches must rebuild the grid from the database.
    QTest::addColumn<QString>("passo");
    QTest::newRow("Novo") << "Novo";
    QTest::newRow("Alterar") << "Alterar";
    QTest::newRow("Cancelar") << "Cancelar";
    QTest::newRow("Confirmar") << "Confirmar";
    QTest::newRow("Sair") << "Sair";
}

void TstSubstancia::atualizaNaTroca()
{
    QFETCH(QString, passo);
    const QList<qint64> k = amb->insereVarias(QStringLiteral("1:1,2:2"));
    frmSubstancia &l = amb->lista();
    frmIncluir_Substancia &f = amb->abreLinha(l, linhaDe(l, k[1]));
    // Cancelar and Confirmar need edit mode, so Alterar runs before the outside insert and is not
    // itself the step under test there.
    if (passo == QLatin1String("Cancelar") || passo == QLatin1String("Confirmar"))
        f.Alterar();
    // written behind the windows' back: only the refresh brings it in
    const qint64 nova = Ambiente::insere(amb->recurso, Manganes, 5);
    // The row written from outside is not listed until one of the switches runs.
    QCOMPARE(linhaDe(l, nova), 0);
    if (passo == QLatin1String("Novo"))
        f.Novo();
    else if (passo == QLatin1String("Alterar"))
        f.Alterar();
    else if (passo == QLatin1String("Cancelar"))
        f.Cancelar();
    else if (passo == QLatin1String("Confirmar"))
        QVERIFY(f.Confirmar());
    else
        f.Sair();
    QVERIFY(linhaDe(l, nova) > 0);
    // Two original rows plus the outside one, and the header, make 4. Adding the rows again
    // without clearing would give more.
    QCOMPARE(l.grid->rows(), 4); // rebuilt, not appended to
    QVERIFY(rec().caixas.isEmpty());
}

// Builds the application object the windows need and runs every private slot of TstSubstancia.
QTEST_MAIN(TstSubstancia)
#include "tst_substancia.moc"
