// The classification editor of a thin section: its window and combos (rock
// types of a known subclass only), the rock-name refusal, the stored rock
// and protolith (NULL for a blank, typed or missing one), "&Novo" after a
// load, a save and "Cancela&r", updates, repeated classifications, delete,
// failures with their sentences, and the hub's refresh at unload.
#include "ApoioEditoresLamina.h"
#include "frmClassificacao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace micro_teste;
using namespace editores_teste;

namespace {

// Rock codes used directly. The stored rows below show 110 for kBasalto and 990 for kSemSubclasse.
constexpr qint64 kBasalto = 110, kSemSubclasse = 990;
// Columns read back by gravado, in this order: section, rock, protolith.
const QString kColunas = QStringLiteral("COD_LAMINA, COD_NM_ROCHA, COD_NM_PROTOLITO");
const QString kRochaObrigatoria = QStringLiteral("O preenchimento do campo NOME ROCHA é obrigatório.");

// The stored classification k as section|rock|protolith, with <NULL> for a missing protolith.
// apaga treats an empty result as a deleted row.
QString gravado(qint64 k) { return linha(kColunas, QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_CLASSIFICACAO"), k); }

// Opens the editor as the hub does: -1 for a new row, a key for a double click on a stored one.
frmClassificacao &abreClass(qint64 pk) { return abre<frmClassificacao>(pk); }

// A rock type whose subclass the petrography database does not know.
void rochaSemSubclasse()
{
    // A rock type of class 3 and subclass 99. combosSoComSubclasse asserts it is absent from the
    // combos, and its name starting with "Aaa" would put it first if it were listed.
    cnPetrografia.exec(QStringLiteral("INSERT INTO BB_TIPOS_ROCHA (COD_ROCHA, DESC_ROCHA, CLASSE_ROCHA, SUBCLASSE_ROCHA) "
                                      "VALUES (?1, 'Aaarocha sem subclasse', 3, 99)"),
                       {kSemSubclasse});
}

// An entry chosen, then its text shortened by Backspace: a text that is no entry.
void encurta(LookupCombo *c, qint64 codigo)
{
    // After choosing the entry, the selection is dropped and the cursor moved to the end, so
    // Backspace removes only the last character. The combo is left with a non-empty text that
    // matches no entry.
    escolhe(c, codigo);
    c->lineEdit()->deselect();
    c->lineEdit()->end(false);
    QTest::keyClick(c, Qt::Key_Backspace);
}

} // namespace

// Each test gets a fresh Ambiente and hub from init; cleanup destroys the Ambiente, which discards
// the windows it opened.
class TstClassificacao : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    HubFalso *hub = nullptr;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        // The hub is loaded before the editor opens, so its chamadas list records any refresh the
        // editor asks for.
        hub = &Forms::get<HubFalso>();
    }
    void cleanup() { amb.reset(); }

    void janela();
    void combosSoComSubclasse();
    void rochaObrigatoria_data();
    void rochaObrigatoria();
    void gravaProtolito_data();
    void gravaProtolito();
    void botoesNoCiclo_data();
    void botoesNoCiclo();
    void mostraGravado_data();
    void mostraGravado();
    void rochaForaDosCombos();
    void alteraReescreveLamina();
    void segundaClassificacao();
    void apaga_data();
    void apaga();
    void semItem_data();
    void semItem();
    void falhas_data();
    void falhas();
    void semLaminaNaoGrava();
    void descarregaAtualizaHub();
};

void TstClassificacao::janela()
{
    frmClassificacao &f = abreClass(-1);
    QCOMPARE(f.objectName(), QStringLiteral("frmClassificacao"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Análise Petrográfica             Microscopia"));
    // Fourteen spaces in all: thirteen between the two words and one inside the first.
    QCOMPARE(f.windowTitle().count(QLatin1Char(' ')), 14); // thirteen between the words, one in the first
    auto *caixa = f.findChild<QGroupBox *>();
    QCOMPARE(caixa->title(), QStringLiteral(" Classificação Petrográfica"));
    auto *q = caixa->findChild<QFormLayout *>();
    QCOMPARE(static_cast<QLabel *>(q->itemAt(0, QFormLayout::LabelRole)->widget())->text(), QStringLiteral("Nome Rocha:*"));
    QCOMPARE(static_cast<QLabel *>(q->itemAt(1, QFormLayout::LabelRole)->widget())->text(), QStringLiteral("Nome do Protolito:"));
    QCOMPARE(q->itemAt(0, QFormLayout::FieldRole)->widget(), f.cbNRocha);
    QCOMPARE(q->itemAt(1, QFormLayout::FieldRole)->widget(), f.cbNProt);
    for (LookupCombo *c : {f.cbNRocha, f.cbNProt}) {
        QVERIFY(c->isEditable());
        // Both combos accept typing and show the base colour kCorDigitavel.
        QCOMPARE(c->palette().color(QPalette::Base), QColor::fromRgb(kCorDigitavel));
    }
    // The save button's object name is cmdOK, which is how botoes() reports it in every expected
    // button list.
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    const QList<QPair<QPushButton *, QString>> dicas{{f.cmdAdd, "Incluir"},   {f.cmdSalvar, "Gravar"},
                                                     {f.cmdEdit, "Alterar "}, {f.cmdCancel, "Cancelar"},
                                                     {f.cmdDelete, "Excluir"}, {f.cmdSair, "Voltar"}};
    for (const auto &[b, dica] : dicas)
        QCOMPARE(b->toolTip(), dica);
    // Opened for a new row: editing, acao 1, pk 0, both combos empty.
    QVERIFY(f.emEdicao());
    // A window opened with pk -1 for a new row ends with acao 1 and pk 0; only the two buttons for
    // saving and cancelling show.
    QCOMPARE(frmClassificacao::acao, 1);
    QCOMPARE(frmClassificacao::pk, qint64(0));
    QCOMPARE(botoes(f), QStringLiteral("cmdOK,cmdCancel"));
    QCOMPARE(habilitados(f, {"cbNRocha", "cbNProt"}), QStringLiteral("cbNRocha,cbNProt"));
    QCOMPARE(mostrado(f, "cbNRocha;cbNProt"), QStringLiteral("cbNRocha=0;cbNProt=0"));
    QVERIFY(rec().caixas.isEmpty());
}

void TstClassificacao::combosSoComSubclasse()
{
    rochaSemSubclasse();
    frmClassificacao &f = abreClass(-1);
    QStringList esperadas;
    // The expected entries come straight from the database with the same subclass filter and the
    // PTBR collation, so the comparison checks both the filter and the order.
    db::Statement st = cnPetrografia.query(QStringLiteral(
        "SELECT DESC_ROCHA FROM BB_TIPOS_ROCHA WHERE SUBCLASSE_ROCHA IN (SELECT COD_SUBCLASSE FROM BB_SUBCLASSE_ROCHA) "
        "ORDER BY DESC_ROCHA COLLATE PTBR"));
    while (st.next())
        esperadas << st.text(0);
    // Guards against an empty query turning the comparisons below into vacuous ones.
    QVERIFY(esperadas.size() > 50);
    QCOMPARE(entradas(f.cbNRocha), esperadas);
    // The protolith combo starts with one blank entry; the rock combo has none.
    QCOMPARE(entradas(f.cbNProt), QStringList{QString()} + esperadas);
    QVERIFY(!esperadas.contains(QStringLiteral("Aaarocha sem subclasse")));
    // Every shipped rock type has a known subclass: none drops out.
    QCOMPARE(esperadas.size(), conta(QStringLiteral("BB_TIPOS_ROCHA")) - 1);
    // The sort is the reader's: accents do not push a name to the end.
    const int i = esperadas.indexOf(QStringLiteral("Granito"));
    // Gnaisse must sort before Granito, and Granito must not be first.
    QVERIFY(i > 0);
    QVERIFY(esperadas.indexOf(QStringLiteral("Gnaisse")) < i);
}

// Four ways the rock ends without an entry: nothing chosen, only the protolith chosen, a shortened
// text, or a choice undone by code.
void TstClassificacao::rochaObrigatoria_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("nada escolhido") << "nada";
    QTest::newRow("só o protolito") << "protolito";
    QTest::newRow("texto que não é entrada") << "encurtado";
    QTest::newRow("entrada desfeita pelo código") << "desfeito";
}

void TstClassificacao::rochaObrigatoria()
{
    QFETCH(QString, caso);
    frmClassificacao &f = abreClass(-1);
    ativa(f);
    if (caso == "protolito")
        escolhe(f.cbNProt, kGnaisse);
    if (caso == "encurtado") {
        encurta(f.cbNRocha, kGranito);
        QVERIFY(!f.cbNRocha->currentText().isEmpty());
    }
    if (caso == "desfeito") {
        escolhe(f.cbNRocha, kGranito);
        // escolhe with code 0 only sets the index to -1, undoing the earlier choice.
        escolhe(f.cbNRocha, 0);
    }
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{kRochaObrigatoria});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(foco(), QStringLiteral("cbNRocha"));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmClassificacao::acao, 1);
    // No classification of the open section was written.
    QCOMPARE(conta(QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_LAMINA"), amb->lamina), 0);
}

// "207" is kGnaisse's stored code. The last row shows that a protolith equal to the rock (101) is
// allowed.
void TstClassificacao::gravaProtolito_data()
{
    QTest::addColumn<QString>("protolito"); // a code, "branco", "nada" or "digitado"
    QTest::addColumn<QString>("esperado");  // stored protolith
    QTest::newRow("escolhido") << "207" << "207";
    QTest::newRow("entrada em branco") << "branco" << "<NULL>";
    QTest::newRow("nada escolhido") << "nada" << "<NULL>";
    QTest::newRow("texto que não é entrada") << "digitado" << "<NULL>";
    QTest::newRow("o mesmo que a rocha") << "101" << "101";
}

void TstClassificacao::gravaProtolito()
{
    QFETCH(QString, protolito);
    QFETCH(QString, esperado);
    frmClassificacao &f = abreClass(-1);
    ativa(f);
    escolhe(f.cbNRocha, kGranito);
    if (protolito == "branco")
        f.cbNProt->setCurrentIndex(0);
    else if (protolito == "digitado")
        encurta(f.cbNProt, kGnaisse);
    else if (protolito != "nada")
        escolhe(f.cbNProt, protolito.toLongLong());
    QVERIFY(f.Confirmar());
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    // After an insert, pk holds the new key, which is the largest key in the table.
    const qint64 k = frmClassificacao::pk;
    QCOMPARE(k, cnPetrografia.scalar(QStringLiteral("SELECT max(COD_CLASSIFICACAO) FROM PET_CLASSIFICACAO"))->toLongLong());
    // The rock is always kGranito, stored as 101. A blank, empty or typed protolith is stored as
    // NULL.
    QCOMPARE(gravado(k), QStringLiteral("%1|101|%2").arg(amb->lamina).arg(esperado));
    // Shown again in browse mode; a NULL protolith leaves its combo empty.
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmClassificacao::acao, -1);
    QCOMPARE(mostrado(f, "cbNRocha;cbNProt"),
             QStringLiteral("cbNRocha=101;cbNProt=%1").arg(esperado == "<NULL>" ? "0" : esperado));
    // In browse mode neither combo is enabled.
    QCOMPARE(habilitados(f, {"cbNRocha", "cbNProt"}), QString());
}

// Steps run in order from either a stored row ("gravada") or a new one ("nova"). esperado lists
// the visible buttons at the end.
void TstClassificacao::botoesNoCiclo_data()
{
    QTest::addColumn<QString>("passos");
    QTest::addColumn<QString>("esperado");
    // "&Novo" hidden after a stored row's load and after each save, back with "Cancela&r".
    QTest::newRow("carga de linha gravada") << "gravada" << "cmdEdit,cmdDelete";
    QTest::newRow("carga, alterar") << "gravada;alterar" << "cmdOK,cmdCancel";
    QTest::newRow("carga, alterar, cancelar") << "gravada;alterar;cancelar" << "cmdAdd,cmdEdit,cmdDelete";
    QTest::newRow("carga, alterar, gravar") << "gravada;alterar;gravar" << "cmdEdit,cmdDelete";
    QTest::newRow("nova, gravar") << "nova;gravar" << "cmdEdit,cmdDelete";
    QTest::newRow("nova, cancelar") << "nova;cancelar" << "cmdAdd,cmdEdit,cmdDelete";
    QTest::newRow("nova, gravar, alterar, cancelar") << "nova;gravar;alterar;cancelar" << "cmdAdd,cmdEdit,cmdDelete";
    QTest::newRow("cancelar, novo") << "gravada;alterar;cancelar;novo" << "cmdOK,cmdCancel";
}

void TstClassificacao::botoesNoCiclo()
{
    QFETCH(QString, passos);
    QFETCH(QString, esperado);
    // A stored row to load in the "gravada" cases; the "nova" cases ignore it.
    const qint64 k = classifica(amb->lamina, kGranito, kGnaisse);
    const QStringList l = passos.split(';');
    frmClassificacao &f = abreClass(l.first() == "gravada" ? k : -1);
    // A new row needs a rock before "gravar" can succeed.
    if (l.first() == "nova")
        escolhe(f.cbNRocha, kBasalto);
    for (const QString &p : l.mid(1)) {
        if (p == "alterar")
            f.cmdEdit->click();
        else if (p == "cancelar")
            f.cmdCancel->click();
        else if (p == "gravar")
            f.cmdSalvar->click();
        else if (p == "novo")
            f.cmdAdd->click();
    }
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('/')));
    QCOMPARE(botoes(f), esperado);
}

void TstClassificacao::mostraGravado_data()
{
    QTest::addColumn<QVariant>("protolito");
    QTest::addColumn<QString>("tela");
    QTest::newRow("com protolito") << QVariant(kGnaisse) << "cbNRocha=101;cbNProt=207";
    QTest::newRow("protolito nulo") << QVariant() << "cbNRocha=101;cbNProt=0";
}

void TstClassificacao::mostraGravado()
{
    QFETCH(QVariant, protolito);
    QFETCH(QString, tela);
    const qint64 k = classifica(amb->lamina, kGranito, protolito);
    frmClassificacao &f = abreClass(k);
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(frmClassificacao::pk, k);
    QVERIFY(!f.emEdicao());
    QCOMPARE(mostrado(f, tela), tela);
    QCOMPARE(f.cbNRocha->currentText(), QStringLiteral("Granito"));
    QCOMPARE(habilitados(f, {"cbNRocha", "cbNProt"}), QString());
}

void TstClassificacao::rochaForaDosCombos()
{
    // A stored rock type of an unknown subclass shows an empty combo; saving
    // the row untouched keeps both codes (the required rock counts as
    // filled), choosing listed rocks then writes them.
    rochaSemSubclasse();
    // Both rock and protolith use the code whose subclass the combos leave out.
    const qint64 k = classifica(amb->lamina, kSemSubclasse, kSemSubclasse);
    frmClassificacao &f = abreClass(k);
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(mostrado(f, "cbNRocha;cbNProt"), QStringLiteral("cbNRocha=0;cbNProt=0"));
    ativa(f);
    f.Alterar();
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    // The untouched save keeps 990 in both columns instead of clearing the rock or the protolith.
    QCOMPARE(gravado(k), QStringLiteral("%1|990|990").arg(amb->lamina));
    f.Alterar();
    escolhe(f.cbNRocha, kBasalto);
    escolhe(f.cbNProt, kGnaisse);
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(gravado(k), QStringLiteral("%1|110|207").arg(amb->lamina));
}

void TstClassificacao::alteraReescreveLamina()
{
    // An update keeps the key and writes the open section again.
    const qint64 k = classifica(amb->outra, kGranito, kGnaisse);
    frmClassificacao &f = abreClass(k);
    f.Alterar();
    // acao 2 marks an update of the loaded row.
    QCOMPARE(frmClassificacao::acao, 2);
    escolhe(f.cbNRocha, kBasalto);
    f.cbNProt->setCurrentIndex(0);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(frmClassificacao::pk, k);
    QCOMPARE(gravado(k), QStringLiteral("%1|110|<NULL>").arg(amb->lamina));
    // Two rows, as before the update: the update inserted nothing.
    QCOMPARE(conta(QStringLiteral("PET_CLASSIFICACAO")), 2);
    QCOMPARE(botoes(f), QStringLiteral("cmdEdit,cmdDelete"));
}

void TstClassificacao::segundaClassificacao()
{
    // The same rock twice for one section: two rows.
    const qint64 primeira = classifica(amb->lamina, kGranito);
    frmClassificacao &f = abreClass(-1);
    escolhe(f.cbNRocha, kGranito);
    QVERIFY(f.Confirmar());
    // The second classification gets a new, larger key.
    QVERIFY(frmClassificacao::pk > primeira);
    QCOMPARE(conta(QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_LAMINA"), amb->lamina), 2);
    // The first row is untouched. It was created without a protolith, so it holds NULL.
    QCOMPARE(gravado(primeira), QStringLiteral("%1|101|<NULL>").arg(amb->lamina));
}

void TstClassificacao::apaga_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancelar") << false;
}

void TstClassificacao::apaga()
{
    QFETCH(bool, confirma);
    // Another classification of the same section, which must survive the delete.
    const qint64 outraLinha = classifica(amb->lamina, kBasalto);
    const qint64 k = classifica(amb->lamina, kGranito, kGnaisse);
    frmClassificacao &f = abreClass(k);
    // The recorder's answer to the delete question: OK deletes, Cancelar keeps the row.
    rec().responde(confirma ? MsgResposta::Ok : MsgResposta::Cancelar);
    f.cmdDelete->click();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Deseja realmente excluir este ítem?")});
    QCOMPARE(rec().caixas.first().botoes, MsgBotoes::OkCancelar);
    QCOMPARE(gravado(k).isEmpty(), confirma);
    QVERIFY(!gravado(outraLinha).isEmpty());
    // The window stays, in browse mode: emptied with pk -1, or as it was.
    QVERIFY(Forms::isLoaded<frmClassificacao>());
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmClassificacao::pk, confirma ? qint64(-1) : k);
    QCOMPARE(mostrado(f, "cbNRocha;cbNProt"),
             confirma ? QStringLiteral("cbNRocha=0;cbNProt=0") : QStringLiteral("cbNRocha=101;cbNProt=207"));
    // A delete asks the hub for no refresh; descarregaAtualizaHub checks the refresh at unload.
    QVERIFY(hub->chamadas.isEmpty());
}

void TstClassificacao::semItem_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("aposApagar"); // else a new row cancelled (pk 0)
    QTest::newRow("alterar, linha nova cancelada") << "cmdEdit" << false;
    QTest::newRow("apagar, linha nova cancelada") << "cmdDelete" << false;
    QTest::newRow("alterar, depois de apagar") << "cmdEdit" << true;
    QTest::newRow("apagar, depois de apagar") << "cmdDelete" << true;
}

void TstClassificacao::semItem()
{
    QFETCH(QString, botao);
    QFETCH(bool, aposApagar);
    // Either a stored row that is then deleted, or a new row that is then cancelled, leaving pk 0.
    frmClassificacao &f = abreClass(aposApagar ? classifica(amb->lamina, kGranito) : -1);
    if (aposApagar)
        f.Apagar();
    else
        f.Cancelar();
    // Clears the delete question, so only the message from the clicked button remains.
    rec().limpa();
    f.findChild<QPushButton *>(botao)->click();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Não há item selecionado.")});
    QVERIFY(!f.emEdicao());
    QCOMPARE(conta(QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_LAMINA"), amb->lamina), 0);
}

void TstClassificacao::falhas_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<bool>("suporte");
    const QString titulo = QStringLiteral("Análise Petrográfica             Microscopia");
    QTest::newRow("inclusão") << "incluir" << "Ocorreu um erro na inclusão." << true;
    // A failed update reports the same inclusion sentence as a failed insert.
    QTest::newRow("alteração") << "alterar" << "Ocorreu um erro na inclusão." << true;
    QTest::newRow("exclusão") << "apagar" << "Ocorreu um erro na exclusão." << true;
    // A combo failure shows the plain sentence with the window's title, as an error box without
    // the support part.
    QTest::newRow("combos") << "combos" << "Ocorreu um erro no preenchimento dos combos da tela " + titulo << false;
    QTest::newRow("exibição") << "exibir" << "Ocorreu um erro na exibicao da tela " + titulo << true;
}

void TstClassificacao::falhas()
{
    QFETCH(QString, caso);
    QFETCH(QString, frase);
    QFETCH(bool, suporte);
    qint64 k = classifica(amb->lamina, kGranito, kGnaisse);
    if (caso == "incluir" || caso == "alterar")
        falhaAoGravar(QStringLiteral("PET_CLASSIFICACAO"));
    if (caso == "apagar")
        falhaAoApagar(QStringLiteral("PET_CLASSIFICACAO"));
    if (caso == "combos")
        someTabela(QStringLiteral("BB_SUBCLASSE_ROCHA"));
    if (caso == "exibir") {
        // A rock code that is no number, as a damaged row would hold.
        cnPetrografia.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        cnPetrografia.exec(QStringLiteral("UPDATE PET_CLASSIFICACAO SET COD_NM_ROCHA = 'x1' WHERE COD_CLASSIFICACAO = ?1"), {k});
        cnPetrografia.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
    // A snapshot of row k, to prove below that no failing case changed it.
    const QString antes = gravado(k);
    // The insert and combo cases open a new row; the others open row k.
    frmClassificacao &f = abreClass(caso == "incluir" || caso == "combos" ? -1 : k);
    if (caso == "incluir" || caso == "alterar") {
        if (caso == "alterar")
            f.Alterar();
        escolhe(f.cbNRocha, kBasalto);
        QVERIFY(!f.Confirmar());
        // Still editing, with the choice typed.
        QVERIFY(f.emEdicao());
        // The failed save keeps the user's choice in the rock combo.
        QCOMPARE(f.cbNRocha->codigo(), kBasalto);
        QCOMPARE(frmClassificacao::acao, caso == "incluir" ? 1 : 2);
    }
    if (caso == "apagar") {
        rec().responde(MsgResposta::Ok);
        f.Apagar();
        // A failed delete keeps the window on row k, still showing its rock.
        QCOMPARE(frmClassificacao::pk, k);
        QCOMPARE(f.cbNRocha->codigo(), kGranito);
        // Drops the confirmation question, so only the error box is counted below.
        rec().caixas.removeFirst(); // the question
    }
    QCOMPARE(rec().caixas.size(), 1);
    if (suporte)
        QVERIFY2(relatoSuporte(rec().caixas.first(), frase), qPrintable(rec().caixas.first().texto));
    else {
        QCOMPARE(rec().caixas.first().texto, frase);
        QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    }
    QCOMPARE(gravado(k), antes);
    // Exactly one classification of the section remains: the row created at the start.
    QCOMPARE(conta(QStringLiteral("PET_CLASSIFICACAO"), QStringLiteral("COD_LAMINA"), amb->lamina), 1);
}

void TstClassificacao::semLaminaNaoGrava()
{
    // Without a section on screen no row may be written for none.
    amb->lamina = 0;
    frmClassificacao &f = abreClass(-1);
    escolhe(f.cbNRocha, kGranito);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na inclusão.")));
    // The only row in the table is one of another section, already there before the test; nothing
    // was added.
    QCOMPARE(conta(QStringLiteral("PET_CLASSIFICACAO")), 1); // the other section's
    QVERIFY(f.emEdicao());
}

void TstClassificacao::descarregaAtualizaHub()
{
    const qint64 k = classifica(amb->lamina, kGranito);
    // The lambda opens the editor as the hub would. confereHubAoDescarregar uses it to check the
    // hub's refresh when the editor unloads.
    confereHubAoDescarregar([](qint64 pk) -> RecordWindow & { return abreClass(pk); }, k);
    QVERIFY(rec().caixas.isEmpty());
}

QTEST_MAIN(TstClassificacao)
#include "tst_classificacao.moc"
