// The structure and texture editors of a thin section: their window, the
// blank refusal, save/show/edit/delete round trips with the section the
// register shows, repeated entries, cancel, failures, and the hub's refresh
// at unload.
#include "ApoioMicroscopia.h"
#include "RegrasMicroscopia.h"
#include "frmMicro_Estrut.h"
#include "frmMicro_Textura.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace micro_teste;

namespace {

// The editor's one combo.
LookupCombo *comboDe(EditorDoHub &f)
{
    // Asserts exactly one LookupCombo, so any test using comboDe breaks if a second combo is added
    // to an editor.
    const QList<LookupCombo *> combos = f.findChildren<LookupCombo *>();
    Q_ASSERT(combos.size() == 1);
    return combos.first();
}

// One editor as the hub opens it, with its table and lookup.
struct Editor {
    // The fields, in order: the form's object name, its table, key column and code column; the
    // lookup table with its code and description columns; the group box title; the label; and the
    // combo's object name.
    QString nome, tabela, chave, coluna, lookup, codigo, descricao, quadro, rotulo, combo;
    std::function<EditorDoHub &(qint64 pk)> abre;
};

// The static pk is set, and for a negative pk also acao -1, before Forms::get returns the form.
// Tests then find a form opened with -1 in edit mode with acao 1 and pk 0.
template <class F> std::function<EditorDoHub &(qint64)> abridor()
{
    return [](qint64 pk) -> EditorDoHub & {
        F::pk = pk;
        if (pk < 0)
            F::acao = -1;
        return Forms::get<F>();
    };
}

const QList<Editor> &editores()
{
    // Built once. Every _data function that loops over it makes one data row per editor.
    static const QList<Editor> l{
        {"frmMicro_Estrut", "PET_MICRO_ESTRUTURA", "COD_MICRO_ESTRUTURA", "COD_ESTRUTURA", "PET_BB_ESTRUTURA_MICRO",
         "COD_ESTRUTURA_MICRO", "DES_ESTRUTURA_MICRO", "  Cadastrar Estrutura", "Estrutura:", "cbEstrut",
         abridor<frmMicro_Estrut>()},
        {"frmMicro_Textura", "PET_MICRO_TEXTURA", "COD_MICRO_TEXTURA", "COD_TEXTURA", "PET_BB_TEXTURA_MICRO",
         "COD_TEXTURA_MICRO", "DES_TEXTURA_MICRO", "  Cadastrar Textura", "Textura:", "cbTextura",
         abridor<frmMicro_Textura>()},
    };
    return l;
}

const Editor &ed(const QString &nome)
{
    for (const Editor &e : editores())
        if (e.nome == nome)
            return e;
    // An unknown name stops the run instead of returning a reference to nothing.
    qFatal("no editor %s", qPrintable(nome));
}

// The stored row: "section|code", or "" when there is none.
QString gravado(const Editor &e, qint64 k)
{
    // Reads only the section and the code column. The empty result for a missing row is what apaga
    // uses to tell that a row was deleted.
    db::Statement st = cnPetrografia.query(
        QStringLiteral("SELECT COD_LAMINA, %1 FROM %2 WHERE %3 = ?1").arg(e.coluna, e.tabela, e.chave), {k});
    return st.next() ? st.text(0) + QLatin1Char('|') + st.text(1) : QString();
}

} // namespace

class TstEstruturaTextura : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The fake hub records the grid calls made on it, as a list of names.
    HubFalso *hub = nullptr;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init()
    {
        // A fresh environment for each test, so rows, recordings and the section on screen do not
        // carry over between tests.
        amb = std::make_unique<Ambiente>();
        // The hub is fetched after the environment is built, and the tests read its chamadas.
        hub = &Forms::get<HubFalso>();
    }
    void cleanup() { amb.reset(); }

    void janela_data();
    void janela();
    void emBranco_data();
    void emBranco();
    void novoGravaEMostra_data();
    void novoGravaEMostra();
    void alteraMantemChave_data();
    void alteraMantemChave();
    void repetidoNaLamina_data();
    void repetidoNaLamina();
    void apaga_data();
    void apaga();
    void cancelaNovo_data();
    void cancelaNovo();
    void semLaminaNaoGrava_data();
    void semLaminaNaoGrava();
    void falhaNaGravacao_data();
    void falhaNaGravacao();
    void chaveInexistente_data();
    void chaveInexistente();
    void digitacaoComEnter();
    void mesmaLaminaNasDuas();
    void descarregaAtualizaHub_data();
    void descarregaAtualizaHub();
};

// Adds one data row per editor, named after its form.
static void porEditor()
{
    QTest::addColumn<QString>("editor");
    for (const Editor &e : editores())
        QTest::newRow(qPrintable(e.nome)) << e.nome;
}

void TstEstruturaTextura::janela_data() { porEditor(); }

void TstEstruturaTextura::janela()
{
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    EditorDoHub &f = e.abre(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Microscopia"));
    QCOMPARE(f.objectName(), e.nome);
    auto *caixa = f.findChild<QGroupBox *>();
    QCOMPARE(caixa->title(), e.quadro);
    auto *q = caixa->findChild<QFormLayout *>();
    // The text of the first form row's label must match the editor's rotulo.
    QCOMPARE(static_cast<QLabel *>(q->itemAt(0, QFormLayout::LabelRole)->widget())->text(), e.rotulo);
    LookupCombo *c = f.findChild<LookupCombo *>(e.combo);
    QVERIFY(c);
    QCOMPARE(f.findChildren<LookupCombo *>().size(), qsizetype(1));
    QVERIFY(c->isEditable());
    // An editable combo is drawn with kCorDigitavel as its base colour.
    QCOMPARE(c->palette().color(QPalette::Base), QColor::fromRgb(kCorDigitavel));
    // Every lookup row, sorted as a Brazilian reader expects, no blank entry.
    QStringList lookup;
    // The reference list is read straight from the lookup table with the PTBR collation. The
    // combo's items must equal it exactly, so there is no blank entry.
    db::Statement st = cnPetrografia.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE PTBR").arg(e.descricao, e.lookup));
    while (st.next())
        lookup << st.text(0);
    QStringList listadas;
    for (int i = 0; i < c->count(); ++i)
        listadas << c->itemText(i);
    QCOMPARE(listadas, lookup);
    // Guards against two empty lists comparing equal.
    QVERIFY(lookup.size() > 20);
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdOK"));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir"));
    QCOMPARE(f.cmdSalvar->toolTip(), QStringLiteral("Gravar"));
    QCOMPARE(f.cmdCancel->toolTip(), QStringLiteral("Cancelar"));
    QCOMPARE(f.cmdSair->toolTip(), QStringLiteral("Voltar"));
    // Opened for a new row: edit mode, acao 1, pk 0.
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(f.chaveAtual(), qint64(0));
    QVERIFY(c->isEnabled());
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel));
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit));
}

void TstEstruturaTextura::emBranco_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("apagaLetra"); // an entry chosen, then Backspace
    for (const Editor &e : editores()) {
        QTest::newRow(qPrintable(e.nome + " nada escolhido")) << e.nome << false;
        QTest::newRow(qPrintable(e.nome + " entrada encurtada")) << e.nome << true;
    }
}

void TstEstruturaTextura::emBranco()
{
    QFETCH(QString, editor);
    QFETCH(bool, apagaLetra);
    const Editor &e = ed(editor);
    EditorDoHub &f = e.abre(-1);
    LookupCombo *c = comboDe(f);
    if (apagaLetra) {
        // An entry chosen, then its text shortened by hand: no entry is current.
        c->setCurrentIndex(0);
        QVERIFY(c->escolhido());
        // The selection is cleared and the cursor moved to the end, so Backspace removes only the
        // last letter. The text is left non-empty but no longer matches an entry.
        c->lineEdit()->deselect();
        c->lineEdit()->end(false);
        QTest::keyClick(c, Qt::Key_Backspace);
        QVERIFY(!c->escolhido());
        QVERIFY(!c->currentText().isEmpty());
    }
    QVERIFY(!f.Confirmar());
    // Both cases give the same refusal, and nothing is stored.
    QCOMPARE(rec().textos(), QStringList{EditorDoHub::kEmBranco});
    QCOMPARE(conta(e.tabela), 0);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
}

void TstEstruturaTextura::novoGravaEMostra_data() { porEditor(); }

void TstEstruturaTextura::novoGravaEMostra()
{
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    EditorDoHub &f = e.abre(-1);
    escolhe(comboDe(f), 13);
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = f.chaveAtual();
    QVERIFY(k > 0);
    // The saved row carries the section from the environment and the chosen code 13.
    QCOMPARE(gravado(e, k), QStringLiteral("%1|13").arg(amb->lamina));
    // The saved row shown in browse mode, "&Novo" offered.
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.acaoAtual(), -1);
    QCOMPARE(comboDe(f)->codigo(), qint64(13));
    QVERIFY(!comboDe(f)->isEnabled());
    QVERIFY(visivel(f.cmdAdd) && visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QVERIFY(!visivel(f.cmdSalvar) && !visivel(f.cmdCancel));

    // Opened again from the hub's list: the row in browse mode.
    f.unload();
    EditorDoHub &g = e.abre(k);
    QVERIFY(!g.emEdicao());
    QCOMPARE(g.chaveAtual(), k);
    QCOMPARE(comboDe(g)->codigo(), qint64(13));
    // The text shown is the lookup description for code 13.
    QCOMPARE(comboDe(g)->currentText(),
             texto(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 13").arg(e.descricao, e.lookup, e.codigo)));
}

void TstEstruturaTextura::alteraMantemChave_data() { porEditor(); }

void TstEstruturaTextura::alteraMantemChave()
{
    // An update keeps the key and writes the register's section again.
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    // The row is inserted for amb->outra. After the update below, it must carry amb->lamina
    // instead.
    cnPetrografia.exec(QStringLiteral("INSERT INTO %1 (COD_LAMINA, %2) VALUES (?1, 1)").arg(e.tabela, e.coluna),
                       {amb->outra});
    const qint64 k = cnPetrografia.lastInsertId();
    EditorDoHub &f = e.abre(k);
    QCOMPARE(comboDe(f)->codigo(), qint64(1));
    f.Alterar();
    QVERIFY(f.emEdicao());
    // An update runs with acao 2.
    QCOMPARE(f.acaoAtual(), 2);
    escolhe(comboDe(f), 5);
    QVERIFY(f.Confirmar());
    QCOMPARE(f.chaveAtual(), k);
    QCOMPARE(gravado(e, k), QStringLiteral("%1|5").arg(amb->lamina));
    QCOMPARE(conta(e.tabela), 1);
    QVERIFY(!f.emEdicao());
}

void TstEstruturaTextura::repetidoNaLamina_data() { porEditor(); }

void TstEstruturaTextura::repetidoNaLamina()
{
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    EditorDoHub &f = e.abre(-1);
    escolhe(comboDe(f), 3);
    QVERIFY(f.Confirmar());
    const qint64 primeira = f.chaveAtual();
    // Novo from browse mode, then the same code 3 again. The second save is accepted as a separate
    // row of the same section.
    f.Novo();
    escolhe(comboDe(f), 3);
    QVERIFY(f.Confirmar());
    QVERIFY(f.chaveAtual() > primeira);
    QCOMPARE(cnPetrografia
                 .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE COD_LAMINA = ?1 AND %2 = 3").arg(e.tabela, e.coluna),
                         {amb->lamina})
                 ->toInt(),
             2);
    QVERIFY(rec().caixas.isEmpty());
}

void TstEstruturaTextura::apaga_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("confirma");
    for (const Editor &e : editores()) {
        QTest::newRow(qPrintable(e.nome + " OK")) << e.nome << true;
        QTest::newRow(qPrintable(e.nome + " Cancelar")) << e.nome << false;
    }
}

void TstEstruturaTextura::apaga()
{
    QFETCH(QString, editor);
    QFETCH(bool, confirma);
    const Editor &e = ed(editor);
    cnPetrografia.exec(QStringLiteral("INSERT INTO %1 (COD_LAMINA, %2) VALUES (?1, 7)").arg(e.tabela, e.coluna),
                       {amb->lamina});
    const qint64 k = cnPetrografia.lastInsertId();
    EditorDoHub &f = e.abre(k);
    // The recorder answers the confirmation question with OK or Cancelar, depending on the data
    // row.
    rec().responde(confirma ? MsgResposta::Ok : MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Deseja realmente excluir este item?")});
    // The row is gone exactly when the question was confirmed.
    QCOMPARE(gravado(e, k).isEmpty(), confirma);
    QVERIFY(Forms::porNome(e.nome)); // stays open
    if (!confirma) {
        QCOMPARE(f.chaveAtual(), k);
        QCOMPARE(comboDe(f)->codigo(), qint64(7));
        return;
    }
    QCOMPARE(f.chaveAtual(), qint64(-1));
    // After a delete, the key is -1 and the combo shows no entry.
    QCOMPARE(comboDe(f)->currentIndex(), -1);
    QVERIFY(!f.emEdicao());
    rec().limpa();
    // Both Alterar and Apagar report that no item is selected, giving two identical messages.
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), (QStringList{QStringLiteral("Não há item selecionado."), QStringLiteral("Não há item selecionado.")}));
}

void TstEstruturaTextura::cancelaNovo_data() { porEditor(); }

void TstEstruturaTextura::cancelaNovo()
{
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    EditorDoHub &f = e.abre(-1);
    escolhe(comboDe(f), 2);
    // Cancelling a new row clears the combo and leaves the key at 0, so the following Apagar has
    // nothing to delete.
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(comboDe(f)->currentIndex(), -1);
    QCOMPARE(f.chaveAtual(), qint64(0));
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Não há item selecionado.")});
    QCOMPARE(conta(e.tabela), 0);
}

void TstEstruturaTextura::semLaminaNaoGrava_data() { porEditor(); }

void TstEstruturaTextura::semLaminaNaoGrava()
{
    // No thin section on screen (the register gone or showing none): the
    // save fails instead of storing a row of no section.
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    EditorDoHub &f = e.abre(-1);
    escolhe(comboDe(f), 2);
    const qint64 lamina = amb->lamina;
    // The first failure is section 0. The second is a hook that returns no section at all. Each
    // failure records one report.
    amb->lamina = 0;
    QVERIFY(!f.Confirmar());
    ganchosPetrografia().laminaAtual = {};
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 2);
    for (const QString &t : rec().textos())
        QVERIFY(t.startsWith(QStringLiteral("Ocorreu um erro na inclusão.\n\nMensagem para suporte:")));
    QCOMPARE(conta(e.tabela), 0);
    QVERIFY(f.emEdicao());
    amb->lamina = lamina;
    // The hook is restored to return the environment's section, and the same edit then saves for
    // it.
    ganchosPetrografia().laminaAtual = [this] { return LaminaAtual{amb->lamina, 5, QString(), QString()}; };
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado(e, f.chaveAtual()), QStringLiteral("%1|2").arg(lamina));
}

void TstEstruturaTextura::falhaNaGravacao_data() { porEditor(); }

void TstEstruturaTextura::falhaNaGravacao()
{
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    // The trigger aborts every insert on the editor's table.
    cnPetrografia.exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
                           .arg(e.tabela));
    EditorDoHub &f = e.abre(-1);
    escolhe(comboDe(f), 4);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(rec().caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro na inclusão.\n\nMensagem para suporte:")));
    // Edit mode, choice and acao as they were: a retry stores the row.
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    QCOMPARE(comboDe(f)->codigo(), qint64(4));
    // Once the trigger is dropped, a retry from the kept state stores the row.
    cnPetrografia.exec(QStringLiteral("DROP TRIGGER falha"));
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(e.tabela), 1);
}

void TstEstruturaTextura::chaveInexistente_data() { porEditor(); }

void TstEstruturaTextura::chaveInexistente()
{
    // A key whose row is gone: an empty window with nothing to change.
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    // No row has key 4242.
    EditorDoHub &f = e.abre(4242);
    QVERIFY(!f.emEdicao());
    QCOMPARE(comboDe(f)->currentIndex(), -1);
    // Without a shown row, Alterar refuses and stays in browse mode.
    f.Alterar();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Não há item selecionado.")});
    QVERIFY(!f.emEdicao());
}

void TstEstruturaTextura::digitacaoComEnter()
{
    // Typing completes from the list; Enter takes the completed entry.
    frmMicro_Estrut &f = static_cast<frmMicro_Estrut &>(ed(QStringLiteral("frmMicro_Estrut")).abre(-1));
    f.show();
    // The window is shown and made active so the typed keys reach the combo.
    QApplication::setActiveWindow(&f);
    f.cbEstrut->setFocus();
    // "xis" completes to "Xistosidade", which Enter accepts. The row saved below carries that
    // entry's code, 2.
    QTest::keyClicks(f.cbEstrut, QStringLiteral("xis"));
    QTest::keyClick(f.cbEstrut, Qt::Key_Return);
    QVERIFY(f.cbEstrut->escolhido());
    QCOMPARE(f.cbEstrut->currentText(), QStringLiteral("Xistosidade"));
    QVERIFY(f.Confirmar());
    QCOMPARE(gravado(ed(QStringLiteral("frmMicro_Estrut")), f.chaveAtual()), QStringLiteral("%1|2").arg(amb->lamina));
}

void TstEstruturaTextura::mesmaLaminaNasDuas()
{
    // A structure and a texture saved for the section on screen carry the
    // same section key.
    const Editor &es = ed(QStringLiteral("frmMicro_Estrut"));
    const Editor &tx = ed(QStringLiteral("frmMicro_Textura"));
    EditorDoHub &a = es.abre(-1);
    escolhe(comboDe(a), 1);
    QVERIFY(a.Confirmar());
    EditorDoHub &b = tx.abre(-1);
    escolhe(comboDe(b), 1);
    QVERIFY(b.Confirmar());
    // The section is the part before the first '|' in each stored row.
    QCOMPARE(gravado(es, a.chaveAtual()).section(QLatin1Char('|'), 0, 0),
             gravado(tx, b.chaveAtual()).section(QLatin1Char('|'), 0, 0));
    QCOMPARE(gravado(es, a.chaveAtual()).section(QLatin1Char('|'), 0, 0), QString::number(amb->lamina));
}

void TstEstruturaTextura::descarregaAtualizaHub_data() { porEditor(); }

void TstEstruturaTextura::descarregaAtualizaHub()
{
    // Closed without saving, by "&Sair" or the title bar: the hub rebuilds
    // its lists all the same.
    QFETCH(QString, editor);
    const Editor &e = ed(editor);
    EditorDoHub &f = e.abre(-1);
    // Leaving by Sair without saving still makes the hub call MONTA_GRID and then PREENCHE_GRID,
    // in that order.
    f.cmdSair->click();
    QCOMPARE(hub->chamadas, (QStringList{QStringLiteral("MONTA_GRID"), QStringLiteral("PREENCHE_GRID")}));
    // The recorded calls are cleared, so the close by the title bar is checked on its own.
    hub->chamadas.clear();
    EditorDoHub &g = e.abre(-1);
    g.show();
    // The form is shown first, so close() acts on a visible window.
    g.close();
    QCOMPARE(hub->chamadas, (QStringList{QStringLiteral("MONTA_GRID"), QStringLiteral("PREENCHE_GRID")}));
    // After the close, no form of that name is loaded and no row was stored.
    QVERIFY(!Forms::porNome(e.nome));
    QCOMPARE(conta(e.tabela), 0);
}

QTEST_MAIN(TstEstruturaTextura)
#include "tst_estrutura_textura.moc"
