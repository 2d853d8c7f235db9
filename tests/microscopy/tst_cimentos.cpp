// The cement lists of the fragmentary-matrix and siliciclastic descriptions
// and their editors: the checks in their order, what is stored, the 100 %
// rules through the window, the list's rows and its refresh when the editor
// closes, and the modal chain from the description's button.

#include "ApoioMicroscopia.h"
#include "CimentosDescricao.h"
#include "ListWindow.h"
#include "frmMicro_FragMatriz.h"
#include "frmMicro_Sedimentar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace micro_teste;

namespace {
// One member as the tests reach it.
struct Membro {
    // tabela, chave and pai come from the member's MembroCimentos entry: the cement table, its key
    // column and the column holding the description's key. cimento and gravadoCimento build their
    // SQL from these three names, so one test body serves both members.
    QString tabela, chave, pai;
    std::function<void(qint64)> descricao;             // the description window's key
    std::function<RecordWindow &(qint64)> editor;       // opened as the list opens it
    std::function<ListWindow &()> lista;                // loaded (its load fills the grid)
    std::function<void()> abre;                         // the description button's opener
    QString nomeLista, nomeEditor;
};

// Builds the Membro of member M from membroCimentos(M) and the editor and list window types
// instantiated for M. None of the lambdas capture anything, so the static table in membro can keep
// them for the whole run.
template <int M> Membro membroDe()
{
    using E = frmCimentoDescricao<M>;
    using L = frmListaCimentosDescricao<M>;
    const MembroCimentos &m = membroCimentos(M);
    return {m.tabela,
            m.chave,
            m.colunaPai,
            [](qint64 k) {
                // Only the description window of the member's own kind gets the key. Each member's
                // test therefore sets just its own window's pk and leaves the other untouched.
                if (M == CimentosFragMatriz)
                    frmMicro_FragMatriz::pk = k;
                else
                    frmMicro_Sedimentar::pk = k;
            },
            [](qint64 pk) -> RecordWindow & {
                // The editor's static pk is set before Forms::get creates or returns the window,
                // as a list does when it opens its editor; the tests pass -1 for a new row.
                E::pk = pk;
                return Forms::get<E>();
            },
            []() -> ListWindow & { return Forms::get<L>(); },
            M == CimentosFragMatriz ? abreCimentosFragMatriz : abreCimentosSedimentar,
            m.lista,
            m.registro};
}

// Indexes the table by the member value itself. It relies on CimentosFragMatriz being 0 and
// CimentosSedimentar 1, the order of the initializer below.
const Membro &membro(int m)
{
    // Built on the first call and shared by every later test row.
    static const Membro membros[] = {membroDe<CimentosFragMatriz>(), membroDe<CimentosSedimentar>()};
    return membros[m];
}

// A description of the section (the siliciclastic one with its matrix share).
qint64 insereDescricao(int m, const QVariant &matriz = {})
{
    // Only the siliciclastic description carries a matrix share. The other required lookup columns
    // get the fixed code 1.
    if (m == CimentosSedimentar) {
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_ARREDONDAMENTO, "
                                          "COD_SELECAO, COD_ESFERICIDADE, NUM_PERCENTUAL_MATRIZ) "
                                          "VALUES (?1, 1, 1, 1, ?2)"),
                           {kLamina, matriz});
        return cnPetrografia.lastInsertId();
    }
    // A fragmentary-matrix description with matrix nature 1. Its key k is then reused below for a
    // siliciclastic row, so a matrix share read from the wrong table would change the frag rows of
    // somaNaJanela.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ) "
                                      "VALUES (?1, 1)"),
                       {kLamina});
    const qint64 k = cnPetrografia.lastInsertId();
    // A siliciclastic description under the same key, whose matrix share
    // must not count for the fragmentary matrix.
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_MICRO_SED_SILICI, COD_LAMINA, "
                                      "COD_ARREDONDAMENTO, COD_SELECAO, COD_ESFERICIDADE, NUM_PERCENTUAL_MATRIZ) "
                                      "VALUES (?1, ?2, 1, 1, 1, ?3)"),
                       {k, kLamina, matriz});
    return k;
}

// Inserts a cement straight into the member's table under descricao, without the window. In the
// list's expectations nature 1 shows as Calcítico and 2 as Dolomítico; 1 is the default here.
qint64 cimento(int m, qint64 descricao, const QVariant &percentual, qint64 natureza = 1)
{
    const Membro &x = membro(m);
    cnPetrografia.exec(QStringLiteral("INSERT INTO %1 (%2, COD_NATUREZA_CIMENTO, NUM_PERC_CIMENTO) VALUES (?1, ?2, ?3)")
                           .arg(x.tabela, x.pai),
                       {descricao, natureza, percentual});
    return cnPetrografia.lastInsertId();
}

// Reads back the parent key, the nature, the percentage and SQLite's typeof of the percentage,
// which the tests compare as "d|2|7|integer". The last field proves a typed "007" was stored as
// the integer 7 and not as text.
QString gravadoCimento(int m, qint64 k)
{
    const Membro &x = membro(m);
    return linha(QStringLiteral("%1, COD_NATUREZA_CIMENTO, NUM_PERC_CIMENTO, typeof(NUM_PERC_CIMENTO)").arg(x.pai),
                 x.tabela, x.chave, k);
}

// The editor's percentage box, found by its object name; every check on the box's text goes
// through it.
QLineEdit *percentual(QWidget &f) { return f.findChild<QLineEdit *>(QStringLiteral("txtPerCim")); }

// Declares the member column. It must come before any other column, because linhaDeCada streams
// the member first in every row.
void membros()
{
    QTest::addColumn<int>("m");
}

// Rows for both members under one name.
template <class... A> void linhaDeCada(const char *nome, A &&...dados)
{
    // Adds one row per member, named "frag: …" or "sil: …", then streams the member followed by
    // each datum through the fold expression. The data's types and order must match the columns
    // declared after membros().
    for (int m : {int(CimentosFragMatriz), int(CimentosSedimentar)}) {
        auto &r = QTest::addRow("%s: %s", m == CimentosFragMatriz ? "frag" : "sil", nome);
        r << m;
        (r << ... << dados);
    }
}
} // namespace

// Reaches the message recorder through rec(), inherited from TesteDescritor, and reads the message
// boxes shown during each test from it.
class TstCimentos : public TesteDescritor {
    Q_OBJECT
private slots:
    void checagens_data();
    void checagens();
    void valoresGravados_data();
    void valoresGravados();
    void somaNaJanela_data();
    void somaNaJanela();
    void listaDaDescricao_data();
    void listaDaDescricao();
    void cadeiaModal_data();
    void cadeiaModal();
    void apagarSomeDaLista_data();
    void apagarSomeDaLista();
    void falhas_data();
    void falhas();
    void semDescricao_data();
    void semDescricao();
};

// Each row holds a recipe the editor must refuse, the expected message and the focused input, plus
// the percentage box's text afterwards for each member.
void TstCimentos::checagens_data()
{
    membros();
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("focoEsperado");
    QTest::addColumn<QString>("caixaFrag");   // the percentage box afterwards
    QTest::addColumn<QString>("caixaSil");
    const QString n = QStringLiteral("cbNatCim=1;");
    linhaDeCada("sem natureza", QStringLiteral("txtPerCim=10"), QStringLiteral("O campo NATUREZA DO CIMENTO é obrigatório."),
                QStringLiteral("cbNatCim"), QStringLiteral("10"), QStringLiteral("10"));
    // With a nature chosen, 101 is refused as too high, and 0 and -5 as invalid. In all three
    // cases the box is emptied for both members.
    linhaDeCada("101", n + "txtPerCim=101", QStringLiteral("PERCENTAGEM CIMENTO acima do valor."),
                QStringLiteral("txtPerCim"), QString(), QString());
    linhaDeCada("0", n + "txtPerCim=0", QStringLiteral("O valor do campo PERCENTAGEM CIMENTO é inválido."),
                QStringLiteral("txtPerCim"), QString(), QString());
    linhaDeCada("-5", n + "txtPerCim=-5", QStringLiteral("O valor do campo PERCENTAGEM CIMENTO é inválido."),
                QStringLiteral("txtPerCim"), QString(), QString());
    // Texts that are not integers, including a decimal comma as in 2,5, all get "Campo numérico.".
    linhaDeCada("letras", n + "txtPerCim=abc", QStringLiteral("Campo numérico."), QStringLiteral("txtPerCim"), QString(),
                QString());
    linhaDeCada("2,5", n + "txtPerCim=2,5", QStringLiteral("Campo numérico."), QStringLiteral("txtPerCim"), QString(),
                QString());
    // Blanks alone: emptied in the fragmentary matrix's box, kept in the
    // siliciclastic one's.
    linhaDeCada("brancos", n + "txtPerCim=   ", QStringLiteral("O campo PERCENTAGEM CIMENTO é obrigatório."),
                QStringLiteral("txtPerCim"), QString(), QStringLiteral("   "));
    // An empty box, unlike the blanks row above, ends empty for both members.
    linhaDeCada("vazio", n + "txtPerCim=", QStringLiteral("O campo PERCENTAGEM CIMENTO é obrigatório."),
                QStringLiteral("txtPerCim"), QString(), QString());
}

// Opens a new-row editor under a fresh description and lets confereRecusa check the refusal. Here
// only the first message's icon (information) and the box's final text, which differs by member,
// are checked.
void TstCimentos::checagens()
{
    QFETCH(int, m);
    QFETCH(QString, receita);
    QFETCH(QString, mensagem);
    QFETCH(QString, focoEsperado);
    QFETCH(QString, caixaFrag);
    QFETCH(QString, caixaSil);
    membro(m).descricao(insereDescricao(m));
    RecordWindow &f = membro(m).editor(-1);
    confereRecusa(rec(), f, receita, mensagem, focoEsperado, membro(m).tabela);
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    QCOMPARE(percentual(f)->text(), m == CimentosFragMatriz ? caixaFrag : caixaSil);
}

// Each typed text must be accepted and stored as the integer in numero. Leading zeros, a plus sign
// and surrounding blanks drop out: "007" is stored and shown as 7, and " 9 " as 9.
void TstCimentos::valoresGravados_data()
{
    membros();
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("numero");
    linhaDeCada("100", QStringLiteral("100"), QStringLiteral("100"));
    linhaDeCada("1", QStringLiteral("1"), QStringLiteral("1"));
    linhaDeCada("007", QStringLiteral("007"), QStringLiteral("7"));
    linhaDeCada("+5", QStringLiteral("+5"), QStringLiteral("5"));
    linhaDeCada(" 9 ", QStringLiteral(" 9 "), QStringLiteral("9"));
}

void TstCimentos::valoresGravados()
{
    QFETCH(int, m);
    QFETCH(QString, texto);
    QFETCH(QString, numero);
    const qint64 d = insereDescricao(m);
    membro(m).descricao(d);
    RecordWindow &f = membro(m).editor(-1);
    aplica(f, QStringLiteral("cbNatCim=2;txtPerCim=") + texto);
    // Nature 2 is used so the stored row's second field shows that the chosen nature was written.
    QVERIFY(f.Confirmar());
    QVERIFY(rec().caixas.isEmpty());
    const qint64 k = f.chaveAtual();
    QVERIFY(k > 0);
    QCOMPARE(gravadoCimento(m, k), QStringLiteral("%1|2|%2|integer").arg(d).arg(numero));
    // Browsing the saved row, shown as stored.
    QVERIFY(!f.emEdicao());
    // acaoAtual -1 after a successful save means the window is back in browse mode, showing the
    // stored value and not the typed text.
    QCOMPARE(f.acaoAtual(), -1);
    QCOMPARE(mostrado(f, QStringLiteral("cbNatCim;txtPerCim")), QStringLiteral("cbNatCim=2;txtPerCim=") + numero);
}

// Each row lists the description's cements, which one is edited (-1 for a new one), the typed
// percentage and whether the 100 % rule accepts it. Example: 60+30 plus a new 10 gives 100 and is
// accepted, while 11 gives 101 and is refused; editing 60 to 70 replaces it, so 70+30 = 100.
void TstCimentos::somaNaJanela_data()
{
    membros();
    QTest::addColumn<QVariant>("matriz");         // siliciclastic only
    QTest::addColumn<QList<int>>("cimentos");
    QTest::addColumn<int>("editado");             // index into cimentos; -1: new
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");
    const QList<int> c6030{60, 30};
    linhaDeCada("60+30, novo 10", QVariant(), c6030, -1, QStringLiteral("10"), true);
    linhaDeCada("60+30, novo 11", QVariant(), c6030, -1, QStringLiteral("11"), false);
    linhaDeCada("60 -> 70", QVariant(), c6030, 0, QStringLiteral("70"), true);
    linhaDeCada("60 -> 71", QVariant(), c6030, 0, QStringLiteral("71"), false);
    linhaDeCada("único 80 -> 100", QVariant(), QList<int>{80}, 0, QStringLiteral("100"), true);
    // The single 80 re-saved unchanged with another nature must not be counted twice against
    // itself: 80 stays at or below 100.
    linhaDeCada("único 80 mantido, natureza trocada", QVariant(), QList<int>{80}, 0, QStringLiteral("80"), true);
    // 70+30 already reaches 100, so even 1 more is refused.
    linhaDeCada("70+30 sem matriz, novo 1", QVariant(), QList<int>{70, 30}, -1, QStringLiteral("1"), false);
    // The matrix counts for the siliciclastic description only.
    linhaDeCada("matriz 40, 30+20, novo 10", QVariant(40), QList<int>{30, 20}, -1, QStringLiteral("10"), true);
    // The frag member ignores the matrix share of 40, so 30+20+11 = 61 passes. The sil member
    // counts it: 40+30+20+11 = 101 is refused.
    QTest::addRow("frag: matriz 40 não conta, 30+20, novo 11")
        << int(CimentosFragMatriz) << QVariant(40) << QList<int>{30, 20} << -1 << QStringLiteral("11") << true;
    QTest::addRow("sil: matriz 40, 30+20, novo 11")
        << int(CimentosSedimentar) << QVariant(40) << QList<int>{30, 20} << -1 << QStringLiteral("11") << false;
    // Editing 30 to 40 under matrix 40 gives 40+40+20 = 100 and is accepted; 41 gives 101.
    QTest::addRow("sil: matriz 40, 30 -> 40")
        << int(CimentosSedimentar) << QVariant(40) << QList<int>{30, 20} << 0 << QStringLiteral("40") << true;
    QTest::addRow("sil: matriz 40, 30 -> 41")
        << int(CimentosSedimentar) << QVariant(40) << QList<int>{30, 20} << 0 << QStringLiteral("41") << false;
}

void TstCimentos::somaNaJanela()
{
    QFETCH(int, m);
    QFETCH(QVariant, matriz);
    QFETCH(QList<int>, cimentos);
    QFETCH(int, editado);
    QFETCH(QString, texto);
    QFETCH(bool, aceito);
    const Membro &x = membro(m);
    // Other descriptions full of cements, on both sides of this one.
    cimento(m, insereDescricao(m, 90), 100);
    // A description full to 100 % sits on each side of d. A sum taken over the whole table or over
    // a neighbouring description would then exceed 100 and refuse valid rows.
    const qint64 d = insereDescricao(m, matriz);
    QList<qint64> k;
    for (int c : cimentos)
        k << cimento(m, d, c);
    cimento(m, insereDescricao(m, 90), 100);
    x.descricao(d);
    // The row count before the editor acts. Accepted rows must add exactly one for a new cement
    // and none for an edit.
    const int antes = conta(x.tabela);

    // An existing cement is opened by its key, a new one with -1.
    RecordWindow &f = x.editor(editado < 0 ? -1 : k[editado]);
    // Shown and activated so the focus check after a refusal sees a real focus widget.
    ativa(f);
    // An opened existing row is in browse mode until Alterar switches it to editing.
    if (editado >= 0)
        f.Alterar();
    // Nature 3 differs from the stored 1, so an accepted edit proves the nature was rewritten too.
    aplica(f, QStringLiteral("cbNatCim=3;txtPerCim=") + texto);
    QCOMPARE(f.Confirmar(), aceito);
    const QString somaMsg = m == CimentosFragMatriz ? QStringLiteral("Soma %cimento excedeu 100%.")
                                                    : QStringLiteral("Soma %matriz + %cimento excedeu 100%.");
    if (aceito) {
        QVERIFY(rec().caixas.isEmpty());
        QCOMPARE(conta(x.tabela), antes + (editado < 0 ? 1 : 0));
        QCOMPARE(gravadoCimento(m, f.chaveAtual()), QStringLiteral("%1|3|%2|integer").arg(d).arg(texto));
    } else {
        QCOMPARE(rec().textos(), QStringList{somaMsg});
        QCOMPARE(percentual(f)->text(), QString());
        QCOMPARE(foco(), QStringLiteral("txtPerCim"));
        QVERIFY(f.emEdicao());
        QCOMPARE(conta(x.tabela), antes);
        if (editado >= 0)
            QCOMPARE(gravadoCimento(m, k[editado]), QStringLiteral("%1|1|%2|integer").arg(d).arg(cimentos[editado]));
    }
}

// One row per member with no columns besides the member.
void TstCimentos::listaDaDescricao_data()
{
    membros();
    linhaDeCada("lista");
}

void TstCimentos::listaDaDescricao()
{
    QFETCH(int, m);
    const Membro &x = membro(m);
    // Inserted first and left without cements, to check the empty list before the full one.
    const qint64 vazia = insereDescricao(m);
    const qint64 d = insereDescricao(m);
    const qint64 a = cimento(m, d, 60, 1);
    cimento(m, d, 10, 99999);                  // nature missing from the lookup: not listed
    cimento(m, insereDescricao(m), 50, 1);     // another description's
    const qint64 b = cimento(m, d, 30, 2);
    const qint64 c = cimento(m, d, 5, 1);      // the same nature twice

    // A description without cements: the header only; a double click on it
    // does nothing.
    x.descricao(vazia);
    // A description without cements gives a grid of the header row alone.
    ListWindow &l0 = x.lista();
    QCOMPARE(l0.grid->rows(), 1);
    l0.grid->setRow(0);
    // Double-clicking the header row must open no editor and show no message.
    emit l0.grid->duploClique();
    QVERIFY(rec().caixas.isEmpty());
    QVERIFY(!Forms::porNome(x.nomeEditor));
    // Unloaded so the next x.lista() loads afresh for description d.
    l0.unload();

    x.descricao(d);
    ListWindow &l = x.lista();
    QCOMPARE(l.windowTitle(), QStringLiteral("Natureza Cimento"));
    // The list shows the section's code and the description's key in its two read-only boxes.
    QCOMPARE(mostrado(l, QStringLiteral("txtCodLamina;txtCodMicroNatCim")),
             QStringLiteral("txtCodLamina=%1;txtCodMicroNatCim=%2").arg(kLamina).arg(d));
    QStringList cab;
    for (int i = 0; i < l.grid->cols(); ++i)
        cab << l.grid->textMatrix(0, i);
    // The header has a blank first column, then number, nature and percentage.
    QCOMPARE(cab, (QStringList{QString(), QStringLiteral("Nº"), QStringLiteral("Natureza"), QStringLiteral("% cimento")}));
    // Expected as a, b, c with key, nature text and percentage. The cement whose nature 99999 is
    // missing from the lookup and the other description's cement do not appear, while two rows of
    // the same nature both do.
    QCOMPARE(linhas(l.grid), (QStringList{QStringLiteral("%1|Calcítico|60").arg(a),
                                          QStringLiteral("%1|Dolomítico|30").arg(b),
                                          QStringLiteral("%1|Calcítico|5").arg(c)}));
    QCOMPARE(l.cmdIncluir->text(), QStringLiteral("&Incluir Cimento"));
    QCOMPARE(l.lblDica->text(), QStringLiteral("Dê um duplo clique numa linha do grid para abrir um ítem."));
    QVERIFY(rec().caixas.isEmpty());
}

void TstCimentos::cadeiaModal_data()
{
    membros();
    linhaDeCada("incluir e sair");
}

void TstCimentos::cadeiaModal()
{
    QFETCH(int, m);
    const Membro &x = membro(m);
    // Matrix 20 plus the old 40 and the new 25 gives 85, within 100 for either member, so the
    // insert inside the chain is accepted.
    const qint64 d = insereDescricao(m, 20);
    const qint64 antigo = cimento(m, d, 40, 2);
    x.descricao(d);
    bool listaModal = false, editorModal = false;
    QStringList noEditor, aoFechar;
    // The outer callback drives the list and registers the inner one before clicking cmdIncluir;
    // the inner one drives the editor. Each returns early if its window is not loaded and leaves
    // by clicking cmdSair.
    quandoModal([&] {
        auto *l = dynamic_cast<ListWindow *>(Forms::porNome(x.nomeLista));
        if (!l)
            return;
        listaModal = l->isVisible() && l->isModal();
        quandoModal([&] {
            auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(x.nomeEditor));
            if (!e)
                return;
            // acaoAtual 1 means the list opened the editor for a new row.
            editorModal = e->isVisible() && e->isModal() && e->acaoAtual() == 1;
            aplica(*e, QStringLiteral("cbNatCim=1;txtPerCim=25"));
            e->Confirmar();
            // Captured after the save but while the editor is still open: only the old row, so the
            // list refreshes only when the editor closes.
            noEditor = linhas(l->grid);   // not refreshed while the editor is open
            e->cmdSair->click();
        });
        l->cmdIncluir->click();
        // Read after the editor's chain has returned from cmdIncluir: both the old row and the new
        // one.
        aoFechar = linhas(l->grid);
        l->cmdSair->click();
    });
    x.abre();
    QVERIFY(listaModal);
    QVERIFY(editorModal);
    QVERIFY(rec().caixas.isEmpty());
    // The largest key is the cement just added through the editor.
    const qint64 novo = cnPetrografia.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(x.chave, x.tabela))->toLongLong();
    QCOMPARE(noEditor, QStringList{QStringLiteral("%1|Dolomítico|40").arg(antigo)});
    QCOMPARE(aoFechar, (QStringList{QStringLiteral("%1|Dolomítico|40").arg(antigo),
                                    QStringLiteral("%1|Calcítico|25").arg(novo)}));
    // After both cmdSair clicks neither window remains loaded.
    QVERIFY(!Forms::porNome(x.nomeLista));
    QVERIFY(!Forms::porNome(x.nomeEditor));
}

void TstCimentos::apagarSomeDaLista_data()
{
    membros();
    linhaDeCada("apagar");
}

void TstCimentos::apagarSomeDaLista()
{
    QFETCH(int, m);
    const Membro &x = membro(m);
    const qint64 d = insereDescricao(m);
    const qint64 a = cimento(m, d, 40);
    const qint64 b = cimento(m, d, 20);
    x.descricao(d);
    ListWindow &l = x.lista();
    // Header plus the two cements.
    QCOMPARE(l.grid->rows(), 3);
    RecordWindow &f = x.editor(a);
    // Asks the question recorded below. The test then expects the row to be gone, so it relies on
    // the recorder's answer allowing the delete.
    f.Apagar();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Deseja realmente excluir este item?")});
    // The editor stays, empty, without a row.
    QVERIFY(Forms::porNome(x.nomeEditor));
    // After deleting, the editor holds no row: key -1 and both inputs empty.
    QCOMPARE(f.chaveAtual(), qint64(-1));
    QCOMPARE(mostrado(f, QStringLiteral("cbNatCim;txtPerCim")), QStringLiteral("cbNatCim=0;txtPerCim="));
    QCOMPARE(conta(x.tabela, x.chave, a), 0);
    // The list still shows both cements while the editor stays open.
    QCOMPARE(linhas(l.grid).size(), 2);   // until the editor closes
    // Closing the editor refreshes the list, leaving only b.
    f.Sair();
    QCOMPARE(linhas(l.grid), QStringList{QStringLiteral("%1|Calcítico|20").arg(b)});
}

// "gravar" makes every insert and update of the cement table abort. A table name renames that
// table away; here it is the siliciclastic description table, so the sil member cannot read its
// matrix share.
void TstCimentos::falhas_data()
{
    membros();
    QTest::addColumn<QString>("quebra");   // what fails: "gravar" or a table gone
    linhaDeCada("gravação", QStringLiteral("gravar"));
    QTest::addRow("sil: matriz ilegível") << int(CimentosSedimentar) << QStringLiteral("PET_MICRO_SED_SILICICLASTICA");
}

void TstCimentos::falhas()
{
    QFETCH(int, m);
    QFETCH(QString, quebra);
    const Membro &x = membro(m);
    // Matrix 10 plus the new 10 stays within 100, so only the induced failure can stop the save.
    const qint64 d = insereDescricao(m, 10);
    x.descricao(d);
    RecordWindow &f = x.editor(-1);
    // The failure is set up after the editor has loaded, so only the save meets it.
    if (quebra == QStringLiteral("gravar"))
        falhaAoGravar(x.tabela);
    else
        someTabela(quebra);
    aplica(f, QStringLiteral("cbNatCim=1;txtPerCim=10"));
    QVERIFY(!f.Confirmar());
    QCOMPARE(rec().caixas.size(), 1);
    // A single error box: the inclusion sentence followed by the support part.
    QVERIFY(relatoSuporte(rec().caixas.first(), QStringLiteral("Ocorreu um erro na inclusão.")));
    QVERIFY(f.emEdicao());
    // Still editing, with acao 1, so the user can retry the insert.
    QCOMPARE(f.acaoAtual(), 1);
    // No row is left in the cement table, not even a partial one.
    QCOMPARE(conta(x.tabela), 0);
}

// Key 0 stands for a description not yet saved, -1 for one just deleted.
void TstCimentos::semDescricao_data()
{
    membros();
    QTest::addColumn<qint64>("chave");
    linhaDeCada("nova", qint64(0));
    linhaDeCada("apagada", qint64(-1));
}

// The description's button must refuse with "Não há amostra selecionada." and leave the list
// unopened.
void TstCimentos::semDescricao()
{
    QFETCH(int, m);
    QFETCH(qint64, chave);
    membro(m).descricao(chave);
    membro(m).abre();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Não há amostra selecionada.")});
    QVERIFY(!Forms::porNome(membro(m).nomeLista));
}

QTEST_MAIN(TstCimentos)
#include "tst_cimentos.moc"
