// Contacts between the rocks of an outcrop: list, record window, the unique
// pair rule and the failures of the save.
#include "ApoioFilhos.h"
#include "frmContato.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// Stands in for the outcrop window: only its name matters to the lists.
class frmAfloramentoFalso : public Form {
public:
    // Giving Form the real outcrop window's name lets abertaPeloAfloramento check that opening the
    // contact list hides this window and that closing the list shows it again.
    frmAfloramentoFalso() : Form(QStringLiteral("frmAfloramento")) {}
};

// Seeds a second outcrop and four rocks on top of AmbienteAfloramento: granito, gabro and basalto
// belong to the base outcrop aflo, and alheia belongs to outro.
struct Ambiente : AmbienteAfloramento {
    // Each field holds the key returned by insere for its row.
    qint64 outro = 0, granito = 0, gabro = 0, basalto = 0, alheia = 0;
    Ambiente()
    {
        // A second outcrop, so that one rock and one contact exist outside aflo and must never
        // show up in its lists.
        outro = insere(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA) VALUES (?1, ?2)"),
                       {QStringLiteral("AB-0002"), QStringLiteral("Morro Alto")});
        const QString sqlRocha = QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA) VALUES (?1, ?2, ?3)");
        // Gabro is inserted first and with a NULL COTA, so novoContato can show that the combos
        // sort by type code (101, 107, 123) rather than by insertion order, and that a NULL height
        // leaves "Cota:" empty.
        gabro = insere(sqlRocha, {aflo, 107, QVariant()});
        granito = insere(sqlRocha, {aflo, 101, QStringLiteral("12.5")});
        basalto = insere(sqlRocha, {aflo, 123, QStringLiteral("3")});
        // Alheia, type 102, would sort between granito and gabro if it were listed, so its absence
        // from the expected combo entries shows that only aflo's rocks are loaded.
        alheia = insere(sqlRocha, {outro, 102, QStringLiteral("1")});
    }
};

// With the defaults it counts every stored contact; given another query, it reads any single
// integer column, such as COD_ROCHA2 or COD_TIPO_CONTATO, by key.
int conta(const QString &sql = QStringLiteral("SELECT count(*) FROM BV_RELACAO_CONTATO"), const db::Params &p = {})
{
    return cnPrincipal.scalar(sql, p)->toInt();
}

// Writes a contact straight to the table, without the window, to set up pairs that already exist
// before a test opens the form.
qint64 insereContato(qint64 aflo, qint64 r1, qint64 r2, int tipo)
{
    return insere(QStringLiteral("INSERT INTO BV_RELACAO_CONTATO (COD_AFLORAMENTO_TEMP, COD_ROCHA1, COD_ROCHA2, "
                                 "COD_TIPO_CONTATO) VALUES (?1, ?2, ?3, ?4)"),
                  {aflo, r1, r2, tipo});
}

// A key of -1 opens the window for a new contact (novoContato sees pk 0 and acao 1); a stored key
// opens that contact.
frmIncluir_Contato &abre(qint64 pk) { return abreEditor<frmIncluir_Contato>(pk); }

// Only this prefix of the error box is compared, so the rest of the box's text is free to vary.
const QString kSuporte = QStringLiteral("Ocorreu um erro na execução da tarefa.\n\nMensagem para suporte:");
} // namespace

// init builds a fresh Ambiente before every test function and every data row, and cleanup destroys
// it, so each case starts from the same seeded rows and an empty recorder.
class TstJanelaContatos : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // The recorder keeps one entry in caixas for each message box shown, and textos gives their
    // texts in order; responde sets the answer to the next question.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void novoContato();
    void verificacoes_data();
    void verificacoes();
    void parUnico_data();
    void parUnico();
    void parUnicoNaAlteracao();
    void outraFalha_data();
    void outraFalha();
    void gravaAlteraApaga();
    void rochaDeOutroAfloramento();
    void lista();
    void abertaPeloAfloramento();
};

// A new contact starts in edit mode with the base outcrop's code and name in the header, delete
// hidden, focus on the type combo and nothing selected.
void TstJanelaContatos::novoContato()
{
    frmIncluir_Contato &f = abre(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Contato"));
    QCOMPARE(frmIncluir_Contato::pk, 0);
    QCOMPARE(frmIncluir_Contato::acao, 1);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.txtCod->text(), QString::number(amb->aflo));
    QCOMPARE(f.txtToponimia->text(), QStringLiteral("Serra Azul"));
    QCOMPARE(f.focusWidget(), f.cbContato);
    QVERIFY(f.cmdDelete->isHidden());
    // contact types: code, three blanks, name; ordered by name
    const QStringList tipos = entradas(f.cbContato);
    // The entry count must equal the row count of the type table, so no type may be dropped or
    // repeated.
    QCOMPARE(tipos.size(), conta(QStringLiteral("SELECT count(*) FROM BV_BB_TIPO_CONTATO")));
    QVERIFY(tipos.contains(QStringLiteral("1   Concordante")));
    QVERIFY(tipos.contains(QStringLiteral("3   Discordância angular")));
    // Each neighbouring pair is compared on the name part only (section 1 after the three-space
    // separator) and must be in non-decreasing order.
    for (int i = 1; i < tipos.size(); ++i)
        QVERIFY2(db::compareFolded(tipos[i - 1].section(QStringLiteral("   "), 1), tipos[i].section(QStringLiteral("   "), 1)) <= 0,
                 qPrintable(tipos[i]));
    // both rock lists: the outcrop's rocks by type code, a NULL part left out
    const QStringList rochas{QStringLiteral("101  Granito  1  11  Cota:12,5"), QStringLiteral("107  Gabro  1  11  Cota:"),
                             QStringLiteral("123  Basalto  1  13  Cota:3")};
    QCOMPARE(entradas(f.cbRocha1), rochas);
    QCOMPARE(entradas(f.cbRocha2), rochas);
    QCOMPARE(f.cbRocha1->currentIndex(), -1);
    QCOMPARE(f.cbContato->currentIndex(), -1);
    const QList<QPair<QPushButton *, QString>> dicas{{f.cmdAdd, "Incluir novo Contato"}, {f.cmdEdit, "Alterar Contato"},
                                                     {f.cmdDelete, "Excluir Contato"},   {f.cmdSalvar, "Gravar"},
                                                     {f.cmdCancel, "Cancelar"},          {f.cmdSair, "Voltar"}};
    for (const auto &[b, dica] : dicas)
        QCOMPARE(b->toolTip(), dica);
    // Opening the window must not raise any message box.
    QVERIFY(rec().caixas.isEmpty());
}

// The rock columns index the rochas array in verificacoes, where slot 0 means none. The rows
// follow the order of the checks: "sem tipo" leaves all three combos empty and still expects only
// the type message, so checking stops at the first failure.
void TstJanelaContatos::verificacoes_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("rocha1"); // 0 none, 1 granito, 2 gabro
    QTest::addColumn<int>("rocha2");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sem tipo") << 0 << 0 << 0 << "O preenchimento do campo TIPO CONTATO é obrigatório." << "cbContato";
    QTest::newRow("sem rocha 1") << 2 << 0 << 2 << "O preenchimento do campo ROCHA 1 é obrigatório." << "cbRocha1";
    QTest::newRow("sem rocha 2") << 2 << 1 << 0 << "O preenchimento do campo ROCHA 2 é obrigatório." << "cbRocha2";
    QTest::newRow("mesma rocha") << 2 << 2 << 2 << "A Rocha1 deve ser diferente da Rocha2." << "cbRocha1";
}

void TstJanelaContatos::verificacoes()
{
    QFETCH(int, tipo);
    QFETCH(int, rocha1);
    QFETCH(int, rocha2);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    // Slot 0 holds 0 so that rocha1 or rocha2 equal to 0 leaves that combo unchosen.
    const qint64 rochas[] = {0, amb->granito, amb->gabro};
    frmIncluir_Contato &f = abre(-1);
    f.show(); // focus needs a shown window
    escolhe(f.cbContato, tipo);
    escolhe(f.cbRocha1, rochas[rocha1]);
    escolhe(f.cbRocha2, rochas[rocha2]);
    // Focus is put on cbRocha2 beforehand, so the foco check proves that Confirmar moved focus to
    // the failing combo.
    f.cbRocha2->setFocus();
    // Every failed check leaves one information box, the window still in insert mode and nothing
    // written.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{mensagem});
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    QCOMPARE(f.focusWidget()->objectName(), foco);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Contato::acao, 1);
    QCOMPARE(conta(), 0);
}

// The stored pair is granito–gabro. The same pair and the reversed pair must both be refused;
// granito–basalto must save.
void TstJanelaContatos::parUnico_data()
{
    QTest::addColumn<bool>("invertido");
    QTest::addColumn<bool>("outroPar");
    QTest::addColumn<bool>("grava");
    QTest::newRow("mesmo par") << false << false << false;
    QTest::newRow("par invertido") << true << false << false;
    QTest::newRow("outro par") << false << true << true;
}

void TstJanelaContatos::parUnico()
{
    QFETCH(bool, invertido);
    QFETCH(bool, outroPar);
    QFETCH(bool, grava);
    // The stored contact has type 1 and the window picks type 2, so the refusal depends on the
    // rocks alone.
    insereContato(amb->aflo, amb->granito, amb->gabro, 1);
    frmIncluir_Contato &f = abre(-1);
    escolhe(f.cbContato, 2);
    // For "par invertido", a is granito and b is gabro, so the window tries gabro–granito.
    const qint64 a = amb->granito, b = outroPar ? amb->basalto : amb->gabro;
    escolhe(f.cbRocha1, invertido ? b : a);
    escolhe(f.cbRocha2, invertido ? a : b);
    QCOMPARE(f.Confirmar(), grava);
    if (grava) {
        QVERIFY(rec().caixas.isEmpty());
        // Two rows: the seeded contact plus the new one.
        QCOMPARE(conta(), 2);
        QVERIFY(!f.emEdicao());
        return;
    }
    QCOMPARE(rec().textos(), QStringList{"O contato entre essas duas rochas já foi cadastrado."});
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Contato::acao, 1);
    QCOMPARE(frmIncluir_Contato::pk, 0);
    QCOMPARE(conta(), 1);
    // the entries stay as chosen: changing the pair saves
    escolhe(f.cbRocha2, amb->basalto);
    // Rock 1 is reset because in the reversed row it still holds gabro; afterwards the pair is
    // granito–basalto in every row.
    escolhe(f.cbRocha1, amb->granito);
    // The recorder is cleared so that, on failure, the joined text shows only messages from this
    // second save.
    rec().limpa();
    QVERIFY2(f.Confirmar(), qPrintable(rec().textos().join('|')));
    QCOMPARE(conta(), 2);
}

// Editing k (granito–basalto) into gabro–granito, the reverse of the other stored pair, must be
// refused while the window stays in alter mode (acao 2) and the row keeps basalto.
void TstJanelaContatos::parUnicoNaAlteracao()
{
    insereContato(amb->aflo, amb->granito, amb->gabro, 1);
    const qint64 k = insereContato(amb->aflo, amb->granito, amb->basalto, 1);
    frmIncluir_Contato &f = abre(k);
    f.Alterar();
    escolhe(f.cbRocha1, amb->gabro);
    escolhe(f.cbRocha2, amb->granito);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{"O contato entre essas duas rochas já foi cadastrado."});
    QVERIFY(f.emEdicao());
    QCOMPARE(frmIncluir_Contato::acao, 2);
    QCOMPARE(conta(QStringLiteral("SELECT COD_ROCHA2 FROM BV_RELACAO_CONTATO WHERE COD_RELACAO_TEMP = ?1"), {k}),
             int(amb->basalto));
}

// Each row makes the insert fail only after the window's own checks have passed. The last trigger
// fakes a uniqueness message, and the expected result is still the generic error box, not the pair
// message.
void TstJanelaContatos::outraFalha_data()
{
    QTest::addColumn<QString>("sabotagem");
    QTest::newRow("rocha apagada depois da carga") << "DELETE FROM BV_ROCHAS WHERE COD_TIPO_ROCHA = 123";
    QTest::newRow("gatilho recusa") << "CREATE TRIGGER TR_RECUSA BEFORE INSERT ON BV_RELACAO_CONTATO "
                                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END";
    QTest::newRow("gatilho com texto de unicidade")
        << "CREATE TRIGGER TR_RECUSA BEFORE INSERT ON BV_RELACAO_CONTATO "
           "BEGIN SELECT RAISE(FAIL, 'UNIQUE constraint failed: BV_RELACAO_CONTATO'); END";
}

void TstJanelaContatos::outraFalha()
{
    QFETCH(QString, sabotagem);
    frmIncluir_Contato &f = abre(-1);
    escolhe(f.cbContato, 1);
    escolhe(f.cbRocha1, amb->granito);
    escolhe(f.cbRocha2, amb->basalto);
    // The sabotage runs after the combos were filled and chosen, so the window still offers the
    // basalto that the first row deletes.
    cnPrincipal.exec(sabotagem);
    QVERIFY(!f.Confirmar());
    // There is exactly one box, with the error icon; the window stays in edit mode and no row is
    // added.
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY2(rec().caixas[0].texto.startsWith(kSuporte), qPrintable(rec().caixas[0].texto));
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Erro);
    QVERIFY(f.emEdicao());
    QCOMPARE(conta(), 0);
}

// After the insert, pk holds the new key, acao is -1 and the window shows the saved record in view
// mode with delete available.
void TstJanelaContatos::gravaAlteraApaga()
{
    frmIncluir_Contato &f = abre(-1);
    escolhe(f.cbContato, 4);
    escolhe(f.cbRocha1, amb->gabro);
    escolhe(f.cbRocha2, amb->granito);
    QVERIFY(f.Confirmar());
    const qint64 k = frmIncluir_Contato::pk;
    QVERIFY(k > 0);
    QCOMPARE(frmIncluir_Contato::acao, -1);
    QVERIFY(!f.emEdicao());
    QVERIFY(!f.cmdDelete->isHidden());
    QCOMPARE(f.cbContato->currentText(), QStringLiteral("4   Discordância erosiva"));
    QCOMPARE(f.cbRocha1->currentData().toLongLong(), amb->gabro);
    QCOMPARE(f.txtCod->text(), QString::number(amb->aflo));
    auto linha = cnPrincipal.query(QStringLiteral("SELECT COD_AFLORAMENTO_TEMP, COD_ROCHA1, COD_ROCHA2, COD_TIPO_CONTATO "
                                                  "FROM BV_RELACAO_CONTATO WHERE COD_RELACAO_TEMP = ?1"),
                                   {k});
    QVERIFY(linha.next());
    QCOMPARE(linha.int64(0), amb->aflo);
    QCOMPARE(linha.int64(1), amb->gabro);
    // The rocks are stored in the order chosen (gabro as rock 1, granito as rock 2), not in type
    // order.
    QCOMPARE(linha.int64(2), amb->granito);
    QCOMPARE(linha.int64(3), 4);

    // Alterar followed by Confirmar updates the same row: pk keeps k and only the type changes, to
    // 6.
    f.Alterar();
    escolhe(f.cbContato, 6);
    QVERIFY(f.Confirmar());
    QCOMPARE(frmIncluir_Contato::pk, k);
    QCOMPARE(conta(QStringLiteral("SELECT COD_TIPO_CONTATO FROM BV_RELACAO_CONTATO WHERE COD_RELACAO_TEMP = ?1"), {k}), 6);

    // The first delete is answered Cancelar and keeps the row; the next question gets OK. Both ask
    // the same question.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(conta(), 1);
    f.Apagar(); // OK
    QCOMPARE(rec().textos(), QStringList({"Deseja realmente excluir este Contato?", "Deseja realmente excluir este Contato?"}));
    QCOMPARE(conta(), 0);
    // After deleting, pk becomes -1 and the window stays loaded, with its fields cleared but the
    // outcrop header kept.
    QCOMPARE(frmIncluir_Contato::pk, -1);
    QVERIFY(Forms::isLoaded<frmIncluir_Contato>());
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.cbContato->currentIndex(), -1);
    QCOMPARE(f.txtToponimia->text(), QStringLiteral("Serra Azul"));
    rec().limpa();
    // With pk at -1, both delete and alter report that nothing is selected.
    f.Apagar();
    f.Alterar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
}

void TstJanelaContatos::rochaDeOutroAfloramento()
{
    // A stored contact whose rock is no longer one of the outcrop's.
    const qint64 k = insereContato(amb->aflo, amb->granito, amb->alheia, 1);
    frmIncluir_Contato &f = abre(k);
    QCOMPARE(f.cbRocha1->currentData().toLongLong(), amb->granito);
    // The combos hold only aflo's rocks, so the stored rock from outro has no entry and rock 2
    // shows no selection.
    QCOMPARE(f.cbRocha2->currentIndex(), -1);
    // Untouched, the stored rock is kept (the list does not show it) and the
    // required combo counts as filled.
    f.Alterar();
    // The save passes the required-field check, shows no message and leaves COD_ROCHA2 pointing at
    // alheia.
    QVERIFY(f.Confirmar());
    QCOMPARE(rec().textos(), QStringList());
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_ROCHA2 FROM BV_RELACAO_CONTATO WHERE COD_RELACAO_TEMP = ?1"),
                                {k})
                 ->toLongLong(),
             amb->alheia);
}

void TstJanelaContatos::lista()
{
    insereContato(amb->aflo, amb->granito, amb->gabro, 3);
    insereContato(amb->outro, amb->alheia, amb->granito, 1); // another outcrop's
    frmContato &l = Forms::get<frmContato>();
    QVERIFY(colunasInteiras(l, l.grid));
    QCOMPARE(l.windowTitle(), QStringLiteral("Contato"));
    QCOMPARE(l.txtCodBrelvo->text(), QString::number(amb->aflo));
    QCOMPARE(l.txtToponimia->text(), QStringLiteral("Serra Azul"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Contato"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir novo Contato"));
    QCOMPARE(l.cmdIncluir->objectName(), QStringLiteral("cmdIncluirContato"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir um contato."));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Contato"));
    // Two rows are the header row 0 plus one data row: only aflo's contact is listed, and it shows
    // the name of type 3.
    QCOMPARE(l.grid->rows(), 2);
    QCOMPARE(l.grid->textMatrix(0, 1), QStringLiteral("Nº"));
    QCOMPARE(l.grid->textMatrix(0, 2), QStringLiteral("Tipo"));
    QCOMPARE(l.grid->textMatrix(1, 2), QStringLiteral("Discordância angular"));

    // With no data row current, a double click only shows the prompt.
    l.DuploClique(); // no data row current
    QCOMPARE(rec().textos(), QStringList{"Selecione um item no grid."});
    rec().limpa();

    // A new contact through the list: modal, the list visible under it, the
    // list rebuilt when it closes.
    bool modal = false, listaVisivel = false, salvou = false;
    // Incluir opens the window modally and does not return until the window closes, so these steps
    // are queued first with singleShot(0) and run from inside its event loop.
    QTimer::singleShot(0, this, [&] {
        frmIncluir_Contato &f = Forms::get<frmIncluir_Contato>();
        modal = f.isModal();
        listaVisivel = l.isVisible();
        escolhe(f.cbContato, 1);
        escolhe(f.cbRocha1, amb->basalto);
        escolhe(f.cbRocha2, amb->gabro);
        salvou = f.Confirmar();
        // The grid still has two rows while the window is open; it is rebuilt only after the
        // window closes.
        QCOMPARE(l.grid->rows(), 2); // not yet
        f.Sair();
    });
    // The list is shown first so the check can prove it stays visible under the modal window.
    l.mostra();
    l.Incluir();
    QVERIFY(modal);
    QVERIFY(listaVisivel);
    QVERIFY(salvou);
    // The new contact appears as row 2 with the name of type 1.
    QCOMPARE(l.grid->rows(), 3);
    QCOMPARE(l.grid->textMatrix(2, 2), QStringLiteral("Concordante"));
    QVERIFY(rec().caixas.isEmpty());
}

// Opening the contact list needs a saved outcrop. With key 0 it shows a message and opens nothing;
// with a key, the list opens non-modal and hides the outcrop window until Sair closes the list.
void TstJanelaContatos::abertaPeloAfloramento()
{
    frmAfloramentoFalso &a = Forms::get<frmAfloramentoFalso>();
    a.mostra();
    const qint64 aflo = amb->aflo;
    amb->aflo = 0; // a new outcrop not yet saved
    abreContatos();
    QCOMPARE(rec().textos(), QStringList{"Não há afloramento selecionado."});
    QVERIFY(!Forms::isLoaded<frmContato>());
    QVERIFY(a.isVisible());
    // Restoring the saved key makes the second call open the list.
    amb->aflo = aflo;
    abreContatos();
    frmContato *l = Forms::loaded<frmContato>();
    QVERIFY(l && l->isVisible() && !l->isModal());
    QVERIFY(!a.isVisible());
    QCOMPARE(l->txtCodBrelvo->text(), QString::number(aflo));
    l->Sair();
    QVERIFY(a.isVisible());
}

QTEST_MAIN(TstJanelaContatos)
#include "tst_janela_contatos.moc"
