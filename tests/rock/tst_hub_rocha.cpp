// The rock complements hub: its ten lists and what opens them (class letter
// and fragmentary flag of the type chosen in the rock record), what each
// list shows, its deletes (a sample with its petrography register row), the
// editors it opens and the refresh they hand back.
#include "../outcrop/ApoioFilhos.h" // colunasInteiras
#include "ApoioAmostras.h"
#include "GanchosRocha.h"
#include "RegistroRocha.h"
#include "frmIncluir_Rochas.h"
#include "RecordWindow.h"
#include "RegrasAmostra.h"
#include "RegrasFragmentaria.h"
#include "frmRochas_Complementos.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace amostra_teste;
using Hub = frmRochas_Complementos;

namespace {

// Code of the rock type that rochaDeTeste adds to BB_TIPOS_ROCHA. kTipoTeste + 1 serves as a type
// code with no lookup row.
constexpr qint64 kTipoTeste = 990;

// One row in every list of the rock; the keys by list.
QMap<int, qint64> umDeCada(qint64 rocha, AmbienteAmostras &amb)
{
    // Each insert binds the rock to ?1 and stores lastInsertId under the list index. The returned
    // map is thus keyed by the Hub list constants, the same order as kTabelas and kEditores. The
    // sample goes through amb.amostra instead of plain SQL.
    QMap<int, qint64> k;
    auto ins = [&](int lista, const QString &sql) {
        cnPrincipal.exec(sql, {rocha});
        k[lista] = cnPrincipal.lastInsertId();
    };
    k[Hub::Amostras] = amb.amostra(rocha, QStringLiteral("AR-0001-A"));
    ins(Hub::Texturas, QStringLiteral("INSERT INTO BV_ROCHA_X_TEXTURA (COD_ROCHA_TEMP, COD_TEXTURA_IGNEA) VALUES (?1, 1)"));
    ins(Hub::Estruturas, QStringLiteral("INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_ROCHA_TEMP, COD_ESTRUTURAS_RX, ANG_NORTE, "
                                        "MERGULHO_CAIMENTO) VALUES (?1, 1, 120, 30)"));
    ins(Hub::Alteracoes, QStringLiteral("INSERT INTO BV_ROCHA_X_ALTERACAO (COD_ROCHA_TEMP, COD_TIPO_ALTERACAO) VALUES (?1, 1)"));
    ins(Hub::Minerais, QStringLiteral("INSERT INTO BV_ROCHA_X_MINERAIS (COD_ROCHA_TEMP, COD_MINERAL) VALUES (?1, 1)"));
    ins(Hub::Enclaves, QStringLiteral("INSERT INTO BV_ROCHA_X_ENCLAVE (COD_ROCHA_TEMP, COD_TIPO_ENCLAVE, "
                                      "COD_NATUREZA_ENCLAVE) VALUES (?1, 1, 1)"));
    ins(Hub::Metamorfismo, QStringLiteral("INSERT INTO BV_ROCHA_X_METAMORFISMO (COD_ROCHA_TEMP, COD_TIPO_METAMORF) VALUES (?1, 1)"));
    ins(Hub::Sedimento, QStringLiteral("INSERT INTO BV_ROCHAS_SEDIMENTARES (COD_ROCHA_TEMP, COD_SELECIONAMENTO, "
                                       "COD_ARREDONDAMENTO) VALUES (?1, 1, 1)"));
    ins(Hub::Fragmentaria, QStringLiteral("INSERT INTO BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ (COD_ROCHA_TEMP, "
                                          "COD_NATUREZA_MATRIZ, COD_RELACAO_FRAGMENTO_MATRIZ) VALUES (?1, 1, 1)"));
    // The stored texts agree with indiceMarcaOndulada: 12.5 / 2.5 = 5.
    ins(Hub::MarcaOndulada, QStringLiteral("INSERT INTO BV_INDICE_MARCA_ONDULADA (COD_ROCHA_TEMP, COMPRIMENTO_ONDA, "
                                           "AMPLITUDE, INDICE_MARCA_ONDULADA) VALUES (?1, '12.5', '2.5', '5')"));
    return k;
}

// The tables behind the lists, in list order.
const QList<std::pair<QString, QString>> kTabelas = {
    {QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP")},
    {QStringLiteral("BV_ROCHA_X_TEXTURA"), QStringLiteral("COD_RX_X_TEXT_TEMP")},
    {QStringLiteral("BV_ROCHA_X_ESTRUTURAS"), QStringLiteral("COD_RX_X_ESTRUTURAS_TEMP")},
    {QStringLiteral("BV_ROCHA_X_ALTERACAO"), QStringLiteral("COD_RX_X_ALTERACAO_TEMP")},
    {QStringLiteral("BV_ROCHA_X_MINERAIS"), QStringLiteral("COD_RX_X_MINERAL_TEMP")},
    {QStringLiteral("BV_ROCHA_X_ENCLAVE"), QStringLiteral("COD_RX_X_ENCLAVE_TEMP")},
    {QStringLiteral("BV_ROCHA_X_METAMORFISMO"), QStringLiteral("COD_RX_X_METAMORFISMO_TEMP")},
    {QStringLiteral("BV_ROCHAS_SEDIMENTARES"), QStringLiteral("COD_RX_SEDI_TEMP")},
    {QStringLiteral("BV_ROCHAS_FRAGMENTARIAS_X_MATRIZ"), QStringLiteral("COD_ROCHA_FRAG_MATR_TEMP")},
    {QStringLiteral("BV_INDICE_MARCA_ONDULADA"), QStringLiteral("COD_IND_MARCA_ONDU_TEMP")},
};

// Editor form names in Hub list order. Tests use them to find the opened editor with
// Forms::porNome.
const QStringList kEditores = {
    QStringLiteral("frmRochas_AmostrasColetadas"), QStringLiteral("frmRochas_TexturasdaRocha"),
    QStringLiteral("frmRochas_EstruturasdaRocha"), QStringLiteral("frmRochas_AlteracoesdaRocha"),
    QStringLiteral("frmRochas_MineraisdaRocha"),   QStringLiteral("frmRochas_EnclavesdaRocha"),
    QStringLiteral("frmRochas_Metamorfismos"),     QStringLiteral("frmRochas_Sedimentares"),
    QStringLiteral("frmRochas_Fragmentarias"),     QStringLiteral("frmRochas_MarcaOndulada"),
};

// A grid's data rows, cells of columns 1.. joined by "|".
QStringList linhas(Grid *g)
{
    // Row 0 is the header and column 0 is skipped, so a grid holding only its header yields an
    // empty list. For example, a row with key 400 gives "400|" followed by the structure name.
    QStringList l;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList c;
        for (int col = 1; col < g->cols(); ++col)
            c << g->textMatrix(r, col);
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

int conta(const QString &tabela, const QString &chave, qint64 k)
{
    // The table and column names are formatted into the SQL and the key is bound. This tells
    // whether one given row survived a delete.
    return valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1").arg(tabela, chave), {k}).toInt();
}

// Runs `f` once the next modal window has started its loop.
void quandoModal(std::function<void()> f)
{
    // singleShot(0) queues f on the event loop, so it runs inside the loop of the modal window
    // that the next click opens. f must close that window, because the click only returns once it
    // is gone.
    QTimer::singleShot(0, [f = std::move(f)] { f(); });
}

} // namespace

class TstHubRocha : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteAmostras> amb;

    // The rock record on the rock, then the hub over it.
    Hub &abre(qint64 rocha)
    {
        // pk must be set before the rock record loads, and the rock record must be loaded before
        // the hub. The hub reads the type chosen in the record's combo, as listasPorClasse shows.
        frmIncluir_Rochas::pk = rocha;
        Forms::get<frmIncluir_Rochas>();
        return Forms::get<Hub>();
    }
    qint64 rochaDeTeste(const QVariant &classe, const QVariant &flag)
    {
        // The lookup row gets the given class and IND_FRAG, either of which may be a null
        // QVariant, and a rock of that type is then added.
        cnPrincipal.exec(QStringLiteral("INSERT INTO BB_TIPOS_ROCHA (COD_ROCHA, DESC_ROCHA, CLASSE_ROCHA, IND_FRAG) "
                                        "VALUES (?1, 'Rocha de teste', ?2, ?3)"),
                         {kTipoTeste, classe, flag});
        return amb->rocha(kTipoTeste, QStringLiteral("30"));
    }

private slots:
    // A fresh sample environment per test. cleanup resets pk so no test inherits the previous
    // test's rock key.
    void init() { amb = std::make_unique<AmbienteAmostras>(); }
    void cleanup()
    {
        amb.reset();
        frmIncluir_Rochas::pk = -1;
    }

    void listasPorClasse_data();
    void listasPorClasse();
    void tituloEJanela();
    void oQueCadaListaMostra();
    void semLinhaSelecionada_data();
    void semLinhaSelecionada();
    void exclusoes_data();
    void exclusoes();
    void amostraQueCarrega_data();
    void amostraQueCarrega();
    void exclusaoConfereSobATrava();
    void amostraFalhaNaPetrografia();
    void incluiSoSemLinha_data();
    void incluiSoSemLinha();
    void editoresAbertosEDevolvidos_data();
    void editoresAbertosEDevolvidos();
    void abertoPelaRocha();
    void demonstracao();
};

// Five lists are gated: Enclaves, Metamorfismo, Sedimento, MarcaOndulada and Fragmentaria. Class 1
// opens only Enclaves, and class 2 adds Metamorfismo. Classes 3, 0 and 7, a null class and a
// missing type open all four non-fragment gated lists, while 4 and 5 open only sediment and ripple
// mark. Fragmentaria opens with flag "S" or "s" (classes 6 and 3 here). relatos is how often the
// class message appears: once for 0 and 7.
void TstHubRocha::listasPorClasse_data()
{
    // Lists usable besides the five ungated ones, by class and flag.
    QTest::addColumn<QVariant>("classe");
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<bool>("tipoExiste");
    QTest::addColumn<QList<int>>("usaveis");
    QTest::addColumn<int>("relatos");
    const QList<int> todas{Hub::Enclaves, Hub::Metamorfismo, Hub::Sedimento, Hub::MarcaOndulada};
    const QList<int> sed{Hub::Sedimento, Hub::MarcaOndulada};
    const QVariant nulo;
    QTest::newRow("1") << QVariant(1) << QVariant("N") << true << QList<int>{Hub::Enclaves} << 0;
    QTest::newRow("2") << QVariant(2) << nulo << true << QList<int>{Hub::Enclaves, Hub::Metamorfismo} << 0;
    QTest::newRow("3") << QVariant(3) << nulo << true << todas << 0;
    QTest::newRow("nula") << nulo << nulo << true << todas << 0;
    QTest::newRow("sem linha") << nulo << nulo << false << todas << 0;
    QTest::newRow("0") << QVariant(0) << nulo << true << todas << 1;
    QTest::newRow("7") << QVariant(7) << nulo << true << todas << 1;
    QTest::newRow("4") << QVariant(4) << QVariant("N") << true << sed << 0;
    QTest::newRow("5") << QVariant(5) << nulo << true << sed << 0;
    QTest::newRow("6 S") << QVariant(6) << QVariant("S") << true << (sed + QList<int>{Hub::Fragmentaria}) << 0;
    QTest::newRow("3 s") << QVariant(3) << QVariant("s") << true << (todas + QList<int>{Hub::Fragmentaria}) << 0;
}

void TstHubRocha::listasPorClasse()
{
    QFETCH(QVariant, classe);
    QFETCH(QVariant, flag);
    QFETCH(bool, tipoExiste);
    QFETCH(QList<int>, usaveis);
    QFETCH(int, relatos);
    qint64 rocha;
    if (tipoExiste) {
        rocha = rochaDeTeste(classe, flag);
    } else {
        // A type code the lookup does not hold (keys are not enforced on it).
        cnPrincipal.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        rocha = amb->rocha(kTipoTeste + 1, QStringLiteral("30"));
        // Keys go back on right after the one insert, so the rest of the test runs with them
        // enforced.
        cnPrincipal.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    umDeCada(rocha, *amb);
    frmIncluir_Rochas::pk = rocha;
    frmIncluir_Rochas &r = Forms::get<frmIncluir_Rochas>();
    // With no lookup row the combo has no selection, a case the hub must handle like a null class.
    if (!tipoExiste)
        QCOMPARE(r.cbRocha->currentIndex(), -1);
    // Messages raised while loading the rock record are cleared, so only those raised while the
    // hub opens are counted.
    amb->rec.limpa();
    Hub &h = Forms::get<Hub>();

    const QList<int> portao{Hub::Enclaves, Hub::Metamorfismo, Hub::Sedimento, Hub::MarcaOndulada, Hub::Fragmentaria};
    for (int i = 0; i < h.listas(); ++i) {
        HubWindow::Painel &p = h.painel(i);
        // A list is usable unless it is gated and missing from the expected set. A usable list
        // shows the header plus the one row umDeCada added, 2 rows in all. A closed list shows
        // only its header, so its rows are never loaded.
        const bool usavel = !portao.contains(i) || usaveis.contains(i);
        const bool soVazia = i == Hub::Sedimento || i == Hub::Fragmentaria;
        QVERIFY2(p.grid->isEnabled() == usavel, qPrintable(p.decl.nomeGrid));
        QCOMPARE(p.cmdExcluir->isEnabled(), usavel);
        // Sediment and matrix: one row at most, so no add once it is there.
        QCOMPARE(p.cmdIncluir->isEnabled(), usavel && !soVazia);
        QCOMPARE(p.grid->rows(), usavel ? 2 : 1);
    }
    // A class the lookup cannot place reports once, not once per list.
    int vistos = 0;
    // Counts the boxes that begin with the class message. For classes 0 and 7 the expected count
    // is 1, though four gated lists depend on the class.
    for (const QString &t : amb->rec.textos())
        vistos += t.startsWith(msgClasse::classe) ? 1 : 0;
    if (tipoExiste)
        QCOMPARE(vistos, relatos);

    // A refresh reads the combo again: another type chosen closes and opens.
    SelecionaCombo(r.cbRocha, qint64(101)); // Granito: class 1
    // MONTA_GRID then PREENCHE_GRID is the refresh. After switching to 101, Enclaves stays open,
    // while sediment, ripple mark and fragments close.
    h.MONTA_GRID();
    h.PREENCHE_GRID();
    QVERIFY(h.painel(Hub::Enclaves).grid->isEnabled());
    QVERIFY(!h.painel(Hub::Sedimento).grid->isEnabled());
    QVERIFY(!h.painel(Hub::MarcaOndulada).grid->isEnabled());
    QVERIFY(!h.painel(Hub::Fragmentaria).grid->isEnabled());
}

void TstHubRocha::tituloEJanela()
{
    // The title joins the outcrop number from this source (7) and the key in frmIncluir_Rochas::pk
    // (31), with a leading space. The hub opens maximized.
    setFonteAfloramentoAtual([] { return AfloramentoAtual{7, QStringLiteral("Serra Azul"), QStringLiteral("AR-0001")}; });
    frmIncluir_Rochas::pk = 31;
    Hub &h = Forms::get<Hub>();
    QCOMPARE(h.windowTitle(), QStringLiteral(" Afloramento Nº 7 - Rocha Nº 31"));
    QVERIFY(h.windowState() & Qt::WindowMaximized);

    // The places and names of the frames.
    const QStringList titulos{QStringLiteral(" Amostra Coletada "), QStringLiteral(" Textura  "),
                              QStringLiteral(" Estrutura  "),       QStringLiteral(" Alteração  "),
                              QStringLiteral(" Mineral  "),         QStringLiteral(" Enclave  "),
                              QStringLiteral(" Metamorfismo"),      QStringLiteral("Sedimento"),
                              QStringLiteral(" Rocha Fragmentária  "), QStringLiteral(" Marca Ondulada")};
    // The add buttons' object names. The matching delete button is found by swapping "Add" for
    // "Del".
    const QStringList botoes{QStringLiteral("cmdACAdd"), QStringLiteral("cmdTRAdd"),   QStringLiteral("cmdEsRAdd"),
                             QStringLiteral("cmdARAdd"), QStringLiteral("cmdMRAdd"),   QStringLiteral("cmdEnRAdd"),
                             QStringLiteral("cmdMetaAdd"), QStringLiteral("cmdRSAdd"), QStringLiteral("cmdRFAdd"),
                             QStringLiteral("cmdMOAdd")};
    QCOMPARE(h.listas(), 10);
    for (int i = 0; i < h.listas(); ++i) {
        QCOMPARE(h.painel(i).quadro->title(), titulos[i]);
        QCOMPARE(h.painel(i).cmdIncluir->objectName(), botoes[i]);
        // Square picture buttons without a caption.
        for (QPushButton *b : {h.painel(i).cmdIncluir, h.painel(i).cmdExcluir}) {
            QVERIFY(b->text().isEmpty() && !b->icon().isNull());
            QCOMPARE(b->width(), b->height());
        }
        QCOMPARE(h.painel(i).cmdIncluir->toolTip(), QStringLiteral("Incluir"));
        QCOMPARE(h.painel(i).cmdExcluir->toolTip(), QStringLiteral("Excluir"));
        // The copy is needed because replace changes its own string and botoes is const.
        QVERIFY(h.findChild<QPushButton *>(QString(botoes[i]).replace(QStringLiteral("Add"), QStringLiteral("Del"))));
    }
    QCOMPARE(h.painel(Hub::MarcaOndulada).grid->textMatrix(0, 4), QStringLiteral("Índice Marca Ond."));
    // Shown at its opening size, every list shows its columns whole.
    h.setWindowState(Qt::WindowNoState);
    h.adjustSize();
    for (int i = 0; i < h.listas(); ++i)
        QVERIFY2(colunasInteiras(h, h.painel(i).grid), qPrintable(h.painel(i).decl.nomeGrid));
    QCOMPARE(h.painel(Hub::Amostras).grid->textMatrix(0, 3), QStringLiteral("Nº campo da amostra"));
}

void TstHubRocha::oQueCadaListaMostra()
{
    const qint64 rocha = rochaDeTeste(3, QStringLiteral("S"));
    // A second rock with a row in every list. None of those rows may show in the test rock's
    // lists.
    const qint64 outra = amb->rocha(kTipoTeste, QStringLiteral("31"));
    umDeCada(outra, *amb);
    // Two structures: listed by key.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHA_X_ESTRUTURAS (COD_RX_X_ESTRUTURAS_TEMP, COD_ROCHA_TEMP, "
                                    "COD_ESTRUTURAS_RX) VALUES (500, ?1, 1), (400, ?1, 2)"),
                     {rocha});
    // A texture whose code the lookup lacks is not listed; an alteration
    // without intensity and a metamorphism without facies and grade are.
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHA_X_TEXTURA (COD_ROCHA_TEMP, COD_TEXTURA_IGNEA) VALUES (?1, 1), (?1, 9999)"),
                     {rocha});
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHA_X_ALTERACAO (COD_ROCHA_TEMP, COD_TIPO_ALTERACAO, "
                                    "COD_INTENSIDADE_ALTERACAO) VALUES (?1, 1, NULL)"),
                     {rocha});
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHA_X_METAMORFISMO (COD_ROCHA_TEMP, COD_TIPO_METAMORF) VALUES (?1, 1)"),
                     {rocha});
    cnPrincipal.exec(QStringLiteral("INSERT INTO BV_INDICE_MARCA_ONDULADA (COD_ROCHA_TEMP, COMPRIMENTO_ONDA, AMPLITUDE, "
                                    "INDICE_MARCA_ONDULADA) VALUES (?1, '12.5', '0.5', '25')"),
                     {rocha});
    const qint64 a = amb->amostra(rocha, QStringLiteral("AR-0001-B"));

    Hub &h = abre(rocha);
    // Structure names are read from their lookup, so the expectation holds whatever names it
    // holds.
    auto texto = [](const QString &sql) { return valorEm(cnPrincipal, sql).toString(); };
    // The sample row shows the key, the text "Rocha" and the sample's field number.
    QCOMPARE(linhas(h.painel(Hub::Amostras).grid), QStringList{QString::number(a) + QStringLiteral("|Rocha|AR-0001-B")});
    QCOMPARE(linhas(h.painel(Hub::Texturas).grid).size(), 1);
    // Only the code-1 texture is listed; the 9999 row drops out.
    QVERIFY(linhas(h.painel(Hub::Texturas).grid)[0].endsWith(QStringLiteral("|Fanerítica")));
    QCOMPARE(linhas(h.painel(Hub::Estruturas).grid),
             (QStringList{QStringLiteral("400|") + texto(QStringLiteral("SELECT ESTRUT_SED FROM BB_ESTRUTURAS_SED_IGN WHERE COD_ESTRUT_SED = 2")),
                          QStringLiteral("500|") + texto(QStringLiteral("SELECT ESTRUT_SED FROM BB_ESTRUTURAS_SED_IGN WHERE COD_ESTRUT_SED = 1"))}));
    QVERIFY(linhas(h.painel(Hub::Alteracoes).grid)[0].endsWith(QStringLiteral("|Potássica")));
    QVERIFY(linhas(h.painel(Hub::Metamorfismo).grid)[0].endsWith(QStringLiteral("|Regional")));
    // Enclaves is empty here: only the other rock got an enclave from umDeCada.
    QCOMPARE(h.painel(Hub::Enclaves).grid->rows(), 1);
    // The stored '12.5' and '0.5' are shown with comma decimals.
    QVERIFY(linhas(h.painel(Hub::MarcaOndulada).grid)[0].endsWith(QStringLiteral("|12,5|0,5|25")));
    // After the fill no row is selected.
    for (int i = 0; i < h.listas(); ++i)
        QCOMPARE(h.painel(i).grid->row(), 0);
}

void TstHubRocha::semLinhaSelecionada_data()
{
    // Only the ripple-mark list words its delete prompt differently. The double-click prompt is
    // the same for every list.
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("mensagemExcluir");
    for (int i = 0; i < kEditores.size(); ++i)
        QTest::newRow(qPrintable(kEditores[i]))
            << i << (i == Hub::MarcaOndulada ? QStringLiteral("Selecione um item.") : QStringLiteral("Selecione um item no grid."));
}

void TstHubRocha::semLinhaSelecionada()
{
    QFETCH(int, lista);
    QFETCH(QString, mensagemExcluir);
    const qint64 rocha = rochaDeTeste(3, QStringLiteral("S"));
    const auto chaves = umDeCada(rocha, *amb);
    Hub &h = abre(rocha);
    HubWindow::Painel &p = h.painel(lista);
    amb->rec.limpa();
    // After the fill row() is 0, so the delete only shows its prompt. The row is still there,
    // checked by the key umDeCada returned.
    p.cmdExcluir->click();
    QCOMPARE(amb->rec.textos(), QStringList{mensagemExcluir});
    QCOMPARE(conta(kTabelas[lista].first, kTabelas[lista].second, chaves[lista]), 1);

    // A double click with nothing selected opens nothing.
    amb->rec.limpa();
    // The signal is emitted directly, with no mouse event on any row.
    emit p.grid->duploClique();
    QCOMPARE(amb->rec.textos(), QStringList{QStringLiteral("Selecione um item no grid.")});
    // A null Forms::porNome means the editor was never loaded.
    QVERIFY(!Forms::porNome(kEditores[lista]));
}

void TstHubRocha::exclusoes_data()
{
    QTest::addColumn<int>("lista");
    for (int i = 0; i < kEditores.size(); ++i)
        QTest::newRow(qPrintable(kEditores[i])) << i;
}

void TstHubRocha::exclusoes()
{
    QFETCH(int, lista);
    const qint64 rocha = rochaDeTeste(3, QStringLiteral("S"));
    const auto chaves = umDeCada(rocha, *amb);
    // The same rows on the environment's granite show that a delete touches only the selected
    // rock's row.
    const auto outras = umDeCada(amb->granito, *amb);
    Hub &h = abre(rocha);
    HubWindow::Painel &p = h.painel(lista);
    // Selects the only data row. No box is expected in any list, samples included, since this
    // sample has nothing attached. On failure the message prints whatever boxes appeared.
    p.grid->setRow(1);
    amb->rec.limpa();
    p.cmdExcluir->click();
    QVERIFY2(amb->rec.caixas.isEmpty(), qPrintable(amb->rec.textos().join('\n')));
    const auto &[tabela, chave] = kTabelas[lista];
    QCOMPARE(conta(tabela, chave, chaves[lista]), 0);
    QCOMPARE(conta(tabela, chave, outras[lista]), 1);
    // After the delete the list holds only its header.
    QCOMPARE(p.grid->rows(), 1);
    // The other lists are rebuilt, none with a selected row.
    for (int i = 0; i < h.listas(); ++i) {
        QCOMPARE(h.painel(i).grid->row(), 0);
        if (i != lista)
            QCOMPARE(h.painel(i).grid->rows(), 2);
    }
    // Sediment and matrix: the add button is back.
    if (lista == Hub::Sedimento || lista == Hub::Fragmentaria)
        QVERIFY(p.cmdIncluir->isEnabled());
}

void TstHubRocha::amostraQueCarrega_data()
{
    // carga names what hangs on sample A: analise or analises (one or two analyses), cadastro (its
    // petrography register row), meso (a mesoscopic description), and lamina and lamina2 (thin
    // sections). Analyses and the register row lead to an OK/Cancel question. A mesoscopic
    // description or a thin section leads to an outright refusal naming them.
    QTest::addColumn<QString>("carga");        // what hangs on sample A
    QTest::addColumn<int>("resposta");         // the answer to a question (MsgResposta)
    QTest::addColumn<QString>("caixa");        // the one box, or none
    QTest::addColumn<bool>("perguntou");       // an OK/Cancel question, "Cancelar" by default
    QTest::addColumn<bool>("excluida");
    const QString pergunta = QStringLiteral("Deseja realmente excluir a amostra AR-0001-A? Serão excluídos com ela: %1.");
    const QString descrita = QStringLiteral("A amostra AR-0001-A não pode ser excluída: ela tem %1 na petrografia. "
                                            "Exclua primeiro essa descrição.");
    const int ok = int(MsgResposta::Ok), cancelar = int(MsgResposta::Cancelar);
    // With nothing attached the sample goes with no box at all.
    QTest::newRow("nada: de uma vez") << "" << ok << "" << false << true;
    QTest::newRow("análises e cadastro, Cancelar")
        << "analises,cadastro" << cancelar << pergunta.arg("2 análises e o cadastro petrográfico") << true << false;
    QTest::newRow("análise, OK") << "analise" << ok << pergunta.arg("1 análise") << true << true;
    QTest::newRow("cadastro, OK") << "cadastro" << ok << pergunta.arg("o cadastro petrográfico") << true << true;
    QTest::newRow("lâmina: recusada")
        << "cadastro,lamina" << ok << descrita.arg("a lâmina 0101-AR-R-0001-A") << false << false;
    QTest::newRow("mesoscopia e duas lâminas: recusada")
        << "cadastro,meso,lamina,lamina2" << ok
        << descrita.arg("a descrição mesoscópica e as lâminas 0101-AR-R-0001-A, 0101-AR-R-0001-B") << false << false;
}

void TstHubRocha::amostraQueCarrega()
{
    QFETCH(QString, carga);
    QFETCH(int, resposta);
    QFETCH(QString, caixa);
    QFETCH(bool, perguntou);
    QFETCH(bool, excluida);
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    // Sample B, on the same rock with its own analysis, must come through untouched.
    const qint64 b = amb->amostra(amb->granito, QStringLiteral("AR-0001-B"));
    amb->analise(b, 1);
    const QStringList c = carga.split(',', Qt::SkipEmptyParts);
    if (c.contains("analise") || c.contains("analises"))
        amb->analise(a, 1);
    if (c.contains("analises"))
        amb->analise(a, 2);
    if (c.contains("cadastro"))
        amb->registra(a, QStringLiteral("AR-0001-A"));
    if (c.contains("meso"))
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MESOSCOPIA (COD_AMOSTRA) VALUES (?1)"), {a});
    for (const char *l : {"lamina", "lamina2"})
        if (c.contains(QLatin1String(l)))
            cnPetrografia.exec(
                QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA) VALUES (?1, ?2)"),
                {a, qstrcmp(l, "lamina") == 0 ? QStringLiteral("0101-AR-R-0001-A") : QStringLiteral("0101-AR-R-0001-B")});
    const auto quantas = [&](db::Connection &cn, const char *tabela, const char *coluna) {
        return amb->conta(cn, QLatin1String(tabela), QLatin1String(coluna), a);
    };
    // Counts in the four dependent tables. After a delete all four must be 0; otherwise they must
    // equal these.
    const QList<int> antes{quantas(cnPrincipal, "BV_AMOSTRAS_ANALISES", "COD_AMOSTRA_TEMP"),
                           quantas(cnPetrografia, "PET_CADASTRO", "COD_AMOSTRA"),
                           quantas(cnPetrografia, "PET_MESOSCOPIA", "COD_AMOSTRA"),
                           quantas(cnPetrografia, "PET_CADASTRO_LAMINA", "COD_AMOSTRA")};
    Hub &h = abre(amb->granito);
    HubWindow::Painel &p = h.painel(Hub::Amostras);
    // The granite's list shows A and B below the header.
    QCOMPARE(p.grid->rows(), 3);
    p.grid->setRow(1);
    amb->rec.limpa();
    // The recorder gives this answer to the next question asked.
    amb->rec.responde(MsgResposta(resposta));
    p.cmdExcluir->click();
    QCOMPARE(amb->rec.textos(), caixa.isEmpty() ? QStringList() : QStringList{caixa});
    if (perguntou) {
        QCOMPARE(amb->rec.caixas[0].botoes, MsgBotoes::OkCancelar);
        QCOMPARE(amb->rec.caixas[0].padrao, MsgResposta::Cancelar);
    }
    QCOMPARE(quantas(cnPrincipal, "BV_AMOSTRAS_COLETADAS", "COD_AMOSTRA_TEMP"), excluida ? 0 : 1);
    // Whatever stays, stays whole; what goes, goes with the sample.
    const QList<int> depois{quantas(cnPrincipal, "BV_AMOSTRAS_ANALISES", "COD_AMOSTRA_TEMP"),
                            quantas(cnPetrografia, "PET_CADASTRO", "COD_AMOSTRA"),
                            quantas(cnPetrografia, "PET_MESOSCOPIA", "COD_AMOSTRA"),
                            quantas(cnPetrografia, "PET_CADASTRO_LAMINA", "COD_AMOSTRA")};
    const QList<int> nada{0, 0, 0, 0};
    QCOMPARE(depois, excluida ? nada : antes);
    QCOMPARE(p.grid->rows(), excluida ? 2 : 3);
    // The other sample is never touched.
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_ANALISES"), QStringLiteral("COD_AMOSTRA_TEMP"), b), 1);
}

void TstHubRocha::exclusaoConfereSobATrava()
{
    // Described by another user after the question: the delete's own check,
    // under its lock, refuses it and leaves both files whole.
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->registra(a, QStringLiteral("AR-0001-A"));
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO_LAMINA (COD_AMOSTRA, NUM_CAMPO_LAMINA) VALUES (?1, ?2)"),
                       {a, QStringLiteral("0101-AR-R-0001-A")});
    try {
        excluiAmostra(a);
        QFAIL("a amostra descrita foi excluída");
    } catch (const RecusaDaRegra &r) {
        QCOMPARE(r.mensagem, QStringLiteral("A amostra AR-0001-A não pode ser excluída: ela tem a lâmina "
                                            "0101-AR-R-0001-A na petrografia. Exclua primeiro essa descrição."));
    }
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"), a), 1);
    QCOMPARE(amb->conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), a), 1);
    // No transaction is left open on the main connection after the refusal.
    QVERIFY(!cnPrincipal.inTransaction());
}

void TstHubRocha::amostraFalhaNaPetrografia()
{
    const qint64 a = amb->amostra(amb->granito, QStringLiteral("AR-0001-A"));
    amb->registra(a, QStringLiteral("AR-0001-A"));
    // Deletes on the petrography database are made to fail. The sample has a register row there,
    // so its delete must reach that database.
    amb->falhaNaPetrografia(QStringLiteral("DELETE"));
    Hub &h = abre(amb->granito);
    HubWindow::Painel &p = h.painel(Hub::Amostras);
    p.grid->setRow(1);
    amb->rec.limpa();
    p.cmdExcluir->click();
    // The question for its register row, answered OK, then the failure.
    QCOMPARE(amb->rec.caixas.size(), 2);
    QCOMPARE(amb->rec.textos()[0], QStringLiteral("Deseja realmente excluir a amostra AR-0001-A? Serão excluídos "
                                                   "com ela: o cadastro petrográfico."));
    QVERIFY(amb->rec.textos()[1].startsWith(QStringLiteral("Ocorreu um erro na exclusão.")));
    // Neither database changed; the list still shows it.
    QCOMPARE(amb->conta(cnPrincipal, QStringLiteral("BV_AMOSTRAS_COLETADAS"), QStringLiteral("COD_AMOSTRA_TEMP"), a), 1);
    QCOMPARE(amb->conta(cnPetrografia, QStringLiteral("PET_CADASTRO"), QStringLiteral("COD_AMOSTRA"), a), 1);
    QCOMPARE(p.grid->rows(), 2);
}

void TstHubRocha::incluiSoSemLinha_data()
{
    QTest::addColumn<qint64>("tipo");
    QTest::addColumn<int>("lista");
    // Each row pairs a type code with the one-row list that the type named in the row opens.
    QTest::newRow("arenito, sedimento") << qint64(405) << int(Hub::Sedimento);
    QTest::newRow("conglomerado, matriz") << qint64(401) << int(Hub::Fragmentaria);
}

void TstHubRocha::incluiSoSemLinha()
{
    QFETCH(qint64, tipo);
    QFETCH(int, lista);
    const qint64 rocha = amb->rocha(tipo, QStringLiteral("40"));
    Hub &h = abre(rocha);
    HubWindow::Painel &p = h.painel(lista);
    // The list starts open and empty with add enabled. After umDeCada and a refresh it holds one
    // row and add is off. Deleting that row turns add back on.
    QVERIFY(p.grid->isEnabled());
    QVERIFY(p.cmdIncluir->isEnabled());
    umDeCada(rocha, *amb);
    h.MONTA_GRID();
    h.PREENCHE_GRID();
    QCOMPARE(p.grid->rows(), 2);
    QVERIFY(!p.cmdIncluir->isEnabled());
    QVERIFY(p.cmdExcluir->isEnabled());
    p.grid->setRow(1);
    p.cmdExcluir->click();
    QVERIFY(p.cmdIncluir->isEnabled());
}

void TstHubRocha::editoresAbertosEDevolvidos_data()
{
    QTest::addColumn<int>("lista");
    for (int i = 0; i < kEditores.size(); ++i)
        QTest::newRow(qPrintable(kEditores[i])) << i;
}

void TstHubRocha::editoresAbertosEDevolvidos()
{
    // The add button opens the editor on a new row, a double click on the
    // listed row; the editor's unload refreshes the hub, which then lists
    // what was written meanwhile.
    QFETCH(int, lista);
    const qint64 rocha = rochaDeTeste(3, QStringLiteral("S"));
    Hub &h = abre(rocha);
    HubWindow::Painel &p = h.painel(lista);
    QVERIFY(p.cmdIncluir->isEnabled());
    const QString nome = kEditores[lista];

    bool visto = false;
    QMap<int, qint64> chaves;
    // The callback writes a row in every list while the editor is open. The rows then shown must
    // come from the refresh triggered by the editor's unload.
    quandoModal([&] {
        Form *e = Forms::porNome(nome);
        visto = e && e->isVisible() && e->isModal();
        chaves = umDeCada(rocha, *amb);
        if (e)
            e->unload();
    });
    p.cmdIncluir->click();
    QVERIFY(visto);
    QVERIFY(!Forms::porNome(nome));
    QCOMPARE(p.grid->rows(), 2);
    // Column 1 holds the row's key, the one umDeCada stored.
    QCOMPARE(p.grid->textMatrix(1, 1), QString::number(chaves[lista]));

    // The double click: the editor opens on the row.
    p.grid->setRow(1);
    QString chaveMostrada;
    quandoModal([&] {
        // dynamic_cast is needed because chaveAtual belongs to RecordWindow.
        auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(nome));
        visto = e && e->isVisible();
        if (e) {
            chaveMostrada = QString::number(e->chaveAtual());
            e->unload();
        }
    });
    // visto is reset so the first opening cannot satisfy this check.
    visto = false;
    emit p.grid->duploClique();
    QVERIFY(visto);
    QCOMPARE(chaveMostrada, QString::number(chaves[lista]));
    // Once the editor returns, the refreshed hub has no row selected.
    QCOMPARE(p.grid->row(), 0);
}

void TstHubRocha::abertoPelaRocha()
{
    // Registering the rock windows must install the abreComplementos hook. The record's
    // Complementos button then opens the hub modally, titled with the outcrop and rock numbers.
    // The hub's exit closes it and leaves the rock record loaded. The hook is cleared at the end
    // so later tests do not see it.
    registraJanelasRocha();
    QVERIFY(ganchosRocha().abreComplementos);
    frmIncluir_Rochas::pk = amb->granito;
    frmIncluir_Rochas &r = Forms::get<frmIncluir_Rochas>();
    QString titulo;
    quandoModal([&] {
        if (Form *h = Forms::porNome(QStringLiteral("frmRochas_Complementos"))) {
            titulo = h->windowTitle();
            static_cast<Hub *>(h)->cmdSair->click();
        }
    });
    r.cmdComplementos->click();
    QCOMPARE(titulo, QStringLiteral(" Afloramento Nº %1 - Rocha Nº %2").arg(amb->aflo).arg(amb->granito));
    QVERIFY(!Forms::porNome(QStringLiteral("frmRochas_Complementos")));
    QVERIFY(Forms::loaded<frmIncluir_Rochas>());
    ganchosRocha().abreComplementos = {};
}

void TstHubRocha::demonstracao()
{
    // The demo rocks' complements: every stored row is listed (no code
    // without its lookup row), and the stored values keep their own rules.
    amb.reset();
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    Forms::setFimDoPrograma([] {});
    setFonteAfloramentoAtual([] { return AfloramentoAtual{1, QString(), QStringLiteral("AR-0001")}; });
    int listadas = 0;
    // For each demo rock, each open list must show exactly its stored rows, and each closed list
    // must have none stored.
    for (qint64 rocha : {8, 11, 12, 13}) {
        Hub &h = abre(rocha);
        for (int i = 0; i < h.listas(); ++i) {
            const int gravadas = valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM %1 WHERE COD_ROCHA_TEMP = ?1")
                                                          .arg(kTabelas[i].first), {rocha}).toInt();
            if (h.painel(i).grid->isEnabled())
                QCOMPARE(h.painel(i).grid->rows() - 1, gravadas);
            else
                QCOMPARE(gravadas, 0);
            listadas += gravadas;
        }
        // Discards every form and flushes deferred deletes, so the next rock opens new forms
        // rather than the previous hub.
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // More than 30 rows were listed across the four rocks, with no box raised.
    QVERIFY(listadas > 30);
    QVERIFY(rec.caixas.isEmpty());

    db::Statement st = cnPrincipal.query(QStringLiteral(
        "SELECT COMPRIMENTO_ONDA, AMPLITUDE, INDICE_MARCA_ONDULADA FROM BV_INDICE_MARCA_ONDULADA"));
    // Each stored index must equal the one computed now from its stored wave and amplitude texts.
    while (st.next())
        QCOMPARE(indiceMarcaOndulada(st.text(0), st.text(1)), st.text(2));
    // The largest per-matrix-row sum of fragment shares is at most 100.
    QVERIFY(valorEm(cnPrincipal, QStringLiteral("SELECT max(s) FROM (SELECT sum(PERCENTUAL) s FROM "
                                                "BV_COMPOSICAO_FRAGMENTOS_ROCHA GROUP BY COD_ROCHA_FRAG_MATR)")).toInt() <= 100);
    // The granite's sample with a petrographic analysis opens the way to petrography.
    QVERIFY(valorEm(cnPrincipal, QStringLiteral("SELECT count(*) FROM BV_AMOSTRAS_COLETADAS a JOIN BV_AMOSTRAS_ANALISES n "
                                                "ON n.COD_AMOSTRA_TEMP = a.COD_AMOSTRA_TEMP WHERE a.COD_ROCHA_TEMP = 13 "
                                                "AND n.COD_TIPO_ANALISE = 1")).toInt() == 1);
    // The outcrop source is cleared so no later test reads the demo outcrop.
    setFonteAfloramentoAtual({});
}

QTEST_MAIN(TstHubRocha)
#include "tst_hub_rocha.moc"
