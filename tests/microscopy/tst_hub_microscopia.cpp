// The microscopy hub of a thin section: its gate (classified, or section
// type 3), what its twelve lists show, its deletes and their two messages,
// the editors it opens and the refresh they hand back, the lists whose
// editors this version lacks, and its opening from the thin-section register.
#include "ApoioMicroscopia.h"
#include "HubWindow.h"
#include "RecordWindow.h"
#include "RegistroMicroscopia.h"
#include "RegrasMicroscopia.h"
#include "frmMicro_Complementos.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QHeaderView>
#include <QtTest>
#include <memory>

using namespace micro_teste;
using Hub = frmMicro_Complementos;

namespace {

// The message a delete gives with no row selected in most lists, and the message every list's
// double click gives with no row selected. semLinhaSelecionada_data chooses between this and
// kSelecione for each list.
const QString kSelecioneGrid = QStringLiteral("Selecione um item no grid.");
// The shorter message. Only the deformation and classification lists give it, and only from their
// delete button.
const QString kSelecione = QStringLiteral("Selecione um item.");

// Rows in every gated list of the section, without a classification.
void descricoesSemClassificacao(qint64 lamina)
{
    // umDeCada also writes one classification, so the classification rows are deleted after it. In
    // the other order that classification would stay, and the gate could open by classification
    // instead of by type alone.
    umDeCada(lamina);
    cnPetrografia.exec(QStringLiteral("DELETE FROM PET_CLASSIFICACAO WHERE COD_LAMINA = ?1"), {lamina});
}

// Both lists must have the same length, and each text must start with the prefix at its index.
// Message boxes whose support detail varies can still be matched this way. For example {"abc x"}
// against {"abc"} passes, but one extra box fails.
bool comeca(const QStringList &textos, const QStringList &inicios)
{
    if (textos.size() != inicios.size())
        return false;
    for (int i = 0; i < textos.size(); ++i)
        if (!textos[i].startsWith(inicios[i]))
            return false;
    return true;
}

} // namespace

// Each slot gets a fresh default Ambiente from init, and cleanup destroys it. Slots that need a
// given section type rebuild it through novoAmbiente.
class TstHubMicroscopia : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;

    void novoAmbiente(const QVariant &tipo)
    {
        // The old environment is reset before the new one is built, so its teardown runs first.
        amb.reset();
        amb = std::make_unique<Ambiente>(tipo);
    }

private slots:
    void init() { amb = std::make_unique<Ambiente>(); }
    void cleanup() { amb.reset(); }

    void regrasDoPortao_data();
    void regrasDoPortao();
    void portao_data();
    void portao();
    void ultimaClassificacaoFecha();
    void falhaNoPortao_data();
    void falhaNoPortao();
    void tituloEJanela();
    void oQueCadaListaMostra();
    void semLinhaSelecionada_data();
    void semLinhaSelecionada();
    void exclusoes_data();
    void exclusoes();
    void falhaNaExclusao();
    void editoresAbertosEDevolvidos_data();
    void editoresAbertosEDevolvidos();
    void ilustracaoSemMudarDePasta();
    void abertoPeloRegistro();
};

void TstHubMicroscopia::regrasDoPortao_data()
{
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<int>("classificacoes");
    // When false, no register row is inserted for the section.
    QTest::addColumn<bool>("existe");      // the section has its register row
    QTest::addColumn<QString>("tipoLido");
    QTest::addColumn<bool>("abertas");
    // Type 33 stays closed, so the type must equal 3 and not merely contain it. An absent type
    // reads back as an empty string. A missing register row reads as "" and stays closed even with
    // tipo 3. Two classifications open the gate just as one does.
    QTest::newRow("tipo 1") << QVariant(1) << 0 << true << "1" << false;
    QTest::newRow("tipo 3") << QVariant(3) << 0 << true << "3" << true;
    QTest::newRow("tipo 33") << QVariant(33) << 0 << true << "33" << false;
    QTest::newRow("sem tipo") << QVariant() << 0 << true << "" << false;
    QTest::newRow("tipo 1 classificada") << QVariant(1) << 1 << true << "1" << true;
    QTest::newRow("duas classificações") << QVariant() << 2 << true << "" << true;
    QTest::newRow("lâmina sem cadastro") << QVariant(3) << 0 << false << "" << false;
}

void TstHubMicroscopia::regrasDoPortao()
{
    // The rules alone, on the database, without a window.
    QFETCH(QVariant, tipo);
    QFETCH(int, classificacoes);
    QFETCH(bool, existe);
    QFETCH(QString, tipoLido);
    QFETCH(bool, abertas);
    // With no register row, 9999 serves as a section key with no row behind it. tipoLamina then
    // reads an empty string, as the last data row expects.
    const qint64 lamina = existe ? insereLamina(tipo) : 9999;
    for (int i = 0; i < classificacoes; ++i)
        classifica(lamina, kGranito);
    const bool classificada = temClassificacao(cnPetrografia, lamina);
    QCOMPARE(classificada, classificacoes > 0);
    QCOMPARE(tipoLamina(cnPetrografia, lamina), tipoLido);
    // The gate is fed the type read back from the database, not the row's tipo. This is why a
    // section without a register row stays closed whatever tipo says.
    QCOMPARE(listasAbertas(classificada, tipoLamina(cnPetrografia, lamina)), abertas);
}

void TstHubMicroscopia::portao_data()
{
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<qint64>("rocha");       // the section's classification; 0 for none
    QTest::addColumn<bool>("abertas");
    QTest::addColumn<int>("classificacoesListadas");
    QTest::newRow("tipo 1, sem classificação") << QVariant(1) << qint64(0) << false << 0;
    QTest::newRow("sem tipo, sem classificação") << QVariant() << qint64(0) << false << 0;
    QTest::newRow("tipo 3, sem classificação") << QVariant(3) << qint64(0) << true << 0;
    QTest::newRow("tipo 1, classificada") << QVariant(1) << kGranito << true << 1;
    // Written before the rock-type lookup lost the type: not listed, but the
    // section is classified all the same.
    QTest::newRow("rocha fora do lookup") << QVariant(1) << qint64(9999) << true << 0;
}

void TstHubMicroscopia::portao()
{
    QFETCH(QVariant, tipo);
    QFETCH(qint64, rocha);
    QFETCH(bool, abertas);
    QFETCH(int, classificacoesListadas);
    // The hub is built only after all rows are written, so its first fill sees them.
    novoAmbiente(tipo);
    descricoesSemClassificacao(amb->lamina);
    // The other section gets one row in every list. Each open list must still show exactly one
    // row, which shows the lists filter by section.
    umDeCada(amb->outra);
    if (rocha) {
        // Rock 9999 has no lookup row, so foreign keys are off only for that insert. They are
        // turned back on so later writes are still checked.
        cnPetrografia.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        classifica(amb->lamina, rocha);
        cnPetrografia.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    Hub &h = Forms::get<Hub>();
    // Opening the hub must raise no message box. On failure, the box texts are printed.
    QVERIFY2(amb->rec.caixas.isEmpty(), qPrintable(amb->rec.textos().join('\n')));
    QCOMPARE(h.listasAbertas(), abertas);
    for (int i = 0; i < h.listas(); ++i) {
        HubWindow::Painel &p = h.painel(i);
        // The classification list stays usable when the gate is closed, because adding a
        // classification is how the gate opens.
        const bool usavel = i == Hub::Classificacao || abertas;
        QVERIFY2(p.grid->isEnabled() == usavel, qPrintable(p.decl.nomeGrid));
        QCOMPARE(p.cmdIncluir->isEnabled(), usavel);
        QCOMPARE(p.cmdExcluir->isEnabled(), usavel);
        // rows() counts the header row. With "tipo 1, classificada" the classification list shows
        // 1 data row (rows 2), and each gated list shows umDeCada's single row (rows 2). With
        // "rocha fora do lookup" the gate is open but the classification list shows none (rows 1).
        const int esperadas = i == Hub::Classificacao ? classificacoesListadas : (abertas ? 1 : 0);
        QVERIFY2(p.grid->rows() == esperadas + 1, qPrintable(p.decl.nomeGrid));
    }
}

void TstHubMicroscopia::ultimaClassificacaoFecha()
{
    // Type 1: the classifications alone keep the lists open; deleting the
    // last one closes them at once, and their rows stay in the database.
    const QList<qint64> k = umDeCada(amb->lamina);
    classifica(amb->lamina, kGnaisse);
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &c = h.painel(Hub::Classificacao);
    // Header, plus umDeCada's classification, plus the Gnaisse one: 3 rows.
    QCOMPARE(c.grid->rows(), 3);
    QVERIFY(h.listasAbertas());
    c.grid->setRow(1);
    c.cmdExcluir->click();
    // One classification is left after the first delete, so the gate stays open and Texturas still
    // lists its row.
    QVERIFY(h.listasAbertas());
    QCOMPARE(h.painel(Hub::Texturas).grid->rows(), 2);
    c.grid->setRow(1);
    c.cmdExcluir->click();
    // After the second delete the gate closes at once, with no message and no reopening of the
    // hub.
    QVERIFY(!h.listasAbertas());
    QVERIFY(amb->rec.caixas.isEmpty());
    // The classification list stays usable, so a new classification can be added.
    QVERIFY(c.grid->isEnabled() && c.cmdIncluir->isEnabled());
    for (int i = 0; i < h.listas(); ++i) {
        if (i == Hub::Classificacao)
            continue;
        QVERIFY(!h.painel(i).grid->isEnabled());
        QCOMPARE(h.painel(i).grid->rows(), 1);
        // The gated rows are only hidden. Each grid shows just its header, yet conta still finds
        // the row under its kTabelas key.
        QCOMPARE(conta(kTabelas[i].nome, kTabelas[i].chave, k[i]), 1);
    }
    // A new classification opens them again with their rows.
    classifica(amb->lamina, kGranito);
    // A classification written straight to the database does not notify the hub. MONTA_GRID and
    // then PREENCHE_GRID rebuild and refill every list, and Metamorfismo then shows its row again.
    h.MONTA_GRID();
    h.PREENCHE_GRID();
    QCOMPARE(h.painel(Hub::Metamorfismo).grid->rows(), 2);
}

void TstHubMicroscopia::falhaNoPortao_data()
{
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<bool>("classificada");
    // The table renamed before the hub opens, so every query on it fails.
    QTest::addColumn<QString>("tabela");   // renamed away
    QTest::addColumn<QStringList>("caixas");
    QTest::addColumn<bool>("abertas");
    // Each expected box is a prefix: the message, a blank line, and the support header. The
    // support detail that follows varies, so comeca compares starts only.
    const QString tipo = msgMicro::tipoLamina + QStringLiteral("\n\nMensagem para suporte:");
    const QString nome = msgMicro::nomeRocha + QStringLiteral("\n\nMensagem para suporte:");
    // With a broken register table the type cannot be read. The gate then follows the
    // classification alone: closed without one, open with one.
    QTest::newRow("tipo, sem classificação") << QVariant(3) << false << "PET_CADASTRO_LAMINA" << QStringList{tipo} << false;
    QTest::newRow("tipo, classificada") << QVariant(3) << true << "PET_CADASTRO_LAMINA" << QStringList{tipo} << true;
    // The classification list is the last filled: it reports the grid's
    // failure after the gated lists were filled.
    QTest::newRow("classificação, tipo 3")
        << QVariant(3) << false << "PET_CLASSIFICACAO"
        << QStringList{nome, QStringLiteral("Ocorreu um erro no preenchimento do Grid.")} << true;
    // With a broken classification table, type 1 counts as unclassified and stays closed. Type 3
    // opens by its type alone.
    QTest::newRow("classificação, tipo 1")
        << QVariant(1) << false << "PET_CLASSIFICACAO"
        << QStringList{nome, QStringLiteral("Ocorreu um erro no preenchimento do Grid.")} << false;
}

void TstHubMicroscopia::falhaNoPortao()
{
    // A failing question reports once per fill, not once per list, and
    // counts as not satisfied.
    QFETCH(QVariant, tipo);
    QFETCH(bool, classificada);
    QFETCH(QString, tabela);
    QFETCH(QStringList, caixas);
    QFETCH(bool, abertas);
    novoAmbiente(tipo);
    descricoesSemClassificacao(amb->lamina);
    if (classificada)
        classifica(amb->lamina, kGranito);
    // Renaming before Forms::get means the hub's first fill hits the failure.
    cnPetrografia.exec(QStringLiteral("ALTER TABLE %1 RENAME TO FORA_%1").arg(tabela));
    Hub &h = Forms::get<Hub>();
    // comeca also demands equal counts. One box per failing question therefore shows the message
    // is not repeated for each list.
    QVERIFY2(comeca(amb->rec.textos(), caixas), qPrintable(amb->rec.textos().join('\n')));
    QCOMPARE(h.listasAbertas(), abertas);
    QCOMPARE(h.painel(Hub::Texturas).grid->isEnabled(), abertas);
    // FragMatriz stands in for any gated list: header plus its row when open, header only when
    // closed.
    QCOMPARE(h.painel(Hub::FragMatriz).grid->rows(), abertas ? 2 : 1);
}

void TstHubMicroscopia::tituloEJanela()
{
    Hub &h = Forms::get<Hub>();
    QCOMPARE(h.windowTitle(), QStringLiteral(" Afloramento Nº 12 -  Identificação da Lâmina  GOIA-AB-R-0001-A"));
    QVERIFY(h.windowState() & Qt::WindowMaximized);
    QCOMPARE(h.cmdSair->text(), QStringLiteral("&Sair"));
    QCOMPARE(h.cmdSair->toolTip(), QStringLiteral("Voltar"));

    // For each list: the group box title, the grid's object name, and a button prefix that gets
    // Add or Del appended. It also holds the header cells joined by '|', which start with '|'
    // because the first header cell is empty, and the cell the group box occupies in the
    // QGridLayout.
    struct Quadro {
        QString titulo, grid, botao, cabecalho;
        int linha, coluna;
    };
    // In fill order.
    const QList<Quadro> quadros = {
        {" Composição Fragmento Grão / Clasto Rocha", "MSF_AmostrasColetadas", "cmdAC", "|Nº|Natureza", 2, 1},
        {" Textura da Lâmina", "MSF_TexturasRocha", "cmdTR", "|Nº|Descrição", 2, 0},
        {" Estrutura da Lâmina", "MSF_EstruturasRocha", "cmdEsR", "|Nº|Descrição", 3, 0},
        {" Estrutura Deformacional da Lâmina", "MSF_MarcaOndulada", "cmdMO", "|Nº|Deformação|Movimento", 5, 0},
        {" Alteração Hidrotermal da Lâmina", "MSF_AlteracoesRocha", "cmdAR", "|Nº|Zona Alteração", 4, 0},
        {" Petrogênese da Lâmina", "MSF_Petrogenese", "cmdPet", "|Nº|Processo", 4, 1},
        {" Mineral da Lâmina ", "MSF_MineraisRocha", "cmdMR", "|Nº|Descrição", 1, 0},
        {" Ilustração da Lâmina", "MSF_EnclavesRocha", "cmdEnR", "|Nº|Tipo|Legenda", 3, 1},
        {" Metamorfismo da Lâmina", "MSF_Metamorfismos", "cmdMeta", "|Nº|Tipo", 5, 1},
        {"Sedimentar Siliciclástica da Lâmina", "MSF_RochasSedimentares", "cmdRS", "|Nº|Selecionamento|Arredondamento", 0, 1},
        {" Rocha Fragmentária  x  Matriz Cimento", "MSF_RochasFragmentarias", "cmdRF", "|Nº|Natureza Matriz", 1, 1},
        {" Classificação da Lâmina", "MSF_Classif", "cmdClas", "|Nº|Rocha|Protólito", 0, 0},
    };
    // The quadros are in panel order, so quadros[i] describes painel(i).
    QCOMPARE(h.listas(), quadros.size());
    // The first QGridLayout found must be the one holding every group box.
    auto *grade = h.findChild<QGridLayout *>();
    QVERIFY(grade);
    for (int i = 0; i < h.listas(); ++i) {
        HubWindow::Painel &p = h.painel(i);
        const Quadro &q = quadros[i];
        QCOMPARE(p.quadro->title(), q.titulo);
        QCOMPARE(p.grid->objectName(), q.grid);
        QCOMPARE(p.cmdIncluir->objectName(), q.botao + QStringLiteral("Add"));
        QCOMPARE(p.cmdExcluir->objectName(), q.botao + QStringLiteral("Del"));
        QStringList cab;
        for (int c = 0; c < p.grid->cols(); ++c)
            cab << p.grid->textMatrix(0, c);
        QCOMPARE(cab.join(QLatin1Char('|')), q.cabecalho);
        int linha = -1, coluna = -1, rs = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(p.quadro), &linha, &coluna, &rs, &cs);
        // x is the column and y the row. For example, the classification box sits at column 0, row
        // 0, and the siliciclastic one at column 1, row 0.
        QCOMPARE(QPoint(coluna, linha), QPoint(q.coluna, q.linha));
    }
    // Its declared width, or more where the last column fills a wider list.
    const auto ultima = [](const Grid *g, int col, int twips) {
        const int largura = g->colWidth(col);
        return largura == twips || (largura > twips && g->horizontalHeader()->length() == g->viewport()->width());
    };
    // Column 2 is the last of FragGrao's three header cells. Column 3 is the last of Deformacao's
    // four.
    QVERIFY2(ultima(h.painel(Hub::FragGrao).grid, 2, 4200), qPrintable(QString::number(h.painel(Hub::FragGrao).grid->colWidth(2))));
    QVERIFY2(ultima(h.painel(Hub::Deformacao).grid, 3, 1200), qPrintable(QString::number(h.painel(Hub::Deformacao).grid->colWidth(3))));
}

void TstHubMicroscopia::oQueCadaListaMostra()
{
    // Type 3 opens the gate without needing a classification. The other section's rows must not
    // show up in any list.
    novoAmbiente(3);
    const qint64 l = amb->lamina;
    umDeCada(amb->outra);
    // Runs the insert with the section bound to ?1. It returns the new row's id as text, for
    // comparing with a list's first cell.
    auto ins = [l](const QString &sql) {
        cnPetrografia.exec(sql, {l});
        return QString::number(cnPetrografia.lastInsertId());
    };
    // Listed by key, whatever order they were written in.
    ins(QStringLiteral("INSERT INTO PET_MICRO_ESTRUTURA (COD_MICRO_ESTRUTURA, COD_LAMINA, COD_ESTRUTURA) VALUES (500, ?1, 1)"));
    ins(QStringLiteral("INSERT INTO PET_MICRO_ESTRUTURA (COD_MICRO_ESTRUTURA, COD_LAMINA, COD_ESTRUTURA) VALUES (400, ?1, 2)"));
    // A code without its lookup row is left out.
    const QString tx = ins(QStringLiteral("INSERT INTO PET_MICRO_TEXTURA (COD_LAMINA, COD_TEXTURA) VALUES (?1, 4)"));
    ins(QStringLiteral("INSERT INTO PET_MICRO_TEXTURA (COD_LAMINA, COD_TEXTURA) VALUES (?1, 9999)"));
    // A fragment without a type is listed with an empty cell.
    const QString f1 = ins(QStringLiteral("INSERT INTO PET_MICRO_COMP_FRAG_GRA_CLA (COD_LAMINA, COD_NATUREZA_FRAGMENTO, "
                                          "COD_TP_ROCHA_MINERAL_FOSSIL) VALUES (?1, 1, 101)"));
    const QString f2 = ins(QStringLiteral("INSERT INTO PET_MICRO_COMP_FRAG_GRA_CLA (COD_LAMINA, COD_NATUREZA_FRAGMENTO) "
                                          "VALUES (?1, 2)"));
    // Both codes of a deformation must find their rows.
    const QString d1 = ins(QStringLiteral("INSERT INTO PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, "
                                          "COD_TIPO_MOVIMENTO) VALUES (?1, 1, 1)"));
    // Movement 999 has no lookup row, so this second deformation is dropped and only d1 is
    // expected.
    ins(QStringLiteral("INSERT INTO PET_MICRO_ESTR_DEFORMACIONAL (COD_LAMINA, COD_TIPO_ESTR_DEFORMACIONAL, "
                       "COD_TIPO_MOVIMENTO) VALUES (?1, 1, 999)"));
    const QString a = ins(QStringLiteral("INSERT INTO PET_MICRO_ALT_HIDROTERMAL (COD_LAMINA, COD_NM_ZONA_ALTERACAO) VALUES (?1, 1)"));
    const QString pg = ins(QStringLiteral("INSERT INTO PET_MICRO_PETROGENESE (COD_LAMINA, COD_PROCESSO, "
                                          "COD_HIERARQUIA_PROCESSO, DES_NOTAS) VALUES (?1, 2, 1, '')"));
    const QString m = ins(QStringLiteral("INSERT INTO PET_MICRO_MINERAL (COD_LAMINA, COD_NOME_MINERAL, COD_TP_PERCENTUAL, "
                                         "NU_PERCENTUAL_MINERAL) VALUES (?1, 1, 1, '12.5')"));
    // A photomicrograph without a legend: an empty "Legenda" cell.
    const QString i1 = ins(QStringLiteral("INSERT INTO PET_MICRO_ILUSTRACAO (COD_LAMINA, COD_TIPO_ILUSTRACAO, DES_ILUSTRACAO, "
                                          "LEG_ILUSTRACAO) VALUES (?1, 2, 'a.jpg', NULL)"));
    const QString i2 = ins(QStringLiteral("INSERT INTO PET_MICRO_ILUSTRACAO (COD_LAMINA, COD_TIPO_ILUSTRACAO, DES_ILUSTRACAO, "
                                          "LEG_ILUSTRACAO) VALUES (?1, 2, 'b.jpg', 'Nicóis cruzados')"));
    const QString mt = ins(QStringLiteral("INSERT INTO PET_MICRO_METAMORFISMO (COD_LAMINA, COD_TP_METAMORFISMO, "
                                          "COD_FACIES_METAMORFICA) VALUES (?1, 1, 1)"));
    const QString s = ins(QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_ARREDONDAMENTO, "
                                         "COD_SELECAO, COD_ESFERICIDADE) VALUES (?1, 1, 1, 1)"));
    // Rounding 999 has no lookup row, so this sediment row is dropped and only s is expected.
    ins(QStringLiteral("INSERT INTO PET_MICRO_SED_SILICICLASTICA (COD_LAMINA, COD_ARREDONDAMENTO, COD_SELECAO, "
                       "COD_ESFERICIDADE) VALUES (?1, 999, 1, 1)"));
    const QString fm = ins(QStringLiteral("INSERT INTO PET_MICRO_FRAG_MATRIZ_CIMENTO (COD_LAMINA, COD_NATUREZA_MATRIZ) VALUES (?1, 1)"));
    // A classification without protolith: an empty "Protólito" cell.
    const QString c1 = QString::number(classifica(l, kGranito));
    const QString c2 = QString::number(classifica(l, kGranito, kGnaisse));

    // Reads a description from a lookup table, so the deformation row is compared with whatever
    // texts the lookup holds.
    auto desc = [](const QString &tabela, const QString &cod, const QString &des, int k) {
        return texto(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(des, tabela, cod), {k});
    };
    Hub &h = Forms::get<Hub>();
    QVERIFY(amb->rec.caixas.isEmpty());
    QMap<int, QStringList> esperado;
    // Each expected row is the grid's data cells joined by '|', key first. f2's missing type gives
    // a trailing '|'.
    esperado[Hub::FragGrao] = {f1 + QStringLiteral("|Granito"), f2 + QStringLiteral("|")};
    esperado[Hub::Texturas] = {tx + QStringLiteral("|Porfirítica")};
    // Key 400 comes before 500 although 500 was inserted first.
    esperado[Hub::Estruturas] = {QStringLiteral("400|Xistosidade"), QStringLiteral("500|Maciça")};
    esperado[Hub::Deformacao] = {
        d1 + QLatin1Char('|') +
        desc(QStringLiteral("BB_TIPO_ESTR_DEFORMACIONAL"), QStringLiteral("COD_ESTR_DEFORMACIONAL"),
             QStringLiteral("DES_ESTR_DEFORMACIONAL"), 1) +
        QLatin1Char('|') + desc(QStringLiteral("BB_MOVIMENTO"), QStringLiteral("COD_MOVIMENTO"), QStringLiteral("DES_MOVIMENTO"), 1)};
    esperado[Hub::Alteracoes] = {a + QStringLiteral("|Potássica")};
    esperado[Hub::Petrogenese] = {pg + QStringLiteral("|Cristalização fracionada")};
    esperado[Hub::Minerais] = {m + QStringLiteral("|Quartzo")};
    esperado[Hub::Ilustracoes] = {i1 + QStringLiteral("|Fotografia de detalhe|"),
                                   i2 + QStringLiteral("|Fotografia de detalhe|Nicóis cruzados")};
    esperado[Hub::Metamorfismo] = {mt + QStringLiteral("|Regional")};
    // The cells follow the header's order: selection, then rounding.
    esperado[Hub::Sedimento] = {s + QStringLiteral("|Muito bem selecionado|Muito anguloso")};
    esperado[Hub::FragMatriz] = {fm + QStringLiteral("|Argilosa")};
    esperado[Hub::Classificacao] = {c1 + QStringLiteral("|Granito|"), c2 + QStringLiteral("|Granito|Gnaisse")};
    for (int i = 0; i < h.listas(); ++i) {
        QCOMPARE(linhas(h.painel(i).grid), esperado[i]);
        // After the fill no row is selected.
        QCOMPARE(h.painel(i).grid->row(), 0);
    }
}

void TstHubMicroscopia::semLinhaSelecionada_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("mensagemExcluir");
    // kTabelas is indexed like the panels, so i names both the list and its table.
    for (int i = 0; i < kTabelas.size(); ++i)
        QTest::newRow(qPrintable(kTabelas[i].nome))
            << i << (i == Hub::Deformacao || i == Hub::Classificacao ? kSelecione : kSelecioneGrid);
}

void TstHubMicroscopia::semLinhaSelecionada()
{
    QFETCH(int, lista);
    QFETCH(QString, mensagemExcluir);
    novoAmbiente(3);
    const QList<qint64> k = umDeCada(amb->lamina);
    Hub &h = Forms::get<Hub>();
    // The window count is kept so the double click can be shown to load no editor.
    const int janelas = Forms::carregadas().size();
    HubWindow::Painel &p = h.painel(lista);
    p.cmdExcluir->click();
    QCOMPARE(amb->rec.textos(), QStringList{mensagemExcluir});
    // The row survives the refused delete.
    QCOMPARE(conta(kTabelas[lista].nome, kTabelas[lista].chave, k[lista]), 1);
    amb->rec.limpa();
    // The grid's signal is emitted directly, as a double click would.
    emit p.grid->duploClique();
    QCOMPARE(amb->rec.textos(), QStringList{kSelecioneGrid});
    QCOMPARE(Forms::carregadas().size(), janelas);
}

void TstHubMicroscopia::exclusoes_data()
{
    QTest::addColumn<int>("lista");
    for (int i = 0; i < kTabelas.size(); ++i)
        QTest::newRow(qPrintable(kTabelas[i].nome)) << i;
}

void TstHubMicroscopia::exclusoes()
{
    // At once, without a question; only the row goes, and every list is
    // rebuilt with none selected.
    QFETCH(int, lista);
    novoAmbiente(3);
    // Both sections get one row per list. Each list therefore shows one row, and the delete must
    // touch only this section's row.
    const QList<qint64> k = umDeCada(amb->lamina);
    const QList<qint64> outras = umDeCada(amb->outra);
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(lista);
    p.grid->setRow(1);
    p.cmdExcluir->click();
    QVERIFY2(amb->rec.caixas.isEmpty(), qPrintable(amb->rec.textos().join('\n')));
    const Tabela &t = kTabelas[lista];
    QCOMPARE(conta(t.nome, t.chave, k[lista]), 0);
    // The other section's row in the same table is untouched.
    QCOMPARE(conta(t.nome, t.chave, outras[lista]), 1);
    for (int i = 0; i < h.listas(); ++i) {
        // The emptied list shows only its header. The others still show header plus row, and none
        // has a row selected.
        QCOMPARE(h.painel(i).grid->rows(), i == lista ? 1 : 2);
        QCOMPARE(h.painel(i).grid->row(), 0);
    }
}

void TstHubMicroscopia::falhaNaExclusao()
{
    novoAmbiente(3);
    const QList<qint64> k = umDeCada(amb->lamina);
    // The trigger aborts every delete on the texture table, so the hub's delete gets a database
    // error.
    cnPetrografia.exec(QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON PET_MICRO_TEXTURA "
                                      "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(Hub::Texturas);
    p.grid->setRow(1);
    p.cmdExcluir->click();
    // Only the prefix is checked. The support detail from the database follows it.
    QVERIFY(comeca(amb->rec.textos(), {QStringLiteral("Ocorreu um erro na exclusão.\n\nMensagem para suporte:")}));
    QCOMPARE(conta(kTabelas[Hub::Texturas].nome, kTabelas[Hub::Texturas].chave, k[Hub::Texturas]), 1);
    // The row is still listed after the failure, and the selection is cleared.
    QCOMPARE(p.grid->rows(), 2);
    QCOMPARE(p.grid->row(), 0);
}

void TstHubMicroscopia::editoresAbertosEDevolvidos_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("editor");
    QTest::newRow("textura") << int(Hub::Texturas) << "frmMicro_Textura";
    QTest::newRow("estrutura") << int(Hub::Estruturas) << "frmMicro_Estrut";
    QTest::newRow("sedimento") << int(Hub::Sedimento) << "frmMicro_Sedimentar";
    QTest::newRow("matriz") << int(Hub::FragMatriz) << "frmMicro_FragMatriz";
    QTest::newRow("fragmentos") << int(Hub::FragGrao) << "frmMicro_FragGrao";
    QTest::newRow("deformação") << int(Hub::Deformacao) << "frmMicro_Deform";
    QTest::newRow("metamorfismo") << int(Hub::Metamorfismo) << "frmMicro_Metamorfismo";
    QTest::newRow("alteração hidrotermal") << int(Hub::Alteracoes) << "frmMicro_Hidrotermal";
    QTest::newRow("classificação") << int(Hub::Classificacao) << "frmClassificacao";
    QTest::newRow("mineral") << int(Hub::Minerais) << "frmMicro_Minerais";
    QTest::newRow("petrogênese") << int(Hub::Petrogenese) << "frmMicro_Petrogenese";
    QTest::newRow("ilustração") << int(Hub::Ilustracoes) << "frmMicro_Ilustracao";
}

void TstHubMicroscopia::editoresAbertosEDevolvidos()
{
    // The add button opens the editor modally on a new row, a double click
    // on the listed row; the editor's unload refreshes the hub, saved or not.
    QFETCH(int, lista);
    QFETCH(QString, editor);
    novoAmbiente(3);
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(lista);
    bool visto = false;
    // -2 means no editor was found. A new row is expected to open with key 0.
    qint64 chaveAberta = -2;
    QList<qint64> k;
    // The callback checks the editor while it is shown modally. The click returns only after the
    // editor is closed, which is why the checks follow it.
    quandoModal([&] {
        auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(editor));
        visto = e && e->isVisible() && e->isModal() && e->emEdicao() && e->acaoAtual() == 1;
        chaveAberta = e ? e->chaveAtual() : -2;
        // Rows are written while the editor is open, and the editor is then left by Sair without
        // saving. Seeing them listed afterwards shows the hub refreshes on unload whether or not
        // anything was saved.
        k = umDeCada(amb->lamina);
        if (e)
            e->cmdSair->click();
    });
    p.cmdIncluir->click();
    QVERIFY(visto);
    QCOMPARE(chaveAberta, qint64(0));
    QVERIFY(!Forms::porNome(editor));
    QCOMPARE(p.grid->rows(), 2);
    // Column 1 holds the key, since the first header cell is empty.
    QCOMPARE(p.grid->textMatrix(1, 1), QString::number(k[lista]));
    // Metamorfismo also shows its new row, so every list is refilled, not only the one whose
    // editor closed.
    QCOMPARE(h.painel(Hub::Metamorfismo).grid->rows(), 2);

    p.grid->setRow(1);
    visto = false;
    quandoModal([&] {
        auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(editor));
        visto = e && e->isVisible() && !e->emEdicao();
        chaveAberta = e ? e->chaveAtual() : -2;
        // Every row of the table is removed while the editor is open. The list then showing only
        // its header proves the refresh after unload.
        cnPetrografia.exec(QStringLiteral("DELETE FROM %1").arg(kTabelas[lista].nome));
        if (e)
            e->unload();
    });
    emit p.grid->duploClique();
    QVERIFY(visto);
    // The double click opens the editor on the selected row's key.
    QCOMPARE(chaveAberta, k[lista]);
    QCOMPARE(p.grid->rows(), 1);
}

void TstHubMicroscopia::ilustracaoSemMudarDePasta()
{
    // The photomicrograph editor reads fotos/ by its own path: opening it
    // from the hub, by add or double click, leaves the current folder alone.
    novoAmbiente(3);
    umDeCada(amb->lamina);
    const QString pasta = QDir::currentPath();
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(Hub::Ilustracoes);
    QStringList pastasVistas;
    // The first pass opens the editor by Add, the second by double click on row 1. Each records
    // the current folder while the editor is modal.
    for (int vez = 0; vez < 2; ++vez) {
        quandoModal([&] {
            pastasVistas << QDir::currentPath();
            if (Form *e = Forms::porNome(QStringLiteral("frmMicro_Ilustracao")))
                e->unload();
        });
        if (vez == 0) {
            p.cmdIncluir->click();
        } else {
            p.grid->setRow(1);
            emit p.grid->duploClique();
        }
    }
    // The folder is the same while each editor is open and after both have closed.
    QCOMPARE(pastasVistas, QStringList({pasta, pasta}));
    QCOMPARE(QDir::currentPath(), pasta);
    QVERIFY(amb->rec.caixas.isEmpty());
}

void TstHubMicroscopia::abertoPeloRegistro()
{
    // Registering the microscopy windows installs the hook that the thin-section register calls.
    registraJanelasMicroscopia();
    QVERIFY(ganchosPetrografia().abreMicroscopia);
    QString titulo;
    bool modal = false;
    quandoModal([&] {
        // Inside the callback the hub is found by name while it is modal. Its title and modality
        // are read, and it is closed with Sair.
        if (auto *h = static_cast<Hub *>(Forms::porNome(QStringLiteral("frmMicro_Complementos")))) {
            titulo = h->windowTitle();
            modal = h->isModal();
            h->cmdSair->click();
        }
    });
    ganchosPetrografia().abreMicroscopia();
    QCOMPARE(titulo, QStringLiteral(" Afloramento Nº 12 -  Identificação da Lâmina  GOIA-AB-R-0001-A"));
    QVERIFY(modal);
    // Leaving by Sair unloads the hub, so it is no longer found by name.
    QVERIFY(!Forms::porNome(QStringLiteral("frmMicro_Complementos")));
}

// Q_OBJECT is declared in this .cpp, so the moc output must be included here for the slots to be
// found.
QTEST_MAIN(TstHubMicroscopia)
#include "tst_hub_microscopia.moc"
