// A hub list's add button gated on its own: asked at every fill, it
// disables the add button alone (grid, delete and double click stay), it
// combines with the list's usability and with "add only while empty", and a
// gate that cannot be answered ends the fill like any other failure.
#include "Apoio.h"
#include "Conexoes.h"
#include "HubWindow.h"
#include "RecordWindow.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// What the hub's predicates answer, set by each case.
struct Portao {
    bool usavel = true;
    bool inclui = true;
    bool falha = false;
    int perguntas = 0;
};
Portao g_portao;

class frmTeste_Item : public RecordWindowT<frmTeste_Item> {
public:
    frmTeste_Item() : RecordWindowT(QStringLiteral("frmTeste_Item"))
    {
        Ficha f;
        f.titulo = QStringLiteral("Item");
        f.tabela = QStringLiteral("TT_ITEM_HUB");
        f.chave = QStringLiteral("COD_ITEM");
        f.cabecalhoAfloramentoAtual = false;
        declara(f);
    }
};

// Two lists of one owner's items: the first always offers its add button,
// the second asks the gate (and, in the "only while empty" variant, also
// takes a new row only while it has none).
class frmTeste_HubPortao : public HubWindow {
public:
    explicit frmTeste_HubPortao(bool soVazia = false) : HubWindow(QStringLiteral("frmTeste_HubPortao"), {})
    {
        for (int i = 0; i < 2; ++i) {
            Lista l;
            l.titulo = QStringLiteral(" Itens %1 ").arg(i);
            l.nomeGrid = QStringLiteral("MSF_Itens%1").arg(i);
            l.nomeIncluir = QStringLiteral("cmdIt%1Add").arg(i);
            l.nomeExcluir = QStringLiteral("cmdIt%1Del").arg(i);
            l.colunas = {{QStringLiteral("Nº"), 700, 6}, {QStringLiteral("Nome"), 3000}};
            l.consulta = QStringLiteral("SELECT COD_ITEM, NOME FROM TT_ITEM_HUB WHERE COD_DONO = ?1 AND LISTA = %1 "
                                        "ORDER BY COD_ITEM")
                             .arg(i);
            l.tabela = QStringLiteral("TT_ITEM_HUB");
            l.chave = QStringLiteral("COD_ITEM");
            l.editor = abridorDe<frmTeste_Item>();
            if (i == 1) {
                l.usavel = [] { return g_portao.usavel; };
                l.podeIncluir = [] {
                    ++g_portao.perguntas;
                    if (g_portao.falha)
                        throw std::runtime_error("portão");
                    return g_portao.inclui;
                };
                l.incluiSoVazia = soVazia;
            }
            adicionaLista(l);
        }
    }

protected:
    qint64 chaveDono() const override { return 1; }
};

class frmTeste_HubPortaoSoVazia : public frmTeste_HubPortao {
public:
    frmTeste_HubPortaoSoVazia() : frmTeste_HubPortao(true) {}
};

qint64 insereItem(int lista, const QString &nome)
{
    cnPrincipal.exec(QStringLiteral("INSERT INTO TT_ITEM_HUB (COD_DONO, LISTA, NOME) VALUES (1, ?1, ?2)"), {lista, nome});
    return cnPrincipal.lastInsertId();
}

void refaz(HubWindow &h)
{
    h.MONTA_GRID();
    h.PREENCHE_GRID();
}

} // namespace

class TstHubIncluir : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<MessageRecorder> rec;

private slots:
    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        rec = std::make_unique<MessageRecorder>();
        Forms::setFimDoPrograma([] {});
        cnPrincipal.exec(QStringLiteral("CREATE TABLE TT_ITEM_HUB (COD_ITEM INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "COD_DONO INTEGER, LISTA INTEGER, NOME TEXT)"));
        g_portao = {};
    }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rec.reset();
        pasta.reset();
    }

    void combinacoes_data();
    void combinacoes();
    void perguntadoACadaPreenchimento();
    void fechadoNaoImpedeOResto();
    void falhaDoPortao();
};

void TstHubIncluir::combinacoes_data()
{
    // usable, gate, only-while-empty, rows stored -> the buttons and rows.
    QTest::addColumn<bool>("usavel");
    QTest::addColumn<bool>("inclui");
    QTest::addColumn<bool>("soVazia");
    QTest::addColumn<int>("itens");
    QTest::addColumn<bool>("incluir");
    QTest::addColumn<bool>("resto"); // grid and delete button
    QTest::addColumn<int>("linhas");
    QTest::newRow("aberto") << true << true << false << 1 << true << true << 2;
    QTest::newRow("fechado") << true << false << false << 1 << false << true << 2;
    QTest::newRow("fechado e vazio") << true << false << false << 0 << false << true << 1;
    QTest::newRow("inutilizável") << false << true << false << 1 << false << false << 1;
    QTest::newRow("inutilizável e fechado") << false << false << false << 1 << false << false << 1;
    QTest::newRow("só vazia, vazia") << true << true << true << 0 << true << true << 1;
    QTest::newRow("só vazia, com linha") << true << true << true << 1 << false << true << 2;
    QTest::newRow("só vazia, vazia e fechado") << true << false << true << 0 << false << true << 1;
}

void TstHubIncluir::combinacoes()
{
    QFETCH(bool, usavel);
    QFETCH(bool, inclui);
    QFETCH(bool, soVazia);
    QFETCH(int, itens);
    QFETCH(bool, incluir);
    QFETCH(bool, resto);
    QFETCH(int, linhas);
    g_portao.usavel = usavel;
    g_portao.inclui = inclui;
    insereItem(0, QStringLiteral("livre"));
    for (int i = 0; i < itens; ++i)
        insereItem(1, QStringLiteral("item %1").arg(i));
    HubWindow &h = soVazia ? static_cast<HubWindow &>(Forms::get<frmTeste_HubPortaoSoVazia>())
                           : static_cast<HubWindow &>(Forms::get<frmTeste_HubPortao>());
    HubWindow::Painel &p = h.painel(1);
    QCOMPARE(p.cmdIncluir->isEnabled(), incluir);
    QCOMPARE(p.cmdExcluir->isEnabled(), resto);
    QCOMPARE(p.grid->isEnabled(), resto);
    QCOMPARE(p.grid->rows(), linhas);
    // The list without a gate is never touched.
    QVERIFY(h.painel(0).cmdIncluir->isEnabled());
    QCOMPARE(h.painel(0).grid->rows(), 2);
    QVERIFY(rec->caixas.isEmpty());
}

void TstHubIncluir::perguntadoACadaPreenchimento()
{
    // Asked once per fill, and its answer followed both ways.
    insereItem(1, QStringLiteral("a"));
    frmTeste_HubPortao &h = Forms::get<frmTeste_HubPortao>();
    QCOMPARE(g_portao.perguntas, 1);
    QVERIFY(h.painel(1).cmdIncluir->isEnabled());
    g_portao.inclui = false;
    refaz(h);
    QCOMPARE(g_portao.perguntas, 2);
    QVERIFY(!h.painel(1).cmdIncluir->isEnabled());
    refaz(h);
    QVERIFY(!h.painel(1).cmdIncluir->isEnabled());
    g_portao.inclui = true;
    refaz(h);
    QCOMPARE(g_portao.perguntas, 4);
    QVERIFY(h.painel(1).cmdIncluir->isEnabled());
    // An unusable list does not ask.
    g_portao.usavel = false;
    refaz(h);
    QCOMPARE(g_portao.perguntas, 4);
}

void TstHubIncluir::fechadoNaoImpedeOResto()
{
    // With the add button closed the stored row still opens by double click
    // and still goes by the delete button.
    g_portao.inclui = false;
    const qint64 k = insereItem(1, QStringLiteral("guardado"));
    frmTeste_HubPortao &h = Forms::get<frmTeste_HubPortao>();
    HubWindow::Painel &p = h.painel(1);
    QVERIFY(!p.cmdIncluir->isEnabled());
    p.grid->setRow(1);
    qint64 aberto = 0;
    QTimer::singleShot(0, [&] {
        if (frmTeste_Item *e = Forms::loaded<frmTeste_Item>()) {
            aberto = e->chaveAtual();
            e->unload();
        }
    });
    emit p.grid->duploClique();
    QCOMPARE(aberto, k);
    p.grid->setRow(1);
    p.cmdExcluir->click();
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM TT_ITEM_HUB WHERE LISTA = 1"))->toInt(), 0);
    QVERIFY(!p.cmdIncluir->isEnabled());
    QVERIFY(rec->caixas.isEmpty());
}

void TstHubIncluir::falhaDoPortao()
{
    // A gate that cannot be answered: the grid error box, that list and
    // the later ones not filled, the add button as it was.
    insereItem(0, QStringLiteral("livre"));
    insereItem(1, QStringLiteral("item"));
    frmTeste_HubPortao &h = Forms::get<frmTeste_HubPortao>();
    QVERIFY(h.painel(1).cmdIncluir->isEnabled());
    g_portao.falha = true;
    refaz(h);
    QCOMPARE(rec->textos(), QStringList{QStringLiteral("Ocorreu um erro no preenchimento do Grid.")});
    QCOMPARE(h.painel(0).grid->rows(), 2);
    QCOMPARE(h.painel(1).grid->rows(), 1);
    QVERIFY(h.painel(1).cmdIncluir->isEnabled());
}

QTEST_MAIN(TstHubIncluir)
#include "tst_hub_incluir.moc"
