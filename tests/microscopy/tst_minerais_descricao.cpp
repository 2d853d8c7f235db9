// The mineral lists of the deformation, metamorphism and hydrothermal
// descriptions and their one-combo editors: the rows of the description on
// screen, what a save writes (the description's key read at each save),
// the refused blank, the delete that leaves the editor empty, the list
// rebuilt when the editor closes, and the modal chain from the button.

#include "ApoioMicroscopia.h"
#include "ListWindow.h"
#include "MineraisDescricao.h"
#include "frmMicro_Deform.h"
#include "frmMicro_Hidrotermal.h"
#include "frmMicro_Metamorfismo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
// Runs the same checks on each of the three mineral lists (deformation, metamorphism,
// hydrothermal): the list window and its one-combo record editor, both working against the
// petrography database. membroDe gathers each member's table and column names, two lookup codes
// with their expected texts, and lambdas that set the description key, open the editor and fetch
// the list. Because of this, each data-driven test runs one body for every member that tresMembros
// or its own _data supplies. Rows are inserted straight into the table by mineral and read back
// through gravadoMineral and the grid helpers. descricao must be called before the list or editor
// is used, because the list filters on that key and a save writes it.
struct Membro {
    QString tabela, chave, pai, coluna;
    QString caixaPai, cabecalho, rotulo;
    // Expected editability of the combo; false only for the hydrothermal member.
    bool digitavel;
    qint64 codA, codB;      // two lookup codes
    // Lookup texts that codA and codB must show in the list's mineral column.
    QString textoA, textoB;
    QString primeiro;       // the combo's first entry (sorted)
    // Sets the static pk of the matching description form, which is the key the list filters on
    // and the key a save stores.
    std::function<void(qint64)> descricao;
    // Sets the editor's static pk and returns its form; -1 gives an empty editor in edit mode with
    // action 1, as editorDeUmaEscolha checks.
    std::function<RecordWindow &(qint64)> editor;
    std::function<ListWindow &()> lista;
    // One of the abreMinerais entry points: it runs the list modally, or only reports a message
    // when the description key is 0.
    std::function<void()> abre;
    // Object names given to Forms::porNome to tell whether that window is still open.
    QString nomeLista, nomeEditor;
};

template <int M> Membro membroDe()
{
    using E = frmMineralDescricao<M>;
    using L = frmListaMineraisDescricao<M>;
    const MembroMinerais &m = membroMinerais(M);
    Membro x;
    x.tabela = m.tabela;
    x.chave = m.chave;
    x.pai = m.colunaPai;
    x.coluna = m.colunaMineral;
    x.caixaPai = m.caixaPai;
    x.digitavel = M != MineraisHidrotermal;
    // Metamorphism reads its codes from the index-mineral lookup, so codes 3 and 1 there must read
    // Granada and Clorita; the other two members use the mineral lookup, where 1 and 9 read
    // Quartzo and Plagioclásio.
    if (M == MineraisMetamorfismo) {
        x.cabecalho = QStringLiteral("Indice");
        x.rotulo = QStringLiteral("Mineral Indice:");
        x.codA = 3, x.textoA = QStringLiteral("Granada");
        x.codB = 1, x.textoB = QStringLiteral("Clorita");
    } else {
        x.cabecalho = QStringLiteral("Mineral");
        x.rotulo = QStringLiteral("Mineral:");
        x.codA = 1, x.textoA = QStringLiteral("Quartzo");
        x.codB = 9, x.textoB = QStringLiteral("Plagioclásio");
    }
    // The combo lists lookup texts in PTBR collation order, so the first text under that ordering
    // is what itemText(0) must equal.
    x.primeiro = cnPetrografia.scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE PTBR LIMIT 1")
                                          .arg(m.textoLookup, m.lookup))
                     ->toString();
    // The branches test a template constant, so each instantiation sets only its own description
    // form's pk.
    x.descricao = [](qint64 k) {
        if (M == MineraisDeformacao)
            frmMicro_Deform::pk = k;
        else if (M == MineraisMetamorfismo)
            frmMicro_Metamorfismo::pk = k;
        else
            frmMicro_Hidrotermal::pk = k;
    };
    x.editor = [](qint64 pk) -> RecordWindow & {
        E::pk = pk;
        return Forms::get<E>();
    };
    x.lista = []() -> ListWindow & { return Forms::get<L>(); };
    x.abre = M == MineraisDeformacao     ? abreMineraisDeformacao
             : M == MineraisMetamorfismo ? abreMineraisMetamorfismo
                                         : abreMineraisHidrotermal;
    x.nomeLista = m.lista;
    x.nomeEditor = m.registro;
    return x;
}

// Built inside a test (the lookup's first entry is read from the database).
Membro membro(int m)
{
    // Any value other than the first two members falls through to hydrothermal.
    return m == MineraisDeformacao     ? membroDe<MineraisDeformacao>()
           : m == MineraisMetamorfismo ? membroDe<MineraisMetamorfismo>()
                                       : membroDe<MineraisHidrotermal>();
}

// Writes the row with plain SQL, bypassing the forms, and returns its generated key. Nothing
// checks that codigo exists in the lookup, which is how lista can insert 99999.
qint64 mineral(const Membro &x, qint64 pai, qint64 codigo)
{
    cnPetrografia.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?1, ?2)").arg(x.tabela, x.pai, x.coluna),
                       {pai, codigo});
    return cnPetrografia.lastInsertId();
}

// Reads row k's parent key and mineral code in the 'pai|code' shape used by every comparison
// below; for example, description 60 with Quartzo reads '60|1'.
QString gravadoMineral(const Membro &x, qint64 k)
{
    return linha(QStringLiteral("%1, %2").arg(x.pai, x.coluna), x.tabela, x.chave, k);
}

// Looked up by object name; returns null when no such combo exists, which editorDeUmaEscolha
// checks before using it.
LookupCombo *combo(QWidget &f) { return f.findChild<LookupCombo *>(QStringLiteral("cbMineral")); }

// One row per member, so each test fed by it runs three times.
void tresMembros()
{
    QTest::addColumn<int>("m");
    QTest::newRow("deformação") << int(MineraisDeformacao);
    QTest::newRow("metamorfismo") << int(MineraisMetamorfismo);
    QTest::newRow("hidrotermal") << int(MineraisHidrotermal);
}
} // namespace

class TstMineraisDescricao : public TesteDescritor {
    Q_OBJECT
private slots:
    void lista_data() { tresMembros(); }
    void lista();
    void listaVazia_data() { tresMembros(); }
    void listaVazia();
    void editorDeUmaEscolha_data() { tresMembros(); }
    void editorDeUmaEscolha();
    void emBranco_data();
    void emBranco();
    void gravaNovoEAltera_data() { tresMembros(); }
    void gravaNovoEAltera();
    void apagarDeixaVazio_data() { tresMembros(); }
    void apagarDeixaVazio();
    void fecharRefazLista_data();
    void fecharRefazLista();
    void cadeiaModal_data() { tresMembros(); }
    void cadeiaModal();
    void semDescricao_data() { tresMembros(); }
    void semDescricao();
};

// Seeds description 31 with two known minerals (one of them twice) and one unknown code, plus rows
// of description 32. The list must show only 31's rows that have a lookup text, in key order (a,
// b, c: Quartzo, Plagioclásio, Quartzo, so not sorted by text), with the duplicate kept.
void TstMineraisDescricao::lista()
{
    QFETCH(int, m);
    const Membro x = membro(m);
    const qint64 pai = 31, outro = 32;
    mineral(x, outro, x.codA);                   // another description's: never listed
    const qint64 a = mineral(x, pai, x.codA);
    mineral(x, pai, 99999);                      // no lookup row: not listed
    const qint64 b = mineral(x, pai, x.codB);
    const qint64 c = mineral(x, pai, x.codA);    // the same mineral twice
    mineral(x, outro, x.codB);
    x.descricao(pai);

    ListWindow &l = x.lista();
    QCOMPARE(l.windowTitle(), QStringLiteral("Mineral"));
    // The header boxes show the sample, the thin section and the description key just set.
    QCOMPARE(mostrado(l, QStringList{QStringLiteral("txtCodAmostra"), QStringLiteral("txtCodLamina"), x.caixaPai}),
             QStringLiteral("txtCodAmostra=5;txtCodLamina=%1;%2=%3").arg(kLamina).arg(x.caixaPai).arg(pai));
    QStringList cab;
    for (int i = 0; i < l.grid->cols(); ++i)
        cab << l.grid->textMatrix(0, i);
    // The first column has an empty header; the rows are compared on the Nº and mineral columns as
    // 'key|text'.
    QCOMPARE(cab, (QStringList{QString(), QStringLiteral("Nº"), x.cabecalho}));
    QCOMPARE(linhas(l.grid), (QStringList{QStringLiteral("%1|%2").arg(a).arg(x.textoA),
                                          QStringLiteral("%1|%2").arg(b).arg(x.textoB),
                                          QStringLiteral("%1|%2").arg(c).arg(x.textoA)}));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Mineral"));
    QCOMPARE(l.cmdIncluir->toolTip(), QStringLiteral("Incluir novo Mineral"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir um ítem."));

    // The header row current: a double click does nothing.
    l.grid->setRow(0);
    emit l.grid->duploClique();
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!Forms::porNome(x.nomeEditor));
}

// The only row belongs to description 40 while 41 is shown, so just the header row remains. A
// double click there opens nothing and raises no message.
void TstMineraisDescricao::listaVazia()
{
    QFETCH(int, m);
    const Membro x = membro(m);
    mineral(x, 40, x.codA);
    x.descricao(41);
    ListWindow &l = x.lista();
    QCOMPARE(l.grid->rows(), 1);
    emit l.grid->duploClique();
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!Forms::porNome(x.nomeEditor));
}

// On a new-row editor, editability and the tinted base colour must go together, the first entry
// must follow the collation, and nothing may be selected (index -1).
void TstMineraisDescricao::editorDeUmaEscolha()
{
    QFETCH(int, m);
    const Membro x = membro(m);
    x.descricao(50);
    RecordWindow &f = x.editor(-1);
    QCOMPARE(f.windowTitle(), QStringLiteral("Microscopia"));
    QVERIFY(f.emEdicao());
    QCOMPARE(f.acaoAtual(), 1);
    LookupCombo *c = combo(f);
    QVERIFY(c);
    QCOMPARE(c->isEditable(), x.digitavel);
    QCOMPARE(c->palette().color(QPalette::Base) == QColor(192, 255, 255), x.digitavel);
    QCOMPARE(c->itemText(0), x.primeiro);
    QCOMPARE(c->currentIndex(), -1);
    // No blank entry: every entry is a lookup row.
    QCOMPARE(c->count(), cnPetrografia
                             .scalar(QStringLiteral("SELECT count(*) FROM %1")
                                         .arg(m == MineraisMetamorfismo ? QStringLiteral("BB_MIN_INDICE1")
                                                                        : QStringLiteral("BB_MINERAL")))
                             ->toInt());
    QStringList rotulos;
    for (QLabel *l : f.findChildren<QLabel *>())
        rotulos << l->text();
    QVERIFY2(rotulos.contains(x.rotulo), qPrintable(rotulos.join(QLatin1Char('/'))));
    QCOMPARE(f.cmdAdd->toolTip(), QStringLiteral("Incluir"));
    QCOMPARE(f.cmdEdit->toolTip(), QStringLiteral("Alterar"));
    QCOMPARE(f.cmdDelete->toolTip(), QStringLiteral("Excluir"));
}

void TstMineraisDescricao::emBranco_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<bool>("digitado");   // an entry chosen, then its text edited by hand
    QTest::newRow("deformação, nada") << int(MineraisDeformacao) << false;
    QTest::newRow("deformação, texto que não é entrada") << int(MineraisDeformacao) << true;
    QTest::newRow("metamorfismo, nada") << int(MineraisMetamorfismo) << false;
    QTest::newRow("metamorfismo, texto que não é entrada") << int(MineraisMetamorfismo) << true;
    // Hydrothermal has no typed row because its combo does not accept text.
    QTest::newRow("hidrotermal, nada") << int(MineraisHidrotermal) << false;
}

void TstMineraisDescricao::emBranco()
{
    QFETCH(int, m);
    QFETCH(bool, digitado);
    const Membro x = membro(m);
    x.descricao(50);
    RecordWindow &f = x.editor(-1);
    ativa(f);
    // Choosing codA and then erasing its last character leaves text that matches no entry, so
    // escolhido reports no choice even though the box is not empty.
    if (digitado) {
        aplica(f, QStringLiteral("cbMineral=%1").arg(x.codA));
        QTest::keyClick(combo(f)->lineEdit(), Qt::Key_End);
        QTest::keyClick(combo(f)->lineEdit(), Qt::Key_Backspace);
        QVERIFY(!combo(f)->escolhido());
    }
    // Both kinds of blank are refused alike: one informational box, the editor stays in edit mode,
    // and no row is written.
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Não é possível gravar item em branco.")});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QVERIFY(f.emEdicao());
    QCOMPARE(conta(x.tabela), 0);
}

// Saves a new row under description 60, updates it after switching the description to 61, and then
// adds a row under 70000.
void TstMineraisDescricao::gravaNovoEAltera()
{
    QFETCH(int, m);
    const Membro x = membro(m);
    x.descricao(60);
    RecordWindow &f = x.editor(-1);
    aplica(f, QStringLiteral("cbMineral=%1").arg(x.codA));
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    // Comparing with the table's maximum works because the table held no other row, as the count
    // of 1 after the update confirms.
    const qint64 k = f.chaveAtual();
    QCOMPARE(k, cnPetrografia.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(x.chave, x.tabela))->toLongLong());
    QCOMPARE(gravadoMineral(x, k), QStringLiteral("60|%1").arg(x.codA));
    QVERIFY(!f.emEdicao());
    QCOMPARE(f.acaoAtual(), -1);
    // After a save the editor is browsing, with add, edit and delete all shown.
    QVERIFY(visivel(f.cmdAdd) && visivel(f.cmdEdit) && visivel(f.cmdDelete));
    QCOMPARE(mostrado(f, QStringLiteral("cbMineral")), QStringLiteral("cbMineral=%1").arg(x.codA));

    // The update writes the description's key as it stands at the save.
    f.Alterar();
    x.descricao(61);
    aplica(f, QStringLiteral("cbMineral=%1").arg(x.codB));
    QVERIFY(f.Confirmar());
    QCOMPARE(f.chaveAtual(), k);
    QCOMPARE(conta(x.tabela), 1);
    QCOMPARE(gravadoMineral(x, k), QStringLiteral("61|%1").arg(x.codB));

    // A new row of a description key beyond 16 bits.
    f.Novo();
    // 70000 is above 65535, so the stored parent key must read back as 70000, not as a truncated
    // value.
    x.descricao(70000);
    aplica(f, QStringLiteral("cbMineral=%1").arg(x.codA));
    QVERIFY(f.Confirmar());
    QCOMPARE(gravadoMineral(x, f.chaveAtual()), QStringLiteral("70000|%1").arg(x.codA));
    QVERIFY(rec().caixas.isEmpty());
}

// Deleting row a while the list is open asks for confirmation once. Afterwards the editor stays
// open but empty (key -1, combo code 0, browsing), and only b stays in the table.
void TstMineraisDescricao::apagarDeixaVazio()
{
    QFETCH(int, m);
    const Membro x = membro(m);
    const qint64 a = mineral(x, 80, x.codA);
    const qint64 b = mineral(x, 80, x.codB);
    x.descricao(80);
    ListWindow &l = x.lista();
    RecordWindow &f = x.editor(a);
    QCOMPARE(mostrado(f, QStringLiteral("cbMineral")), QStringLiteral("cbMineral=%1").arg(x.codA));
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Deseja realmente excluir este item?")});
    QVERIFY(Forms::porNome(x.nomeEditor));
    QCOMPARE(f.chaveAtual(), qint64(-1));
    QCOMPARE(mostrado(f, QStringLiteral("cbMineral")), QStringLiteral("cbMineral=0"));
    QVERIFY(!f.emEdicao());
    QCOMPARE(conta(x.tabela), 1);
    QCOMPARE(linhas(l.grid).size(), 2);     // rebuilt only when the editor closes
    f.cmdSair->click();
    QCOMPARE(linhas(l.grid), QStringList{QStringLiteral("%1|%2").arg(b).arg(x.textoB)});
}

// The four rows mix members with the two ways of closing instead of covering all six pairs.
void TstMineraisDescricao::fecharRefazLista_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<bool>("caixaDeFechar");   // the title bar's button instead of "&Sair"
    QTest::newRow("deformação, sair") << int(MineraisDeformacao) << false;
    QTest::newRow("metamorfismo, fechar") << int(MineraisMetamorfismo) << true;
    QTest::newRow("hidrotermal, fechar") << int(MineraisHidrotermal) << true;
    QTest::newRow("hidrotermal, sair") << int(MineraisHidrotermal) << false;
}

void TstMineraisDescricao::fecharRefazLista()
{
    QFETCH(int, m);
    QFETCH(bool, caixaDeFechar);
    const Membro x = membro(m);
    const qint64 a = mineral(x, 90, x.codA);
    x.descricao(90);
    ListWindow &l = x.lista();
    // Written behind the list's back, and a row left in edit mode: the
    // close writes nothing, asks nothing and rebuilds the list.
    const qint64 b = mineral(x, 90, x.codB);
    RecordWindow &f = x.editor(a);
    f.show();
    f.Alterar();
    aplica(f, QStringLiteral("cbMineral=%1").arg(x.codB));
    // Still one row, because the list was filled before b was inserted.
    QCOMPARE(linhas(l.grid).size(), 1);
    if (caixaDeFechar)
        f.close();
    else
        f.cmdSair->click();
    QVERIFY(!Forms::porNome(x.nomeEditor));
    QVERIFY(rec().caixas.isEmpty());
    // Row a still holds codA, so the unsaved change to codB was dropped on close.
    QCOMPARE(gravadoMineral(x, a), QStringLiteral("90|%1").arg(x.codA));
    QCOMPARE(linhas(l.grid), (QStringList{QStringLiteral("%1|%2").arg(a).arg(x.textoA),
                                          QStringLiteral("%1|%2").arg(b).arg(x.textoB)}));
}

// abre runs the list modally, so the checks run inside nested quandoModal callbacks. The outer one
// selects row 1 and double-clicks to open the editor. The inner one edits row a to codB, saves and
// exits. The outer one then captures the rebuilt rows and exits the list, which lets abre return.
void TstMineraisDescricao::cadeiaModal()
{
    QFETCH(int, m);
    const Membro x = membro(m);
    const qint64 a = mineral(x, 95, x.codA);
    x.descricao(95);
    bool listaModal = false, editorModal = false;
    // -2 marks that the inner callback never ran; it differs from any real key and from the -1 of
    // an empty editor.
    qint64 chaveAberta = -2;
    QStringList aoFechar;
    quandoModal([&] {
        auto *l = dynamic_cast<ListWindow *>(Forms::porNome(x.nomeLista));
        // Returning early leaves the flags false, so the assertions after abre fail.
        if (!l)
            return;
        listaModal = l->isVisible() && l->isModal();
        // Row 1 is the first data row, because row 0 is the header.
        l->grid->setRow(1);
        quandoModal([&] {
            auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(x.nomeEditor));
            if (!e)
                return;
            editorModal = e->isVisible() && e->isModal() && !e->emEdicao();
            chaveAberta = e->chaveAtual();
            e->Alterar();
            aplica(*e, QStringLiteral("cbMineral=%1").arg(x.codB));
            e->Confirmar();
            e->cmdSair->click();
        });
        emit l->grid->duploClique();
        // Captured before exiting, since the list window is gone afterwards.
        aoFechar = linhas(l->grid);
        l->cmdSair->click();
    });
    x.abre();
    QVERIFY(listaModal);
    QVERIFY(editorModal);
    QCOMPARE(chaveAberta, a);
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(aoFechar, QStringList{QStringLiteral("%1|%2").arg(a).arg(x.textoB)});
    QVERIFY(!Forms::porNome(x.nomeLista));
}

// With description key 0, abre opens no list and only reports that no sample is selected.
void TstMineraisDescricao::semDescricao()
{
    QFETCH(int, m);
    const Membro x = membro(m);
    x.descricao(0);
    x.abre();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Não há amostra selecionada.")});
    QVERIFY(!Forms::porNome(x.nomeLista));
}

QTEST_MAIN(TstMineraisDescricao)
#include "tst_minerais_descricao.moc"
