// The rock list and the rock record through their windows: opening from the
// outcrop window, list fill, double click and add, the save's checks in
// order, the 100 % and duplicate rules, the at-least-one-rock rule, delete,
// key filters, and the complements and petrography hand-over.
#include "Apoio.h"
#include "Teclado.h"
#include "ApoioRocha.h"
#include "Auxiliares.h"
#include "GanchosAfloramento.h"
#include "GanchosRocha.h"
#include "RegistroRocha.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace rocha_teste;

namespace {
// Stands for the outcrop window: the list's parent, found by its name.
class frmAfloramentoFalso : public Form {
public:
    // The name handed to Form is what the rock windows look up, so this otherwise empty subclass
    // takes the outcrop window's place; the tests only show it and check whether it is visible.
    frmAfloramentoFalso() : Form(QStringLiteral("frmAfloramento")) {}
};

// Per-test fixture: init builds it and cleanup destroys it, so each test function and each data
// row starts with fresh records, two outcrops and freshly registered windows. Members are built in
// declaration order and destroyed in reverse, so pasta exists before the constructor body inserts
// outcrops and outlives the destructor body that discards the windows.
struct Ambiente {
    PastaTeste pasta;
    // Collects every message box the windows raise; tests read its caixas (texto, titulo, icone,
    // botoes), its textos() list, and preset an answer with responde().
    MessageRecorder rec;
    // aflo is the outcrop the windows treat as current; outro holds rocks that must never count in
    // this outcrop's list, 100 % sum or duplicate check.
    qint64 aflo = 0, outro = 0;
    Ambiente()
    {
        aflo = insereAfloramento(QStringLiteral("Serra Azul"));
        outro = insereAfloramento(QStringLiteral("Morro Alto"));
        const qint64 a = aflo;
        // The key is copied into a local so the lambda captures a plain value rather than this;
        // the source hands back that key with the name the header boxes are expected to show.
        // listaSemAfloramento replaces this source with one returning key 0.
        setFonteAfloramentoAtual([a] { return AfloramentoAtual{a, QStringLiteral("Serra Azul")}; });
        // Installs a lambda that does nothing as Forms' end-of-program action for the whole test.
        Forms::setFimDoPrograma([] {});
        // After this, ganchosAfloramento().abreRochas opens the rock list, which abreLista depends
        // on.
        registraJanelasRocha();
    }
    ~Ambiente()
    {
        // All windows are discarded first, and the queued deferred deletions are then delivered,
        // so each widget is really destroyed before the next test builds its own.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty source and empty hook sets leave nothing that still refers to this fixture's
        // outcrop or to a test's local lambdas.
        setFonteAfloramentoAtual({});
        ganchosAfloramento() = {};
        ganchosRocha() = {};
    }
};

// Uses the widget's own hidden flag instead of isVisible, which also depends on its ancestors; the
// tests use it to tell "visible but disabled" apart from hidden for buttons such as cmdDelete.
bool visivel(QWidget *w) { return !w->isHidden(); }

// The object name of the widget that has focus, or an empty string when no widget has focus, so
// tests can compare against names such as "txtPorc_Rocha".
QString foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The outcrop window opens the list (its "&Rochas").
frmRochas &abreLista()
{
    // The fake outcrop window must be on screen first: the tests check that opening the list hides
    // it and that the list's Sair shows it again. The return dereferences loaded(), so only call
    // this when the list is expected to open; listaSemAfloramento calls the hook directly instead.
    Forms::get<frmAfloramentoFalso>().mostra();
    ganchosAfloramento().abreRochas();
    return *Forms::loaded<frmRochas>();
}

// Opens the record as the list does: pk, header boxes, then shown.
frmIncluir_Rochas &abreRocha(qint64 pk, qint64 aflo)
{
    // pk is static and is set before the window is fetched. Any pk of 0 or less leaves txtCodRocha
    // empty; tests pass -1 to get a new record, which opens in edit mode with acao 1.
    frmIncluir_Rochas::pk = pk;
    frmIncluir_Rochas &f = Forms::get<frmIncluir_Rochas>();
    if (pk > 0)
        f.txtCodRocha->setText(QString::number(pk));
    f.txtCod->setText(QString::number(aflo));
    f.txtToponimia->setText(QStringLiteral("Serra Azul"));
    f.mostra();
    // Making the record the active window lets key clicks and focus checks, such as the tab order
    // test, reach its widgets.
    QApplication::setActiveWindow(&f);
    return f;
}

void escolhe(LookupCombo *c, qint64 codigo)
{
    // Clearing first means a code of 0 leaves the combo with no entry. Tests use this for the "no
    // rock" row and to empty cbCorRXSa, whose column is then stored as NULL.
    c->setCurrentIndex(-1);
    if (codigo)
        SelecionaCombo(c, codigo);
}

// Fills the four inputs that Confirmar checks. When dim is left at its default the dimension box
// is empty, and an empty dimension is saved as NULL.
void preenche(frmIncluir_Rochas &f, qint64 tipo, const QString &cota, const QString &porc, const QString &dim = {})
{
    escolhe(f.cbRocha, tipo);
    f.txtCota->setText(cota);
    f.txtPorc_Rocha->setText(porc);
    f.txtDimensao->setText(dim);
}

// Row 0 of the grid is the header (Código, Rocha, Cota), so data starts at row 1; column 0 is
// skipped. Each row becomes "key|type|elevation", for example "12|Granito|12.5".
QStringList linhas(Grid *g)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r)
        l << QStringList{g->textMatrix(r, 1), g->textMatrix(r, 2), g->textMatrix(r, 3)}.join(QLatin1Char('|'));
    return l;
}
} // namespace

// QtTest calls init before and cleanup after every test function and every data row, so amb is
// rebuilt for each case.
class TstRochaJanelas : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }
    qint64 aflo() const { return amb->aflo; }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void listaAbertaPeloAfloramento();
    void listaSemAfloramento();
    void listaDuploClique();
    void listaIncluir();
    void descarregarMostraListaRefeita();
    void rochaGravadaMostrada();
    void novaRochaGravada();
    void alteracaoGravada();
    void verificacoes_data();
    void verificacoes();
    void cemPorCento_data();
    void cemPorCento();
    void duplicada_data();
    void duplicada();
    void verificacaoQueFalhaPara_data();
    void verificacaoQueFalhaPara();
    void apagarSoComMaisDeUmaRocha();
    void apagaRocha_data();
    void apagaRocha();
    void ultimaRochaNaoSeApaga();
    void filtroCota_data();
    void filtroCota();
    void tabDesceCadaColuna();
    void filtroDimensao_data();
    void filtroDimensao();
    void petrografia_data();
    void petrografia();
    void complementos_data();
    void complementos();
    void capturas();
};

void TstRochaJanelas::listaAbertaPeloAfloramento()
{
    const qint64 r1 = insereRocha(aflo(), kGranito, QStringLiteral("12.5"), 60);
    const qint64 r2 = insereRocha(aflo(), kBasalto, QStringLiteral("10"), 40);
    // A type gone from the lookup (a row older than the enforced reference): not listed.
    cnPrincipal.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    insereRocha(aflo(), 99999, QStringLiteral("10"), 10);
    cnPrincipal.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A rock of the other outcrop. Together with the orphan row it makes four rows in the table,
    // yet the grid below must hold only the two valid rows of the current outcrop.
    insereRocha(amb->outro, kGnaisse, QStringLiteral("10"), 100);
    frmRochas &l = abreLista();
    QVERIFY(l.isVisible());
    // Opening the list hides the outcrop window that opened it.
    QVERIFY(!Forms::get<frmAfloramentoFalso>().isVisible());
    QCOMPARE(l.windowTitle(), QStringLiteral("Rocha"));
    QCOMPARE(l.txtCodBrelvo->text(), QString::number(aflo()));
    QCOMPARE(l.txtToponimia->text(), QStringLiteral("Serra Azul"));
    // The header boxes only show the outcrop and cannot be edited; the code box takes at most 10
    // characters.
    QVERIFY(!l.txtCodBrelvo->isEnabled() && !l.txtToponimia->isEnabled());
    QCOMPARE(limiteDigitacao(l.txtCodBrelvo), 10);
    QCOMPARE(l.cmdIncluir->objectName(), QStringLiteral("cmdIncluirRocha"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Rocha"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir nova Rocha"));
    QCOMPARE(l.cmdSair->toolTip(), QStringLiteral("Voltar"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir uma rocha."));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Rocha"));
    QCOMPARE(qobject_cast<QGroupBox *>(l.grid->parentWidget())->title(), QStringLiteral("  Rocha "));
    QCOMPARE(l.grid->cols(), 4);
    QCOMPARE(l.grid->textMatrix(0, 1), QStringLiteral("Código"));
    QCOMPARE(l.grid->textMatrix(0, 2), QStringLiteral("Rocha"));
    QCOMPARE(l.grid->textMatrix(0, 3), QStringLiteral("Cota"));
    // The list shows the elevation as stored, with a point ("12.5"), while the record shows it
    // with a comma ("12,5"), as listaDuploClique checks.
    QCOMPARE(linhas(l.grid), QStringList({QStringLiteral("%1|Granito|12.5").arg(r1),
                                          QStringLiteral("%1|Basalto|10").arg(r2)}));
    // After filling, no data row is selected, so a double click before a row is chosen hits the
    // header and is ignored.
    QCOMPARE(l.grid->row(), 0);
    QVERIFY(rec().caixas.isEmpty());

    // "&Sair" shows the outcrop window again.
    l.Sair();
    // Leaving the list shows the outcrop window again and unloads the list.
    QVERIFY(Forms::get<frmAfloramentoFalso>().isVisible());
    QVERIFY(!Forms::isLoaded<frmRochas>());
}

void TstRochaJanelas::listaSemAfloramento()
{
    // A new outcrop not yet saved has no rocks to list.
    setFonteAfloramentoAtual([] { return AfloramentoAtual{0, QString()}; });
    // With key 0 from the source, the hook raises one message and does not load the list, and the
    // outcrop window stays visible.
    Forms::get<frmAfloramentoFalso>().mostra();
    ganchosAfloramento().abreRochas();
    QCOMPARE(rec().textos(), QStringList({"Não há afloramento selecionado."}));
    QVERIFY(!Forms::isLoaded<frmRochas>());
    QVERIFY(Forms::get<frmAfloramentoFalso>().isVisible());
}

void TstRochaJanelas::listaDuploClique()
{
    insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    const qint64 r2 = insereRocha(aflo(), kBasalto, QStringLiteral("12.5"), 40);
    frmRochas &l = abreLista();
    // Outside the data rows: nothing at all.
    l.grid->setRow(0);
    // Row 0 is the header: no record is opened and no message box is raised.
    l.DuploClique();
    QVERIFY(!Forms::isLoaded<frmIncluir_Rochas>());
    QVERIFY(rec().caixas.isEmpty());

    // Row 2 holds r2, the second rock inserted. The column is set to 3 to show that the key is
    // taken from the row whatever column is selected.
    l.grid->setRow(2);
    l.grid->setCol(3);
    l.DuploClique();
    frmIncluir_Rochas *f = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(f);
    QCOMPARE(frmIncluir_Rochas::pk, r2);
    QCOMPARE(f->txtCodRocha->text(), QString::number(r2));
    QCOMPARE(f->txtCod->text(), QString::number(aflo()));
    QCOMPARE(f->txtToponimia->text(), QStringLiteral("Serra Azul"));
    QCOMPARE(f->cbRocha->currentText(), QStringLiteral("Basalto"));
    // Stored as "12.5", shown in the record with a comma.
    QCOMPARE(f->txtCota->text(), QStringLiteral("12,5"));
    QVERIFY(f->isVisible());
    QVERIFY(!l.isVisible());
    // Opened from the list, an existing rock starts in browse mode.
    QVERIFY(!f->emEdicao());
}

void TstRochaJanelas::listaIncluir()
{
    insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    frmRochas &l = abreLista();
    // A stale key from an earlier opening; Incluir has to reset pk to 0 rather than reopen rock
    // 77.
    frmIncluir_Rochas::pk = 77; // left from an earlier opening
    l.Incluir();
    frmIncluir_Rochas *f = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(f && f->isVisible());
    QVERIFY(!l.isVisible());
    QCOMPARE(frmIncluir_Rochas::pk, 0);
    // The tests observe acao as 1 for a new rock, 2 while editing an existing one and -1 after a
    // successful save.
    QCOMPARE(frmIncluir_Rochas::acao, 1);
    QVERIFY(f->emEdicao());
    QCOMPARE(f->txtCod->text(), QString::number(aflo()));
    QCOMPARE(f->txtToponimia->text(), QStringLiteral("Serra Azul"));
    QCOMPARE(f->txtCodRocha->text(), QString());
    QCOMPARE(f->cbRocha->currentIndex(), -1);
    // With no saved rock, Delete is shown but disabled, and Complementos and Petrografia are off
    // as well.
    QVERIFY(visivel(f->cmdDelete) && !f->cmdDelete->isEnabled());
    QVERIFY(!f->cmdComplementos->isEnabled() && !f->cmdPetro->isEnabled());
    // "Cancela&r": no rock on screen, so "&Petrografia" stays off as before
    // "&Novo" (it was on and did nothing).
    f->Cancelar();
    // Cancelling a new rock leaves edit mode with nothing on screen, so Petrografia stays
    // disabled.
    QVERIFY(!f->emEdicao());
    QVERIFY(!f->cmdPetro->isEnabled());
    // A rock on screen again, by the list: on.
    f->close();
    // Row 1 is the rock inserted at the start; opening it from the list turns Petrografia back on.
    l.grid->setRow(1);
    l.DuploClique();
    f = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(f && !f->emEdicao() && f->cmdPetro->isEnabled());
    QVERIFY(rec().caixas.isEmpty());
}

void TstRochaJanelas::descarregarMostraListaRefeita()
{
    const qint64 r1 = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    frmRochas &l = abreLista();
    l.grid->setRow(1);
    l.DuploClique();
    frmIncluir_Rochas *f = Forms::loaded<frmIncluir_Rochas>();
    // Another rock appears meanwhile; the title-bar button rebuilds the list.
    const qint64 r2 = insereRocha(aflo(), kBasalto, QStringLiteral("10"), 40);
    // Closing the record as the title-bar button does unloads it and shows the list again,
    // refilled: r2, inserted while the record was open, now appears.
    f->close();
    QVERIFY(!Forms::isLoaded<frmIncluir_Rochas>());
    QVERIFY(l.isVisible());
    QCOMPARE(linhas(l.grid), QStringList({QStringLiteral("%1|Granito|10").arg(r1),
                                          QStringLiteral("%1|Basalto|10").arg(r2)}));
    // The refilled list again has no row selected.
    QCOMPARE(l.grid->row(), 0);
}

void TstRochaJanelas::rochaGravadaMostrada()
{
    insereRocha(aflo(), kBasalto, QStringLiteral("10"), 40);
    // The two trailing arguments come back below as the dimension ("15") and the cbCorRXSa entry.
    const qint64 k = insereRocha(aflo(), kGranito, QStringLiteral("12.5"), 60, 15, 3);
    // COD_GRANULACAO gets a code with no entry in its lookup, so that combo must show no selection
    // while the other four show their entries.
    cnPrincipal.exec(QStringLiteral("UPDATE BV_ROCHAS SET COD_GRAU_INTEMPERISMO = 2, COD_INDICE_COR = 3, "
                                    "COD_GEOMETRIA = 4, COD_COR_RX_INTEMPE = 1, COD_GRANULACAO = 99 "
                                    "WHERE COD_ROCHA_TEMP = ?1"),
                     {k});
    frmIncluir_Rochas &f = abreRocha(k, aflo());
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Rocha"));
    QCOMPARE(f.txtCodRocha->text(), QString::number(k));
    QCOMPARE(f.cbRocha->currentText(), QStringLiteral("Granito"));
    QCOMPARE(f.txtCota->text(), QStringLiteral("12,5"));
    QCOMPARE(f.txtPorc_Rocha->text(), QStringLiteral("60"));
    QCOMPARE(f.txtDimensao->text(), QStringLiteral("15"));
    QCOMPARE(f.cbGrauIntemperismo->currentText(), QStringLiteral("Pouco alterada"));
    QCOMPARE(f.cbCorRXSa->currentText(), QStringLiteral("Cinza"));
    QCOMPARE(f.cbIndiceCor->currentText(), QStringLiteral("Mesocrática (35 a 65%)"));
    QCOMPARE(f.cbGeometria->currentText(), QStringLiteral("Maciça"));
    QCOMPARE(f.cbCorRXIntemperizada->currentText(), QStringLiteral("Branca"));
    QCOMPARE(f.cbGranulacao->currentIndex(), -1); // a code without an entry
    // cotaMostrada gives the elevation with a point, while the box shows it with a comma.
    QCOMPARE(f.cotaMostrada(), QStringLiteral("12.5"));
    // Browse mode: inputs off, the unit labels with them; extras on.
    QVERIFY(!f.emEdicao());
    // In browse mode the unit labels lblPorcento and lblMetro are disabled together with the
    // inputs they belong to.
    for (QWidget *w : std::initializer_list<QWidget *>{f.cbRocha, f.txtCota, f.txtPorc_Rocha, f.lblPorcento,
                                                       f.txtDimensao, f.lblMetro, f.cbGranulacao})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(f.cmdComplementos->isEnabled() && f.cmdPetro->isEnabled());
    // The outcrop holds two rocks here, so Delete is on; apagarSoComMaisDeUmaRocha covers the
    // single-rock case.
    QVERIFY(f.cmdDelete->isEnabled());
    const QList<QPair<QPushButton *, QStringList>> botoes{
        {f.cmdAdd, {"&Novo", "Incluir nova Rocha"}},
        {f.cmdEdit, {"&Alterar", "Alterar Rocha"}},
        // "A&pagar" gives its letter to "&Petrografia" (Atalhos.h).
        {f.cmdDelete, {"Apa&gar", "Excluir Rocha"}},
        {f.cmdComplementos, {"Complementos", "Incluir Complementos da Rocha"}},
        {f.cmdPetro, {"&Petrografia", "Incluir Petrografia"}},
        {f.cmdSalvar, {"&Confirmar", "Gravar"}},
        {f.cmdCancel, {"Cancela&r", "Cancelar"}},
        {f.cmdSair, {"&Sair", "Voltar"}}};
    // Each pair holds a button with its expected caption (t[0]) and tooltip (t[1]).
    for (const auto &[b, t] : botoes) {
        QCOMPARE(b->text(), t[0]);
        QCOMPARE(b->toolTip(), t[1]);
    }
    // The confirm button's object name differs from the member name cmdSalvar.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdUpdate"));
    // Typing limits: 6 characters for the elevation, 3 for the percentage and 6 for the dimension.
    QCOMPARE(limiteDigitacao(f.txtCota), 6);
    QCOMPARE(limiteDigitacao(f.txtPorc_Rocha), 3);
    QCOMPARE(limiteDigitacao(f.txtDimensao), 6);
    // "&Alterar": edit mode, extras off, A&pagar visible but off.
    f.Alterar();
    // Editing turns the inputs back on together with their unit labels.
    QVERIFY(f.emEdicao() && f.txtPorc_Rocha->isEnabled() && f.lblPorcento->isEnabled());
    QVERIFY(!f.cmdComplementos->isEnabled() && !f.cmdPetro->isEnabled());
    QVERIFY(visivel(f.cmdDelete) && !f.cmdDelete->isEnabled());
    QVERIFY(rec().caixas.isEmpty());
}

void TstRochaJanelas::novaRochaGravada()
{
    const qint64 primeira = insereRocha(aflo(), kBasalto, QStringLiteral("12.5"), 40);
    frmRochas &l = abreLista();
    l.Incluir();
    frmIncluir_Rochas &f = *Forms::loaded<frmIncluir_Rochas>();
    // "12,5" is typed with a comma and must be stored as "12.5". "+60" passes the numeric check
    // and is stored as the integer 60.
    preenche(f, kGranito, QStringLiteral("12,5"), QStringLiteral("+60"), QStringLiteral("15"));
    escolhe(f.cbCorRXSa, 3);
    // Choosing the blank entry, like never touching cbGrauIntemperismo, stores NULL in its column.
    f.cbGeometria->setCurrentIndex(0); // the blank entry
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // After the save, pk holds the new row's key, which is greater than that of the rock inserted
    // before it.
    const qint64 k = frmIncluir_Rochas::pk;
    QVERIFY(k > primeira);
    QCOMPARE(frmIncluir_Rochas::acao, -1);
    db::Statement st = cnPrincipal.query(
        QStringLiteral("SELECT COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M, "
                       "COD_COR_RX_SA, COD_GEOMETRIA, COD_GRAU_INTEMPERISMO, typeof(PERCENTAGEM_RX_AFLORAMENTO), "
                       "typeof(DIMENSAO_M) FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"),
        {k});
    QVERIFY(st.next());
    QCOMPARE(st.int64(0), aflo());
    QCOMPARE(st.int64(1), kGranito);
    QCOMPARE(st.text(2), QStringLiteral("12.5"));
    QCOMPARE(st.int64(3), qint64(60));
    QCOMPARE(st.int64(4), qint64(15));
    QCOMPARE(st.int64(5), qint64(3));
    QVERIFY(st.isNull(6) && st.isNull(7));
    // The percentage and the dimension are typed as text but stored with SQLite type integer.
    QCOMPARE(st.text(8), QStringLiteral("integer"));
    QCOMPARE(st.text(9), QStringLiteral("integer"));
    // Shown again as stored, in browse mode; the list behind follows.
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtCodRocha->text(), QString::number(k));
    QCOMPARE(f.txtCota->text(), QStringLiteral("12,5"));
    QCOMPARE(f.txtPorc_Rocha->text(), QStringLiteral("60"));
    QCOMPARE(f.txtCod->text(), QString::number(aflo()));
    // The list behind the record is refilled after the save and now has two rows.
    QCOMPARE(linhas(l.grid).size(), 2);
    // Two rocks now: either may be deleted.
    QVERIFY(f.cmdDelete->isEnabled());
    // An empty dimension is stored as NULL.
    f.Alterar();
    // With the box emptied, the dimension column goes back to NULL.
    f.txtDimensao->clear();
    QVERIFY(f.Confirmar());
    QVERIFY(valor(QStringLiteral("SELECT DIMENSAO_M FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"), {k}).isNull());
}

void TstRochaJanelas::alteracaoGravada()
{
    // Trailing arguments: dimension 5 and cbCorRXSa code 3; the color is cleared below and must be
    // read back as NULL.
    const qint64 k = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60, 5, 3);
    frmIncluir_Rochas &f = abreRocha(k, aflo());
    f.Alterar();
    preenche(f, kGnaisse, QStringLiteral("11,25"), QStringLiteral("70"), QStringLiteral("8"));
    escolhe(f.cbCorRXSa, 0);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // Editing keeps the rock's key.
    QCOMPARE(frmIncluir_Rochas::pk, k);
    db::Statement st = cnPrincipal.query(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                                        "PERCENTAGEM_RX_AFLORAMENTO, DIMENSAO_M, COD_COR_RX_SA "
                                                        "FROM BV_ROCHAS WHERE COD_ROCHA_TEMP = ?1"),
                                         {k});
    QVERIFY(st.next());
    QCOMPARE(st.int64(0), aflo());
    QCOMPARE(st.int64(1), kGnaisse);
    // "11,25" typed with a comma is stored with a point.
    QCOMPARE(st.text(2), QStringLiteral("11.25"));
    QCOMPARE(st.int64(3), qint64(70));
    QCOMPARE(st.int64(4), qint64(8));
    QVERIFY(st.isNull(5));
    QCOMPARE(f.cotaMostrada(), QStringLiteral("11.25"));
}

void TstRochaJanelas::verificacoes_data()
{
    QTest::addColumn<qint64>("tipo");
    QTest::addColumn<QString>("cota");
    QTest::addColumn<QString>("porc");
    QTest::addColumn<QString>("dim");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("porcDepois");
    const QString obrig = QStringLiteral("O preenchimento do campo %1 é obrigatório.");
    const QString faixa = QStringLiteral("PERCENTAGEM acima do valor ou 0 não permitido.");
    QTest::newRow("sem rocha, o resto também errado")
        << qint64(0) << "" << "abc" << "x" << obrig.arg("ROCHA") << "cbRocha" << "abc";
    // An elevation made only of spaces counts as empty.
    QTest::newRow("sem cota") << kGranito << "  " << "" << "" << obrig.arg("COTA") << "txtCota" << "";
    QTest::newRow("cota não numérica") << kGranito << "1-2" << "50" << "" << "Campo numérico." << "txtCota" << "50";
    // The dimension "1 2" is also invalid here, but the percentage message wins because the
    // percentage is checked first.
    QTest::newRow("sem percentagem") << kGranito << "10" << "" << "1 2" << obrig.arg("PERCENTAGEM")
                                     << "txtPorc_Rocha" << "";
    QTest::newRow("percentagem com letras") << kGranito << "10" << "abc" << "" << "Campo numérico."
                                            << "txtPorc_Rocha" << "abc";
    QTest::newRow("percentagem decimal") << kGranito << "10" << "5,5" << "" << "Campo numérico."
                                         << "txtPorc_Rocha" << "5,5";
    QTest::newRow("percentagem com branco") << kGranito << "10" << "1 0" << "" << "Campo numérico."
                                            << "txtPorc_Rocha" << "1 0";
    QTest::newRow("percentagem 0") << kGranito << "10" << "0" << "" << faixa << "txtPorc_Rocha" << "";
    QTest::newRow("percentagem 101") << kGranito << "10" << "101" << "" << faixa << "txtPorc_Rocha" << "";
    QTest::newRow("percentagem negativa") << kGranito << "10" << "-5" << "" << faixa << "txtPorc_Rocha" << "";
    QTest::newRow("dimensão com branco no meio") << kGranito << "10" << "50" << "1 2" << "Campo numérico."
                                                 << "txtDimensao" << "50";
    QTest::newRow("dimensão decimal") << kGranito << "10" << "50" << "1,5" << "Campo numérico."
                                      << "txtDimensao" << "50";
}

void TstRochaJanelas::verificacoes()
{
    QFETCH(qint64, tipo);
    QFETCH(QString, cota);
    QFETCH(QString, porc);
    QFETCH(QString, dim);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    QFETCH(QString, porcDepois);
    // The existing rock only shows that the table count stays at 1, so nothing was written by the
    // rejected save.
    insereRocha(aflo(), kBasalto, QStringLiteral("20"), 100);
    frmIncluir_Rochas &f = abreRocha(-1, aflo());
    preenche(f, tipo, cota, porc, dim);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList({mensagem}));
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    // The scope operator is needed because the QString fetched as foco hides the helper function
    // of the same name.
    QCOMPARE(::foco(), foco);
    QCOMPARE(f.txtPorc_Rocha->text(), porcDepois);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Rochas::acao, 1);
    QCOMPARE(rochas(aflo()), 1);
}

void TstRochaJanelas::cemPorCento_data()
{
    QTest::addColumn<bool>("editaPrimeira"); // edit the 60 % rock at "10", else a new rock
    QTest::addColumn<QString>("cota");
    QTest::addColumn<QString>("porc");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("nova: completa 100") << false << "10" << "30" << true;
    QTest::newRow("nova: passa de 100") << false << "10" << "31" << false;
    QTest::newRow("nova: outra cota") << false << "20" << "80" << true;
    QTest::newRow("nova: outra cota passa") << false << "20" << "81" << false;
    QTest::newRow("nova: cota de outro afloramento") << false << "30" << "100" << true;
    QTest::newRow("edição: mantém a própria") << true << "10" << "60" << true;
    QTest::newRow("edição: sobe até 90") << true << "10" << "90" << true;
    QTest::newRow("edição: sobe a 91") << true << "10" << "91" << false;
    QTest::newRow("edição: muda para cota cheia") << true << "20" << "81" << false;
    QTest::newRow("edição: muda de cota") << true << "20" << "80" << true;
}

void TstRochaJanelas::cemPorCento()
{
    QFETCH(bool, editaPrimeira);
    QFETCH(QString, cota);
    QFETCH(QString, porc);
    QFETCH(bool, aceita);
    // "10": 60 + 10; "20": 20; another outcrop is full at "30".
    const qint64 r60 = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    insereRocha(aflo(), kBasalto, QStringLiteral("10"), 10);
    insereRocha(aflo(), kAndesito, QStringLiteral("20"), 20);
    insereRocha(amb->outro, kGnaisse, QStringLiteral("30"), 100);
    frmIncluir_Rochas &f = abreRocha(editaPrimeira ? r60 : -1, aflo());
    if (editaPrimeira) {
        f.Alterar();
        f.txtCota->setText(cota);
        f.txtPorc_Rocha->setText(porc);
    } else {
        preenche(f, kGnaisse, cota, porc);
    }
    QCOMPARE(f.Confirmar(), aceita);
    if (aceita) {
        QVERIFY(rec().caixas.isEmpty());
        // An accepted edit keeps three rows; an accepted new rock makes four.
        QCOMPARE(rochas(aflo()), editaPrimeira ? 3 : 4);
    } else {
        QCOMPARE(rec().textos(), QStringList({"O percentual das rochas nesta cota excedeu 100%"}));
        QCOMPARE(foco(), QStringLiteral("txtPorc_Rocha"));
        QVERIFY(f.emEdicao());
        QCOMPARE(f.txtPorc_Rocha->text(), porc);
        // On a rejection nothing is written: the outcrop's total stays 60 + 10 + 20 = 90.
        QCOMPARE(valor(QStringLiteral("SELECT sum(PERCENTAGEM_RX_AFLORAMENTO) FROM BV_ROCHAS "
                                      "WHERE COD_AFLORAMENTO_TEMP = ?1"),
                       {aflo()})
                     .toInt(),
                 90);
    }
}

void TstRochaJanelas::duplicada_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<qint64>("tipo");
    QTest::addColumn<QString>("cota");
    QTest::addColumn<bool>("duplicada");
    // caso 0: new rock; 1: edit the Granito at "10"; 2: "&Novo" after the Granito is shown.
    QTest::newRow("nova: mesmo tipo e cota") << 0 << kGranito << "10" << true;
    QTest::newRow("nova: mesmo tipo, outra cota") << 0 << kGranito << "11" << false;
    QTest::newRow("nova: outro tipo, mesma cota") << 0 << kAndesito << "10" << false;
    QTest::newRow("nova: decimal igual") << 0 << kBasalto << "12,5" << true;
    QTest::newRow("nova: 12,50 não é 12.5") << 0 << kBasalto << "12,50" << false;
    QTest::newRow("nova: tipo só de outro afloramento") << 0 << kGnaisse << "10" << false;
    QTest::newRow("edição: nada mudou") << 1 << kGranito << "10" << false;
    QTest::newRow("edição: só o tipo, para um já na cota") << 1 << kBasalto << "10" << true;
    QTest::newRow("edição: só a cota, para uma já do tipo") << 1 << kGranito << "30" << true;
    QTest::newRow("edição: tipo e cota livres") << 1 << kAndesito << "40" << false;
    QTest::newRow("novo após mostrar") << 2 << kGranito << "10" << true;
}

void TstRochaJanelas::duplicada()
{
    QFETCH(int, caso);
    QFETCH(qint64, tipo);
    QFETCH(QString, cota);
    QFETCH(bool, duplicada);
    const qint64 granito = insereRocha(aflo(), kGranito, QStringLiteral("10"), 10);
    insereRocha(aflo(), kBasalto, QStringLiteral("10"), 10);
    insereRocha(aflo(), kBasalto, QStringLiteral("12.5"), 10);
    insereRocha(aflo(), kGranito, QStringLiteral("30"), 10);
    insereRocha(amb->outro, kGnaisse, QStringLiteral("10"), 10);
    frmIncluir_Rochas &f = abreRocha(caso == 0 ? -1 : granito, aflo());
    if (caso == 1)
        f.Alterar();
    else if (caso == 2)
        f.Novo();
    preenche(f, tipo, cota, QStringLiteral("10"));
    const int antes = rochas(aflo());
    QCOMPARE(f.Confirmar(), !duplicada);
    if (duplicada) {
        QCOMPARE(rec().textos(), QStringList({"Rocha duplicada!"}));
        QVERIFY(f.emEdicao());
        QCOMPARE(rochas(aflo()), antes);
    } else {
        QVERIFY(rec().caixas.isEmpty());
        // An accepted edit keeps the count and an accepted new rock adds one.
        QCOMPARE(rochas(aflo()), caso == 1 ? antes : antes + 1);
    }
}

void TstRochaJanelas::verificacaoQueFalhaPara_data()
{
    QTest::addColumn<bool>("mudaCota");
    QTest::addColumn<QString>("coluna"); // the column the check cannot read
    QTest::addColumn<QString>("frase");
    // With the elevation changed the duplicate check runs first and fails;
    // unchanged, only the 100 % check runs. Both run inside the save, after
    // the row itself is read.
    QTest::newRow("VerificaRocha") << true << "COD_TIPO_ROCHA" << "Ocorreu um erro no VerificaRocha.";
    QTest::newRow("VerificaPercentual") << false << "PERCENTAGEM_RX_AFLORAMENTO"
                                        << "Ocorreu um erro no VerificaPercentual.";
}

void TstRochaJanelas::verificacaoQueFalhaPara()
{
    QFETCH(bool, mudaCota);
    QFETCH(QString, coluna);
    QFETCH(QString, frase);
    const qint64 k = insereRocha(aflo(), kGranito, QStringLiteral("10"), 50);
    frmIncluir_Rochas &f = abreRocha(k, aflo());
    f.Alterar();
    f.txtPorc_Rocha->setText(QStringLiteral("70"));
    if (mudaCota)
        f.txtCota->setText(QStringLiteral("11"));
    // A column the check reads out of reach.
    cnPrincipal.exec(QStringLiteral("ALTER TABLE BV_ROCHAS RENAME COLUMN %1 TO FORA").arg(coluna));
    const bool gravou = f.Confirmar();
    cnPrincipal.exec(QStringLiteral("ALTER TABLE BV_ROCHAS RENAME COLUMN FORA TO %1").arg(coluna));
    QVERIFY(!gravou);
    QCOMPARE(rec().caixas.size(), 1);
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Erro);
    QVERIFY2(rec().caixas[0].texto.startsWith(frase), qPrintable(rec().caixas[0].texto));
    QVERIFY(f.emEdicao());
    // The record stays in edit mode (acao 2), and the row still holds its old values "50|10", so
    // nothing was written before the check failed.
    QCOMPARE(frmIncluir_Rochas::acao, 2);
    QCOMPARE(valor(QStringLiteral("SELECT PERCENTAGEM_RX_AFLORAMENTO || '|' || COTA FROM BV_ROCHAS")).toString(),
             QStringLiteral("50|10"));
}

void TstRochaJanelas::apagarSoComMaisDeUmaRocha()
{
    const qint64 unica = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    insereRocha(amb->outro, kGranito, QStringLiteral("10"), 60);
    insereRocha(amb->outro, kBasalto, QStringLiteral("10"), 40);
    frmRochas &l = abreLista();
    l.grid->setRow(1);
    l.DuploClique();
    frmIncluir_Rochas *f = Forms::loaded<frmIncluir_Rochas>();
    // The outcrop's only rock: A&pagar stays visible, disabled.
    QVERIFY(visivel(f->cmdDelete) && !f->cmdDelete->isEnabled());
    // A second rock saved from this window: enabled for it...
    f->Novo();
    preenche(*f, kBasalto, QStringLiteral("10"), QStringLiteral("40"));
    QVERIFY(f->Confirmar());
    QVERIFY(f->cmdDelete->isEnabled());
    // Leaving the record refills the list; row 1 is still the first rock, as the pk check below
    // confirms.
    f->Sair();
    // ...and for the first one too.
    l.grid->setRow(1);
    l.DuploClique();
    f = Forms::loaded<frmIncluir_Rochas>();
    QCOMPARE(frmIncluir_Rochas::pk, unica);
    QVERIFY(f->cmdDelete->isEnabled());
    QVERIFY(rec().caixas.isEmpty());
}

void TstRochaJanelas::apagaRocha_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancelar") << false;
}

void TstRochaJanelas::apagaRocha()
{
    QFETCH(bool, confirma);
    const qint64 r1 = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    const qint64 r2 = insereRocha(aflo(), kBasalto, QStringLiteral("10"), 40);
    // r2 gets a sample with an analysis, so deleting it has dependent rows to remove as well.
    insereAnalise(insereAmostra(r2, 9), 1);
    frmRochas &l = abreLista();
    // Row 2 holds r2.
    l.grid->setRow(2);
    l.DuploClique();
    frmIncluir_Rochas *f = Forms::loaded<frmIncluir_Rochas>();
    QVERIFY(f->cmdDelete->isEnabled());
    if (!confirma)
        rec().responde(MsgResposta::Cancelar);
    f->Apagar();
    QCOMPARE(rec().textos(), QStringList({"Deseja realmente excluir esta Rocha?"}));
    QCOMPARE(rec().caixas[0].botoes, MsgBotoes::OkCancelar);
    if (confirma) {
        // A confirmed delete closes the record and brings back the refilled list with one row.
        QVERIFY(!Forms::isLoaded<frmIncluir_Rochas>());
        QVERIFY(l.isVisible());
        QCOMPARE(linhas(l.grid), QStringList({QStringLiteral("%1|Granito|10").arg(r1)}));
        QCOMPARE(rochas(aflo()), 1);
        // Its samples go with it, by the database's relations.
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_COLETADAS")).toInt(), 0);
    } else {
        QVERIFY(Forms::isLoaded<frmIncluir_Rochas>() && f->isVisible());
        QCOMPARE(rochas(aflo()), 2);
    }
}

void TstRochaJanelas::ultimaRochaNaoSeApaga()
{
    // Even when asked directly, the delete keeps the outcrop's last rock.
    const qint64 unica = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    frmIncluir_Rochas &f = abreRocha(unica, aflo());
    QVERIFY(!f.cmdDelete->isEnabled());
    f.Apagar();
    QCOMPARE(rec().caixas.size(), 2);
    QCOMPARE(rec().caixas[0].texto, QStringLiteral("Deseja realmente excluir esta Rocha?"));
    QVERIFY(rec().caixas[1].texto.startsWith(QStringLiteral("Ocorreu um erro na exclusão.")));
    QCOMPARE(rochas(aflo()), 1);
    QVERIFY(Forms::isLoaded<frmIncluir_Rochas>());
}

void TstRochaJanelas::filtroCota_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<bool>("recusada");
    QTest::newRow("dígito") << "12" << 0 << "5" << "125" << false;
    QTest::newRow("ponto vira vírgula") << "12" << 0 << "." << "12," << false;
    QTest::newRow("vírgula") << "12" << 0 << "," << "12," << false;
    QTest::newRow("menos") << "" << 0 << "-" << "-" << false;
    QTest::newRow("letra") << "12" << 0 << "a" << "12" << true;
    QTest::newRow("branco") << "12" << 0 << " " << "12" << true;
    QTest::newRow("Backspace") << "12" << int(Qt::Key_Backspace) << "" << "12" << true;
    QTest::newRow("Enter") << "12" << int(Qt::Key_Return) << "" << "12" << true;
    QTest::newRow("Delete edita") << "12" << int(Qt::Key_Delete) << "" << "1" << false;
}

void TstRochaJanelas::filtroCota()
{
    QFETCH(QString, antes);
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    QFETCH(QString, depois);
    QFETCH(bool, recusada);
    frmIncluir_Rochas &f = abreRocha(-1, aflo());
    f.txtCota->setText(antes);
    f.txtCota->setFocus();
    // With the cursor after the "1" of "12", Delete removes the "2", leaving "1".
    if (tecla == Qt::Key_Delete)
        f.txtCota->setCursorPosition(1);
    // A tecla of 0 means the row types its texto instead of a single key.
    if (tecla)
        QTest::keyClick(f.txtCota, Qt::Key(tecla));
    else
        QTest::keyClicks(f.txtCota, texto);
    QCOMPARE(f.txtCota->text(), depois);
    if (recusada) {
        QCOMPARE(rec().textos(), QStringList({"Valor inválido"}));
        QCOMPARE(rec().caixas[0].titulo, QStringLiteral("Atenção"));
        QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    } else {
        QVERIFY(rec().caixas.isEmpty());
    }
}

// The record is typed down its left column, then down its right one, as
// the geologist fills it: the elevation typed after the rock lands in "Cota".
void TstRochaJanelas::tabDesceCadaColuna()
{
    frmIncluir_Rochas &f = abreRocha(-1, aflo());
    // Focus only lands once the window is really active; QTRY_COMPARE then polls until the first
    // input, cbRocha, has it.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTRY_COMPARE(foco(), QStringLiteral("cbRocha"));
    auto digita = [](const QString &texto) {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    // "gra" narrows the combo to Granito, Return picks it and Tab moves on to the elevation.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("gra"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Each call types into the focused box and then tabs on: elevation, percentage, dimension.
    digita(QStringLiteral("850,5"));
    digita(QStringLiteral("40"));
    digita(QStringLiteral("12"));
    QCOMPARE(f.cbRocha->codigo(), kGranito);
    QCOMPARE(f.txtCota->text(), QStringLiteral("850,5"));
    QCOMPARE(f.txtPorc_Rocha->text(), QStringLiteral("40"));
    QCOMPARE(f.txtDimensao->text(), QStringLiteral("12"));
    QVERIFY(rec().caixas.isEmpty());
    // Then down the right column, from the top.
    QStringList seguintes;
    // From the dimension box, six tabs go down the right-hand column from its top combo to its
    // bottom one.
    for (int i = 0; i < 6; ++i) {
        seguintes << foco();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(seguintes, (QStringList{"cbGrauIntemperismo", "cbCorRXSa", "cbIndiceCor", "cbGeometria",
                                     "cbCorRXIntemperizada", "cbGranulacao"}));
}

void TstRochaJanelas::filtroDimensao_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<bool>("recusada");
    QTest::newRow("dígito") << 0 << "5" << "125" << false;
    QTest::newRow("branco") << 0 << " " << "12 " << false;
    QTest::newRow("Backspace apaga") << int(Qt::Key_Backspace) << "" << "1" << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "" << "12" << false;
    QTest::newRow("ponto") << 0 << "." << "12" << true;
    QTest::newRow("vírgula") << 0 << "," << "12" << true;
    QTest::newRow("menos") << 0 << "-" << "12" << true;
    QTest::newRow("letra") << 0 << "x" << "12" << true;
}

void TstRochaJanelas::filtroDimensao()
{
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    QFETCH(QString, depois);
    QFETCH(bool, recusada);
    frmIncluir_Rochas &f = abreRocha(-1, aflo());
    f.txtDimensao->setText(QStringLiteral("12"));
    f.txtDimensao->setFocus();
    // setText leaves the cursor at the end of the text, so Backspace removes the "2" and a typed
    // digit is appended.
    if (tecla)
        QTest::keyClick(f.txtDimensao, Qt::Key(tecla));
    else
        QTest::keyClicks(f.txtDimensao, texto);
    QCOMPARE(f.txtDimensao->text(), depois);
    QCOMPARE(rec().textos(), recusada ? QStringList({"Valor inválido"}) : QStringList());
}

void TstRochaJanelas::petrografia_data()
{
    QTest::addColumn<int>("tipoAnalise"); // 0: no sample at all
    QTest::addColumn<bool>("gancho");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("abre");
    const QString porta = QStringLiteral(
        "É necessário o cadastro da Amostra Tipo = Rocha e Análise Tipo = Petrográfica nos Complementos da Rocha.");
    QTest::newRow("sem amostra") << 0 << true << porta << false;
    QTest::newRow("análise química") << 2 << true << porta << false;
    QTest::newRow("petrográfica, módulo ausente")
        << 1 << false << "O cadastro petrográfico ainda não está disponível nesta versão do aplicativo." << false;
    QTest::newRow("petrográfica") << 1 << true << "" << true;
}

void TstRochaJanelas::petrografia()
{
    QFETCH(int, tipoAnalise);
    QFETCH(bool, gancho);
    QFETCH(QString, mensagem);
    QFETCH(bool, abre);
    const qint64 k = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    // A sample for the rock, then an analysis of the requested type on that sample.
    if (tipoAnalise)
        insereAnalise(insereAmostra(k, 9), tipoAnalise);
    QStringList recebido;
    if (gancho)
        ganchosRocha().abrePetrografia = [&](const QString &a, const QString &r) {
            recebido << a << r;
            return true;
        };
    frmIncluir_Rochas &f = abreRocha(k, aflo());
    f.Petrografia();
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
    QCOMPARE(recebido, abre ? QStringList({QString::number(aflo()), QString::number(k)}) : QStringList());
    // The record hides only when the petrography hook has opened.
    QCOMPARE(f.isVisible(), !abre);
    // A rock not yet saved: nothing happens.
    rec().limpa();
    recebido.clear();
    // The record is shown again because the opening row hid it.
    f.mostra();
    // After Novo there is no saved rock, so Petrografia neither raises a message nor calls the
    // hook.
    f.Novo();
    f.Petrografia();
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(recebido.isEmpty());
}

void TstRochaJanelas::complementos_data()
{
    QTest::addColumn<bool>("gravada");
    QTest::addColumn<bool>("gancho");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("rocha nova") << false << true << "Não há rocha selecionada.";
    QTest::newRow("módulo ausente") << true << false
                                    << "Os complementos da rocha ainda não estão disponíveis nesta versão do aplicativo.";
    QTest::newRow("abre") << true << true << "";
}

void TstRochaJanelas::complementos()
{
    QFETCH(bool, gravada);
    QFETCH(bool, gancho);
    QFETCH(QString, mensagem);
    const qint64 k = insereRocha(aflo(), kGranito, QStringLiteral("10"), 60);
    // -99 marks "hook not called": it stays unchanged whenever a message is expected.
    qint64 vista = -99;
    if (gancho)
        ganchosRocha().abreComplementos = [&] { vista = frmIncluir_Rochas::pk; };
    else
        ganchosRocha().abreComplementos = {};
    frmIncluir_Rochas &f = abreRocha(gravada ? k : -1, aflo());
    f.Complementos();
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
    QCOMPARE(vista, mensagem.isEmpty() ? k : qint64(-99));
}

void TstRochaJanelas::capturas()
{
    // Screenshots for review when a folder is given.
    const QString pasta = qEnvironmentVariable("ZORV_CAPTURAS");
    const qint64 k = insereRocha(aflo(), kGranito, QStringLiteral("12.5"), 60, 15, 3);
    insereRocha(aflo(), kBasalto, QStringLiteral("10"), 40);
    cnPrincipal.exec(QStringLiteral("UPDATE BV_ROCHAS SET COD_GRAU_INTEMPERISMO = 2, COD_INDICE_COR = 3, "
                                    "COD_GEOMETRIA = 4, COD_COR_RX_INTEMPE = 1, COD_GRANULACAO = 5 "
                                    "WHERE COD_ROCHA_TEMP = ?1"),
                     {k});
    frmRochas &l = abreLista();
    const QPixmap lista = l.grab();
    l.grid->setRow(1);
    l.DuploClique();
    frmIncluir_Rochas &f = *Forms::loaded<frmIncluir_Rochas>();
    const QPixmap rocha = f.grab();
    QVERIFY(!lista.isNull() && !rocha.isNull());
    // Nothing cut: every label's text fits its width.
    for (QLabel *rot : f.findChildren<QLabel *>())
        QVERIFY2(rot->width() >= rot->sizeHint().width() || rot->text().isEmpty(), qPrintable(rot->text()));
    if (!pasta.isEmpty()) {
        QVERIFY(lista.save(pasta + QStringLiteral("/shot-rochas.png")));
        QVERIFY(rocha.save(pasta + QStringLiteral("/shot-rocha.png")));
    }
}

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstRochaJanelas)
#include "tst_rocha_janelas.moc"
