// The six complement editors of a rock (textures, minerals, alterations,
// structures, enclaves, metamorphism): declarations, check order and
// messages, NULL or '' of optional values, save/show/edit/delete round trips,
// the mineral list trimming, direction and dip read strictly, stored codes
// without a lookup entry, and the hub's refresh at unload.
#include "ApoioComplementos.h"
#include "Teclado.h"
#include "frmRochas_AlteracoesdaRocha.h"
#include "frmRochas_EnclavesdaRocha.h"
#include "frmRochas_EstruturasdaRocha.h"
#include "frmRochas_Metamorfismos.h"
#include "frmRochas_MineraisdaRocha.h"
#include "frmRochas_TexturasdaRocha.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace complementos_teste;

namespace {

// Holds one Editor per complement window, pairing its class with the table it writes and that
// table's key column. The static list is built on the first call, and its order is the order of
// the falhaNaCarga rows and of the hub refresh loop.
const QList<Editor> &editores()
{
    static const QList<Editor> l{
        editor<frmRochas_TexturasdaRocha>(QStringLiteral("BV_ROCHA_X_TEXTURA"), QStringLiteral("COD_RX_X_TEXT_TEMP")),
        editor<frmRochas_MineraisdaRocha>(QStringLiteral("BV_ROCHA_X_MINERAIS"), QStringLiteral("COD_RX_X_MINERAL_TEMP")),
        editor<frmRochas_AlteracoesdaRocha>(QStringLiteral("BV_ROCHA_X_ALTERACAO"),
                                            QStringLiteral("COD_RX_X_ALTERACAO_TEMP")),
        editor<frmRochas_EstruturasdaRocha>(QStringLiteral("BV_ROCHA_X_ESTRUTURAS"),
                                            QStringLiteral("COD_RX_X_ESTRUTURAS_TEMP")),
        editor<frmRochas_EnclavesdaRocha>(QStringLiteral("BV_ROCHA_X_ENCLAVE"), QStringLiteral("COD_RX_X_ENCLAVE_TEMP")),
        editor<frmRochas_Metamorfismos>(QStringLiteral("BV_ROCHA_X_METAMORFISMO"),
                                        QStringLiteral("COD_RX_X_METAMORFISMO_TEMP")),
    };
    return l;
}

// Finds an editor by class name. An unknown name reaches qFatal, which aborts the whole run rather
// than failing one row, so data-row names must match exactly.
const Editor &ed(const QString &nome)
{
    for (const Editor &e : editores())
        if (e.nome == nome)
            return e;
    qFatal("no editor %s", qPrintable(nome));
}

// Lookup codes of the shipped rows used below.
const QString kQuartzo = QStringLiteral("1"), kBiotita = QStringLiteral("32");

// Joins the group box titles with '|' in findChildren order, so the expected strings must keep
// each title's leading and trailing spaces.
QString textoDe(const QList<QGroupBox *> &quadros)
{
    QStringList l;
    for (QGroupBox *q : quadros)
        l << q->title();
    return l.join(QLatin1Char('|'));
}

} // namespace

// Each test gets a fresh Ambiente from init. rec() is its message recorder, which captures every
// message box a window raises and can be told how to answer one.
class TstComplementosRocha : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void declaracao_data();
    void declaracao();
    void ordemDasVerificacoes_data();
    void ordemDasVerificacoes();
    void valoresOpcionais_data();
    void valoresOpcionais();
    void idaEVolta_data();
    void idaEVolta();
    void falhaNaGravacao_data();
    void falhaNaGravacao();
    void linhasDeOutraRocha_data();
    void linhasDeOutraRocha();
    void codigoSemLookup_data();
    void codigoSemLookup();
    void falhaNaCarga_data();
    void falhaNaCarga();
    void falhaAoApagar_data();
    void falhaAoApagar();
    void falhaNosCombos();
    void descarregaAtualizaHub();
    void texturaRepetida();

    void mineraisNovaLinha();
    void mineraisApagadoVoltaALista();
    void mineraisAlteracao();
    void mineraisRepetidoNaRocha();
    void mineraisTodosUsados();
    void mineraisFalhaNoCorte();

    void direcaoAoSair_data();
    void direcaoAoSair();
    void direcaoMotivoDaSaida_data();
    void direcaoMotivoDaSaida();
    void direcaoNaGravacao_data();
    void direcaoNaGravacao();
    void direcaoTeclas();
};

// For each editor the data gives: the window title, the add, edit and delete tooltips, the group
// box titles and the field labels. It also gives which combos are optional, shown by a blank first
// entry, and which accept typing. Every string is compared exactly, stray spaces included.
void TstComplementosRocha::declaracao_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("dicas");   // Novo|Alterar|Apagar
    QTest::addColumn<QString>("quadros");
    QTest::addColumn<QString>("rotulos"); // the frames' form labels
    QTest::addColumn<QStringList>("comBranco");
    QTest::addColumn<QStringList>("digitaveis");
    QTest::newRow("texturas") << "frmRochas_TexturasdaRocha" << "Cadastrar Textura"
                              << "Incluir nova Textura|Alterar Textura|Excluir Textura" << " Textura  "
                              << "Textura* :" << QStringList() << QStringList{"cbTextura"};
    QTest::newRow("minerais") << "frmRochas_MineraisdaRocha" << "Cadastrar Mineral"
                              << "Incluir novo Mineral|Alterar Mineral|Excluir Mineral" << " Mineral  "
                              << "Mineral* :" << QStringList() << QStringList{"cbMinerais"};
    QTest::newRow("alterações") << "frmRochas_AlteracoesdaRocha" << "Cadastrar Alteração"
                                << "Incluir nova Alteração|Alterar Alteração |Excluir Alteração" << " Alteração  "
                                << "Tipo Alteração*:|Intensidade:" << QStringList{"cbIntensidade"} << QStringList();
    QTest::newRow("estruturas") << "frmRochas_EstruturasdaRocha" << "Cadastrar  Estrutura da Rocha"
                                << "Incluir nova Estrutura da Rocha |Alterar Estrutura da Rocha|Excluir Estrutura da Rocha "
                                << "Estrutura da Rocha  |Direção|Mergulho" << "Estrutura*:"
                                << QStringList{"cbSentido"} << QStringList{"cbEstrutura"};
    QTest::newRow("enclaves") << "frmRochas_EnclavesdaRocha" << "Cadastrar Enclave"
                              << "Incluir novo Enclave|Alterar Enclave|Excluir Enclave" << " Enclave "
                              << "Tipo Enclave* :|Natureza Enclave* :|Descrição:" << QStringList() << QStringList();
    QTest::newRow("metamorfismo") << "frmRochas_Metamorfismos" << "Cadastrar Metamorfismo"
                                  << "Incluir novo Metamorfismo|Alterar Metamorfismo|Excluir Metamorfismo"
                                  << " Metamorfismo  " << "Tipo*:|Fácies:|Grau:" << QStringList{"cbFacies", "cbGrau"}
                                  << QStringList();
}

void TstComplementosRocha::declaracao()
{
    QFETCH(QString, editor);
    QFETCH(QString, titulo);
    QFETCH(QString, dicas);
    QFETCH(QString, quadros);
    QFETCH(QString, rotulos);
    QFETCH(QStringList, comBranco);
    QFETCH(QStringList, digitaveis);
    // as the hub's add button opens it: a new row in edit mode
    RecordWindow &f = ed(editor).abre(-1);
    QCOMPARE(f.windowTitle(), titulo);
    QCOMPARE(QStringList({f.cmdAdd->toolTip(), f.cmdEdit->toolTip(), f.cmdDelete->toolTip()}).join('|'), dicas);
    QCOMPARE(QStringList({f.cmdSalvar->toolTip(), f.cmdCancel->toolTip(), f.cmdSair->toolTip()}),
             QStringList({"Gravar", "Cancelar", "Voltar"}));
    // The save button is reached as cmdSalvar, but its object name is cmdOK.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(textoDe(f.findChildren<QGroupBox *>()), quadros);
    QStringList achados;
    // Only labels named in rotulos are gathered, in findChildren order, so other labels do not
    // disturb the comparison but the expected order matters.
    for (QLabel *l : f.findChildren<QLabel *>())
        if (rotulos.split('|').contains(l->text()))
            achados << l->text();
    QCOMPARE(achados.join('|'), rotulos);
    // A new row starts in edit mode with acao 1 and key 0; after a delete the key is -1 instead,
    // as idaEVolta and falhaAoApagar check.
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(f.chaveAtual(), 0);
    // edit mode: "&Confirmar" and "Cancela&r" in place of the three others
    const auto visiveis = [&f] {
        QStringList l;
        for (QPushButton *b : {f.cmdAdd, f.cmdSalvar, f.cmdEdit, f.cmdCancel, f.cmdDelete, f.cmdSair})
            if (b->isVisibleTo(&f))
                l << b->text();
        return l.join('|');
    };
    QCOMPARE(visiveis(), QStringLiteral("&Confirmar|Cancela&r|&Sair"));
    // a fixed-size dialog without minimise and maximise buttons
    QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(f.layout()->sizeConstraint(), QLayout::SetFixedSize);
    // Every lookup combo must be filled (more than one entry), enabled, and have nothing selected.
    // Index 0 has blank text and invalid data exactly for the optional combos listed in comBranco.
    for (LookupCombo *c : f.findChildren<LookupCombo *>()) {
        QVERIFY2(c->count() > 1, qPrintable(c->objectName()));
        QVERIFY(c->isEnabled());
        QCOMPARE(c->currentIndex(), -1);
        // an optional lookup starts with its blank entry, a required one has none
        const bool branco = comBranco.contains(c->objectName());
        QCOMPARE(c->itemText(0).isEmpty() && !c->itemData(0).isValid(), branco);
        QCOMPARE(c->isEditable(), digitaveis.contains(c->objectName()));
    }
    // browse mode after "Cancela&r" of a new row: inputs off, emptied
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(visiveis(), QStringLiteral("&Novo|&Alterar|A&pagar|&Sair"));
    for (LookupCombo *c : f.findChildren<LookupCombo *>())
        QVERIFY(!c->isEnabled());
    // A combo's own line edit is skipped, because its parent is the QComboBox and the combos were
    // already checked above.
    for (QLineEdit *t : f.findChildren<QLineEdit *>())
        if (!t->parent()->inherits("QComboBox"))
            QVERIFY2(!t->isEnabled(), qPrintable(t->objectName()));
    // With no row shown, Alterar and Apagar each refuse with the same message and raise nothing
    // else.
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
}

// Each recipe is a "name=value;..." list applied by aplica. Every row breaks the check expected to
// fire first and may break later ones too, so the message and the focused widget show which check
// wins. In "estrutura antes dos números" the angle "1 5" and the dip 99 are both bad, yet the
// missing structure is what gets reported.
void TstComplementosRocha::ordemDasVerificacoes_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("textura") << "frmRochas_TexturasdaRocha" << ""
                             << "O preenchimento do campo TEXTURA é obrigatório." << "cbTextura";
    QTest::newRow("mineral") << "frmRochas_MineraisdaRocha" << ""
                             << "O preenchimento do campo MINERAL é obrigatório." << "cbMinerais";
    QTest::newRow("alteração, só intensidade") << "frmRochas_AlteracoesdaRocha" << "cbIntensidade=3"
                                               << "O preenchimento do campo TIPO ALTERAÇÃO é obrigatório." << "cbTipo";
    QTest::newRow("estrutura antes dos números")
        << "frmRochas_EstruturasdaRocha" << "TxtAngulo=1 5;TxtMergulho=99;cbSentido=2"
        << "O preenchimento do campo ESTRUTURA é obrigatório." << "cbEstrutura";
    // Angle "1 5" with dip "x": the angle's non-number is reported and focused, so direction is
    // read before dip.
    QTest::newRow("direção antes do mergulho") << "frmRochas_EstruturasdaRocha"
                                               << "cbEstrutura=20;TxtAngulo=1 5;TxtMergulho=x" << "Campo numérico."
                                               << "TxtAngulo";
    QTest::newRow("direção fora antes do mergulho")
        << "frmRochas_EstruturasdaRocha" << "cbEstrutura=20;TxtAngulo=361;TxtMergulho=x"
        << "ÂNGULO fora do intervalo." << "TxtAngulo";
    QTest::newRow("mergulho não numérico") << "frmRochas_EstruturasdaRocha" << "cbEstrutura=20;TxtAngulo=10;TxtMergulho=a"
                                           << "Campo numérico." << "TxtMergulho";
    QTest::newRow("mergulho fora") << "frmRochas_EstruturasdaRocha" << "cbEstrutura=20;TxtMergulho=91"
                                   << "MERGULHO fora do intervalo." << "TxtMergulho";
    QTest::newRow("enclave sem nada") << "frmRochas_EnclavesdaRocha" << "txtDesc=x"
                                      << "O preenchimento do campo TIPO ENCLAVE é obrigatório." << "cbTipo";
    QTest::newRow("enclave sem natureza") << "frmRochas_EnclavesdaRocha" << "cbTipo=4"
                                          << "O preenchimento do campo NATUREZA ENCLAVE é obrigatório." << "cbNatu";
    QTest::newRow("metamorfismo sem tipo") << "frmRochas_Metamorfismos" << "cbFacies=5;cbGrau=3"
                                           << "O preenchimento do campo TIPO METAMORFISMO é obrigatório." << "cbTipo";
}

void TstComplementosRocha::ordemDasVerificacoes()
{
    QFETCH(QString, editor);
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    const Editor &e = ed(editor);
    RecordWindow &f = e.abre(-1);
    // The window is shown and made active so that focusWidget reflects real focus. Putting focus
    // on the save button first means the expected widget can only have been focused by the failing
    // check.
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    aplica(f, receita);
    f.cmdSalvar->setFocus();
    // A refused save keeps edit mode and acao 1 and leaves the table empty.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(f.focusWidget()->objectName(), foco);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(conta(e.tabela), 0);
}

// gravado joins the asked columns with '|' and shows NULL as "<NULL>"; SQLite's typeof() shows the
// storage class. A blank optional combo or an empty number box stores NULL, and numbers are stored
// as integers with surrounding spaces dropped (" 15" gives 15). An empty enclave description is
// stored as '' of type text, not NULL.
void TstComplementosRocha::valoresOpcionais_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QString>("esperado");
    const QString alt = QStringLiteral("COD_TIPO_ALTERACAO, COD_INTENSIDADE_ALTERACAO");
    QTest::newRow("alteração sem intensidade") << "frmRochas_AlteracoesdaRocha" << "cbTipo=12" << alt << "12|<NULL>";
    QTest::newRow("alteração intensidade em branco")
        << "frmRochas_AlteracoesdaRocha" << "cbTipo=12;cbIntensidade=branco" << alt << "12|<NULL>";
    QTest::newRow("alteração com intensidade")
        << "frmRochas_AlteracoesdaRocha" << "cbTipo=12;cbIntensidade=3" << alt << "12|3";
    const QString est = QStringLiteral("COD_ESTRUTURAS_RX, ANG_NORTE, MERGULHO_CAIMENTO, COD_SENTIDO, typeof(ANG_NORTE)");
    QTest::newRow("estrutura só o tipo") << "frmRochas_EstruturasdaRocha" << "cbEstrutura=20" << est
                                         << "20|<NULL>|<NULL>|<NULL>|null";
    QTest::newRow("estrutura sentido em branco") << "frmRochas_EstruturasdaRocha"
                                                 << "cbEstrutura=20;TxtAngulo=  ;TxtMergulho=;cbSentido=branco" << est
                                                 << "20|<NULL>|<NULL>|<NULL>|null";
    QTest::newRow("estrutura nos limites") << "frmRochas_EstruturasdaRocha"
                                           << "cbEstrutura=20;TxtAngulo=360;TxtMergulho=90;cbSentido=2" << est
                                           << "20|360|90|2|integer";
    QTest::newRow("estrutura zeros") << "frmRochas_EstruturasdaRocha" << "cbEstrutura=20;TxtAngulo=0;TxtMergulho=0"
                                     << est << "20|0|0|<NULL>|integer";
    QTest::newRow("estrutura brancos em volta") << "frmRochas_EstruturasdaRocha"
                                                << "cbEstrutura=20;TxtAngulo= 15;TxtMergulho=7 " << est
                                                << "20|15|7|<NULL>|integer";
    const QString enc = QStringLiteral("COD_TIPO_ENCLAVE, COD_NATUREZA_ENCLAVE, DES_ENCLAVE, typeof(DES_ENCLAVE)");
    QTest::newRow("enclave sem descrição") << "frmRochas_EnclavesdaRocha" << "cbTipo=4;cbNatu=3" << enc
                                           << "4|3||text";
    // The apostrophe in "Borda d'água" comes back unchanged.
    QTest::newRow("enclave com aspas") << "frmRochas_EnclavesdaRocha" << "cbTipo=4;cbNatu=3;txtDesc=Borda d'água"
                                       << enc << "4|3|Borda d'água|text";
    const QString met = QStringLiteral("COD_TIPO_METAMORF, COD_FACIES_METAMORFISMO, COD_GRAU_METAMORF");
    QTest::newRow("metamorfismo só o tipo") << "frmRochas_Metamorfismos" << "cbTipo=1" << met << "1|<NULL>|<NULL>";
    QTest::newRow("metamorfismo brancos") << "frmRochas_Metamorfismos" << "cbTipo=1;cbFacies=branco;cbGrau=branco"
                                          << met << "1|<NULL>|<NULL>";
    QTest::newRow("metamorfismo completo") << "frmRochas_Metamorfismos" << "cbTipo=1;cbFacies=5;cbGrau=3" << met
                                           << "1|5|3";
}

void TstComplementosRocha::valoresOpcionais()
{
    QFETCH(QString, editor);
    QFETCH(QString, receita);
    QFETCH(QString, colunas);
    QFETCH(QString, esperado);
    const Editor &e = ed(editor);
    RecordWindow &f = e.abre(-1);
    aplica(f, receita);
    // If the save fails, QVERIFY2 prints the messages the window raised, joined with '|'.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = f.chaveAtual();
    // A positive key marks a stored row; a new row holds 0, and the key goes back to -1 after a
    // delete.
    QVERIFY(k > 0);
    QCOMPARE(gravado(colunas, e.tabela, e.chave, k), esperado);
    // Every saved row is tied to the environment's rock through COD_ROCHA_TEMP.
    QCOMPARE(gravado(QStringLiteral("COD_ROCHA_TEMP"), e.tabela, e.chave, k), QString::number(amb->rocha));
}

// receita is what a new row gets, and alterada is the later edit, which may also empty optional
// fields, as TxtMergulho= and txtDesc= do.
void TstComplementosRocha::idaEVolta_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("alterada");
    QTest::newRow("textura") << "frmRochas_TexturasdaRocha" << "cbTextura=3" << "cbTextura=14";
    QTest::newRow("mineral") << "frmRochas_MineraisdaRocha" << "cbMinerais=" + kQuartzo << "cbMinerais=" + kBiotita;
    QTest::newRow("alteração") << "frmRochas_AlteracoesdaRocha" << "cbTipo=12;cbIntensidade=3"
                               << "cbTipo=5;cbIntensidade=1";
    QTest::newRow("estrutura") << "frmRochas_EstruturasdaRocha" << "cbEstrutura=20;TxtAngulo=120;TxtMergulho=45;cbSentido=2"
                               << "cbEstrutura=3;TxtAngulo=7;TxtMergulho=;cbSentido=8";
    QTest::newRow("enclave") << "frmRochas_EnclavesdaRocha" << "cbTipo=4;cbNatu=3;txtDesc=Arredondado, 5 cm"
                             << "cbTipo=1;cbNatu=9;txtDesc=";
    QTest::newRow("metamorfismo") << "frmRochas_Metamorfismos" << "cbTipo=1;cbFacies=5;cbGrau=3"
                                  << "cbTipo=2;cbFacies=10;cbGrau=4";
}

// f is a pointer because it is re-pointed at whatever abre returns after each Sair.
void TstComplementosRocha::idaEVolta()
{
    QFETCH(QString, editor);
    QFETCH(QString, receita);
    QFETCH(QString, alterada);
    const Editor &e = ed(editor);
    RecordWindow *f = &e.abre(-1);
    aplica(*f, receita);
    QVERIFY2(f->Confirmar(), qPrintable(rec().textos().join('|')));
    const qint64 k = f->chaveAtual();
    QVERIFY(k > 0);
    QVERIFY(!f->emEdicao());
    // A confirmed save returns to browse mode with acao -1. mostrado reads the widgets back in
    // recipe form, so equality means the window shows what it saved.
    QCOMPARE(f->acaoAtual(), -1);
    QCOMPARE(mostrado(*f, receita), receita); // shown as saved

    // closed and opened again as the hub's double click does
    f->Sair();
    // Reopening by key loads the stored row in browse mode, so the values shown after this come
    // from the table.
    f = &e.abre(k);
    QVERIFY(!f->emEdicao());
    QCOMPARE(f->chaveAtual(), k);
    QCOMPARE(mostrado(*f, receita), receita);

    // "Cancela&r" of an edit: browse mode, the row shown as stored, acao
    // stays, nothing written
    const QString salvo = gravado(QStringLiteral("*"), e.tabela, e.chave, k);
    f->Alterar();
    QVERIFY(f->emEdicao());
    QCOMPARE(f->acaoAtual(), 2);
    aplica(*f, alterada);
    f->Cancelar();
    QVERIFY(!f->emEdicao());
    QCOMPARE(f->acaoAtual(), 2);
    QCOMPARE(f->chaveAtual(), k);
    QCOMPARE(mostrado(*f, receita), receita);
    QCOMPARE(gravado(QStringLiteral("*"), e.tabela, e.chave, k), salvo);

    f->Alterar();
    aplica(*f, alterada);
    QVERIFY2(f->Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(f->chaveAtual(), k);
    // The edit updates the same key, so there is still one row and it keeps the same rock.
    QCOMPARE(conta(e.tabela), 1);
    QCOMPARE(gravado(QStringLiteral("COD_ROCHA_TEMP"), e.tabela, e.chave, k), QString::number(amb->rocha));
    f->Sair();
    f = &e.abre(k);
    QCOMPARE(mostrado(*f, alterada), alterada);

    // "A&pagar": Cancel keeps the row, OK deletes it and the window stays
    rec().responde(MsgResposta::Cancelar);
    f->Apagar();
    QCOMPARE(conta(e.tabela), 1);
    f->Apagar();
    QCOMPARE(rec().textos(), QStringList({"Deseja realmente excluir este item?", "Deseja realmente excluir este item?"}));
    QCOMPARE(conta(e.tabela), 0);
    QVERIFY(Forms::porNome(editor));
    QCOMPARE(e.abre(-1).chaveAtual(), -1); // same instance, not reloaded
    // After the delete every combo is cleared and no row is selected, so Alterar and Apagar refuse
    // again with one message each.
    QVERIFY(!f->emEdicao());
    for (LookupCombo *c : f->findChildren<LookupCombo *>())
        QCOMPARE(c->currentIndex(), -1);
    rec().limpa();
    f->Alterar();
    f->Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
}

// The save error has two wordings: the texture and mineral editors report a failed inclusion, the
// other four a failed task.
void TstComplementosRocha::falhaNaGravacao_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("frase");
    const QString inclusao = QStringLiteral("Ocorreu um erro na inclusão.");
    const QString execucao = QStringLiteral("Ocorreu um erro na execução da tarefa.");
    QTest::newRow("textura") << "frmRochas_TexturasdaRocha" << "cbTextura=3" << inclusao;
    QTest::newRow("mineral") << "frmRochas_MineraisdaRocha" << "cbMinerais=1" << inclusao;
    QTest::newRow("alteração") << "frmRochas_AlteracoesdaRocha" << "cbTipo=12" << execucao;
    QTest::newRow("estrutura") << "frmRochas_EstruturasdaRocha" << "cbEstrutura=20" << execucao;
    QTest::newRow("enclave") << "frmRochas_EnclavesdaRocha" << "cbTipo=4;cbNatu=3" << execucao;
    QTest::newRow("metamorfismo") << "frmRochas_Metamorfismos" << "cbTipo=1" << execucao;
}

void TstComplementosRocha::falhaNaGravacao()
{
    QFETCH(QString, editor);
    QFETCH(QString, receita);
    QFETCH(QString, frase);
    const Editor &e = ed(editor);
    // A BEFORE INSERT trigger that raises ABORT makes the next insert into the editor's table
    // fail, which drives the window's error path.
    cnPrincipal.exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON %1 "
                                    "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                         .arg(e.tabela));
    RecordWindow &f = e.abre(-1);
    aplica(f, receita);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    // The report must be the only box, and it opens with the phrase, a blank line and the support
    // note.
    QVERIFY2(rec().caixas[0].texto.startsWith(frase + QStringLiteral("\n\nMensagem para suporte:")),
             qPrintable(rec().caixas[0].texto));
    // edit mode, values and acao as they were: a second try stores the row
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(mostrado(f, receita), receita);
    // With the trigger gone, a plain second Confirmar on the same open edit saves the row.
    cnPrincipal.exec(QStringLiteral("DROP TRIGGER falha"));
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(e.tabela), 1);
}

// A row is stored under another rock. mostra is true for the alteração, enclave and metamorfismo
// editors, which show that row when its key is opened. The texture, mineral and structure editors
// open the same key with nothing shown.
void TstComplementosRocha::linhasDeOutraRocha_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("insere");
    QTest::addColumn<bool>("mostra"); // the whole table is read, not only the rock's rows
    QTest::newRow("textura") << "frmRochas_TexturasdaRocha"
                             << "INSERT INTO BV_ROCHA_X_TEXTURA (COD_ROCHA_TEMP, COD_TEXTURA_IGNEA) VALUES (?1, 3)"
                             << false;
    QTest::newRow("mineral") << "frmRochas_MineraisdaRocha"
                             << "INSERT INTO BV_ROCHA_X_MINERAIS (COD_ROCHA_TEMP, COD_MINERAL) VALUES (?1, 1)" << false;
    QTest::newRow("estrutura") << "frmRochas_EstruturasdaRocha"
                               << "INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX) VALUES (?1, 20)"
                               << false;
    QTest::newRow("alteração") << "frmRochas_AlteracoesdaRocha"
                               << "INSERT INTO BV_ROCHA_X_ALTERACAO (COD_ROCHA_TEMP, COD_TIPO_ALTERACAO) VALUES (?1, 12)"
                               << true;
    QTest::newRow("enclave") << "frmRochas_EnclavesdaRocha"
                             << "INSERT INTO BV_ROCHA_X_ENCLAVE (COD_ROCHA_TEMP, COD_TIPO_ENCLAVE, COD_NATUREZA_ENCLAVE, "
                                "DES_ENCLAVE) VALUES (?1, 4, 3, '')"
                             << true;
    QTest::newRow("metamorfismo") << "frmRochas_Metamorfismos"
                                  << "INSERT INTO BV_ROCHA_X_METAMORFISMO (COD_ROCHA_TEMP, COD_TIPO_METAMORF) VALUES (?1, 1)"
                                  << true;
}

void TstComplementosRocha::linhasDeOutraRocha()
{
    QFETCH(QString, editor);
    QFETCH(QString, insere);
    QFETCH(bool, mostra);
    cnPrincipal.exec(insere, {amb->outraRocha});
    // The key of the row just inserted is the one the window is asked to open.
    const qint64 k = cnPrincipal.lastInsertId();
    RecordWindow &f = ed(editor).abre(k);
    QVERIFY(!f.emEdicao());
    // Whether the row was found is read from the window's recordset being at its end and from
    // whether any combo holds a choice.
    QCOMPARE(f.rsT.eof(), !mostra);
    bool algumEscolhido = false;
    for (LookupCombo *c : f.findChildren<LookupCombo *>())
        algumEscolhido |= c->escolhido();
    QCOMPARE(algumEscolhido, mostra);
    f.Alterar();
    QCOMPARE(f.emEdicao(), mostra);
    // Alterar enters edit mode only when a row is shown; otherwise it refuses with a single
    // message.
    QCOMPARE(rec().textos(), mostra ? QStringList() : QStringList{"Não há item selecionado."});
    if (!mostra)
        return;
    // their updates leave the row's rock alone
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado(QStringLiteral("COD_ROCHA_TEMP"), ed(editor).tabela, ed(editor).chave, k),
             QString::number(amb->outraRocha));
}

void TstComplementosRocha::codigoSemLookup_data()
{
    // A code its lookup no longer lists shows no entry; an untouched save
    // keeps it (a required one counts as filled), a choice then writes the
    // chosen code (NULL for the blank entry).
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("insere");
    QTest::addColumn<QString>("combos"); // what the stored row shows
    QTest::addColumn<QString>("colunas");
    QTest::addColumn<QString>("depois"); // stored after "&Alterar", "&Confirmar"
    QTest::addColumn<QString>("escolha");
    QTest::addColumn<QString>("escolhido"); // stored after that choice
    // Codes 99 and 98 are absent from their lookups, and 999 is absent for a required alteration
    // type. The first, untouched save keeps them as stored, and only the later choice replaces
    // them.
    QTest::newRow("sentido") << "frmRochas_EstruturasdaRocha"
                             << "INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE, COD_SENTIDO) "
                                "VALUES (?1, 20, 30, 99)"
                             << "cbEstrutura=20;TxtAngulo=30;cbSentido=0" << "ANG_NORTE, COD_SENTIDO" << "30|99"
                             << "cbSentido=2" << "30|2";
    // The grau column is listed before fácies, so choosing fácies 5 and a blank grau reads back as
    // "<NULL>|5".
    QTest::newRow("grau e fácies") << "frmRochas_Metamorfismos"
                                   << "INSERT INTO BV_ROCHA_X_METAMORFISMO (COD_ROCHA_TEMP, COD_TIPO_METAMORF, "
                                      "COD_GRAU_METAMORF, COD_FACIES_METAMORFISMO) VALUES (?1, 1, 99, 98)"
                                   << "cbTipo=1;cbFacies=0;cbGrau=0" << "COD_GRAU_METAMORF, COD_FACIES_METAMORFISMO"
                                   << "99|98" << "cbFacies=5;cbGrau=branco" << "<NULL>|5";
    // An optional code already NULL stays NULL through the untouched save.
    QTest::newRow("intensidade nula") << "frmRochas_AlteracoesdaRocha"
                                      << "INSERT INTO BV_ROCHA_X_ALTERACAO (COD_ROCHA_TEMP, COD_TIPO_ALTERACAO, "
                                         "COD_INTENSIDADE_ALTERACAO) VALUES (?1, 12, NULL)"
                                      << "cbTipo=12;cbIntensidade=0" << "COD_INTENSIDADE_ALTERACAO" << "<NULL>"
                                      << "cbIntensidade=3" << "3";
    QTest::newRow("tipo sem lookup") << "frmRochas_AlteracoesdaRocha"
                                     << "INSERT INTO BV_ROCHA_X_ALTERACAO (COD_ROCHA_TEMP, COD_TIPO_ALTERACAO, "
                                        "COD_INTENSIDADE_ALTERACAO) VALUES (?1, 999, 2)"
                                     << "cbTipo=0;cbIntensidade=2" << "COD_TIPO_ALTERACAO, COD_INTENSIDADE_ALTERACAO"
                                     << "999|2" << "cbTipo=12" << "12|2";
}

void TstComplementosRocha::codigoSemLookup()
{
    QFETCH(QString, editor);
    QFETCH(QString, insere);
    QFETCH(QString, combos);
    QFETCH(QString, colunas);
    QFETCH(QString, depois);
    QFETCH(QString, escolha);
    QFETCH(QString, escolhido);
    const Editor &e = ed(editor);
    cnPrincipal.exec(insere, {amb->rocha});
    const qint64 k = cnPrincipal.lastInsertId();
    RecordWindow &f = e.abre(k);
    QCOMPARE(mostrado(f, combos), combos);
    // Alterar then Confirmar with nothing changed must succeed without a box and keep the stored
    // codes.
    f.Alterar();
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(gravado(colunas, e.tabela, e.chave, k), depois);
    // A second edit applies the choice and saves again on the same key.
    f.Alterar();
    aplica(f, escolha);
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(gravado(colunas, e.tabela, e.chave, k), escolhido);
}

// There is one row per editor, named after its class.
void TstComplementosRocha::falhaNaCarga_data()
{
    QTest::addColumn<QString>("editor");
    for (const Editor &e : editores())
        QTest::newRow(qPrintable(e.nome)) << e.nome;
}

void TstComplementosRocha::falhaNaCarga()
{
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    // Dropping the editor's table makes loading key 1 fail when the window opens.
    cnPrincipal.exec(QStringLiteral("DROP TABLE %1").arg(e.tabela));
    RecordWindow &f = e.abre(1);
    // Exactly one box must appear: the load error followed by its support note.
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY2(rec().caixas[0].texto.startsWith(
                 QStringLiteral("Ocorreu um erro na carga dos dados.\n\nMensagem para suporte:")),
             qPrintable(rec().caixas[0].texto));
    // browse mode with nothing shown: nothing to change or delete
    QVERIFY(!f.emEdicao());
    QVERIFY(f.rsT.eof());
    rec().limpa();
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
    // Novo still works after a failed load and starts a new row in edit mode.
    f.Novo();
    QVERIFY(f.emEdicao());
}

// Reuses the save-failure rows; falhaAoApagar reads only editor and receita from them.
void TstComplementosRocha::falhaAoApagar_data() { falhaNaGravacao_data(); }

void TstComplementosRocha::falhaAoApagar()
{
    QFETCH(QString, editor);
    QFETCH(QString, receita);
    const Editor &e = ed(editor);
    RecordWindow &f = e.abre(-1);
    aplica(f, receita);
    QVERIFY(f.Confirmar());
    const qint64 k = f.chaveAtual();
    // The trigger is created after the save, so only the delete fails.
    cnPrincipal.exec(QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON %1 "
                                    "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                         .arg(e.tabela));
    f.Apagar();
    // Two boxes appear in order: the confirmation, which goes ahead, and then the delete error.
    QCOMPARE(rec().caixas.size(), 2);
    QCOMPARE(rec().caixas[0].texto, QStringLiteral("Deseja realmente excluir este item?"));
    QVERIFY2(rec().caixas[1].texto.startsWith(QStringLiteral("Ocorreu um erro na exclusão.\n\nMensagem para suporte:")),
             qPrintable(rec().caixas[1].texto));
    // the row stays, still shown and still the window's
    QCOMPARE(conta(e.tabela), 1);
    QCOMPARE(f.chaveAtual(), k);
    QVERIFY(!f.emEdicao());
    QCOMPARE(mostrado(f, receita), receita);
    cnPrincipal.exec(QStringLiteral("DROP TRIGGER falha"));
    // Once the trigger is gone the delete succeeds, and the key returns to -1.
    f.Apagar();
    QCOMPARE(conta(e.tabela), 0);
    QCOMPARE(f.chaveAtual(), -1);
}

// Dropping the fácies lookup makes filling the metamorfismo window's combos fail as it opens.
void TstComplementosRocha::falhaNosCombos()
{
    cnPrincipal.exec(QStringLiteral("DROP TABLE BB_FACIES_METAMORFISMO"));
    auto &f = static_cast<frmRochas_Metamorfismos &>(ed("frmRochas_Metamorfismos").abre(-1));
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY2(rec().caixas[0].texto.startsWith(
                 QStringLiteral("Ocorreu um erro na preenchimento dos combos.\n\nMensagem para suporte:")),
             qPrintable(rec().caixas[0].texto));
    // the combos filled so far keep their entries and the load goes on
    QVERIFY(entradas(f.cbTipo).contains(QStringLiteral("Regional")));
    // The window still opens on a new row in edit mode.
    QVERIFY(f.emEdicao());
    // The type alone is enough to save, since fácies and grau are optional.
    aplica(f, QStringLiteral("cbTipo=1"));
    QVERIFY(f.Confirmar());
}

// HubFalso records the calls an editor makes on the hub as it unloads. For every editor, leaving
// by Sair and closing from the title bar must each call MONTA_GRID and then PREENCHE_GRID, in that
// order.
void TstComplementosRocha::descarregaAtualizaHub()
{
    HubFalso &hub = Forms::get<HubFalso>();
    for (const Editor &e : editores()) {
        hub.chamadas.clear();
        RecordWindow &f = e.abre(-1);
        f.Sair();
        // chamadas is cleared before each way of leaving, so each comparison sees only that
        // unload's calls.
        QCOMPARE(hub.chamadas, QStringList({"MONTA_GRID", "PREENCHE_GRID"}));
        // the title bar's button unloads the same way
        hub.chamadas.clear();
        RecordWindow &g = e.abre(-1);
        g.show();
        g.close();
        QCOMPARE(hub.chamadas, QStringList({"MONTA_GRID", "PREENCHE_GRID"}));
        // Closing also removes the window from Forms.
        QVERIFY(!Forms::porNome(e.nome));
    }
}

// The texture list is not trimmed the way the mineral list is: Porfirítica is still offered on the
// second pass, and saving code 3 twice through Novo leaves two rows.
void TstComplementosRocha::texturaRepetida()
{
    auto &f = static_cast<frmRochas_TexturasdaRocha &>(ed("frmRochas_TexturasdaRocha").abre(-1));
    for (int i = 0; i < 2; ++i) {
        if (i)
            f.Novo();
        QVERIFY(entradas(f.cbTextura).contains(QStringLiteral("Porfirítica")));
        aplica(f, QStringLiteral("cbTextura=3"));
        QVERIFY(f.Confirmar());
    }
    QCOMPARE(rocha_teste::valor("SELECT count(*) FROM BV_ROCHA_X_TEXTURA WHERE COD_TEXTURA_IGNEA = 3").toInt(), 2);
}

// ---- minerals: the list trimming -------------------------------------------

namespace {
// Stores a mineral row for a rock and returns its key, which abreMinerais can then open.
qint64 insereMineral(qint64 rocha, qint64 mineral)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHA_X_MINERAIS (COD_ROCHA_TEMP, COD_MINERAL) VALUES (?1, ?2)"),
                     {rocha, mineral});
    return cnPrincipal.lastInsertId();
}
// Gives the full size of the mineral lookup, the base against which each trimmed list's count is
// measured.
int minerais() { return rocha_teste::valor("SELECT count(*) FROM BB_MINERAL").toInt(); }
QString nomeMineral(qint64 c)
{
    return rocha_teste::valor("SELECT DES_MINERAL FROM BB_MINERAL WHERE COD_MINERAL = ?1", {c}).toString();
}
frmRochas_MineraisdaRocha &abreMinerais(qint64 pk)
{
    return static_cast<frmRochas_MineraisdaRocha &>(ed("frmRochas_MineraisdaRocha").abre(pk));
}
} // namespace

// A new row offers the lookup minus the rock's own minerals. With 1 and 32 stored for this rock
// the list holds minerais() - 2 entries, while 130, stored only for the other rock, stays in it.
void TstComplementosRocha::mineraisNovaLinha()
{
    insereMineral(amb->rocha, 1);
    insereMineral(amb->rocha, 32);
    insereMineral(amb->outraRocha, 130); // another rock's mineral stays offered
    frmRochas_MineraisdaRocha &f = abreMinerais(-1);
    const QStringList l = entradas(f.cbMinerais);
    QCOMPARE(l.size(), minerais() - 2);
    QVERIFY(!l.contains(nomeMineral(1)) && !l.contains(nomeMineral(32)));
    QVERIFY(l.contains(nomeMineral(130)));
    QCOMPARE(f.cbMinerais->currentIndex(), -1);
    QCOMPARE(f.cbMinerais->currentText(), QString());
    // the list keeps the lookup's order, accents aside
    QCOMPARE(l.mid(0, 3), QStringList({"Actinolita", "Adulária", "Albita"}));

    // type-ahead only among the minerals left: "Qu" no longer finds Quartzo
    f.cbMinerais->setFocus();
    QTest::keyClicks(f.cbMinerais, QStringLiteral("Bi"));
    // The check allows either no choice at all or a choice other than mineral 32, which has left
    // the list.
    QVERIFY(!f.cbMinerais->escolhido() || f.cbMinerais->currentText() != nomeMineral(32));
    // Ctrl+A and then Backspace empty the combo's text before the next typing.
    QTest::keyClick(f.cbMinerais, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.cbMinerais, Qt::Key_Backspace);
    QTest::keyClicks(f.cbMinerais, QStringLiteral("Calc"));
    QVERIFY(f.cbMinerais->escolhido());
    QVERIFY(f.cbMinerais->currentText().startsWith(QStringLiteral("Calc")));

    // a mineral saved here leaves the list at the next "&Novo"; Cancelar changes nothing
    aplica(f, QStringLiteral("cbMinerais=130"));
    QVERIFY(f.Confirmar());
    // Right after a save the list still holds 130; the list is recomputed only at Novo, which
    // brings it down to minerais() - 3.
    QVERIFY(entradas(f.cbMinerais).contains(nomeMineral(130)));
    f.Novo();
    QCOMPARE(entradas(f.cbMinerais).size(), minerais() - 3);
    QVERIFY(!entradas(f.cbMinerais).contains(nomeMineral(130)));
    f.Cancelar();
    QCOMPARE(entradas(f.cbMinerais).size(), minerais() - 3);
}

// Opening a stored row shows the whole lookup. After mineral 1's row is deleted and a new row
// started, 1 is offered again while 32, still stored, is not.
void TstComplementosRocha::mineraisApagadoVoltaALista()
{
    const qint64 quartzo = insereMineral(amb->rocha, 1);
    insereMineral(amb->rocha, 32);
    frmRochas_MineraisdaRocha &f = abreMinerais(quartzo);
    QCOMPARE(entradas(f.cbMinerais).size(), minerais()); // a stored row: the whole list
    QCOMPARE(f.cbMinerais->currentText(), nomeMineral(1));
    f.Apagar();
    f.Novo();
    QVERIFY(entradas(f.cbMinerais).contains(nomeMineral(1)));
    QVERIFY(!entradas(f.cbMinerais).contains(nomeMineral(32)));
}

// Editing a row removes the other rows' minerals but keeps its own, so the list holds minerais() -
// 1 entries with mineral 1 still selected. Choosing 130 then overwrites COD_MINERAL on that same
// key.
void TstComplementosRocha::mineraisAlteracao()
{
    const qint64 quartzo = insereMineral(amb->rocha, 1);
    insereMineral(amb->rocha, 32);
    frmRochas_MineraisdaRocha &f = abreMinerais(quartzo);
    f.Alterar();
    const QStringList l = entradas(f.cbMinerais);
    QCOMPARE(l.size(), minerais() - 1);
    QVERIFY(l.contains(nomeMineral(1)));
    QVERIFY(!l.contains(nomeMineral(32)));
    QVERIFY(f.cbMinerais->escolhido());
    QCOMPARE(f.cbMinerais->codigo(), 1);
    QCOMPARE(f.cbMinerais->currentText(), nomeMineral(1));
    aplica(f, QStringLiteral("cbMinerais=130"));
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado("COD_MINERAL", "BV_ROCHA_X_MINERAIS", "COD_RX_X_MINERAL_TEMP", quartzo), QStringLiteral("130"));
}

void TstComplementosRocha::mineraisRepetidoNaRocha()
{
    // rows typed before the list kept minerals apart: another row holds the
    // edited row's mineral, which then leaves the list too
    const qint64 primeiro = insereMineral(amb->rocha, 1);
    insereMineral(amb->rocha, 1);
    frmRochas_MineraisdaRocha &f = abreMinerais(primeiro);
    f.Alterar();
    QVERIFY(!entradas(f.cbMinerais).contains(nomeMineral(1)));
    QCOMPARE(f.cbMinerais->currentText(), nomeMineral(1)); // the name still shown
    // With no entry chosen the save is refused as if the field were empty; choosing 32 then lets
    // it through.
    QVERIFY(!f.cbMinerais->escolhido());
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"O preenchimento do campo MINERAL é obrigatório."});
    aplica(f, QStringLiteral("cbMinerais=32"));
    QVERIFY(f.Confirmar());
}

// When every lookup mineral is already stored for the rock, the combo is empty and a new row
// cannot be saved.
void TstComplementosRocha::mineraisTodosUsados()
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHA_X_MINERAIS (COD_ROCHA_TEMP, COD_MINERAL) "
                                    "SELECT ?1, COD_MINERAL FROM BB_MINERAL"),
                     {amb->rocha});
    frmRochas_MineraisdaRocha &f = abreMinerais(-1);
    QCOMPARE(f.cbMinerais->count(), 0);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"O preenchimento do campo MINERAL é obrigatório."});
}

void TstComplementosRocha::mineraisFalhaNoCorte()
{
    // the rock's rows cannot be read: reported, the whole list offered, and
    // the window still saves once they can
    insereMineral(amb->rocha, 1);
    // Renaming the table makes reading the rock's rows fail while the lookup itself still loads.
    cnPrincipal.exec(QStringLiteral("ALTER TABLE BV_ROCHA_X_MINERAIS RENAME TO MINERAIS_FORA"));
    frmRochas_MineraisdaRocha &f = abreMinerais(-1);
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY2(rec().caixas[0].texto.startsWith(
                 QStringLiteral("Ocorreu um erro na carga dos dados.\n\nMensagem para suporte:")),
             qPrintable(rec().caixas[0].texto));
    // The failure still leaves a usable new row: edit mode, acao 1, the untrimmed list and nothing
    // selected.
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(entradas(f.cbMinerais).size(), minerais());
    QCOMPARE(f.cbMinerais->currentIndex(), -1);
    cnPrincipal.exec(QStringLiteral("ALTER TABLE MINERAIS_FORA RENAME TO BV_ROCHA_X_MINERAIS"));
    aplica(f, QStringLiteral("cbMinerais=130"));
    QVERIFY(f.Confirmar());
    // Once the table is back, the new row is saved next to the earlier one, giving two.
    QCOMPARE(conta(QStringLiteral("BV_ROCHA_X_MINERAIS")), 2);
}

// ---- structures: direction and dip -----------------------------------------

void TstComplementosRocha::direcaoAoSair_data()
{
    // Leaving a box keeps 0 to 360 for direction and up to 90 for dip as typed. An out-of-range
    // value is emptied with its message, while blanks and "1 5" are emptied silently. " 15" is
    // kept with its space, and a dip of "-5" counts as out of range.
    QTest::addColumn<bool>("angulo"); // else the dip
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("360") << true << "360" << "360" << "";
    QTest::newRow("0") << true << "0" << "0" << "";
    QTest::newRow("361") << true << "361" << "" << "ÂNGULO fora do intervalo.";
    QTest::newRow("brancos") << true << "   " << "" << "";
    QTest::newRow("dígitos separados") << true << "1 5" << "" << "";
    QTest::newRow("branco à volta") << true << " 15" << " 15" << "";
    QTest::newRow("mergulho 90") << false << "90" << "90" << "";
    QTest::newRow("mergulho 91") << false << "91" << "" << "MERGULHO fora do intervalo.";
    QTest::newRow("mergulho negativo colado") << false << "-5" << "" << "MERGULHO fora do intervalo.";
}

void TstComplementosRocha::direcaoAoSair()
{
    QFETCH(bool, angulo);
    QFETCH(QString, texto);
    QFETCH(QString, depois);
    QFETCH(QString, mensagem);
    auto &f = static_cast<frmRochas_EstruturasdaRocha &>(ed("frmRochas_EstruturasdaRocha").abre(-1));
    // The window has to be shown and active for setFocus to move focus and run the box's check on
    // leaving.
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit *caixa = angulo ? f.TxtAngulo : f.TxtMergulho;
    caixa->setFocus();
    caixa->setText(texto);
    f.cbSentido->setFocus(); // leaving the box runs its check
    QCOMPARE(caixa->text(), depois);
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // After a message, focus goes back to the offending box.
    if (!mensagem.isEmpty())
        QCOMPARE(f.focusWidget(), caixa);
}

void TstComplementosRocha::direcaoMotivoDaSaida_data()
{
    // Only focus leaving by tab, mouse or access key runs the check; losing it to another window
    // or to an open list does not.
    QTest::addColumn<int>("motivo");
    QTest::addColumn<bool>("confere");
    QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("clique") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("tecla de acesso") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("outra janela") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("lista aberta") << int(Qt::PopupFocusReason) << false;
}

void TstComplementosRocha::direcaoMotivoDaSaida()
{
    // Switching windows (a message box of the key filter among them) is no
    // leaving of the box: the value waits for the user.
    QFETCH(int, motivo);
    QFETCH(bool, confere);
    auto &f = static_cast<frmRochas_EstruturasdaRocha &>(ed("frmRochas_EstruturasdaRocha").abre(-1));
    // Angle 999 and dip 99 are both out of range, so a check empties the box and raises one box.
    // The FocusOut event is sent straight to the line edit with the chosen reason.
    for (QLineEdit *caixa : {f.TxtAngulo, f.TxtMergulho}) {
        // The recorder is cleared each pass, so each box's count is its own.
        rec().limpa();
        caixa->setText(QStringLiteral("99"));
        if (caixa == f.TxtAngulo)
            caixa->setText(QStringLiteral("999"));
        QFocusEvent sai(QEvent::FocusOut, Qt::FocusReason(motivo));
        QCoreApplication::sendEvent(caixa, &sai);
        QCOMPARE(caixa->text().isEmpty(), confere);
        QCOMPARE(rec().caixas.size(), confere ? 1 : 0);
    }
}

void TstComplementosRocha::direcaoNaGravacao_data()
{
    // Values that reached the boxes without leaving them (pasted, or a save
    // by its access key) are read strictly at save, before any statement.
    QTest::addColumn<QString>("angulo");
    QTest::addColumn<QString>("mergulho");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("gravado"); // ANG_NORTE|MERGULHO_CAIMENTO when saved
    // At save, "1 5", letters and a trailing comma or point count as non-numeric, unlike on
    // leaving, where "1 5" is emptied silently. An angle of "-5" is out of range, while "+7" and
    // "08" are accepted and stored as 7 and 8.
    QTest::newRow("colado 1 5") << "1 5" << "" << "Campo numérico." << "";
    QTest::newRow("colado texto") << "abc" << "" << "Campo numérico." << "";
    QTest::newRow("colado decimal") << "12," << "" << "Campo numérico." << "";
    QTest::newRow("colado negativo") << "-5" << "" << "ÂNGULO fora do intervalo." << "";
    QTest::newRow("colado 999") << "999" << "" << "ÂNGULO fora do intervalo." << "";
    QTest::newRow("mergulho colado 99") << "10" << "99" << "MERGULHO fora do intervalo." << "";
    QTest::newRow("mergulho colado ponto") << "10" << "4." << "Campo numérico." << "";
    QTest::newRow("sinal de mais") << "+7" << "08" << "" << "7|8";
    QTest::newRow("limites") << "360" << "90" << "" << "360|90";
}

void TstComplementosRocha::direcaoNaGravacao()
{
    QFETCH(QString, angulo);
    QFETCH(QString, mergulho);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    auto &f = static_cast<frmRochas_EstruturasdaRocha &>(ed("frmRochas_EstruturasdaRocha").abre(-1));
    aplica(f, QStringLiteral("cbEstrutura=20"));
    // setText goes around both the key filter and the check on leaving, as a pasted value would.
    f.TxtAngulo->setText(angulo);
    f.TxtMergulho->setText(mergulho);
    // Confirmar succeeds exactly when no message is expected.
    QCOMPARE(f.Confirmar(), mensagem.isEmpty());
    QCOMPARE(rec().textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    if (mensagem.isEmpty()) {
        QCOMPARE(complementos_teste::gravado(QStringLiteral("ANG_NORTE, MERGULHO_CAIMENTO"),
                                             QStringLiteral("BV_ROCHA_X_ESTRUTURAS"),
                                             QStringLiteral("COD_RX_X_ESTRUTURAS_TEMP"), f.chaveAtual()),
                 gravado);
        return;
    }
    // A refused save writes nothing and stays in edit mode.
    QCOMPARE(conta(QStringLiteral("BV_ROCHA_X_ESTRUTURAS")), 0);
    QVERIFY(f.emEdicao());
    // an out-of-range number is emptied, a non-number kept for the user to fix
    QLineEdit *caixa = mensagem.startsWith(QStringLiteral("MERGULHO")) || mergulho == QStringLiteral("4.")
                           ? f.TxtMergulho
                           : f.TxtAngulo;
    // The box judged is the dip box when the message names MERGULHO or the dip held "4.", and the
    // angle box otherwise.
    QCOMPARE(caixa->text().isEmpty(), mensagem != QStringLiteral("Campo numérico."));
}

// The boxes take at most 3 and 2 characters. Typing "1a,-2" keeps "12" and raises three
// information boxes, one each for 'a', ',' and '-'.
void TstComplementosRocha::direcaoTeclas()
{
    auto &f = static_cast<frmRochas_EstruturasdaRocha &>(ed("frmRochas_EstruturasdaRocha").abre(-1));
    f.show();
    QCOMPARE(limiteDigitacao(f.TxtAngulo), 3);
    QCOMPARE(limiteDigitacao(f.TxtMergulho), 2);
    QTest::keyClicks(f.TxtAngulo, QStringLiteral("1a,-2"));
    QCOMPARE(f.TxtAngulo->text(), QStringLiteral("12"));
    QCOMPARE(rec().caixas.size(), 3);
    for (const MsgPedido &p : rec().caixas) {
        QCOMPARE(p.texto, QStringLiteral("Valor inválido"));
        QCOMPARE(p.titulo, QStringLiteral("Atenção"));
        QCOMPARE(p.icone, MsgIcone::Informacao);
    }
    rec().limpa();
    // A space raises no box, and after Backspace the box holds "4".
    QTest::keyClicks(f.TxtMergulho, QStringLiteral("4 "));
    QTest::keyClick(f.TxtMergulho, Qt::Key_Backspace);
    QCOMPARE(f.TxtMergulho->text(), QStringLiteral("4"));
    QVERIFY(rec().caixas.isEmpty());
    // a paste by its keys is refused like any other key
    QApplication::clipboard()->setText(QStringLiteral("77"));
    QTest::keyClick(f.TxtMergulho, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.TxtMergulho->text(), QStringLiteral("4"));
    QCOMPARE(rec().textos(), QStringList{"Valor inválido"});
}

QTEST_MAIN(TstComplementosRocha)
#include "tst_complementos_rocha.moc"
