// Sedimentary features and ripple marks of a rock through their windows:
// the single-row variant (no "&Novo" while browsing, Alt+N while editing),
// the checks in order, NULL for optional codes, the ripple-mark index and
// its strict reading, and failures of the save.
#include "ApoioSedimentar.h"
#include "Teclado.h"
#include "frmRochas_MarcaOndulada.h"
#include "frmRochas_Sedimentares.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace sedimentar_teste;

namespace {
// Reads one sediment row back by its key: the rock key, then the five codes in the order the data
// rows list them. The expected lists write a NULL column as "<NULL>".
const QString kSqlSedimento = QStringLiteral(
    "SELECT COD_ROCHA_TEMP, COD_SELECIONAMENTO, COD_ARREDONDAMENTO, COD_ESFERICIDADE, COD_MATURIDADE_TEXTURAL, "
    "COD_MATURIDADE_COMPOSICIONAL FROM BV_ROCHAS_SEDIMENTARES WHERE COD_RX_SEDI_TEMP = ?1");
// Reads one ripple-mark row back by its key: the rock key, the wavelength, the amplitude and the
// stored index.
const QString kSqlMarca = QStringLiteral(
    "SELECT COD_ROCHA_TEMP, COMPRIMENTO_ONDA, AMPLITUDE, INDICE_MARCA_ONDULADA FROM BV_INDICE_MARCA_ONDULADA "
    "WHERE COD_IND_MARCA_ONDU_TEMP = ?1");

// The two windows, for the cases they share.
enum Janela { Sedimento, Marca };

// Returns the window through the shared RecordWindow type, so shared cases use only Cancelar,
// Alterar, Apagar and the common buttons. A pk of -1 opens the window on a new row in edit mode.
RecordWindow &abreJanela(int janela, qint64 pk)
{
    if (janela == Sedimento)
        return abre<frmRochas_Sedimentares>(pk);
    return abre<frmRochas_MarcaOndulada>(pk);
}

// Each window keeps its current key in its own static pk, which the tests read after an action to
// see which row is shown.
qint64 pkDe(int janela) { return janela == Sedimento ? frmRochas_Sedimentares::pk : frmRochas_MarcaOndulada::pk; }

QString tabelaDe(int janela)
{
    return janela == Sedimento ? QStringLiteral("BV_ROCHAS_SEDIMENTARES") : QStringLiteral("BV_INDICE_MARCA_ONDULADA");
}
} // namespace

class TstSedimentar : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The recorder of message boxes: tests read what was shown, preset the answer with responde,
    // and clear earlier boxes with limpa.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    // A new Ambiente for every row. frmIncluir_Rochas::pk is set to the arenito rock, so the
    // windows work on that rock; sedimentoDeOutraRocha relies on this when it opens a granito row.
    void init()
    {
        amb = std::make_unique<Ambiente>();
        frmIncluir_Rochas::pk = amb->arenito;
    }
    void cleanup() { amb.reset(); }

    void sedimentoNovo();
    void sedimentoGrava_data();
    void sedimentoGrava();
    void sedimentoObrigatorios_data();
    void sedimentoObrigatorios();
    void sedimentoMostraAltera();
    void sedimentoNovoSoPorAtalho();
    void sedimentoApaga();
    void sedimentoFalhaNaGravacao();
    void sedimentoGravadoPorOutro();
    void sedimentoDeOutraRocha();
    void sedimentoCombosFalham_data();
    void sedimentoCombosFalham();

    void cancelaNovo_data();
    void cancelaNovo();
    void apagaFalha_data();
    void apagaFalha();

    void marcaIndice_data();
    void marcaIndice();
    void marcaObrigatorios_data();
    void marcaObrigatorios();
    void marcaSegundaTentativa();
    void marcaAlteraRecalcula();
    void marcaTeclas();
    void marcaVarias();

};

// Opening with -1 starts straight in edit mode with acao 1, and the save button is named cmdOK.
// The two required lookups, Selecionamento and Arredondamento, have no blank entry. The optional
// ones start with a blank entry, and no combo has a selection yet.
void TstSedimentar::sedimentoNovo()
{
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Sedimento"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmRochas_Sedimentares::acao, 1);
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo Sedimento"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar Sedimento"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir Sedimento"));
    // edit mode: Confirmar and Cancelar; Novo only behind Confirmar (Alt+N)
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit) && !visivel(f.cmdDelete));
    // required lookups without a blank entry, optional ones with one first
    QCOMPARE(entradas(f.cbSelecionamento).value(0), QStringLiteral("Bem selecionado"));
    QVERIFY(!entradas(f.cbSelecionamento).contains(QString()));
    QVERIFY(entradas(f.cbArredondamento).contains(QStringLiteral("Subarredondado")));
    QVERIFY(!entradas(f.cbArredondamento).contains(QString()));
    QCOMPARE(entradas(f.cbEsfericidade).value(0), QString());
    QVERIFY(entradas(f.cbEsfericidade).contains(QStringLiteral("Alta")));
    // both maturities: the same rows in the same order, each after its blank
    QCOMPARE(entradas(f.cbMatTextual), QStringList({"", "Imatura", "Matura", "Submatura", "Supermatura"}));
    QCOMPARE(entradas(f.cbMatCompo), entradas(f.cbMatTextual));
    // Checks three of the five combos, one required and two optional: each is enabled, cannot be
    // typed into, and starts with currentIndex -1.
    for (LookupCombo *c : {f.cbSelecionamento, f.cbEsfericidade, f.cbMatCompo}) {
        QVERIFY(c->isEnabled());
        QVERIFY(!c->isEditable());
        QCOMPARE(c->currentIndex(), -1);
    }
}

void TstSedimentar::sedimentoGrava_data()
{
    QTest::addColumn<int>("esfericidade"); // -1 untouched, 0 the blank entry
    QTest::addColumn<int>("textural");
    QTest::addColumn<int>("composicional");
    QTest::addColumn<QStringList>("gravado"); // from COD_SELECIONAMENTO on
    QTest::newRow("opcionais intocados") << -1 << -1 << -1 << QStringList({"3", "4", "<NULL>", "<NULL>", "<NULL>"});
    QTest::newRow("entradas em branco") << 0 << 0 << 0 << QStringList({"3", "4", "<NULL>", "<NULL>", "<NULL>"});
    QTest::newRow("todos") << 4 << 1 << 3 << QStringList({"3", "4", "4", "1", "3"});
    QTest::newRow("só a composicional") << -1 << 0 << 4 << QStringList({"3", "4", "<NULL>", "<NULL>", "4"});
}

void TstSedimentar::sedimentoGrava()
{
    QFETCH(int, esfericidade);
    QFETCH(int, textural);
    QFETCH(int, composicional);
    QFETCH(QStringList, gravado);
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(-1);
    escolhe(f.cbSelecionamento, 3);
    escolhe(f.cbArredondamento, 4);
    // Pairs each optional combo with its choice for the row, so one loop applies -1, 0 or a code
    // the same way to all three.
    const QList<QPair<LookupCombo *, int>> opcionais{
        {f.cbEsfericidade, esfericidade}, {f.cbMatTextual, textural}, {f.cbMatCompo, composicional}};
    for (const auto &[c, v] : opcionais) {
        if (v == 0)
            escolheBranco(c);
        else if (v > 0)
            escolhe(c, v);
    }
    // On failure, the recorded box texts are joined with "|" into the failure message, so a
    // rejected save shows why.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    // After an insert, pk holds the new row's key.
    const qint64 k = frmRochas_Sedimentares::pk;
    QVERIFY(k > 0);
    // The expected row is the arenito rock's key followed by the row's codes, which shows the
    // sediment was attached to the rock set in init.
    QCOMPARE(linha(kSqlSedimento, k), QStringList{QString::number(amb->arenito)} + gravado);
    // browse mode without Novo
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmRochas_Sedimentares::acao, -1);
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdSalvar));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QVERIFY(!f.cbSelecionamento->isEnabled());
    // a NULL column shows no selection, not the blank entry
    QCOMPARE(f.cbEsfericidade->currentIndex(), esfericidade > 0 ? f.cbEsfericidade->findData(esfericidade) : -1);
}

// The checks run in a fixed order and stop at the first missing field. With both required fields
// missing, only the Selecionamento message appears and focus goes to that field. Arredondamento is
// reported only once Selecionamento is filled.
void TstSedimentar::sedimentoObrigatorios_data()
{
    QTest::addColumn<int>("selecionamento");
    QTest::addColumn<int>("arredondamento");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("nenhum") << 0 << 0 << "O preenchimento do campo SELECIONAMENTO é obrigatório." << "cbSelecionamento";
    QTest::newRow("só arredondamento") << 0 << 2 << "O preenchimento do campo SELECIONAMENTO é obrigatório."
                                       << "cbSelecionamento";
    QTest::newRow("só selecionamento") << 1 << 0 << "O preenchimento do campo ARREDONDAMENTO é obrigatório."
                                       << "cbArredondamento";
}

void TstSedimentar::sedimentoObrigatorios()
{
    QFETCH(int, selecionamento);
    QFETCH(int, arredondamento);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(-1);
    // The window is activated first, since the test afterwards asserts which widget has focus.
    ativa(f);
    escolhe(f.cbSelecionamento, selecionamento);
    escolhe(f.cbArredondamento, arredondamento);
    // An optional field is filled, which shows it does not stand in for a missing required one.
    escolhe(f.cbEsfericidade, 2);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(sedimentar_teste::foco(), foco);
    QVERIFY(f.emEdicao());
    // A rejected check writes nothing and leaves the window in edit mode.
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 0);
}

// The stored row is shown in browse mode, and a NULL maturity shows no selection. Alterar enters
// edit mode without Novo or delete. Choosing the blank entry writes NULL back, and the save
// updates the same key instead of adding a row.
void TstSedimentar::sedimentoMostraAltera()
{
    const qint64 k = insereSedimento(amb->arenito, 4);
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(k);
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && visivel(f.cmdSair));
    QCOMPARE(f.cbSelecionamento->currentText(), QStringLiteral("Bem selecionado"));
    QCOMPARE(f.cbArredondamento->currentText(), QStringLiteral("Arredondado"));
    QCOMPARE(f.cbEsfericidade->currentText(), QStringLiteral("Alta"));
    QCOMPARE(f.cbMatTextual->currentText(), QStringLiteral("Matura"));
    QCOMPARE(f.cbMatCompo->currentIndex(), -1); // NULL: no selection

    f.Alterar();
    QVERIFY(f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd) && visivel(f.cmdSalvar) && !visivel(f.cmdDelete));
    escolheBranco(f.cbEsfericidade); // back to NULL
    escolhe(f.cbMatCompo, 2);
    QVERIFY(f.Confirmar());
    QCOMPARE(frmRochas_Sedimentares::pk, k);
    // Selecionamento 2 and Arredondamento 5 come from the row as inserted and are untouched by the
    // edit. Esfericidade is now NULL, and the composicional maturity is the newly chosen 2.
    QCOMPARE(linha(kSqlSedimento, k),
             QStringList({QString::number(amb->arenito), "2", "5", "<NULL>", "3", "2"}));
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 1);
}

void TstSedimentar::sedimentoNovoSoPorAtalho()
{
    const qint64 k = insereSedimento(amb->arenito, QVariant());
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(k);
    ativa(f);
    // Waits until the window is active, so the Alt+N key clicks reach it.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // browsing: Alt+N does nothing
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmRochas_Sedimentares::pk, k);

    // editing: Alt+N abandons the edit and starts a new row of the rock
    f.Alterar();
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmRochas_Sedimentares::acao, 1);
    QCOMPARE(frmRochas_Sedimentares::pk, 0);
    QCOMPARE(f.cbSelecionamento->currentIndex(), -1);
    escolhe(f.cbSelecionamento, 1);
    escolhe(f.cbArredondamento, 1);
    QVERIFY(f.Confirmar());
    // The new row gets a larger key than the first, and both rows belong to the arenito rock.
    QVERIFY(frmRochas_Sedimentares::pk > k);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_ROCHAS_SEDIMENTARES WHERE COD_ROCHA_TEMP = ?1"),
                                {amb->arenito})
                 ->toInt(),
             2);
    QVERIFY(!visivel(f.cmdAdd));
}

// The first deletion prompt is answered Cancelar and the row stays; the second Apagar takes the
// recorder's default answer and deletes. Afterwards pk is -1 and the combos are empty. Alterar and
// Apagar each report "Não há item selecionado." and the window stays in browse mode.
void TstSedimentar::sedimentoApaga()
{
    const qint64 k = insereSedimento(amb->arenito, 1);
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(k);
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 1);
    // Clears the boxes recorded so far, so the next textos() holds only the new prompt.
    rec().limpa();
    f.Apagar(); // OK
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 0);
    // the window stays, empty, browsing, with no Novo: only Sair leads on
    QVERIFY(Forms::isLoaded<frmRochas_Sedimentares>());
    QCOMPARE(frmRochas_Sedimentares::pk, -1);
    QCOMPARE(f.cbSelecionamento->currentIndex(), -1);
    QVERIFY(!f.emEdicao() && !visivel(f.cmdAdd));
    rec().limpa();
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
    QVERIFY(!f.emEdicao());
}

// falhaAoIncluir makes inserts into the table fail with a message containing "disco cheio".
// Confirmar shows one support report and keeps the edit and the choices made. Once
// semFalhaAoIncluir restores inserts, a second Confirmar with the same choices succeeds.
void TstSedimentar::sedimentoFalhaNaGravacao()
{
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(-1);
    escolhe(f.cbSelecionamento, 2);
    escolhe(f.cbArredondamento, 3);
    falhaAoIncluir(QStringLiteral("BV_ROCHAS_SEDIMENTARES"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(rec().caixas[0].texto.contains(QStringLiteral("disco cheio")));
    // still editing, with the choices made
    QVERIFY(f.emEdicao());
    QCOMPARE(f.cbArredondamento->currentData().toLongLong(), 3);
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 0);
    semFalhaAoIncluir(QStringLiteral("BV_ROCHAS_SEDIMENTARES"));
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 1);
}

void TstSedimentar::sedimentoGravadoPorOutro()
{
    // One row per rock: another user's sediment recorded for the same rock
    // while this one was being typed stops the save, and "Cancela&r" shows it.
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(-1);
    escolhe(f.cbSelecionamento, 2);
    escolhe(f.cbArredondamento, 3);
    // A second connection to the same database file plays the other user, inserting a sediment for
    // the arenito rock behind the window's back.
    db::Connection outro;
    outro.open(amb->pasta.caminho(QStringLiteral("bd/brelvo.db")));
    outro.exec(QStringLiteral("INSERT INTO BV_ROCHAS_SEDIMENTARES (COD_ROCHA_TEMP, COD_SELECIONAMENTO, "
                              "COD_ARREDONDAMENTO) VALUES (?1, 1, 1)"),
               {amb->arenito});
    const qint64 deles = outro.lastInsertId();
    // The save is refused with the explanatory message instead of a support report, and only the
    // other connection's row exists.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Outro usuário acabou de gravar o sedimento para esta rocha. "
                                                        "Nada foi gravado. Use \"Cancelar\" para ver o registro gravado.")});
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 1);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.cbArredondamento->currentData().toLongLong(), 3);
    rec().limpa();
    // Cancelar leaves edit mode and loads the row the other connection stored: its key, and its
    // Arredondamento of 1 from the insert, with no box shown.
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.chaveAtual(), deles);
    QCOMPARE(f.cbArredondamento->currentData().toLongLong(), 1);
    QVERIFY(rec().caixas.isEmpty());
}

void TstSedimentar::sedimentoDeOutraRocha()
{
    // The row of another rock is not shown, changed nor deleted here.
    const qint64 k = insereSedimento(amb->granito, 1);
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(k);
    // The granito row opened by key is not loaded, so nothing is selected.
    QCOMPARE(f.cbSelecionamento->currentIndex(), -1);
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
    QCOMPARE(conta(QStringLiteral("BV_ROCHAS_SEDIMENTARES")), 1);
}

// After someTabela on the named lookup table, filling stops at the combo that reads it. The combos
// fill in the order Selecionamento, Arredondamento, Esfericidade, then the maturities. cheios
// lists the combos filled before the failure, in name order.
void TstSedimentar::sedimentoCombosFalham_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("cheios"); // combos filled before the failure
    QTest::newRow("selecionamento") << "BB_SELECIONAMENTO" << QStringList();
    QTest::newRow("arredondamento") << "BB_ARREDONDAMENTO" << QStringList({"cbSelecionamento"});
    QTest::newRow("esfericidade") << "BB_ESFERICIDADE" << QStringList({"cbArredondamento", "cbSelecionamento"});
    QTest::newRow("maturidade") << "BB_MATURIDADE"
                                << QStringList({"cbArredondamento", "cbEsfericidade", "cbSelecionamento"});
}

// The failure gives one support report, yet the window still opens on a new row in edit mode with
// acao 1.
void TstSedimentar::sedimentoCombosFalham()
{
    QFETCH(QString, tabela);
    QFETCH(QStringList, cheios);
    someTabela(tabela);
    frmRochas_Sedimentares &f = abre<frmRochas_Sedimentares>(-1);
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na preenchimento dos combos.")));
    // the combos filled before the failing one keep their entries
    QCOMPARE(combosCheios(f), cheios);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmRochas_Sedimentares::acao, 1);
}

// ---- both windows -----------------------------------------------------------

void TstSedimentar::cancelaNovo_data()
{
    // campo names a combo in the sediment window and a line edit in the ripple-mark window. novo
    // records that only the ripple-mark window offers "&Novo" while browsing.
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("novo"); // "&Novo" offered while browsing
    QTest::newRow("sedimento") << int(Sedimento) << "cbSelecionamento" << false;
    QTest::newRow("marca ondulada") << int(Marca) << "txtCompOnda" << true;
}

// Cancelar on a new, unsaved row empties the field and leaves browse mode with no row. Edit and
// delete stay visible, but each reports that no item is selected, and nothing is written to either
// table.
void TstSedimentar::cancelaNovo()
{
    QFETCH(int, janela);
    QFETCH(QString, campo);
    QFETCH(bool, novo);
    RecordWindow &f = abreJanela(janela, -1);
    // The field type is told apart by findChild: if no combo has that name, a line edit with the
    // name is taken to exist.
    if (auto *c = f.findChild<QComboBox *>(campo))
        c->setCurrentIndex(1);
    else
        f.findChild<QLineEdit *>(campo)->setText(QStringLiteral("12"));
    QVERIFY(!mostrado(f, campo).isEmpty());
    f.Cancelar();
    // browsing without a row: emptied, nothing to change or delete
    QVERIFY(!f.emEdicao());
    QCOMPARE(mostrado(f, campo), QString());
    QCOMPARE(visivel(f.cmdAdd), novo);
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && !visivel(f.cmdSalvar));
    QVERIFY(rec().caixas.isEmpty());
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
    QVERIFY(!f.emEdicao());
    QCOMPARE(conta(tabelaDe(janela)), 0);
}

void TstSedimentar::apagaFalha_data()
{
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sedimento") << int(Sedimento) << "cbSelecionamento" << "Bem selecionado";
    QTest::newRow("marca ondulada") << int(Marca) << "txtCompOnda" << "12,5";
}

// falhaAoApagar makes deletes fail with "arquivo bloqueado". After the confirmation prompt, a
// support report follows. The row, pk, the shown field and browse mode all stay as before, and
// Alterar still works on the row shown.
void TstSedimentar::apagaFalha()
{
    QFETCH(int, janela);
    QFETCH(QString, campo);
    QFETCH(QString, esperado);
    // The ripple mark is stored with dot decimals (12.5 / 5 = 2.5); the window shows it as "12,5",
    // which is what the row expects.
    const qint64 k = janela == Sedimento
                         ? insereSedimento(amb->arenito, 4)
                         : insereMarca(amb->arenito, QStringLiteral("12.5"), QStringLiteral("5"), QStringLiteral("2.5"));
    RecordWindow &f = abreJanela(janela, k);
    falhaAoApagar(tabelaDe(janela));
    f.Apagar(); // OK
    QCOMPARE(rec().caixas.size(), 2);
    QCOMPARE(rec().caixas[0].texto, QStringLiteral("Deseja realmente excluir este item?"));
    QVERIFY(relatoSuporte(rec().caixas[1], QStringLiteral("Ocorreu um erro na exclusão.")));
    QVERIFY(rec().caixas[1].texto.contains(QStringLiteral("arquivo bloqueado")));
    // the row, the fields and pk as they were
    QCOMPARE(conta(tabelaDe(janela)), 1);
    QCOMPARE(pkDe(janela), k);
    QCOMPARE(mostrado(f, campo), esperado);
    QVERIFY(!f.emEdicao());
    rec().limpa();
    f.Alterar(); // still the row shown
    QVERIFY(f.emEdicao());
    QVERIFY(rec().caixas.isEmpty());
}

// ---- ripple marks -----------------------------------------------------------

void TstSedimentar::marcaIndice_data()
{
    QTest::addColumn<QString>("onda");
    QTest::addColumn<QString>("amplitude");
    QTest::addColumn<QStringList>("gravado"); // wavelength, amplitude, index; empty: nothing stored
    QTest::addColumn<QStringList>("mostrado");
    QTest::newRow("12 / 4") << "12" << "4" << QStringList({"12", "4", "3"}) << QStringList({"12", "4", "3"});
    QTest::newRow("10 / 4") << "10" << "4" << QStringList({"10", "4", "2.5"}) << QStringList({"10", "4", "2,5"});
    QTest::newRow("10 / 3") << "10" << "3" << QStringList({"10", "3", "3.33333333333333"})
                            << QStringList({"10", "3", "3,33333333333333"});
    QTest::newRow("2,5 / 0,5") << "2,5" << "0,5" << QStringList({"2.5", "0.5", "5"}) << QStringList({"2,5", "0,5", "5"});
    QTest::newRow("com ponto") << "2.5" << "0.5" << QStringList({"2.5", "0.5", "5"}) << QStringList({"2,5", "0,5", "5"});
    QTest::newRow("1 / 3") << "1" << "3" << QStringList({"1", "3", "0.333333333333333"})
                           << QStringList({"1", "3", "0,333333333333333"});
    QTest::newRow("5 / 0") << "5" << "0" << QStringList() << QStringList({"5", "0", ""});
    QTest::newRow("5 / 0,0") << "5" << "0,0" << QStringList() << QStringList({"5", "0,0", ""});
    QTest::newRow("0 / 0") << "0" << "0" << QStringList() << QStringList({"0", "0", ""});
    QTest::newRow("vírgula só") << "," << "2" << QStringList() << QStringList({",", "2", ""});
    QTest::newRow("duas vírgulas") << "1,,2" << "2" << QStringList() << QStringList({"1,,2", "2", ""});
    QTest::newRow("colado com sinal") << "-4" << "2" << QStringList() << QStringList({"-4", "2", ""});
    QTest::newRow("colado com letras") << "12" << "4cm" << QStringList() << QStringList({"12", "4cm", ""});
}

void TstSedimentar::marcaIndice()
{
    QFETCH(QString, onda);
    QFETCH(QString, amplitude);
    QFETCH(QStringList, gravado);
    QFETCH(QStringList, mostrado);
    frmRochas_MarcaOndulada &f = abre<frmRochas_MarcaOndulada>(-1);
    f.txtCompOnda->setText(onda);
    f.txtAmplitude->setText(amplitude);
    f.txtIndMarcaOnd->setText(QStringLiteral("99")); // typed, never read
    // Confirmar succeeds exactly in the rows that expect a stored row.
    QCOMPARE(f.Confirmar(), !gravado.isEmpty());
    if (gravado.isEmpty()) {
        // the inclusion report, nothing written, still editing as typed
        QCOMPARE(rec().caixas.size(), 1);
        QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na inclusão.")));
        QCOMPARE(rec().caixas[0].icone, MsgIcone::Erro);
        QCOMPARE(conta(QStringLiteral("BV_INDICE_MARCA_ONDULADA")), 0);
        QVERIFY(f.emEdicao());
        // On failure only the two typed boxes are compared; the index box is not checked there.
        QCOMPARE(QStringList({f.txtCompOnda->text(), f.txtAmplitude->text()}), mostrado.mid(0, 2));
        return;
    }
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = frmRochas_MarcaOndulada::pk;
    QCOMPARE(linha(kSqlMarca, k), QStringList{QString::number(amb->arenito)} + gravado);
    // After a save, all three boxes show comma decimals, including the computed index, which
    // replaces the typed 99.
    QCOMPARE(QStringList({f.txtCompOnda->text(), f.txtAmplitude->text(), f.txtIndMarcaOnd->text()}), mostrado);
    // Novo stays in browse mode: several ripple marks in a row
    QVERIFY(!f.emEdicao());
    QVERIFY(visivel(f.cmdAdd));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir nova Marca Ondulada"));
}

// Wavelength is checked before amplitude, so a missing wavelength is reported even beside an
// amplitude of "0". Blank-only text counts as missing, and the required checks come before any
// number reading, so a malformed "1,,2" still reaches the amplitude message.
void TstSedimentar::marcaObrigatorios_data()
{
    QTest::addColumn<QString>("onda");
    QTest::addColumn<QString>("amplitude");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("nenhum") << "" << "" << "O preenchimento do campo COMPRIMENTO DE ONDA é obrigatório." << "txtCompOnda";
    QTest::newRow("sem onda, amplitude zero") << "" << "0" << "O preenchimento do campo COMPRIMENTO DE ONDA é obrigatório."
                                              << "txtCompOnda";
    QTest::newRow("sem amplitude") << "12" << "" << "O preenchimento do campo AMPLITUDE é obrigatório." << "txtAmplitude";
    QTest::newRow("amplitude em branco") << "1,,2" << "  " << "O preenchimento do campo AMPLITUDE é obrigatório."
                                         << "txtAmplitude";
}

void TstSedimentar::marcaObrigatorios()
{
    QFETCH(QString, onda);
    QFETCH(QString, amplitude);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    frmRochas_MarcaOndulada &f = abre<frmRochas_MarcaOndulada>(-1);
    ativa(f);
    f.txtCompOnda->setText(onda);
    f.txtAmplitude->setText(amplitude);
    // Focus is put elsewhere first, so the later focus check shows Confirmar moved it to the
    // missing field.
    f.txtIndMarcaOnd->setFocus();
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(sedimentar_teste::foco(), foco);
    QCOMPARE(conta(QStringLiteral("BV_INDICE_MARCA_ONDULADA")), 0);
}

void TstSedimentar::marcaSegundaTentativa()
{
    // A failed statement leaves "." in the boxes; the next "&Confirmar"
    // stores what the first would have.
    frmRochas_MarcaOndulada &f = abre<frmRochas_MarcaOndulada>(-1);
    f.txtCompOnda->setText(QStringLiteral("2,5"));
    f.txtAmplitude->setText(QStringLiteral("0,5"));
    falhaAoIncluir(QStringLiteral("BV_INDICE_MARCA_ONDULADA"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas[0], QStringLiteral("Ocorreu um erro na inclusão.")));
    QVERIFY(f.emEdicao());
    // The failed save leaves the boxes in dot form, "2.5" instead of "2,5".
    QCOMPARE(f.txtCompOnda->text(), QStringLiteral("2.5"));
    QCOMPARE(f.txtAmplitude->text(), QStringLiteral("0.5"));
    semFalhaAoIncluir(QStringLiteral("BV_INDICE_MARCA_ONDULADA"));
    rec().limpa();
    // Saving again from the dot form stores the same values as the first attempt would have, and
    // 2.5 / 0.5 gives 5.
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(linha(kSqlMarca, frmRochas_MarcaOndulada::pk),
             QStringList({QString::number(amb->arenito), "2.5", "0.5", "5"}));
    // After a successful save, the box is shown with a comma again.
    QCOMPARE(f.txtCompOnda->text(), QStringLiteral("2,5"));
}

// On an edit, the index is computed again from the new values (20 / 5 = 4). The 1 typed into the
// index box, which is enabled only while editing, is ignored, and the update keeps a single row.
void TstSedimentar::marcaAlteraRecalcula()
{
    const qint64 k = insereMarca(amb->arenito, QStringLiteral("12.5"), QStringLiteral("5"), QStringLiteral("2.5"));
    frmRochas_MarcaOndulada &f = abre<frmRochas_MarcaOndulada>(k);
    QVERIFY(!f.emEdicao());
    QCOMPARE(QStringList({f.txtCompOnda->text(), f.txtAmplitude->text(), f.txtIndMarcaOnd->text()}),
             QStringList({"12,5", "5", "2,5"}));
    QVERIFY(!f.txtIndMarcaOnd->isEnabled());
    f.Alterar();
    QVERIFY(f.txtIndMarcaOnd->isEnabled()); // enabled, yet never read
    f.txtCompOnda->setText(QStringLiteral("20"));
    f.txtIndMarcaOnd->setText(QStringLiteral("1"));
    QVERIFY(f.Confirmar());
    QCOMPARE(linha(kSqlMarca, k), QStringList({QString::number(amb->arenito), "20", "5", "4"}));
    QCOMPARE(f.txtIndMarcaOnd->text(), QStringLiteral("4"));
    QCOMPARE(conta(QStringLiteral("BV_INDICE_MARCA_ONDULADA")), 1);
}

// Keys are filtered as typed: "." becomes ",", while "-", "/", letters and space are each refused
// with one information box titled "Atenção". Backspace is refused the same way, while Delete
// edits: at position 0 it removes the "1" of "1,5". Both boxes accept up to 7 characters.
void TstSedimentar::marcaTeclas()
{
    frmRochas_MarcaOndulada &f = abre<frmRochas_MarcaOndulada>(-1);
    ativa(f);
    // keyClicks types one character at a time, so each goes through the filter.
    QTest::keyClicks(f.txtCompOnda, QStringLiteral("1.5"));
    QCOMPARE(f.txtCompOnda->text(), QStringLiteral("1,5"));
    QVERIFY(rec().caixas.isEmpty());
    for (const QString &t : {QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("a"), QStringLiteral(" ")}) {
        rec().limpa();
        QTest::keyClicks(f.txtAmplitude, t);
        QCOMPARE(rec().caixas.size(), 1);
        QCOMPARE(rec().caixas[0].texto, QStringLiteral("Valor inválido"));
        QCOMPARE(rec().caixas[0].titulo, QStringLiteral("Atenção"));
        QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    }
    QCOMPARE(f.txtAmplitude->text(), QString());
    // Backspace is refused too; Delete edits
    rec().limpa();
    QTest::keyClick(f.txtCompOnda, Qt::Key_Backspace);
    QCOMPARE(f.txtCompOnda->text(), QStringLiteral("1,5"));
    QCOMPARE(rec().textos(), QStringList{"Valor inválido"});
    f.txtCompOnda->setCursorPosition(0);
    QTest::keyClick(f.txtCompOnda, Qt::Key_Delete);
    QCOMPARE(f.txtCompOnda->text(), QStringLiteral(",5"));
    QCOMPARE(limiteDigitacao(f.txtCompOnda), 7);
    QCOMPARE(limiteDigitacao(f.txtAmplitude), 7);
}

void TstSedimentar::marcaVarias()
{
    // "&Novo" while browsing: several ripple marks of the rock in one opening.
    frmRochas_MarcaOndulada &f = abre<frmRochas_MarcaOndulada>(-1);
    f.txtCompOnda->setText(QStringLiteral("12"));
    f.txtAmplitude->setText(QStringLiteral("4"));
    QVERIFY(f.Confirmar());
    const qint64 primeira = frmRochas_MarcaOndulada::pk;
    // Novo clears the three boxes and enters edit mode with acao 1, without closing the window.
    f.Novo();
    QVERIFY(f.emEdicao());
    QCOMPARE(frmRochas_MarcaOndulada::acao, 1);
    QCOMPARE(QStringList({f.txtCompOnda->text(), f.txtAmplitude->text(), f.txtIndMarcaOnd->text()}),
             QStringList({"", "", ""}));
    f.txtCompOnda->setText(QStringLiteral("9"));
    f.txtAmplitude->setText(QStringLiteral("2"));
    QVERIFY(f.Confirmar());
    QVERIFY(frmRochas_MarcaOndulada::pk > primeira);
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(linha(kSqlMarca, primeira), QStringList({QString::number(amb->arenito), "12", "4", "3"}));
    // The second mark is stored as its own row (9 / 2 = 4.5), and the first keeps 12 / 4 = 3.
    QCOMPARE(linha(kSqlMarca, frmRochas_MarcaOndulada::pk),
             QStringList({QString::number(amb->arenito), "9", "2", "4.5"}));
}

QTEST_MAIN(TstSedimentar)
#include "tst_sedimentar.moc"
