// The deformational structure of a thin section through its window: the
// single-row variant, the checks in order, NULL for the optional codes, the
// current thin section written by insert and update, the mineral button's
// states, the delete and the hub's refresh.
#include "ApoioMicroscopia.h"
#include "frmMicro_Deform.h"

#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
// The table every check in this file reads and counts, so a row saved by any other path would not
// be seen here.
const QString kTabela = QStringLiteral("PET_MICRO_ESTR_DEFORMACIONAL");
const QString kChave = QStringLiteral("COD_MICRO_ESTR_DEF");
// The column order fixes the field order of the strings compared below: the section comes first,
// then the five codes, joined by '|'. For example, "7|14|1|<NULL>|<NULL>|<NULL>" is section 7,
// structure type 14, movement 1 and three NULL optional codes.
const QString kColunas = QStringLiteral("COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, COD_TIPO_MOVIMENTO, "
                                        "COD_CORRELACAO_ESTR_EVENTO, COD_ORDEM_SEQ_ESTR, COD_TIPO_IND_CINEMATICO");
// These follow the same order as the columns after COD_LAMINA, so a mostrado string lines up field
// by field with a gravado string.
const QStringList kCombos{"cbTEstDeform", "cbTMov", "cbCEstEvento", "cbOrdEstLaminal", "cbTIndCin"};

// Reads the row with key k as one '|'-joined string of kColunas. The expected strings in the tests
// show a NULL column as "<NULL>".
QString gravado(qint64 k) { return linha(kColunas, kTabela, kChave, k); }

// Puts a row straight into the table without the window: structure type 14, movement 1, order 2
// and no kinematic indicator. The caller picks the section and the event correlation, which the
// tests pass as 4, 2 or an empty QVariant.
qint64 insere(qint64 lamina, const QVariant &evento)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, "
                                      "COD_TIPO_MOVIMENTO, COD_CORRELACAO_ESTR_EVENTO, COD_ORDEM_SEQ_ESTR, "
                                      "COD_TIPO_IND_CINEMATICO) VALUES (?1, 14, 1, ?2, 2, NULL)"),
                       {lamina, evento});
    // The new row's key, which the tests hand to abre so the window opens on that row.
    return cnPetrografia.lastInsertId();
}
} // namespace

// Each slot opens the window through abre, passing -1 for a new row or the key of a stored row to
// show.
class TstDeformacao : public TesteDescritor {
    Q_OBJECT
private slots:
    void novo();
    void obrigatorios_data();
    void obrigatorios();
    void grava_data();
    void grava();
    void mostraAltera();
    void novoPorAtalho();
    void mineral_data();
    void mineral();
    void apaga();
    void falhas();
    void combosFalham();
    void descarregaAtualizaHub();
};

void TstDeformacao::novo()
{
    // Opening with -1 starts a new row.
    frmMicro_Deform &f = abre<frmMicro_Deform>(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Microscopia"));
    QVERIFY(f.emEdicao());
    // acao and pk are static members, so they are read through the class rather than the instance.
    // A new row has acao 1 and pk 0.
    QCOMPARE(frmMicro_Deform::acao, 1);
    QCOMPARE(frmMicro_Deform::pk, 0);
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir novo Sedimento"));
    QCOMPARE(f.cmdMinEstrut->text(), QStringLiteral("&Mineral Associado"));
    QCOMPARE(f.cmdMinEstrut->toolTip(), QStringLiteral("Incluir Mineral Associado a Estrutura"));
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel) && visivel(f.cmdSair));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit) && !visivel(f.cmdDelete));
    // The mineral button is disabled while the row is new. It is still visible, as the mineral
    // test checks.
    QVERIFY(!f.cmdMinEstrut->isEnabled());
    // the structure type has no blank entry; the others start with one
    QVERIFY(f.cbTEstDeform->isEditable() && f.cbCEstEvento->isEditable() && f.cbTIndCin->isEditable());
    QVERIFY(!f.cbTMov->isEditable() && !f.cbOrdEstLaminal->isEditable());
    QVERIFY(entradas(f.cbTEstDeform).contains(QStringLiteral("Foliação milonítica")));
    QVERIFY(!entradas(f.cbTEstDeform).contains(QString()));
    // Every combo except the structure type starts with a blank first entry but has no current
    // item, so currentIndex is -1 rather than 0.
    for (LookupCombo *c : {f.cbTMov, f.cbCEstEvento, f.cbOrdEstLaminal, f.cbTIndCin}) {
        QCOMPARE(entradas(c).value(0), QString());
        QVERIFY(c->count() > 1);
        QVERIFY(c->isEnabled());
        QCOMPARE(c->currentIndex(), -1);
    }
    // orders sort as numbers, shown as their number
    QCOMPARE(entradas(f.cbOrdEstLaminal), QStringList({"", "1", "2", "3", "4", "5", "6"}));
    // sorted by description, accents aside
    const QStringList mov = entradas(f.cbTMov).mid(1);
    // mid(1) drops the blank entry, so first() is the first real description.
    QCOMPARE(mov.first(), QStringLiteral("Cavalgamento (empurrão)"));
    QVERIFY(mov.indexOf(QStringLiteral("Oblíquo")) < mov.indexOf(QStringLiteral("Rotacional")));
}

// Each data row gives the choices to apply, the expected refusal text, and the combo that should
// take focus.
void TstDeformacao::obrigatorios_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    const QString tipo = QStringLiteral("O preenchimento do campo TIPO DA ESTRUTURA é obrigatório.");
    const QString mov = QStringLiteral("O preenchimento do campo TIPO DO MOVIMENTO é obrigatório.");
    QTest::newRow("nada") << "" << tipo << "cbTEstDeform";
    // Only the movement is chosen, yet the structure type's message comes out. This shows the
    // structure type is checked before the movement.
    QTest::newRow("só o movimento") << "cbTMov=2;cbTIndCin=3" << tipo << "cbTEstDeform";
    QTest::newRow("sem movimento") << "cbTEstDeform=5" << mov << "cbTMov";
    // "branco" picks the blank entry, and a blank movement is refused just like an untouched one.
    QTest::newRow("movimento em branco") << "cbTEstDeform=5;cbTMov=branco;cbCEstEvento=3" << mov << "cbTMov";
}

void TstDeformacao::obrigatorios()
{
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    // A window is opened per data row. The table name is passed so the check can cover the table
    // as well as the message.
    confereRecusa(rec(), abre<frmMicro_Deform>(-1), receita, mensagem, foco, kTabela);
}

void TstDeformacao::grava_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("gravado"); // from COD_TIPO_ESTR_DEFORMACIONAL on
    // Both this row and the next save NULL for the optional codes, whether their combos were left
    // unselected or set to the blank entry.
    QTest::newRow("opcionais intocados") << "cbTEstDeform=14;cbTMov=1" << "14|1|<NULL>|<NULL>|<NULL>";
    QTest::newRow("opcionais em branco") << "cbTEstDeform=14;cbTMov=1;cbCEstEvento=branco;cbOrdEstLaminal=branco;"
                                            "cbTIndCin=branco"
                                         << "14|1|<NULL>|<NULL>|<NULL>";
    QTest::newRow("todos") << "cbTEstDeform=1;cbTMov=2;cbCEstEvento=13;cbOrdEstLaminal=3;cbTIndCin=5"
                           << "1|2|13|3|5";
}

void TstDeformacao::grava()
{
    QFETCH(QString, receita);
    QFETCH(QString, gravado);
    frmMicro_Deform &f = abre<frmMicro_Deform>(-1);
    aplica(f, receita);
    // On failure, the recorded message texts are printed to show why Confirmar refused.
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QVERIFY(rec().caixas.isEmpty());
    // After a successful insert, pk holds the new row's key.
    const qint64 k = frmMicro_Deform::pk;
    QVERIFY(k > 0);
    // The leading "7|" is the section the window writes, whatever the combos hold.
    QCOMPARE(::gravado(k), QStringLiteral("7|") + gravado);
    // browse mode, no Novo, the mineral list reachable
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmMicro_Deform::acao, -1);
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdSalvar));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QVERIFY(f.cmdMinEstrut->isEnabled());
    QVERIFY(!f.cbTEstDeform->isEnabled());
    // a NULL shows no selection, not the blank entry
    if (gravado.endsWith(QStringLiteral("<NULL>")))
        QCOMPARE(f.cbTIndCin->currentIndex(), -1);
}

void TstDeformacao::mostraAltera()
{
    // The row is stored for section 99 while the screen shows section 7, so the update below must
    // rewrite COD_LAMINA.
    const qint64 k = insere(99, QVariant());
    frmMicro_Deform &f = abre<frmMicro_Deform>(k);
    QVERIFY(!f.emEdicao());
    QVERIFY(!visivel(f.cmdAdd));
    QVERIFY(visivel(f.cmdEdit) && visivel(f.cmdDelete) && visivel(f.cmdSair));
    QVERIFY(f.cmdMinEstrut->isEnabled());
    // The two NULL columns read back as 0 in mostrado's output, meaning no code is selected.
    QCOMPARE(mostrado(f, kCombos), QStringLiteral("cbTEstDeform=14;cbTMov=1;cbCEstEvento=0;cbOrdEstLaminal=2;cbTIndCin=0"));
    QCOMPARE(f.cbTEstDeform->currentText(), QStringLiteral("Estrutura S-C"));

    // Alterar enters edit mode and disables the mineral button until the row is saved again.
    f.Alterar();
    QVERIFY(f.emEdicao());
    QVERIFY(!f.cmdMinEstrut->isEnabled());
    aplica(f, QStringLiteral("cbTMov=2"));
    QVERIFY(f.Confirmar());
    // An update keeps the key instead of creating a new row; the count below confirms only one row
    // exists.
    QCOMPARE(frmMicro_Deform::pk, k);
    // the update moves the row to the section on screen
    QCOMPARE(gravado(k), QStringLiteral("7|14|2|<NULL>|2|<NULL>"));
    QCOMPARE(conta(kTabela), 1);
    QCOMPARE(mostrado(f, kCombos), QStringLiteral("cbTEstDeform=14;cbTMov=2;cbCEstEvento=0;cbOrdEstLaminal=2;cbTIndCin=0"));
}

void TstDeformacao::novoPorAtalho()
{
    const qint64 k = insere(7, 4);
    frmMicro_Deform &f = abre<frmMicro_Deform>(k);
    // The window is activated and the test waits for it, so the Alt+N key click reaches this form.
    ativa(f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // browsing: Alt+N does nothing
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmMicro_Deform::pk, k);
    // editing: Alt+N abandons the update and starts a new row
    f.Alterar();
    QTest::keyClick(&f, Qt::Key_N, Qt::AltModifier);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Deform::acao, 1);
    // Alt+N drops the pending update: pk goes to 0 and every combo is cleared, as the next line
    // checks.
    QCOMPARE(frmMicro_Deform::pk, 0);
    QCOMPARE(mostrado(f, kCombos), QStringLiteral("cbTEstDeform=0;cbTMov=0;cbCEstEvento=0;cbOrdEstLaminal=0;cbTIndCin=0"));
    aplica(f, QStringLiteral("cbTEstDeform=3;cbTMov=4"));
    QVERIFY(f.Confirmar());
    QVERIFY(frmMicro_Deform::pk > k);
    // The abandoned update left row k exactly as insere stored it, event 4 included.
    QCOMPARE(gravado(k), QStringLiteral("7|14|1|4|2|<NULL>"));
    // The new row is added beside k, not in its place.
    QCOMPARE(conta(kTabela), 2);
}

void TstDeformacao::mineral_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<bool>("habilitado");
    // When the button is enabled, mensagem is a template whose %1 is filled with pk when compared.
    QTest::addColumn<QString>("mensagem"); // when enabled: the list opened, or the message
    const QString lista = QStringLiteral("frmIncluir_MicroDefMineral=%1");
    const QString semAmostra = QStringLiteral("Não há amostra selecionada.");
    QTest::newRow("linha nova") << "novo" << false << "";
    QTest::newRow("linha mostrada") << "mostrado" << true << lista;
    QTest::newRow("alterando") << "alterando" << false << "";
    QTest::newRow("depois de gravar") << "gravado" << true << lista;
    // After a new row is cancelled, the button is enabled but only reports that no sample is
    // selected.
    QTest::newRow("cancelada a nova") << "cancelado" << true << semAmostra;
    QTest::newRow("apagada") << "apagado" << true << semAmostra;
}

void TstDeformacao::mineral()
{
    QFETCH(QString, estado);
    QFETCH(bool, habilitado);
    QFETCH(QString, mensagem);
    // A row exists in every case, but only the shown, altering and deleted states open the window
    // on it. The others open a new row.
    const qint64 k = insere(7, QVariant());
    frmMicro_Deform &f = abre<frmMicro_Deform>(estado == QStringLiteral("novo") || estado == QStringLiteral("gravado")
                                                       || estado == QStringLiteral("cancelado")
                                                   ? -1
                                                   : k);
    if (estado == QStringLiteral("alterando"))
        f.Alterar();
    else if (estado == QStringLiteral("gravado")) {
        aplica(f, QStringLiteral("cbTEstDeform=3;cbTMov=4"));
        QVERIFY(f.Confirmar());
    } else if (estado == QStringLiteral("cancelado"))
        f.Cancelar();
    else if (estado == QStringLiteral("apagado"))
        f.Apagar();
    // The recordings are cleared so that only what the button produces is compared.
    rec().limpa();
    QCOMPARE(f.cmdMinEstrut->isEnabled(), habilitado);
    QVERIFY(visivel(f.cmdMinEstrut));
    if (habilitado) {
        const bool editando = f.emEdicao();
        // The helper returns either the opened list with the key it received, or the message text.
        // The expected list entry is "frmIncluir_MicroDefMineral=<pk>".
        QCOMPARE(abreListaPeloBotao(f.cmdMinEstrut, rec(), QStringLiteral("txtCodMicroDef")),
                 mensagem.arg(frmMicro_Deform::pk));
        // Pressing the button must not change the window's edit mode.
        QCOMPARE(f.emEdicao(), editando);
    }
}

void TstDeformacao::apaga()
{
    const qint64 k = insere(7, 2);
    frmMicro_Deform &f = abre<frmMicro_Deform>(k);
    // Answering Cancelar to the confirmation question leaves the row stored.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{"Deseja realmente excluir este item?"});
    QCOMPARE(conta(kTabela), 1);
    rec().limpa();
    // With no answer set, the question is accepted and the row is deleted.
    f.Apagar(); // OK
    QCOMPARE(conta(kTabela), 0);
    // the window stays, emptied, browsing, without Novo: only Sair leads on
    QVERIFY(Forms::isLoaded<frmMicro_Deform>());
    // After a delete, pk is -1. This is the state where Alterar and Apagar both report that no
    // item is selected.
    QCOMPARE(frmMicro_Deform::pk, -1);
    QCOMPARE(mostrado(f, kCombos), QStringLiteral("cbTEstDeform=0;cbTMov=0;cbCEstEvento=0;cbOrdEstLaminal=0;cbTIndCin=0"));
    QVERIFY(!f.emEdicao() && !visivel(f.cmdAdd));
    rec().limpa();
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
}

void TstDeformacao::falhas()
{
    // A failed save: the support report, edit mode and values kept.
    frmMicro_Deform &f = abre<frmMicro_Deform>(-1);
    aplica(f, QStringLiteral("cbTEstDeform=3;cbTMov=4"));
    // The INSERT is made to fail. The trigger it creates is dropped by name further down, so the
    // second failure comes only from section 0.
    falhaAo(QStringLiteral("INSERT"), kTabela);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmMicro_Deform::acao, 1);
    QCOMPARE(mostrado(f, {"cbTEstDeform", "cbTMov"}), QStringLiteral("cbTEstDeform=3;cbTMov=4"));
    QCOMPARE(conta(kTabela), 0);

    // No thin section on screen: nothing is stored for section 0.
    cnPetrografia.exec(QStringLiteral("DROP TRIGGER temp.falha_INSERT_PET_MICRO_ESTR_DEFORMACIONAL"));
    rec().limpa();
    // With section 0 on screen, the save is refused with the same report and no row is stored. The
    // section is set back to 7 afterwards.
    amb->lamina = 0;
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na execução da tarefa.")));
    QCOMPARE(conta(kTabela), 0);
    amb->lamina = 7;
    rec().limpa();
    // The same edit-mode values, now with section 7, save normally.
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(kTabela), 1);

    // A failed delete: the report, row, combos and key as they were.
    const qint64 k = frmMicro_Deform::pk;
    falhaAo(QStringLiteral("DELETE"), kTabela);
    rec().limpa();
    f.Apagar();
    // Two boxes are recorded: the confirmation question first, then the deletion error report at
    // index 1.
    QCOMPARE(rec().caixas.size(), 2);
    QVERIFY(relatoSuporte(rec().caixas.at(1), QStringLiteral("Ocorreu um erro na exclusão.")));
    // A failed delete leaves pk, the combos and the row count unchanged.
    QCOMPARE(frmMicro_Deform::pk, k);
    QCOMPARE(mostrado(f, {"cbTEstDeform", "cbTMov"}), QStringLiteral("cbTEstDeform=3;cbTMov=4"));
    QCOMPARE(conta(kTabela), 1);
}

void TstDeformacao::combosFalham()
{
    // A lookup the window cannot read: the support report; the lists before
    // it keep their rows, those after it stay empty, and the window opens.
    cnPetrografia.exec(QStringLiteral("ALTER TABLE BB_MOVIMENTO RENAME TO BB_MOVIMENTO_FORA"));
    frmMicro_Deform &f = abre<frmMicro_Deform>(-1);
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na preenchimento dos combos.")));
    QVERIFY(f.cbTEstDeform->count() > 0);
    // These two lists are filled after the movement list, so they stay empty once that lookup
    // fails.
    QVERIFY(f.cbCEstEvento->count() == 0 && f.cbTIndCin->count() == 0);
    QVERIFY(f.emEdicao());
}

void TstDeformacao::descarregaAtualizaHub()
{
    // The row is inserted for section 7 and its key is given to the helper together with the
    // opener.
    confereHubAoDescarregar(abre<frmMicro_Deform>, insere(7, QVariant()));
    // A QVERIFY inside the helper only returns from the helper, so this check ends the slot early
    // when the helper has already failed.
    if (QTest::currentTestFailed())
        return;
    // After the unload, the form is no longer loaded.
    QVERIFY(!Forms::isLoaded<frmMicro_Deform>());
}

QTEST_MAIN(TstDeformacao)
#include "tst_deformacao.moc"
