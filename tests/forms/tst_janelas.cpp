// Record window, list window and hub, through the test window set.
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "JanelasTeste.h"
#include "Teclado.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>
#include <memory>

namespace {
// Per-case environment, built in init and destroyed in cleanup. The folder and recorder members
// are built before the constructor body runs and destroyed after the destructor body, recorder
// first, so the windows are discarded while both still exist.
struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    Ambiente()
    {
        // Each case gets the tables it queries here; no case in this file creates TT_ITEM,
        // TT_NOTA, TT_UNICA or TT_HIST itself, and several drop one to force a failure.
        criaTabelasTeste();
        // listaReferencia expects the list header to show owner "1" and "Serra Azul" without
        // setting those boxes, so they come from this source.
        setFonteAfloramentoAtual([] { return AfloramentoAtual{1, QStringLiteral("Serra Azul")}; });
        // The end-of-program hook becomes a no-op, so unloading every window inside a case runs
        // nothing further.
        Forms::setFimDoPrograma([] {});
        // The flag is static and apagarDesabilitado turns it off, so each case starts with delete
        // allowed again.
        frmTeste_Item::permiteApagar = true;
    }
    ~Ambiente()
    {
        // Windows are discarded first and their deferred deletes flushed, so no widget outlives
        // the recorder and folder destroyed after this body.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty function clears the source, so it does not carry into the next case's
        // environment.
        setFonteAfloramentoAtual({});
    }
};

// Inserts a stored item with QTD fixed at 7 and ATIVO 'S'. The name and colour are QVariant so a
// null can be stored (listaReferencia passes {} for the name), and the cota is stored text with a
// point, as the window writes it. Returns the new key.
qint64 insereItem(int tipo, const QVariant &nome, const QString &cota, const QVariant &cor = {}, qint64 dono = 1)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_ITEM (COD_DONO, COD_TIPO, NOME, COTA, QTD, COD_COR, ATIVO) "
                                    "VALUES (?1, ?2, ?3, ?4, 7, ?5, 'S')"),
                     {dono, tipo, nome, cota, cor});
    // With the fresh AUTOINCREMENT table of each case, the first row gets key 1.
    return cnPrincipal.lastInsertId();
}

// Inserts a note for the given owner and returns its key; notaTesteDeCarga relies on the first one
// being key 1.
qint64 insereNota(qint64 dono, const QString &texto)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_NOTA (COD_DONO, TEXTO) VALUES (?1, ?2)"), {dono, texto});
    return cnPrincipal.lastInsertId();
}

// Reads one value; when the scalar call yields nothing, an invalid QVariant comes back, which
// reads as null, 0 or empty text in the callers.
QVariant coluna(const QString &sql, const db::Params &p = {})
{
    const auto v = cnPrincipal.scalar(sql, p);
    return v ? *v : QVariant();
}

int conta(const QString &tabela)
{
    // The table name is joined into the SQL text; only the fixed names in this file are passed.
    return coluna(QStringLiteral("SELECT count(*) FROM ") + tabela).toInt();
}

// Opens the item window as its list does: pk, header boxes, then it loads.
frmTeste_Item &abreItem(qint64 pk)
{
    // The key is static and is set before the window is fetched. -1 asks for a new row
    // (novoAoAbrir sees it turn into 0 with acao 1), 0 shows nothing, and any other value loads
    // that row.
    frmTeste_Item::pk = pk;
    frmTeste_Item &f = Forms::get<frmTeste_Item>();
    f.txtCod->setText(QStringLiteral("1"));
    f.txtToponimia->setText(QStringLiteral("Serra Azul"));
    return f;
}

// A tipoIndice of -1 leaves the type unchosen; qtd defaults to empty, which the required checks do
// not flag.
void preencheItem(frmTeste_Item &f, int tipoIndice, const QString &nome, const QString &cota, const QString &qtd = {})
{
    f.cbTipo->setCurrentIndex(tipoIndice);
    f.txtNome->setText(nome);
    f.txtCota->setText(cota);
    f.txtQtd->setText(qtd);
}

// Tests isHidden rather than isVisible, because most windows here are never shown and isVisible
// stays false for every child of an unshown window.
bool visivel(QWidget *w) { return !w->isHidden(); }
} // namespace

// Every slot runs against a fresh Ambiente, so static window state, tables and recorded boxes
// start clean.
class TstJanelas : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    // Boxes shown in the case are recorded here rather than displayed; textos() lists their texts
    // in order.
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    // Each slot with a _data twin runs once per row of that table, reading the columns with
    // QFETCH.
    void novoAoAbrir();
    void pontoNaCaixaDecimal_data();
    void pontoNaCaixaDecimal();
    void listaSaiComRegistroAberto_data();
    void listaSaiComRegistroAberto();
    void abreGravado();
    void chaveInexistente();
    void semRegistro_data();
    void semRegistro();
    void cancelaNovo();
    void cancelaAlteracaoMostraGravado();
    void confirmaNovo();
    void confirmaAlteracao();
    void verificacoes_data();
    void verificacoes();
    void falhaNaGravacao_data();
    void falhaNaGravacao();
    void aspasNoTexto();
    void codigoSemEntrada();
    void codigoZeroEscolhido();
    void apagaEDescarrega();
    void apagarDesabilitado();
    void publicasPersistem();
    void listaReferencia();
    void listaIncluiEBarraDeTitulo();
    void notaOutrasEscolhas();
    void notaCancelaRele();
    void notaDonoQueFalhaAoConfirmar();
    void notaNovoOcultoNoRegistro();
    void notaFalhaAoLimparNomeiaTela();
    void listaComRegistroAoLado();
    void notaTesteDeCarga_data();
    void notaTesteDeCarga();
    void frasesDosCombos_data();
    void frasesDosCombos();
    void frasesDoGrid_data();
    void frasesDoGrid();
    void hubPreenche();
    void hubExclui();
    void hubEditorAtualiza();
    void escapeNuncaFecha_data();
    void escapeNuncaFecha();
    void hubFechaComSeuAbridor();
};

// A new record: pk -1 becomes 0, acao becomes 1, edit mode starts with the header filled and the
// type unchosen (index -1).
void TstJanelas::novoAoAbrir()
{
    frmTeste_Item &f = abreItem(-1);
    QCOMPARE(frmTeste_Item::pk, 0);
    QCOMPARE(frmTeste_Item::acao, 1);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.txtCod->text(), QStringLiteral("1"));
    QCOMPARE(f.txtToponimia->text(), QStringLiteral("Serra Azul"));
    QCOMPARE(f.txtCota->text(), QString());
    QCOMPARE(f.cbTipo->currentIndex(), -1);
    QVERIFY(f.cbTipo->isEnabled());
    QVERIFY(f.lblUnidade->isEnabled());
    // edit-mode buttons in the places of "&Novo" and "&Alterar"
    QVERIFY(!visivel(f.cmdAdd) && !visivel(f.cmdEdit));
    QVERIFY(visivel(f.cmdSalvar) && visivel(f.cmdCancel));
    // The save button keeps the object name cmdUpdate while its caption is "&Confirmar".
    QCOMPARE(f.cmdSalvar->objectName(), QStringLiteral("cmdUpdate"));
    // On a new row delete is visible but disabled, and the extra button is disabled too, while
    // cmdSempre stays enabled.
    QVERIFY(visivel(f.cmdDelete) && !f.cmdDelete->isEnabled());
    QVERIFY(!f.cmdExtra->isEnabled());
    QVERIFY(f.cmdSempre->isEnabled() && visivel(f.cmdSempre));
    // captions and tips
    QCOMPARE(f.windowTitle(), QStringLiteral("Cadastrar Item"));
    // Each button paired with its caption and tooltip; the loop below compares t[0] with the
    // caption and t[1] with the tip.
    const QList<QPair<QPushButton *, QStringList>> botoes{
        {f.cmdAdd, {"&Novo", "Incluir novo Item"}},   {f.cmdEdit, {"&Alterar", "Alterar Item"}},
        {f.cmdDelete, {"A&pagar", "Excluir Item"}},    {f.cmdSalvar, {"&Confirmar", "Gravar"}},
        {f.cmdCancel, {"Cancela&r", "Cancelar"}},      {f.cmdSair, {"&Sair", "Voltar"}}};
    for (const auto &[b, t] : botoes) {
        QCOMPARE(b->text(), t[0]);
        QCOMPARE(b->toolTip(), t[1]);
    }
}

void TstJanelas::abreGravado()
{
    // Stored cota "12.5" with a point, to check that the box shows it with a decimal comma.
    const qint64 k = insereItem(3, QStringLiteral("Ponto"), QStringLiteral("12.5"), 2);
    frmTeste_Item &f = abreItem(k);
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtCodItem->text(), QString::number(k));
    // The combos show the lookup names of the stored codes, not the codes.
    QCOMPARE(f.cbTipo->currentText(), QStringLiteral("Anfibolito"));
    QCOMPARE(f.txtCota->text(), QStringLiteral("12,5"));
    QCOMPARE(f.txtQtd->text(), QStringLiteral("7"));
    QCOMPARE(f.cbCor->currentText(), QStringLiteral("Azul"));
    QVERIFY(f.chkAtivo->isChecked());
    // Browse mode disables the editable boxes and their unit label.
    QVERIFY(!f.txtCota->isEnabled() && !f.lblUnidade->isEnabled());
    QVERIFY(visivel(f.cmdAdd) && visivel(f.cmdEdit) && !visivel(f.cmdSalvar) && !visivel(f.cmdCancel));
    QVERIFY(f.cmdDelete->isEnabled() && f.cmdExtra->isEnabled() && f.cmdSempre->isEnabled());
    QVERIFY(rec().caixas.isEmpty());

    // A modeless child beside its opener, both in sight: to its right, or
    // to its left when the screen has no room on the right.
    QWidget abridor;
    // A small opener, shown and put at the top-left corner so there is room on its right.
    abridor.resize(200, 150);
    abridor.show();
    abridor.move(0, 0);
    // -1 opens the note as a new row; only its placement matters here.
    frmTeste_Nota::pk = -1;
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    n.mostraAoLado(&abridor);
    QVERIFY(n.isVisible() && abridor.isVisible() && !n.isModal());
    // First placement: the note's left edge lies past the opener's right edge.
    QVERIFY(n.frameGeometry().left() > abridor.frameGeometry().right());
    // Pushes the opener against the right edge of the available screen area, leaving no room on
    // its right, so the note must go to its left.
    abridor.move(abridor.screen()->availableGeometry().right() - abridor.frameGeometry().width(), 0);
    n.mostraAoLado(&abridor);
    QVERIFY(n.frameGeometry().right() < abridor.frameGeometry().left());
}

void TstJanelas::chaveInexistente()
{
    // Key 999 is in no row: the recordset ends at once and the key box stays empty.
    frmTeste_Item &f = abreItem(999);
    QVERIFY(!f.emEdicao());
    QVERIFY(f.rsT.eof());
    QCOMPARE(f.txtCodItem->text(), QString());
    // nothing shown: nothing to change or delete
    f.Alterar();
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado.", "Não há item selecionado."}));
    QVERIFY(!f.emEdicao());
}

void TstJanelas::semRegistro_data()
{
    QTest::addColumn<bool>("apagar");
    QTest::newRow("Alterar") << false;
    QTest::newRow("Apagar") << true;
}

void TstJanelas::semRegistro()
{
    QFETCH(bool, apagar);
    frmTeste_Item &f = abreItem(-1);
    // Cancelling a new row leaves browse mode with nothing loaded.
    f.Cancelar(); // browse, empty
    // acao is read after the cancel, so the check below shows a refused action leaves it as it
    // was.
    const int acao = frmTeste_Item::acao;
    apagar ? f.Apagar() : f.Alterar();
    QCOMPARE(rec().textos(), QStringList({"Não há item selecionado."}));
    QVERIFY(!f.emEdicao());
    QCOMPARE(frmTeste_Item::acao, acao);
    // A refused Alterar or Apagar writes nothing.
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), 0);
}

void TstJanelas::cancelaNovo()
{
    frmTeste_Item &f = abreItem(-1);
    // Type index 0, a name and a cota, plus the active box below, so the cancel has typed values
    // to clear.
    preencheItem(f, 0, QStringLiteral("x"), QStringLiteral("3"));
    f.chkAtivo->setChecked(true);
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtNome->text(), QString());
    QCOMPARE(f.cbTipo->currentIndex(), -1);
    QVERIFY(!f.chkAtivo->isChecked());
    // The owner code and place name survive the cancel, while every typed box and the check box
    // are cleared.
    QCOMPARE(f.txtCod->text(), QStringLiteral("1")); // header kept
    QCOMPARE(f.txtToponimia->text(), QStringLiteral("Serra Azul"));
    // acao stays 1 after cancelling a new row.
    QCOMPARE(frmTeste_Item::acao, 1);
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), 0);
}

void TstJanelas::cancelaAlteracaoMostraGravado()
{
    const qint64 k = insereItem(1, QStringLiteral("antigo"), QStringLiteral("1"));
    frmTeste_Item &f = abreItem(k);
    // Alterar sets acao to 2; the cancel below keeps it at 2 and reloads the stored name over the
    // typed one.
    f.Alterar();
    QVERIFY(f.emEdicao());
    QCOMPARE(frmTeste_Item::acao, 2);
    f.txtNome->setText(QStringLiteral("novo"));
    f.Cancelar();
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtNome->text(), QStringLiteral("antigo"));
    QCOMPARE(coluna(QStringLiteral("SELECT NOME FROM TT_ITEM")).toString(), QStringLiteral("antigo"));
    QCOMPARE(frmTeste_Item::acao, 2);
}

void TstJanelas::confirmaNovo()
{
    frmTeste_Item &f = abreItem(-1);
    // Type index 2 and cota typed with a comma; the SELECT below shows the stored code and "12.5"
    // with a point.
    preencheItem(f, 2, QStringLiteral("Afloramento"), QStringLiteral("12,5"), QStringLiteral("7"));
    // Index 0 is the blank entry, which the save writes as NULL.
    f.cbCor->setCurrentIndex(0); // the blank entry
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // The table was empty, so the largest key is the row just saved.
    const qint64 k = coluna(QStringLiteral("SELECT max(COD_ITEM) FROM TT_ITEM")).toLongLong();
    QCOMPARE(frmTeste_Item::pk, k);
    // After a successful save acao becomes -1 and pk the new key.
    QCOMPARE(frmTeste_Item::acao, -1);
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.txtCodItem->text(), QString::number(k));
    QCOMPARE(f.txtCota->text(), QStringLiteral("12,5"));
    QCOMPARE(f.txtCod->text(), QStringLiteral("1"));
    db::Statement st = cnPrincipal.query(
        QStringLiteral("SELECT COD_DONO, COD_TIPO, NOME, COTA, QTD, COD_COR, ATIVO FROM TT_ITEM WHERE COD_ITEM = ?1"), {k});
    QVERIFY(st.next());
    QCOMPARE(st.int64(0), 1);
    QCOMPARE(st.int64(1), 1); // Basalto
    QCOMPARE(st.text(2), QStringLiteral("Afloramento"));
    QCOMPARE(st.text(3), QStringLiteral("12.5"));
    QCOMPARE(st.int64(4), 7);
    QVERIFY(st.isNull(5));
    // The unchecked active box is stored as 'N'.
    QCOMPARE(st.text(6), QStringLiteral("N"));
    // The save also writes a TT_HIST row carrying the new key; falhaNaGravacao checks that none is
    // left when the save fails.
    QCOMPARE(coluna(QStringLiteral("SELECT COD_ITEM FROM TT_HIST")).toLongLong(), k);
    // "&Alterar" works on the new row at once.
    f.Alterar();
    QCOMPARE(frmTeste_Item::acao, 2);
    QVERIFY(rec().caixas.isEmpty());
}

void TstJanelas::confirmaAlteracao()
{
    // Owner 2 and colour 1, so the update can be seen to keep the owner and to clear the colour.
    const qint64 k = insereItem(1, QStringLiteral("antigo"), QStringLiteral("1"), 1, 2);
    frmTeste_Item &f = abreItem(k);
    f.Alterar();
    // A cleared name is stored as NULL, and "-4,25" as "-4.25".
    f.txtNome->clear();
    f.txtCota->setText(QStringLiteral("-4,25"));
    // Index -1 set on purpose: unlike codigoSemEntrada, where the index is -1 from the load, here
    // the stored colour becomes NULL.
    f.cbCor->setCurrentIndex(-1);
    QVERIFY(f.Confirmar());
    QCOMPARE(frmTeste_Item::pk, k);
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), 1);
    db::Statement st = cnPrincipal.query(QStringLiteral("SELECT COD_DONO, NOME, COTA, COD_COR FROM TT_ITEM"));
    QVERIFY(st.next());
    QCOMPARE(st.int64(0), 2); // the owner is written by the insert only
    QVERIFY(st.isNull(1));
    QCOMPARE(st.text(2), QStringLiteral("-4.25"));
    QVERIFY(st.isNull(3));
}

void TstJanelas::verificacoes_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("cota");
    QTest::addColumn<QString>("qtd");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // The type check comes before the others: with the type missing, a bad quantity still yields
    // the type message.
    QTest::newRow("sem tipo") << -1 << "1" << "" << "O preenchimento do campo TIPO é obrigatório." << "cbTipo";
    QTest::newRow("sem tipo vale primeiro") << -1 << "" << "x" << "O preenchimento do campo TIPO é obrigatório." << "cbTipo";
    QTest::newRow("cota em branco") << 0 << "   " << "" << "O preenchimento do campo COTA é obrigatório." << "txtCota";
    QTest::newRow("cota não numérica") << 0 << "1,2,3" << "" << "Campo numérico." << "txtCota";
    QTest::newRow("quantidade não numérica") << 0 << "1" << "x" << "Campo numérico." << "txtQtd";
    // One number rule: the point groups thousands in Brazil, a whole number has no decimals.
    QTest::newRow("cota com ponto") << 0 << "12.5" << "" << "Campo numérico." << "txtCota";
    QTest::newRow("quantidade decimal") << 0 << "1" << "2,5" << "Campo numérico." << "txtQtd";
    // 101 passes the numeric rule but fails the window's own quantity check.
    QTest::newRow("regra da janela") << 0 << "1" << "101" << "QUANTIDADE acima do valor." << "txtQtd";
}

void TstJanelas::verificacoes()
{
    QFETCH(int, tipo);
    QFETCH(QString, cota);
    QFETCH(QString, qtd);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    frmTeste_Item &f = abreItem(-1);
    // Shown and made active so QApplication::focusWidget reports the box the failed check focuses;
    // with no active window it would be null.
    f.mostra();
    QApplication::setActiveWindow(&f);
    preencheItem(f, tipo, QStringLiteral("n"), cota, qtd);
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList({mensagem}));
    // Each message comes in an information box with the fixed caption checked next.
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Informacao);
    QCOMPARE(rec().caixas[0].titulo, QStringLiteral(" Brelvo"));
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    // A failed check keeps edit mode, acao 1 and an empty table.
    QVERIFY(f.emEdicao());
    QCOMPARE(frmTeste_Item::acao, 1);
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), 0);
}

void TstJanelas::falhaNaGravacao_data()
{
    QTest::addColumn<bool>("inclusao");
    QTest::addColumn<QString>("nome");
    // Each row pairs a name with the first or second statement of the save, for an insert and for
    // an update.
    QTest::newRow("inclusão, primeira sentença") << true << "FALHA";
    QTest::newRow("inclusão, segunda sentença") << true << "FALHA2";
    QTest::newRow("alteração, primeira sentença") << false << "FALHA";
    QTest::newRow("alteração, segunda sentença") << false << "FALHA2";
}

void TstJanelas::falhaNaGravacao()
{
    QFETCH(bool, inclusao);
    QFETCH(QString, nome);
    // For an insert the key is never used; for an update a stored row is made first.
    const qint64 k = inclusao ? 0 : insereItem(1, QStringLiteral("antigo"), QStringLiteral("1"));
    frmTeste_Item &f = abreItem(inclusao ? -1 : k);
    if (inclusao)
        preencheItem(f, 0, nome, QStringLiteral("2,5"));
    else {
        f.Alterar();
        f.txtNome->setText(nome);
        f.txtCota->setText(QStringLiteral("2,5"));
    }
    // State taken before the failed save, to show the failure changes none of it.
    const qint64 pkAntes = frmTeste_Item::pk;
    const int tipoAntes = f.cbTipo->currentIndex();
    const int acaoAntes = frmTeste_Item::acao;
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    // Error icon, with a support message appended after the fixed sentence.
    QCOMPARE(rec().caixas[0].icone, MsgIcone::Erro);
    QVERIFY(rec().caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro na execução da tarefa.\n\nMensagem para suporte:")));
    QVERIFY(f.emEdicao());
    QCOMPARE(frmTeste_Item::acao, acaoAntes);
    QCOMPARE(frmTeste_Item::pk, pkAntes);
    QCOMPARE(f.txtNome->text(), nome);
    QCOMPARE(f.txtCota->text(), QStringLiteral("2,5"));
    QCOMPARE(f.cbTipo->currentIndex(), tipoAntes);
    // nothing half-written
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), inclusao ? 0 : 1);
    QCOMPARE(conta(QStringLiteral("TT_HIST")), 0);
    if (!inclusao)
        QCOMPARE(coluna(QStringLiteral("SELECT NOME || '/' || COTA FROM TT_ITEM")).toString(), QStringLiteral("antigo/1"));
    // a retry after fixing the input saves
    f.txtNome->setText(QStringLiteral("ok"));
    QVERIFY(f.Confirmar());
    QCOMPARE(conta(QStringLiteral("TT_HIST")), 1);
}

void TstJanelas::aspasNoTexto()
{
    frmTeste_Item &f = abreItem(-1);
    // Quotes and SQL text in the name must be stored and shown back as typed.
    const QString nome = QStringLiteral("Olho d'Água'); DROP TABLE TT_ITEM; --");
    preencheItem(f, 0, nome, QStringLiteral("1"));
    QVERIFY(f.Confirmar());
    // The query itself succeeding shows TT_ITEM is still there.
    QCOMPARE(coluna(QStringLiteral("SELECT NOME FROM TT_ITEM")).toString(), nome);
    QCOMPARE(f.txtNome->text(), nome);
}

void TstJanelas::codigoSemEntrada()
{
    // Colour code 99, which has no combo entry, so the combo loads at index -1.
    const qint64 k = insereItem(2, QStringLiteral("c"), QStringLiteral("1"), 99);
    frmTeste_Item &f = abreItem(k);
    QCOMPARE(f.cbCor->currentIndex(), -1);
    f.Alterar();
    // Saving without touching the combo must keep 99, not write NULL.
    QVERIFY(f.Confirmar());
    // Untouched, the code no entry shows is kept as it was read.
    QCOMPARE(coluna(QStringLiteral("SELECT COD_COR FROM TT_ITEM")).toLongLong(), 99);
}

void TstJanelas::codigoZeroEscolhido()
{
    // A real lookup row with code 0 is a choice like any other; only the
    // blank entry means nothing chosen.
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_TIPO VALUES (0, 'Escritório Central')"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_COR VALUES (0, 'Incolor')"));
    frmTeste_Item &f = abreItem(-1);
    // The entries added above with code 0 are picked by their text.
    f.cbTipo->setCurrentIndex(f.cbTipo->findText(QStringLiteral("Escritório Central")));
    QVERIFY(f.cbTipo->escolhido());
    f.txtCota->setText(QStringLiteral("1"));
    f.cbCor->setCurrentIndex(f.cbCor->findText(QStringLiteral("Incolor")));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = frmTeste_Item::pk;
    // Compared with an integer 0 QVariant, so a stored NULL would fail.
    QCOMPARE(coluna(QStringLiteral("SELECT COD_TIPO FROM TT_ITEM WHERE COD_ITEM = ?1"), {k}), QVariant(qint64(0)));
    QCOMPARE(coluna(QStringLiteral("SELECT COD_COR FROM TT_ITEM WHERE COD_ITEM = ?1"), {k}), QVariant(qint64(0)));

    // Shown again: code 0 is selected, not left blank.
    f.unload();
    frmTeste_Item &g = abreItem(k);
    QCOMPARE(g.cbTipo->currentText(), QStringLiteral("Escritório Central"));
    QCOMPARE(g.cbCor->currentText(), QStringLiteral("Incolor"));

    // The blank entry is still nothing: stored NULL.
    g.Alterar();
    // Index 0 is the blank entry: empty text and escolhido() false, stored as NULL.
    g.cbCor->setCurrentIndex(0);
    QVERIFY(g.cbCor->currentText().isEmpty());
    QVERIFY(!g.cbCor->escolhido());
    QVERIFY(g.Confirmar());
    QVERIFY(coluna(QStringLiteral("SELECT COD_COR FROM TT_ITEM WHERE COD_ITEM = ?1"), {k}).isNull());
}

void TstJanelas::apagaEDescarrega()
{
    const qint64 k = insereItem(1, QStringLiteral("a"), QStringLiteral("1"));
    frmTeste_Item &f = abreItem(k);
    // Only the first question is answered Cancelar: the row and window stay, and the box asks with
    // OK and Cancel.
    rec().responde(MsgResposta::Cancelar);
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList({"Deseja realmente excluir este Item?"}));
    QCOMPARE(rec().caixas[0].botoes, MsgBotoes::OkCancelar);
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), 1);
    QVERIFY(Forms::isLoaded<frmTeste_Item>());
    // The second call deletes the row and unloads the window, so the Cancelar answer covered one
    // question only.
    f.Apagar();
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), 0);
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
}

void TstJanelas::apagarDesabilitado()
{
    const qint64 k = insereItem(1, QStringLiteral("a"), QStringLiteral("1"));
    // Set before opening; Ambiente turns it back on for the next case.
    frmTeste_Item::permiteApagar = false;
    frmTeste_Item &f = abreItem(k);
    // Even when the fields are enabled on purpose, delete stays visible and disabled.
    f.HABILITA_CAMPOS(true);
    QVERIFY(visivel(f.cmdDelete) && !f.cmdDelete->isEnabled());
}

void TstJanelas::publicasPersistem()
{
    // pk and acao are static and keep what is set while the window is not loaded.
    frmTeste_Item::pk = 42;
    frmTeste_Item::acao = 2;
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
    // The note's pk is a separate static: setting it leaves the item's pk at 42.
    frmTeste_Nota::pk = 5; // each window has its own
    QCOMPARE(frmTeste_Item::pk, 42);
    // Leaving with Sair unloads the window and resets the item's pk to 0 and acao to 1, leaving
    // the note's pk alone.
    abreItem(-1).Sair();
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
    QCOMPARE(frmTeste_Item::pk, 0);
    QCOMPARE(frmTeste_Item::acao, 1);
    QCOMPARE(frmTeste_Nota::pk, 5);
}

void TstJanelas::listaReferencia()
{
    // Four items: one with a null name and cota stored as "12.5", one plain, one with type 9, one
    // of owner 2.
    const qint64 a = insereItem(2, {}, QStringLiteral("12.5"));
    const qint64 b = insereItem(1, QStringLiteral("b"), QStringLiteral("3"));
    insereItem(9, QStringLiteral("tipo removido"), QStringLiteral("1"));
    insereItem(1, QStringLiteral("outro dono"), QStringLiteral("1"), {}, 2);
    frmTeste_Lista &l = Forms::get<frmTeste_Lista>();
    QCOMPARE(l.txtCodBrelvo->text(), QStringLiteral("1"));
    QCOMPARE(l.txtToponimia->text(), QStringLiteral("Serra Azul"));
    QCOMPARE(l.cmdIncluir->objectName(), QStringLiteral("cmdIncluirItem"));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Item"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir novo Item"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir um item."));
    QCOMPARE(l.grid->objectName(), QStringLiteral("MSF_Item"));
    // Header plus two rows: the type-9 item and the other owner's item are not listed.
    QCOMPARE(l.grid->rows(), 3);
    QCOMPARE(l.grid->textMatrix(0, 1), QStringLiteral("Código"));
    QCOMPARE(l.grid->textMatrix(0, 3), QStringLiteral("Cota"));
    QCOMPARE(l.grid->textMatrix(1, 1), QString::number(a));
    QCOMPARE(l.grid->textMatrix(1, 2), QStringLiteral("Andesito"));
    // The grid shows the cota as stored, with the point, while the record box below shows "12,5".
    QCOMPARE(l.grid->textMatrix(1, 3), QStringLiteral("12.5")); // as stored
    QCOMPARE(l.grid->textMatrix(2, 1), QString::number(b));
    // Row 0 is the header, so nothing is selected after a fill.
    QCOMPARE(l.grid->row(), 0);
    // no data row: nothing at all
    l.DuploClique();
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
    // a row: the record window on it, modeless, the list hidden
    l.mostra();
    l.grid->setRow(1);
    l.DuploClique();
    QVERIFY(Forms::isLoaded<frmTeste_Item>());
    frmTeste_Item &f = Forms::get<frmTeste_Item>();
    QCOMPARE(frmTeste_Item::pk, a);
    QCOMPARE(f.txtCodItem->text(), QString::number(a));
    QCOMPARE(f.txtCota->text(), QStringLiteral("12,5"));
    QCOMPARE(f.txtToponimia->text(), QStringLiteral("Serra Azul"));
    QVERIFY(f.isVisible());
    QVERIFY(!f.isModal());
    QVERIFY(!l.isVisible());
    // after a delete the record window unloads and the list comes back rebuilt
    f.Apagar();
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
    QVERIFY(l.isVisible());
    QCOMPARE(l.grid->rows(), 2);
    QCOMPARE(l.grid->textMatrix(1, 1), QString::number(b));
    QCOMPARE(l.grid->row(), 0);
}

void TstJanelas::listaIncluiEBarraDeTitulo()
{
    frmTeste_Lista &l = Forms::get<frmTeste_Lista>();
    l.mostra();
    QCOMPARE(l.grid->rows(), 1);
    // Incluir opens a new record with the header copied from the list, and hides the list.
    l.Incluir();
    frmTeste_Item &f = Forms::get<frmTeste_Item>();
    QCOMPARE(frmTeste_Item::pk, 0);
    QVERIFY(f.emEdicao());
    QCOMPARE(f.txtCod->text(), QStringLiteral("1"));
    QVERIFY(!l.isVisible());
    preencheItem(f, 0, QStringLiteral("n"), QStringLiteral("1"));
    QVERIFY(f.Confirmar());
    // The save alone leaves the grid unchanged; closing through the title bar unloads the window
    // and refills the list.
    QCOMPARE(l.grid->rows(), 1); // the list changes when the record window closes
    f.close();                   // the title-bar button
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
    QVERIFY(l.isVisible());
    QCOMPARE(l.grid->rows(), 2);
    QCOMPARE(l.grid->textMatrix(1, 2), QStringLiteral("Andesito"));
    // The list's Sair unloads it.
    l.Sair();
    QVERIFY(!Forms::isLoaded<frmTeste_Lista>());
}

void TstJanelas::notaOutrasEscolhas()
{
    // Owner 1 for the notes; the list's owner box is set to match.
    frmTeste_Nota::dono = 1;
    frmTeste_Lista2 &l = Forms::get<frmTeste_Lista2>();
    l.txtCodDono->setText(QStringLiteral("1"));
    l.mostra();
    // The grid has no data row, so the double click shows this list's own message and opens
    // nothing.
    l.DuploClique();
    QCOMPARE(rec().textos(), QStringList({"Selecione um item no grid."}));
    QVERIFY(!Forms::isLoaded<frmTeste_Nota>());
    rec().limpa();

    // Values seen inside the modal note window. temUpdate starts true, so the check that it is
    // false also fails if the lambda never ran.
    struct Visto {
        bool modal = false, edicao = false, temOK = false, temUpdate = true, apagarOcultoEmEdicao = false;
        bool focoNoTexto = false, listaVisivel = false, salvou = false, vazia = false;
        qint64 pkDepois = 0;
        QStringList caixas;
    } v;
    // The note opens modally from Incluir, so this lambda runs inside that modal loop and must end
    // by leaving the window, or Incluir would never return.
    QTimer::singleShot(0, this, [&] {
        frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
        v.modal = n.isModal();
        v.edicao = n.emEdicao();
        // The save button is named cmdOK in this window, and no button named cmdUpdate exists.
        v.temOK = n.findChild<QPushButton *>(QStringLiteral("cmdOK")) == n.cmdSalvar;
        v.temUpdate = n.findChild<QPushButton *>(QStringLiteral("cmdUpdate")) != nullptr;
        v.apagarOcultoEmEdicao = n.cmdDelete->isHidden();
        v.focoNoTexto = n.focusWidget() == n.txtTexto;
        v.listaVisivel = l.isVisible();
        n.txtTexto->setText(QStringLiteral("primeira"));
        v.salvou = n.Confirmar();
        // Deleting the saved note keeps the window open and empty, with pk -1 and edit mode off.
        n.Apagar(); // stays open, emptied, pk -1
        v.pkDepois = frmTeste_Nota::pk;
        v.vazia = n.txtTexto->text().isEmpty() && !n.emEdicao();
        // Nothing is shown now, so the second delete only gets the "no item selected" box.
        n.Apagar();
        v.caixas = rec().textos();
        n.Sair();
    });
    l.Incluir();
    QVERIFY(v.modal);
    QVERIFY(v.edicao);
    QVERIFY(v.temOK);
    QVERIFY(!v.temUpdate);
    QVERIFY(v.apagarOcultoEmEdicao);
    QVERIFY(v.focoNoTexto);
    QVERIFY(v.listaVisivel);
    QVERIFY(v.salvou);
    QCOMPARE(v.pkDepois, -1);
    QVERIFY(v.vazia);
    QCOMPARE(v.caixas, QStringList({"Deseja realmente excluir esta Nota?", "Não há item selecionado."}));
    QVERIFY(!Forms::isLoaded<frmTeste_Nota>());
    // The saved note was deleted, and the list stayed visible throughout the modal run.
    QCOMPARE(conta(QStringLiteral("TT_NOTA")), 0);
    QVERIFY(l.isVisible());
}

void TstJanelas::notaCancelaRele()
{
    frmTeste_Nota::dono = 1;
    const qint64 k = insereNota(1, QStringLiteral("guardada"));
    frmTeste_Nota::pk = k;
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    QCOMPARE(n.txtTexto->text(), QStringLiteral("guardada"));
    n.Alterar();
    n.txtTexto->setText(QStringLiteral("digitada"));
    // Delete is hidden while editing and shown again after the cancel reloads the stored text.
    QVERIFY(visivel(n.cmdDelete) == false);
    n.Cancelar();
    QCOMPARE(n.txtTexto->text(), QStringLiteral("guardada"));
    QVERIFY(visivel(n.cmdDelete));
    // an empty optional text is written as an empty text, not NULL
    n.Alterar();
    // A single space is refused by the required-text check, and nothing is saved.
    n.txtTexto->setText(QStringLiteral(" "));
    QVERIFY(!n.Confirmar());
    QCOMPARE(rec().textos(), QStringList({"O preenchimento do campo TEXTO é obrigatório."}));
}

// The owner the save takes when the user confirms cannot be told: a failed
// save with its box, nothing written, the typing and the edit mode stay.
void TstJanelas::notaDonoQueFalhaAoConfirmar()
{
    frmTeste_Nota::dono = 1;
    frmTeste_Nota::pk = insereNota(1, QStringLiteral("guardada"));
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    n.Alterar();
    n.txtTexto->setText(QStringLiteral("outra"));
    frmTeste_Nota::donoFalha = true;
    // The guard turns the static flag off on every exit, including an early return from a failed
    // QVERIFY, so later cases are not affected.
    const auto volta = qScopeGuard([] { frmTeste_Nota::donoFalha = false; });
    QVERIFY(!n.Confirmar());
    QCOMPARE(rec().textos().size(), 1);
    // A single box whose text contains the insert phrase.
    QVERIFY(rec().textos().first().contains(frase::inclusao));
    QVERIFY(n.emEdicao());
    QCOMPARE(n.txtTexto->text(), QStringLiteral("outra"));
    // The stored note is still the old text.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT TEXTO FROM TT_NOTA"))->toString(), QStringLiteral("guardada"));
}

void TstJanelas::notaNovoOcultoNoRegistro()
{
    frmTeste_Nota::dono = 1;
    frmTeste_Nota::pk = insereNota(1, QStringLiteral("guardada"));
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    // The edit tooltip ends with a space after "Alterar", and add reads "Incluir nova Nota".
    QCOMPARE(n.cmdEdit->toolTip(), QStringLiteral("Alterar "));
    QCOMPARE(n.cmdAdd->toolTip(), QStringLiteral("Incluir nova Nota"));
    // stored row loaded: browse mode without "&Novo"
    QVERIFY(!n.emEdicao());
    // With a stored row loaded, browse mode hides "&Novo"; a cancel shows it and each save hides
    // it again.
    QVERIFY(!visivel(n.cmdAdd));
    QVERIFY(visivel(n.cmdEdit));
    n.Alterar();
    n.Cancelar(); // back to browse: "&Novo" shown again
    QVERIFY(visivel(n.cmdAdd));
    n.Alterar();
    n.txtTexto->setText(QStringLiteral("outra"));
    QVERIFY(n.Confirmar());
    QVERIFY(!visivel(n.cmdAdd)); // hidden again after the save
    n.Novo();
    n.txtTexto->setText(QStringLiteral("nova"));
    QVERIFY(n.Confirmar());
    QVERIFY(!visivel(n.cmdAdd));
    // The updated note and the new one: two rows.
    QCOMPARE(conta(QStringLiteral("TT_NOTA")), 2);
}

void TstJanelas::notaFalhaAoLimparNomeiaTela()
{
    frmTeste_Nota::dono = 1;
    frmTeste_Nota::pk = insereNota(1, QStringLiteral("guardada"));
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    // The failure is forced only around Novo, and the flag is turned off before the checks.
    frmTeste_Nota::falhaAoLimpar = true;
    n.Novo();
    frmTeste_Nota::falhaAoLimpar = false;
    QCOMPARE(rec().textos(), QStringList({"Ocorreu um erro na na tela Cadastrar Nota"}));
    QCOMPARE(rec().caixas.front().icone, MsgIcone::Erro);
    // The error box names the window, and Novo still ends in edit mode.
    QVERIFY(n.emEdicao()); // the step went on
}

void TstJanelas::listaComRegistroAoLado()
{
    frmTeste_Nota::dono = 1;
    const qint64 a = insereNota(1, QStringLiteral("primeira"));
    const qint64 b = insereNota(1, QStringLiteral("segunda"));
    frmTeste_Lista3 &l = Forms::get<frmTeste_Lista3>();
    l.txtCodDono->setText(QStringLiteral("1"));
    l.mostra();
    // Build and fill again after setting the owner box, so the grid holds both notes.
    l.MONTA_GRID();
    l.PREENCHE_GRID();

    // A new note beside the list, which stays usable.
    l.setGeometry(0, 0, 300, 300);
    l.Incluir();
    frmTeste_Nota *n = Forms::loaded<frmTeste_Nota>();
    QVERIFY(n && n->isVisible() && !n->isModal());
    QVERIFY(l.isVisible());
    QVERIFY(n->emEdicao());
    QCOMPARE(n->txtCodDono->text(), QStringLiteral("1"));
    // The note sits at the list's right and is modeless, so the list stays usable.
    QVERIFY(n->x() >= l.frameGeometry().right()); // beside it, at its right

    // Asked for a row while editing: brought forward, what was typed stays.
    n->txtTexto->setText(QStringLiteral("digitada"));
    // A double click while a new row is being typed only brings the note forward: pk stays 0 and
    // the typing stays.
    l.grid->setRow(1);
    l.DuploClique();
    QVERIFY(n->emEdicao());
    QCOMPARE(n->txtTexto->text(), QStringLiteral("digitada"));
    QCOMPARE(frmTeste_Nota::pk, qint64(0));

    // Browsing: the requested rows in turn, key and row in step.
    n->Cancelar();
    l.grid->setRow(2);
    l.DuploClique();
    QCOMPARE(frmTeste_Nota::pk, b);
    QCOMPARE(n->txtTexto->text(), QStringLiteral("segunda"));
    QVERIFY(!n->emEdicao());
    l.grid->setRow(1);
    l.DuploClique();
    QCOMPARE(frmTeste_Nota::pk, a);
    QCOMPARE(n->txtTexto->text(), QStringLiteral("primeira"));
    // Only the two rows actually opened are recorded; the one asked for while editing is not.
    QCOMPARE(l.linhasAbertas, QList<int>({2, 1}));
    // a delete or save now hits the row shown
    n->Alterar();
    n->txtTexto->setText(QStringLiteral("primeira, revista"));
    QVERIFY(n->Confirmar());
    QCOMPARE(coluna(QStringLiteral("SELECT TEXTO FROM TT_NOTA WHERE COD_NOTA = ?1"), {a}).toString(),
             QStringLiteral("primeira, revista"));
    QCOMPARE(coluna(QStringLiteral("SELECT TEXTO FROM TT_NOTA WHERE COD_NOTA = ?1"), {b}).toString(),
             QStringLiteral("segunda"));

    // Add while browsing: a new row in the same window.
    l.Incluir();
    QVERIFY(n->emEdicao());
    QCOMPARE(frmTeste_Nota::pk, qint64(0));
    QVERIFY(n->txtTexto->text().isEmpty());

    // The list stays while its record window is open, and brings it forward.
    l.Sair();
    QVERIFY(Forms::isLoaded<frmTeste_Lista3>());
    QVERIFY(n->isVisible());
    n->Cancelar();
    n->Sair();
    QVERIFY(!Forms::isLoaded<frmTeste_Nota>());
    // Header and the two notes: the new row was cancelled, and the unload refilled the grid.
    QCOMPARE(l.grid->rows(), 3); // refreshed by the record's unload: header and two rows
    l.Sair();
    QVERIFY(!Forms::isLoaded<frmTeste_Lista3>());
    QVERIFY(rec().caixas.isEmpty());
}

void TstJanelas::notaTesteDeCarga_data()
{
    QTest::addColumn<qint64>("pk");
    QTest::addColumn<qint64>("dono");
    QTest::addColumn<bool>("edicao");
    QTest::addColumn<QString>("texto");
    // -1 starts a new note in edit mode; 0 shows nothing; the one note inserted into the fresh
    // table takes key 1, which loads only when its owner matches.
    QTest::newRow("negativo: nova") << qint64(-1) << qint64(1) << true << "";
    QTest::newRow("zero: nada mostrado") << qint64(0) << qint64(1) << false << "";
    QTest::newRow("chave do dono") << qint64(1) << qint64(1) << false << "da serra";
    QTest::newRow("chave de outro dono") << qint64(1) << qint64(2) << false << "";
}

void TstJanelas::notaTesteDeCarga()
{
    QFETCH(qint64, pk);
    QFETCH(qint64, dono);
    QFETCH(bool, edicao);
    QFETCH(QString, texto);
    insereNota(1, QStringLiteral("da serra"));
    frmTeste_Nota::dono = dono;
    frmTeste_Nota::pk = pk;
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    QCOMPARE(n.emEdicao(), edicao);
    QCOMPARE(n.txtTexto->text(), texto);
}

void TstJanelas::frasesDosCombos_data()
{
    QTest::addColumn<bool>("nota");
    QTest::addColumn<int>("icone");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("referência: MsgErro") << false << int(MsgIcone::Erro) << "Ocorreu um erro no preenchimento dos combos.";
    QTest::newRow("outra: suporte") << true << int(MsgIcone::Erro) << "Ocorreu um erro na preenchimento dos combos.\n\nMensagem para suporte:";
}

void TstJanelas::frasesDosCombos()
{
    QFETCH(bool, nota);
    QFETCH(int, icone);
    QFETCH(QString, inicio);
    // Dropping TT_COR makes the colour combo fail to fill.
    cnPrincipal.exec(QStringLiteral("DROP TABLE TT_COR"));
    frmTeste_Nota::dono = 1;
    if (nota) {
        frmTeste_Nota::pk = -1;
        // The note window shows a support message after the sentence and still finishes opening in
        // edit mode.
        QVERIFY(Forms::get<frmTeste_Nota>().emEdicao()); // the load went on
    } else {
        QVERIFY(abreItem(-1).emEdicao());
        // The item window keeps the type combo filled before the failing one, with three entries.
        QCOMPARE(Forms::get<frmTeste_Item>().cbTipo->count(), 3); // combos before the failing one stay
    }
    QCOMPARE(rec().caixas.size(), 1);
    QCOMPARE(int(rec().caixas[0].icone), icone);
    QVERIFY2(rec().caixas[0].texto.startsWith(inicio), qPrintable(rec().caixas[0].texto));
    // The item window's box has the sentence alone; the note window's adds more.
    QCOMPARE(rec().caixas[0].texto == inicio, !nota); // the plain box has the sentence alone
}

void TstJanelas::frasesDoGrid_data()
{
    QTest::addColumn<bool>("outra");
    QTest::addColumn<QString>("texto");
    QTest::newRow("referência: MsgErro") << false << "Ocorreu um erro no preenchimento do Grid.";
    QTest::newRow("outra: suporte") << true << "Ocorreu um erro no preenchimento do Grid.\n\nMensagem para suporte:";
}

void TstJanelas::frasesDoGrid()
{
    QFETCH(bool, outra);
    QFETCH(QString, texto);
    // Both tables dropped, so whichever list opens fails its grid fill.
    cnPrincipal.exec(QStringLiteral("DROP TABLE TT_ITEM"));
    cnPrincipal.exec(QStringLiteral("DROP TABLE TT_NOTA"));
    if (outra)
        Forms::get<frmTeste_Lista2>();
    else
        Forms::get<frmTeste_Lista>();
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(rec().caixas[0].texto.startsWith(texto));
    // The first list's box has only the sentence; the second adds a support message.
    QCOMPARE(rec().caixas[0].texto == texto, !outra);
}

void TstJanelas::hubPreenche()
{
    frmTeste_Hub::dono = 1;
    insereNota(1, QStringLiteral("n1"));
    insereNota(2, QStringLiteral("de outro"));
    frmTeste_Hub &h = Forms::get<frmTeste_Hub>();
    // The hub's title carries its owner number.
    QCOMPARE(h.windowTitle(), QStringLiteral(" Dono Nº 1"));
    HubWindow::Painel &notas = h.painel(0);
    HubWindow::Painel &unica = h.painel(1);
    // Panel 0 lists owner 1's notes only: header plus "n1".
    QCOMPARE(notas.grid->rows(), 2);
    QCOMPARE(notas.grid->textMatrix(1, 2), QStringLiteral("n1"));
    QCOMPARE(notas.grid->row(), 0);
    // Panel 1 is empty and usable: grid, add and delete are all enabled.
    QVERIFY(unica.grid->isEnabled() && unica.cmdIncluir->isEnabled() && unica.cmdExcluir->isEnabled());
    // add only while empty
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_UNICA (COD_DONO, TEXTO) VALUES (1, 'u')"));
    // A rebuild with a row stored in the single-row list: add closes, delete stays, and the row is
    // shown.
    h.MONTA_GRID();
    h.PREENCHE_GRID();
    QVERIFY(!unica.cmdIncluir->isEnabled());
    QVERIFY(unica.cmdExcluir->isEnabled());
    QCOMPARE(unica.grid->rows(), 2);
    // not usable for an owner without the flag: header only, all disabled
    frmTeste_Hub::dono = 2;
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_UNICA (COD_DONO, TEXTO) VALUES (2, 'u2')"));
    h.MONTA_GRID();
    h.PREENCHE_GRID();
    QCOMPARE(unica.grid->rows(), 1);
    QVERIFY(!unica.grid->isEnabled() && !unica.cmdIncluir->isEnabled() && !unica.cmdExcluir->isEnabled());
    QCOMPARE(notas.grid->textMatrix(1, 2), QStringLiteral("de outro"));
    QVERIFY(notas.cmdIncluir->isEnabled());
    // a failing fill stops at once with the plain box
    cnPrincipal.exec(QStringLiteral("DROP TABLE TT_NOTA"));
    h.MONTA_GRID();
    h.PREENCHE_GRID();
    QCOMPARE(rec().textos(), QStringList({"Ocorreu um erro no preenchimento do Grid."}));
    QCOMPARE(unica.grid->rows(), 1);
}

void TstJanelas::hubExclui()
{
    frmTeste_Hub::dono = 1;
    const qint64 n1 = insereNota(1, QStringLiteral("n1"));
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_UNICA (COD_DONO, TEXTO) VALUES (1, 'FIXA')"));
    const qint64 u = cnPrincipal.lastInsertId();
    frmTeste_Hub &h = Forms::get<frmTeste_Hub>();
    // no row selected after a build: each list's own message, nothing deleted
    h.Excluir(0);
    h.Excluir(1);
    h.DuploClique(0);
    QCOMPARE(rec().textos(), QStringList({"Selecione um item no grid.", "Selecione um item.", "Selecione um item no grid."}));
    QCOMPARE(conta(QStringLiteral("TT_NOTA")), 1);
    QVERIFY(!Forms::isLoaded<frmTeste_Nota>());
    rec().limpa();
    // deleted at once, without a question; the lists are rebuilt
    h.painel(0).grid->setRow(1);
    h.Excluir(0);
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(coluna(QStringLiteral("SELECT count(*) FROM TT_NOTA WHERE COD_NOTA = ?1"), {n1}).toInt() == 0);
    QCOMPARE(h.painel(0).grid->rows(), 1);
    // a refused delete: support report, the row stays, extra deletes undone
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_HIST (COD_ITEM, NOME) VALUES (?1, 'h')"), {u});
    h.painel(1).grid->setRow(1);
    h.Excluir(1);
    QCOMPARE(rec().caixas.size(), 1);
    QVERIFY(rec().caixas[0].texto.startsWith(QStringLiteral("Ocorreu um erro na exclusão.\n\n")));
    QCOMPARE(conta(QStringLiteral("TT_UNICA")), 1);
    QCOMPARE(conta(QStringLiteral("TT_HIST")), 1);
    // After the refused delete the grid is back at row 0.
    QCOMPARE(h.painel(1).grid->row(), 0);
    // the extra delete runs with the row's own
    cnPrincipal.exec(QStringLiteral("UPDATE TT_UNICA SET TEXTO = 'livre'"));
    h.painel(1).grid->setRow(1);
    h.Excluir(1);
    QCOMPARE(conta(QStringLiteral("TT_UNICA")), 0);
    QCOMPARE(conta(QStringLiteral("TT_HIST")), 0);
    // The single-row list is empty again, so add reopens.
    QVERIFY(h.painel(1).cmdIncluir->isEnabled());
}

void TstJanelas::hubEditorAtualiza()
{
    frmTeste_Hub::dono = 1;
    frmTeste_Nota::dono = 1;
    // acao preset to 2, to show that the hub's add sets it to 1 before the editor opens.
    frmTeste_Nota::acao = 2;
    const qint64 n1 = insereNota(1, QStringLiteral("n1"));
    frmTeste_Hub &h = Forms::get<frmTeste_Hub>();
    int acaoAoAbrir = 0;
    bool modal = false;
    // The editor opens modally, so this lambda runs inside Incluir: it types, saves and closes,
    // and the unload refills the hub.
    QTimer::singleShot(0, this, [&] {
        frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
        acaoAoAbrir = frmTeste_Nota::acao;
        modal = n.isModal();
        n.txtTexto->setText(QStringLiteral("n2"));
        n.Confirmar();
        n.close();
    });
    h.Incluir(0);
    QVERIFY(modal);
    QCOMPARE(acaoAoAbrir, 1);
    // Header, "n1" and the new "n2" at row 2.
    QCOMPARE(h.painel(0).grid->rows(), 3); // rebuilt by the editor's unload
    QCOMPARE(h.painel(0).grid->textMatrix(2, 2), QStringLiteral("n2"));
    // a double click opens the row, acao left as it was
    qint64 pkAoAbrir = 0;
    QString textoAoAbrir;
    // A value the double click must leave untouched.
    frmTeste_Nota::acao = 7;
    int acaoDepois = 0;
    QTimer::singleShot(0, this, [&] {
        frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
        pkAoAbrir = frmTeste_Nota::pk;
        acaoDepois = frmTeste_Nota::acao;
        textoAoAbrir = n.txtTexto->text();
        n.Sair();
    });
    h.painel(0).grid->setRow(1);
    // The double click opens the selected note with its key and text, then the grid returns to row
    // 0.
    h.DuploClique(0);
    QCOMPARE(pkAoAbrir, n1);
    QCOMPARE(acaoDepois, 7);
    QCOMPARE(textoAoAbrir, QStringLiteral("n1"));
    QCOMPARE(h.painel(0).grid->row(), 0);
}

// The hub over the stored item, and its note editor with a text typed.
static frmTeste_Nota &notaDigitada(frmTeste_Hub *&hub)
{
    // Hub and note both for owner 1; the hub is shown first.
    frmTeste_Hub::dono = 1;
    frmTeste_Nota::dono = 1;
    hub = &Forms::get<frmTeste_Hub>();
    hub->mostra();
    // A new note, with acao -1 beforehand.
    frmTeste_Nota::pk = -1;
    frmTeste_Nota::acao = -1;
    frmTeste_Nota &n = Forms::get<frmTeste_Nota>();
    n.mostra();
    n.txtTexto->setFocus();
    // Typed with key clicks rather than setText, so the window counts the typing as pending, as
    // hubFechaComSeuAbridor checks.
    QTest::keyClicks(n.txtTexto, QStringLiteral("Veio de quartzo"));
    return n;
}

// Escape never closes a window, whatever its kind or mode: a window is left
// by its own buttons or the title bar, so a stray key loses nothing typed.
void TstJanelas::escapeNuncaFecha_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("registro navegando") << "registro";
    QTest::newRow("registro com digitação") << "digitado";
    QTest::newRow("lista") << "lista";
    QTest::newRow("hub") << "hub";
    QTest::newRow("editor do hub com digitação") << "editor";
}

void TstJanelas::escapeNuncaFecha()
{
    QFETCH(QString, janela);
    // The window under test, and the box whose typing must survive, if any.
    Form *f = nullptr;
    QLineEdit *digitada = nullptr;
    const qint64 item = insereItem(1, QStringLiteral("Primeiro"), QStringLiteral("10.5"));
    // Record cases: the stored item in browse mode, or a new one with a typed name.
    if (janela == QLatin1String("registro") || janela == QLatin1String("digitado")) {
        frmTeste_Item &r = abreItem(janela == QLatin1String("registro") ? item : -1);
        r.mostra();
        if (janela == QLatin1String("digitado")) {
            r.txtNome->setFocus();
            QTest::keyClicks(r.txtNome, QStringLiteral("Basalto fresco"));
            digitada = r.txtNome;
        }
        f = &r;
    } else if (janela == QLatin1String("lista")) {
        frmTeste_Lista &l = Forms::get<frmTeste_Lista>();
        // The list with its owner box filled, shown.
        l.txtCodBrelvo->setText(QStringLiteral("1"));
        l.mostra();
        f = &l;
    } else {
        frmTeste_Hub *hub = nullptr;
        frmTeste_Nota &n = notaDigitada(hub);
        if (janela == QLatin1String("hub")) {
            // For the hub row the editor's typing is dropped and the editor unloaded, so only the
            // hub is tested.
            n.descartaDigitacao();
            n.unload();
            f = hub;
        } else {
            f = &n;
            digitada = n.txtTexto;
        }
    }
    // Waits until the window is on screen, so key events reach a real window.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    const QString texto = digitada ? digitada->text() : QString();
    QWidget *foco = QApplication::focusWidget();
    // Escape goes to the focused widget when it belongs to f, otherwise to f; the next line sends
    // it to f itself, covering both routes.
    QTest::keyClick(foco && foco->window() == f ? foco : static_cast<QWidget *>(f), Qt::Key_Escape);
    QTest::keyClick(f, Qt::Key_Escape);
    // Lets any close posted by Escape run before the checks.
    QCoreApplication::processEvents();
    QVERIFY(f->carregada());
    QVERIFY(f->isVisible());
    // No box at all: Escape did not even start the discard question.
    QCOMPARE(rec().textos(), QStringList());
    if (digitada)
        QCOMPARE(digitada->text(), texto);
}

// A hub is the child of the window that opens it: closing that window closes
// the hub and its editor first, asking about what was typed there.
void TstJanelas::hubFechaComSeuAbridor()
{
    frmTeste_Item &r = abreItem(insereItem(1, QStringLiteral("Primeiro"), QStringLiteral("10.5")));
    r.mostra();
    frmTeste_Hub *hub = nullptr;
    frmTeste_Nota &n = notaDigitada(hub);
    // The hub's opener is the item window shown before it.
    QCOMPARE(hub->janelaMae(), static_cast<Form *>(&r));
    QVERIFY(n.digitacaoPendente());
    // Guarded pointers turn null if a window is deleted, so the checks below never touch a freed
    // window.
    QPointer<Form> pr = &r, ph = hub, pn = &n;

    // Cancel keeps the whole chain, the text as typed.
    rec().responde(MsgResposta::Cancelar);
    // Unloading the opener first asks about the editor's typing; Cancelar keeps the editor, the
    // hub and the opener loaded.
    r.unload();
    QCOMPARE(rec().textos(), QStringList{frase::sairSemGravar});
    QVERIFY(pr && pr->carregada());
    QVERIFY(ph && ph->carregada());
    QVERIFY(pn && pn->carregada());
    QCOMPARE(n.txtTexto->text(), QStringLiteral("Veio de quartzo"));

    // OK: editor, hub, then the opener; nothing saved.
    rec().limpa();
    // Without Cancelar, the same single question is asked and the editor, hub and opener all
    // unload; no note is saved.
    r.unload();
    QCOMPARE(rec().textos(), QStringList{frase::sairSemGravar});
    QVERIFY(!Forms::isLoaded<frmTeste_Nota>());
    QVERIFY(!Forms::isLoaded<frmTeste_Hub>());
    QVERIFY(!Forms::isLoaded<frmTeste_Item>());
    QCOMPARE(conta(QStringLiteral("TT_NOTA")), 0);
}

void TstJanelas::pontoNaCaixaDecimal_data()
{
    // 0 picks the cota box, 1 the name box; the filter column adds a size filter or the decimal
    // filter a second time.
    QTest::addColumn<int>("caixa");   // 0 the decimal box, 1 a plain text box
    QTest::addColumn<int>("filtros"); // further filters on the box: 1 size, 2 decimal again
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("decimal") << 0 << 0 << "12.5" << "12,5";
    QTest::newRow("decimal, vírgula") << 0 << 0 << "12,5" << "12,5";
    QTest::newRow("decimal com filtro de tamanho") << 0 << 1 << "1.5" << "1,5";
    QTest::newRow("decimal declarado duas vezes") << 0 << 2 << "0.25" << "0,25";
    // Letters still reach the box, and the point before them becomes a comma.
    QTest::newRow("decimal, letras chegam à caixa") << 0 << 0 << "1.a" << "1,a";
    QTest::newRow("texto livre guarda o ponto") << 1 << 0 << "A.B" << "A.B";
}

void TstJanelas::pontoNaCaixaDecimal()
{
    // The "." key in a box declared decimal types ","; the box's other
    // filters see a "," (a size box keeps one); other boxes keep the ".".
    QFETCH(int, caixa);
    QFETCH(int, filtros);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    frmTeste_Item &f = abreItem(-1);
    // The decimal box or a plain text box, which keeps the point.
    QLineEdit *c = caixa == 0 ? f.txtCota : f.txtNome;
    if (filtros == 1)
        filtraTamanho(c);
    else if (filtros == 2)
        filtraDecimal(c);
    QTest::keyClicks(c, teclas);
    QCOMPARE(c->text(), texto);
    // Only texts lerDecimal accepts are saved; the stored COTA must equal decimalParaBanco of the
    // text in the box.
    if (caixa == 0 && lerDecimal(texto)) {
        preencheItem(f, 1, QStringLiteral("Ponto"), c->text());
        QVERIFY(f.Confirmar());
        QCOMPARE(coluna(QStringLiteral("SELECT COTA FROM TT_ITEM WHERE COD_ITEM = ?1"), {frmTeste_Item::pk}).toString(),
                 decimalParaBanco(texto));
    }
}

void TstJanelas::listaSaiComRegistroAberto_data()
{
    QTest::addColumn<int>("estado"); // 0 new untouched, 1 new typed, 2 typed then saved, 3 typed then cancelled
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("ficam");
    // Only typing still pending asks the question: Cancelar keeps both windows, OK closes both
    // without saving. Saved or cancelled typing closes both silently.
    QTest::newRow("novo intocado") << 0 << int(MsgResposta::Cancelar) << false << false;
    QTest::newRow("digitado, Cancelar") << 1 << int(MsgResposta::Cancelar) << true << true;
    QTest::newRow("digitado, OK") << 1 << int(MsgResposta::Ok) << true << false;
    QTest::newRow("gravado") << 2 << int(MsgResposta::Cancelar) << false << false;
    QTest::newRow("cancelado") << 3 << int(MsgResposta::Cancelar) << false << false;
}

void TstJanelas::listaSaiComRegistroAberto()
{
    // The list's "&Sair" with its record window open: the record window is
    // asked as when the user closes it, and one keeping its typing keeps
    // the list too.
    QFETCH(int, estado);
    QFETCH(int, resposta);
    QFETCH(bool, pergunta);
    QFETCH(bool, ficam);
    frmTeste_Lista &l = Forms::get<frmTeste_Lista>();
    l.txtCodBrelvo->setText(QStringLiteral("1"));
    l.Incluir();
    // Incluir opened a new record in edit mode beside the list.
    frmTeste_Item *f = Forms::loaded<frmTeste_Item>();
    QVERIFY(f && f->emEdicao());
    // Row count before any save, for the final check.
    const int antes = conta(QStringLiteral("TT_ITEM"));
    if (estado >= 1) {
        // Key clicks, so the window counts the typing as pending.
        QTest::keyClicks(f->txtNome, QStringLiteral("Ponto 7"));
        QVERIFY(f->digitacaoPendente());
    }
    if (estado == 2) {
        preencheItem(*f, 1, f->txtNome->text(), QStringLiteral("3"));
        QVERIFY(f->Confirmar());
    } else if (estado == 3) {
        f->Cancelar();
    }
    // Only state 1 still holds pending typing: the save and the cancel both clear it.
    QVERIFY(!f->digitacaoPendente() || estado == 1);
    rec().limpa();
    // The answer is kept as int in the data table and cast back here.
    rec().responde(MsgResposta(resposta));
    // Sair asks the record window as a user close would, once when typing is pending.
    l.Sair();
    QCOMPARE(rec().textos(), pergunta ? QStringList{frase::sairSemGravar} : QStringList());
    QCOMPARE(Forms::isLoaded<frmTeste_Lista>(), ficam);
    // The list and its record window stay or go together.
    QCOMPARE(Forms::isLoaded<frmTeste_Item>(), ficam);
    if (ficam)
        QCOMPARE(f->txtNome->text(), QStringLiteral("Ponto 7"));
    // Only the saved state adds a row; an OK on pending typing saves nothing.
    QCOMPARE(conta(QStringLiteral("TT_ITEM")), antes + (estado == 2 ? 1 : 0));
}

QTEST_MAIN(TstJanelas)
#include "tst_janelas.moc"
