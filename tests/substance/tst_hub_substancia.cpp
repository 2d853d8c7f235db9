// The complements hub of a substance: caption and layout, the economic-status
// gate on the reserve, mining and production add buttons, what each of the
// ten lists shows (and leaves out), the messages without a selected row,
// deletes (a production or reserve with its grades), the editors it opens,
// what the database removes with a substance or resource, and its opening
// from the substance record.
#include "ApoioTeores.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Grid.h"
#include "RecordWindow.h"
#include "RecursoAtual.h"
#include "RegistroSubstancia.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Substancia.h"
#include "frmSubs_Complementos.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using Hub = frmSubs_Complementos;

namespace {

const QString kSelecioneGrid = QStringLiteral("Selecione um item no grid.");
const QString kSelecioneItem = QStringLiteral("Selecione um item.");
const QString kErroGrid = QStringLiteral("Ocorreu um erro no preenchimento do Grid.");

// A resource with two substances, gold (on the substance record) and copper.
using Ambiente = teor_teste::AmbienteTeores;

// Each list in fill order: its table and key, a row of it for a substance
// (?1) with shipped codes and what the hub lists for that row (after the
// key), its editor.
struct ListaTeste {
    QString tabela, chave, insere, listado, editor;
};

const QList<ListaTeste> &listasTeste()
{
    static const QList<ListaTeste> l = {
        {QStringLiteral("RM_RESERVA_X_SUBS"), QStringLiteral("COD_RESERVA_X_SUBS"),
         QStringLiteral("INSERT INTO RM_RESERVA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_RESERVA, COD_UNID_MINERIO, "
                        "QTMINERIO) VALUES (?1, 1, 3, 12.5)"),
         QStringLiteral("Ouro|Reserva medida|Mt"), QStringLiteral("frmSubs_Reserva")},
        {QStringLiteral("RM_LAVRA_X_SUBS"), QStringLiteral("COD_LAVRA_X_SUBS"),
         QStringLiteral("INSERT INTO RM_LAVRA_X_SUBS (COD_RECMIN_SUBSTMIN, INI_LAVRA, COD_MET_LAVRA, PROD_ANUAL, "
                        "COD_UND_PROD) VALUES (?1, 1998, 1, '2.5', 2)"),
         QStringLiteral("Céu aberto em bancadas|1998|kt"), QStringLiteral("frmSubs_Lavra")},
        {QStringLiteral("RM_RENCA_X_SUBS"), QStringLiteral("COD_RENCA_X_SUBS"),
         QStringLiteral("INSERT INTO RM_RENCA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) VALUES (?1, 101)"),
         QStringLiteral("Granito"), QStringLiteral("frmSubs_Encaixante")},
        {QStringLiteral("RM_CLASUTL_X_SUBS"), QStringLiteral("COD_CLASUTIL_X_SUBS"),
         QStringLiteral("INSERT INTO RM_CLASUTL_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLASS_UTILITARIA) VALUES (?1, 3)"),
         QStringLiteral("Metais preciosos"), QStringLiteral("frmSubs_Classe")},
        {QStringLiteral("RM_ESTRMIN_X_SUBS"), QStringLiteral("COD_ESTRMIN_X_SUBS"),
         QStringLiteral("INSERT INTO RM_ESTRMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_ESTRUTURA_MIN) VALUES (?1, 1)"),
         QStringLiteral("Veio"), QStringLiteral("frmSubs_Estrut")},
        {QStringLiteral("RM_TEXTMIN_X_SUBS"), QStringLiteral("COD_TEXTMIN_X_SUBS"),
         QStringLiteral("INSERT INTO RM_TEXTMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TEXTURA_MIN) VALUES (?1, 2)"),
         QStringLiteral("Maciça"), QStringLiteral("frmSubs_Textura")},
        {QStringLiteral("RM_TPALT_X_SUBS"), QStringLiteral("COD_TPALT_X_SUBS"),
         QStringLiteral("INSERT INTO RM_TPALT_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ALTERACAO) VALUES (?1, 1)"),
         QStringLiteral("Potássica"), QStringLiteral("frmSubs_Hidrotermal")},
        {QStringLiteral("RM_PRODUCAO_X_SUBS"), QStringLiteral("COD_PRODUCAO_X_SUBS"),
         QStringLiteral("INSERT INTO RM_PRODUCAO_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLAS_PRODUCAO, ANO_INICIO) "
                        "VALUES (?1, 2, 2001)"),
         QStringLiteral("2001|Ouro|Anual"), QStringLiteral("frmSubs_Producao")},
        {QStringLiteral("RM_RHOSP_X_SUBS"), QStringLiteral("COD_RHOSP_X_SUBS"),
         QStringLiteral("INSERT INTO RM_RHOSP_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) VALUES (?1, 207)"),
         QStringLiteral("Gnaisse"), QStringLiteral("frmSubs_Hospedeira")},
        {QStringLiteral("RM_ASSOCMIN_X_SUBS"), QStringLiteral("COD_ASSOCMIN_SUBS"),
         QStringLiteral("INSERT INTO RM_ASSOCMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_MINERAL_MINERIO, ORDEM) "
                        "VALUES (?1, 1, 1)"),
         QStringLiteral("Pirita|1"), QStringLiteral("frmSubs_Assoc")},
    };
    return l;
}

// A row of one list for the substance; its key.
qint64 insereEm(int lista, qint64 substancia)
{
    cnRecMin.exec(listasTeste()[lista].insere, {substancia});
    return cnRecMin.lastInsertId();
}

// One row in every list of the substance; the keys by list.
QList<qint64> umDeCada(qint64 substancia)
{
    QList<qint64> k;
    for (int i = 0; i < listasTeste().size(); ++i)
        k << insereEm(i, substancia);
    return k;
}

int conta(const QString &tabela, const QString &coluna, qint64 chave)
{
    return cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1").arg(tabela, coluna), {chave})->toInt();
}

// A grid's data rows, cells of columns 1.. joined by "|".
QStringList linhas(Grid *g)
{
    QStringList l;
    for (int r = 1; r < g->rows(); ++r) {
        QStringList c;
        for (int col = 1; col < g->cols(); ++col)
            c << g->textMatrix(r, col);
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

QStringList cabecalho(Grid *g)
{
    QStringList c;
    for (int col = 0; col < g->cols(); ++col)
        c << g->textMatrix(0, col);
    return c;
}

void refaz(Hub &h)
{
    h.MONTA_GRID();
    h.PREENCHE_GRID();
}

// Runs `f` once the next modal window has started its loop.
void quandoModal(std::function<void()> f)
{
    QTimer::singleShot(0, [f = std::move(f)] { f(); });
}

const QList<int> kPortao{Hub::Reserva, Hub::Lavra, Hub::Producao};

void addListas()
{
    QTest::addColumn<int>("lista");
    for (int i = 0; i < listasTeste().size(); ++i)
        QTest::newRow(qPrintable(listasTeste()[i].editor)) << i;
}

} // namespace

class TstHubSubstancia : public QObject {
    Q_OBJECT
    std::unique_ptr<Ambiente> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init()
    {
        amb = std::make_unique<Ambiente>();
        setFonteRecursoAtual([r = amb->recurso] { return RecursoAtual{r, QStringLiteral("7")}; });
    }
    void cleanup()
    {
        amb.reset();
        frmIncluir_Recursos::pk = -1;
        setFonteRecursoAtual({});
        ganchosRecurso().abreComplementosSubstancia = {};
    }

    void tituloEJanela();
    void portao_data();
    void portao();
    void portaoLidoACadaRefeita();
    void falhaNoPreenchimento_data();
    void falhaNoPreenchimento();
    void oQueCadaListaMostra();
    void semLinhaSelecionada_data() { addListas(); }
    void semLinhaSelecionada();
    void exclusoes_data() { addListas(); }
    void exclusoes();
    void exclusaoLevaTeores_data();
    void exclusaoLevaTeores();
    void editoresAbertosEDevolvidos_data() { addListas(); }
    void editoresAbertosEDevolvidos();
    void duploCliqueNaListaCerta();
    void substanciaERecursoLevamComplementos();
    void abertoPelaSubstancia();
    void demonstracao();
};

void TstHubSubstancia::tituloEJanela()
{
    // Resource 12, substance 34: the keys in the caption; ten frames in two
    // columns of five, their names, buttons and headers.
    cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECURSOSMINERAIS (COD_REC_MIN, COD_AFLO, COD_STATUS_ECON) VALUES (12, 9, 1)"));
    cnRecMin.exec(QStringLiteral("INSERT INTO RM_RECMIN_SUBSTMIN (COD_RECMIN_SUBSTMIN, COD_REC_MIN, COD_SUBSTMIN, "
                                 "COD_TPIMPO) VALUES (34, 12, 1, 1)"));
    // The resource as the resource window gives it; its own pk says nothing.
    setFonteRecursoAtual([] { return RecursoAtual{12, QStringLiteral("9")}; });
    frmIncluir_Recursos::pk = 99;
    frmIncluir_Substancia::pk = 34;
    Hub &h = Forms::get<Hub>();
    QCOMPARE(h.windowTitle(), QStringLiteral("Complementos da Substância - Recurso Mineral Nº 12 - Substância Nº 34"));
    QVERIFY(h.windowState() & Qt::WindowMaximized);
    QVERIFY(rec().caixas.isEmpty());

    struct Quadro {
        QString titulo, grid, incluir, excluir;
        QStringList cabecalho;
    };
    const QList<Quadro> q = {
        {" Reserva", "MSF_Reserva", "cmdMOAdd", "cmdMODel", {"", "Nº", "Substância", "Tipo", "Unidade"}},
        {" Lavra", "MSF_Lavra", "cmdEsRAdd", "cmdEsRDel", {"", "Nº", "Tipo", "Ano Inicio", "Unidade"}},
        {" Rocha Encaixante ", "MSF_Encaixante", "cmdARAdd", "cmdARDel", {"", "Nº", "Tipo Rocha"}},
        {" Classe Utilitária", "MSF_Classe", "cmdMRAdd", "cmdMRDel", {"", "Nº", "Classe"}},
        {" Estrutura", "MSF_Estrutura", "cmdEnRAdd", "cmdEnRDel", {"", "Nº", "Estrutura"}},
        {" Textura  ", "MSF_Textura", "cmdTRAdd", "cmdTRDel", {"", "Nº", "Textura"}},
        {" Alteração Hidrotermal", "MSF_Hidrotermal", "cmdACAdd", "cmdACDel", {"", "Nº", "Alteração"}},
        {" Produção", "MSF_Producao", "cmdRSAdd", "cmdRSDel", {"", "Nº", "Ano Inicio", "Substância", "Período"}},
        {" Rocha Hospedeira  ", "MSF_Hospedeira", "cmdRFAdd", "cmdRFDel", {"", "Nº", "Tipo Rocha"}},
        {" Associação Mineralógica", "MSF_Associacao", "cmdMetaAdd", "cmdMetaDel", {"", "Nº", "Minério", "Ordem"}},
    };
    QCOMPARE(h.listas(), q.size());
    for (int i = 0; i < h.listas(); ++i) {
        HubWindow::Painel &p = h.painel(i);
        QCOMPARE(p.quadro->title(), q[i].titulo);
        QCOMPARE(p.grid->objectName(), q[i].grid);
        QCOMPARE(p.cmdIncluir->objectName(), q[i].incluir);
        QCOMPARE(p.cmdExcluir->objectName(), q[i].excluir);
        QCOMPARE(cabecalho(p.grid), q[i].cabecalho);
        QCOMPARE(p.grid->rows(), 1);
        QVERIFY(p.cmdIncluir->text().isEmpty() && !p.cmdIncluir->icon().isNull());
    }
    QCOMPARE(h.cmdSair->text(), QStringLiteral("&Sair"));
    QCOMPARE(h.cmdSair->toolTip(), QStringLiteral("Voltar"));

    // Left column top down: mining, reserve, association, structure, host
    // rock; right: production, texture, class, enclosing rock, alteration.
    h.show();
    QCoreApplication::processEvents();
    const QList<QList<int>> colunas = {
        {Hub::Lavra, Hub::Reserva, Hub::Associacao, Hub::Estrutura, Hub::Hospedeira},
        {Hub::Producao, Hub::Textura, Hub::Classe, Hub::Encaixante, Hub::Hidrotermal}};
    for (const QList<int> &c : colunas) {
        for (int j = 1; j < c.size(); ++j) {
            QCOMPARE(h.painel(c[j]).quadro->x(), h.painel(c[0]).quadro->x());
            QVERIFY(h.painel(c[j]).quadro->y() > h.painel(c[j - 1]).quadro->y());
        }
    }
    QVERIFY(h.painel(Hub::Producao).quadro->x() > h.painel(Hub::Lavra).quadro->x());
    QCOMPARE(h.painel(Hub::Producao).quadro->y(), h.painel(Hub::Lavra).quadro->y());
}

void TstHubSubstancia::portao_data()
{
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<bool>("fechado");
    QTest::newRow("1 mina") << QVariant(1) << false;
    QTest::newRow("2 garimpo") << QVariant(2) << false;
    QTest::newRow("nulo") << QVariant() << false;
    QTest::newRow("3") << QVariant(3) << true;
    QTest::newRow("4") << QVariant(4) << true;
}

void TstHubSubstancia::portao()
{
    // Above 2 the reserve, mining and production lists take no new row, at
    // opening and after every refresh; their stored rows still show, open
    // and go. The other seven lists are untouched.
    QFETCH(QVariant, status);
    QFETCH(bool, fechado);
    cnRecMin.exec(QStringLiteral("UPDATE RM_RECURSOSMINERAIS SET COD_STATUS_ECON = ?1 WHERE COD_REC_MIN = ?2"),
                  {status, amb->recurso});
    const QList<qint64> k = umDeCada(amb->substancia);
    Hub &h = Forms::get<Hub>();
    for (int vez = 0; vez < 3; ++vez) {
        for (int i = 0; i < h.listas(); ++i) {
            HubWindow::Painel &p = h.painel(i);
            QCOMPARE(p.cmdIncluir->isEnabled(), !(fechado && kPortao.contains(i)));
            QVERIFY(p.cmdExcluir->isEnabled() && p.grid->isEnabled());
            QCOMPARE(p.grid->rows(), 2);
        }
        refaz(h);
    }
    QVERIFY(rec().caixas.isEmpty());

    // A stored production still opens on its row and can be deleted.
    HubWindow::Painel &p = h.painel(Hub::Producao);
    p.grid->setRow(1);
    qint64 aberta = 0;
    quandoModal([&] {
        if (auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(QStringLiteral("frmSubs_Producao")))) {
            aberta = e->chaveAtual();
            e->unload();
        }
    });
    p.grid->duploClique();
    QCOMPARE(aberta, k[Hub::Producao]);
    QCOMPARE(p.cmdIncluir->isEnabled(), !fechado);
    p.grid->setRow(1);
    p.cmdExcluir->click();
    QCOMPARE(conta(listasTeste()[Hub::Producao].tabela, listasTeste()[Hub::Producao].chave, k[Hub::Producao]), 0);
    QCOMPARE(p.cmdIncluir->isEnabled(), !fechado);
}

void TstHubSubstancia::portaoLidoACadaRefeita()
{
    // The status is read again at every refresh.
    Hub &h = Forms::get<Hub>();
    QVERIFY(h.painel(Hub::Reserva).cmdIncluir->isEnabled());
    cnRecMin.exec(QStringLiteral("UPDATE RM_RECURSOSMINERAIS SET COD_STATUS_ECON = 3"));
    refaz(h);
    for (int i : kPortao)
        QVERIFY(!h.painel(i).cmdIncluir->isEnabled());
    QVERIFY(statusFechaProducao(cnRecMin, amb->substancia));
    QVERIFY(statusFechaProducao(cnRecMin, amb->outra)); // the same resource
}

void TstHubSubstancia::falhaNoPreenchimento_data()
{
    // What cannot be read, and how many lists were filled before it.
    QTest::addColumn<QString>("falha");
    QTest::addColumn<int>("preenchidas");
    QTest::newRow("substância sem linha") << "substancia" << 0;
    QTest::newRow("status ilegível") << "ALTER TABLE RM_RECURSOSMINERAIS RENAME TO RM_FORA" << 0;
    QTest::newRow("lookup da produção sumiu") << "ALTER TABLE BB_CLAS_PROD RENAME TO BB_FORA" << int(Hub::Producao);
}

void TstHubSubstancia::falhaNoPreenchimento()
{
    // One error box; the lists filled before the failure keep their rows,
    // the later ones their header only.
    QFETCH(QString, falha);
    QFETCH(int, preenchidas);
    umDeCada(amb->substancia);
    if (falha == QLatin1String("substancia"))
        frmIncluir_Substancia::pk = amb->substancia + 1000;
    else
        cnRecMin.exec(falha);
    Hub &h = Forms::get<Hub>();
    QCOMPARE(rec().textos(), QStringList{kErroGrid});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    for (int i = 0; i < h.listas(); ++i) {
        QCOMPARE(h.painel(i).grid->rows(), i < preenchidas ? 2 : 1);
        QVERIFY(h.painel(i).cmdIncluir->isEnabled());
    }
}

void TstHubSubstancia::oQueCadaListaMostra()
{
    // The substance's own rows only, in key order; a code without its lookup
    // row leaves its row out; a reserve or mining row without a unit (or
    // with a unit the lookup lacks) shows an empty cell; the substance's name
    // in the reserve and production lists is its own on every row.
    auto insere = [&](const QString &sql) {
        cnRecMin.exec(sql, {amb->substancia});
        return cnRecMin.lastInsertId();
    };
    umDeCada(amb->outra);
    // The association in its order of abundance, whatever the keys.
    const qint64 quarto = insere(QStringLiteral(
        "INSERT INTO RM_ASSOCMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_MINERAL_MINERIO, ORDEM) VALUES (?1, 2, 4)"));
    const QList<qint64> k = umDeCada(amb->substancia);
    const qint64 reservaSemUnidade = insere(QStringLiteral(
        "INSERT INTO RM_RESERVA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_RESERVA, COD_UNID_MINERIO) VALUES (?1, 2, NULL)"));
    const qint64 reservaUnidadeSemLookup = insere(QStringLiteral(
        "INSERT INTO RM_RESERVA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_RESERVA, COD_UNID_MINERIO) VALUES (?1, 3, 99)"));
    insere(QStringLiteral("INSERT INTO RM_RESERVA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_RESERVA, COD_UNID_MINERIO) "
                          "VALUES (?1, 99, 1)"));
    const qint64 lavraSemUnidade = insere(QStringLiteral(
        "INSERT INTO RM_LAVRA_X_SUBS (COD_RECMIN_SUBSTMIN, INI_LAVRA, COD_MET_LAVRA) VALUES (?1, 2005, 3)"));
    insere(QStringLiteral("INSERT INTO RM_LAVRA_X_SUBS (COD_RECMIN_SUBSTMIN, INI_LAVRA, COD_MET_LAVRA) VALUES (?1, 2006, 99)"));
    insere(QStringLiteral("INSERT INTO RM_CLASUTL_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLASS_UTILITARIA) VALUES (?1, 99)"));
    insere(QStringLiteral("INSERT INTO RM_ESTRMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_ESTRUTURA_MIN) VALUES (?1, 99)"));
    insere(QStringLiteral("INSERT INTO RM_TEXTMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TEXTURA_MIN) VALUES (?1, 99)"));
    insere(QStringLiteral("INSERT INTO RM_TPALT_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ALTERACAO) VALUES (?1, 999)"));
    insere(QStringLiteral("INSERT INTO RM_PRODUCAO_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLAS_PRODUCAO, ANO_INICIO) "
                          "VALUES (?1, 99, 2003)"));
    const qint64 producao2 = insere(QStringLiteral(
        "INSERT INTO RM_PRODUCAO_X_SUBS (COD_RECMIN_SUBSTMIN, COD_CLAS_PRODUCAO, ANO_INICIO) VALUES (?1, 1, 1990)"));
    insere(QStringLiteral("INSERT INTO RM_ASSOCMIN_X_SUBS (COD_RECMIN_SUBSTMIN, COD_MINERAL_MINERIO, ORDEM) "
                          "VALUES (?1, 9999, 5)"));
    // Rock codes are enforced: a rock without its type needs the relation off.
    cnRecMin.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    insere(QStringLiteral("INSERT INTO RM_RENCA_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) VALUES (?1, 99999)"));
    insere(QStringLiteral("INSERT INTO RM_RHOSP_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ROCHA) VALUES (?1, 99999)"));
    cnRecMin.exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    Hub &h = Forms::get<Hub>();
    QVERIFY(rec().caixas.isEmpty());
    auto lista = [&](int i) { return linhas(h.painel(i).grid); };
    auto com = [](qint64 chave, const QString &resto) { return QString::number(chave) + '|' + resto; };
    QCOMPARE(lista(Hub::Reserva), QStringList({com(k[Hub::Reserva], "Ouro|Reserva medida|Mt"),
                                               com(reservaSemUnidade, "Ouro|Reserva indicada|"),
                                               com(reservaUnidadeSemLookup, "Ouro|Reserva inferida|")}));
    QCOMPARE(lista(Hub::Lavra), QStringList({com(k[Hub::Lavra], "Céu aberto em bancadas|1998|kt"),
                                             com(lavraSemUnidade, "Dragagem|2005|")}));
    QCOMPARE(lista(Hub::Producao), QStringList({com(k[Hub::Producao], "2001|Ouro|Anual"),
                                                com(producao2, "1990|Ouro|Acumulada")}));
    for (int i : {Hub::Encaixante, Hub::Classe, Hub::Estrutura, Hub::Textura, Hub::Hidrotermal, Hub::Hospedeira})
        QCOMPARE(lista(i), QStringList{com(k[i], listasTeste()[i].listado)});
    QCOMPARE(lista(Hub::Associacao),
             QStringList({com(k[Hub::Associacao], "Pirita|1"), com(quarto, "Calcopirita|4")}));
    for (int i = 0; i < h.listas(); ++i)
        QCOMPARE(h.painel(i).grid->row(), 0);
}

void TstHubSubstancia::semLinhaSelecionada()
{
    // With no data row selected: the delete button's message (the
    // association's own) and the double click's; nothing goes or opens.
    QFETCH(int, lista);
    const QList<qint64> k = umDeCada(amb->substancia);
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(lista);
    p.cmdExcluir->click();
    emit p.grid->duploClique();
    QCOMPARE(rec().textos(), QStringList({lista == Hub::Associacao ? kSelecioneItem : kSelecioneGrid, kSelecioneGrid}));
    QCOMPARE(conta(listasTeste()[lista].tabela, listasTeste()[lista].chave, k[lista]), 1);
    QVERIFY(!Forms::porNome(listasTeste()[lista].editor));
}

void TstHubSubstancia::exclusoes()
{
    // Deleted at once, without a question; the lists rebuilt with no row
    // selected, so a second delete only answers its message. Another
    // substance's rows stay.
    QFETCH(int, lista);
    const QList<qint64> k = umDeCada(amb->substancia);
    const QList<qint64> outras = umDeCada(amb->outra);
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(lista);
    const ListaTeste &t = listasTeste()[lista];
    for (int i = 0; i < h.listas(); ++i)
        h.painel(i).grid->setRow(1);
    p.cmdExcluir->click();
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('\n')));
    QCOMPARE(conta(t.tabela, t.chave, k[lista]), 0);
    QCOMPARE(conta(t.tabela, t.chave, outras[lista]), 1);
    for (int i = 0; i < h.listas(); ++i) {
        QCOMPARE(h.painel(i).grid->row(), 0);
        QCOMPARE(h.painel(i).grid->rows(), i == lista ? 1 : 2);
    }
    const qint64 segunda = insereEm(lista, amb->substancia);
    refaz(h);
    p.cmdExcluir->click();
    QCOMPARE(rec().textos(), QStringList{lista == Hub::Associacao ? kSelecioneItem : kSelecioneGrid});
    QCOMPARE(conta(t.tabela, t.chave, segunda), 1);
}

void TstHubSubstancia::exclusaoLevaTeores_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("teores");
    QTest::addColumn<QString>("colunaPai");
    QTest::addColumn<QString>("insereTeor");
    QTest::newRow("produção") << int(Hub::Producao) << "RM_TEOR_PRODUCAO" << "COD_PRODUCAO_SUBS"
                              << "INSERT INTO RM_TEOR_PRODUCAO (COD_PRODUCAO_SUBS, COD_SUBST, TEOR) VALUES (?1, ?2, 1.5)";
    QTest::newRow("reserva") << int(Hub::Reserva) << "RM_TEOR_RESERVA" << "COD_RESERVA_SUBS"
                             << "INSERT INTO RM_TEOR_RESERVA (COD_RESERVA_SUBS, COD_SUBST, TEOR) VALUES (?1, ?2, 1.5)";
}

void TstHubSubstancia::exclusaoLevaTeores()
{
    // A production or reserve goes with its grades; the grades of another
    // row stay.
    QFETCH(int, lista);
    QFETCH(QString, teores);
    QFETCH(QString, colunaPai);
    QFETCH(QString, insereTeor);
    const qint64 k = umDeCada(amb->substancia)[lista];
    const qint64 outra = umDeCada(amb->outra)[lista];
    for (qint64 pai : {k, k, outra})
        cnRecMin.exec(insereTeor, {pai, qint64(1)});
    Hub &h = Forms::get<Hub>();
    h.painel(lista).grid->setRow(1);
    h.painel(lista).cmdExcluir->click();
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(conta(teores, colunaPai, k), 0);
    QCOMPARE(conta(teores, colunaPai, outra), 1);
}

void TstHubSubstancia::editoresAbertosEDevolvidos()
{
    // The add button opens the list's editor modally on a new row (pk and
    // acao -1); a double click on the row's key, acao left as it was. The
    // editor's unload rebuilds the hub, which then lists what was written.
    QFETCH(int, lista);
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(lista);
    const QString nome = listasTeste()[lista].editor;
    QVERIFY(p.decl.editor);

    bool modal = false;
    qint64 chaveNova = -2;
    QList<qint64> k;
    quandoModal([&] {
        auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(nome));
        modal = e && e->isVisible() && e->isModal();
        if (e) {
            chaveNova = e->chaveAtual();
            k = umDeCada(amb->substancia);
            e->unload();
        }
    });
    p.cmdIncluir->click();
    QVERIFY(modal);
    QCOMPARE(chaveNova, qint64(0)); // a new row being entered
    QVERIFY(!Forms::porNome(nome));
    QCOMPARE(p.grid->rows(), 2);
    QCOMPARE(p.grid->textMatrix(1, 1), QString::number(k[lista]));

    p.decl.editor.acao(7);
    p.grid->setRow(1);
    qint64 chaveMostrada = 0;
    int acao = 0;
    bool editando = true;
    quandoModal([&] {
        if (auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(nome))) {
            chaveMostrada = e->chaveAtual();
            acao = e->acaoAtual();
            editando = e->emEdicao();
            e->unload();
        }
    });
    emit p.grid->duploClique();
    QCOMPARE(chaveMostrada, k[lista]);
    QCOMPARE(acao, 7);
    QVERIFY(!editando);
    QCOMPARE(p.grid->row(), 0);
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('\n')));
}

void TstHubSubstancia::duploCliqueNaListaCerta()
{
    // Whatever is selected in the other lists, a double click on the
    // alteration list opens the alteration editor on that list's row.
    const QList<qint64> k = umDeCada(amb->substancia);
    cnRecMin.exec(QStringLiteral("INSERT INTO RM_TPALT_X_SUBS (COD_RECMIN_SUBSTMIN, COD_TIPO_ALTERACAO) VALUES (?1, 5)"),
                  {amb->substancia});
    const qint64 segunda = cnRecMin.lastInsertId();
    Hub &h = Forms::get<Hub>();
    for (int i = 0; i < h.listas(); ++i)
        h.painel(i).grid->setRow(1);
    h.painel(Hub::Hidrotermal).grid->setRow(2);
    QString aberta;
    qint64 chave = 0;
    quandoModal([&] {
        for (Form *f : Forms::carregadas())
            if (f->isModal() && f != &h)
                if (auto *e = dynamic_cast<RecordWindow *>(f)) {
                    aberta = e->objectName();
                    chave = e->chaveAtual();
                    e->unload();
                }
    });
    emit h.painel(Hub::Hidrotermal).grid->duploClique();
    QCOMPARE(aberta, QStringLiteral("frmSubs_Hidrotermal"));
    QCOMPARE(chave, segunda);
    QVERIFY(chave != k[Hub::Hidrotermal]);
}

void TstHubSubstancia::substanciaERecursoLevamComplementos()
{
    // Removing a substance removes every row of its complements (grades
    // included) and nothing of another substance; removing the resource
    // removes the rest.
    const QList<qint64> k = umDeCada(amb->substancia);
    const QList<qint64> outras = umDeCada(amb->outra);
    cnRecMin.exec(QStringLiteral("INSERT INTO RM_TEOR_PRODUCAO (COD_PRODUCAO_SUBS, COD_SUBST) VALUES (?1, 1), (?2, 1)"),
                  {k[Hub::Producao], outras[Hub::Producao]});
    cnRecMin.exec(QStringLiteral("INSERT INTO RM_TEOR_RESERVA (COD_RESERVA_SUBS, COD_SUBST) VALUES (?1, 1), (?2, 1)"),
                  {k[Hub::Reserva], outras[Hub::Reserva]});
    auto total = [](const QString &tabela) {
        return cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela)->toInt();
    };
    QStringList tabelas;
    for (const ListaTeste &l : listasTeste())
        tabelas << l.tabela;
    tabelas << QStringLiteral("RM_TEOR_PRODUCAO") << QStringLiteral("RM_TEOR_RESERVA");
    for (const QString &t : tabelas)
        QCOMPARE(total(t), 2);

    cnRecMin.exec(QStringLiteral("DELETE FROM RM_RECMIN_SUBSTMIN WHERE COD_RECMIN_SUBSTMIN = ?1"), {amb->substancia});
    for (const QString &t : tabelas)
        QVERIFY2(total(t) == 1, qPrintable(t));
    for (int i = 0; i < listasTeste().size(); ++i)
        QCOMPARE(conta(listasTeste()[i].tabela, listasTeste()[i].chave, outras[i]), 1);

    cnRecMin.exec(QStringLiteral("DELETE FROM RM_RECURSOSMINERAIS WHERE COD_REC_MIN = ?1"), {amb->recurso});
    for (const QString &t : tabelas)
        QVERIFY2(total(t) == 0, qPrintable(t));
}

void TstHubSubstancia::abertoPelaSubstancia()
{
    // "Complementos" of the substance record shows the hub modally over it,
    // on the substance shown; "&Sair" returns to it, which stays loaded.
    registraJanelasSubstancia();
    QVERIFY(ganchosRecurso().abreComplementosSubstancia);
    umDeCada(amb->substancia);
    setFonteRecursoAtual([this] { return RecursoAtual{amb->recurso, QStringLiteral("7")}; });
    frmIncluir_Substancia &s = Forms::get<frmIncluir_Substancia>();
    QCOMPARE(s.chaveAtual(), amb->substancia);
    QString titulo;
    bool modal = false;
    int linhas = 0;
    quandoModal([&] {
        if (auto *h = static_cast<Hub *>(Forms::porNome(QStringLiteral("frmSubs_Complementos")))) {
            titulo = h->windowTitle();
            modal = h->isModal() && h->isVisible();
            linhas = h->painel(Hub::Textura).grid->rows();
            h->cmdSair->click();
        }
    });
    s.cmdComplementos->click();
    QCOMPARE(titulo, QStringLiteral("Complementos da Substância - Recurso Mineral Nº %1 - Substância Nº %2")
                         .arg(amb->recurso)
                         .arg(amb->substancia));
    QVERIFY(modal);
    QCOMPARE(linhas, 2);
    QVERIFY(!Forms::porNome(QStringLiteral("frmSubs_Complementos")));
    QVERIFY(Forms::loaded<frmIncluir_Substancia>());
    QVERIFY(rec().caixas.isEmpty());
}

void TstHubSubstancia::demonstracao()
{
    // The demo substances' complements: every stored row is listed (no code
    // without its lookup row), and the demo has some in every list.
    amb.reset();
    PastaTeste pasta(true, true);
    MessageRecorder rec;
    Forms::setFimDoPrograma([] {});
    QList<int> porLista(listasTeste().size(), 0);
    db::Statement st = cnRecMin.query(QStringLiteral("SELECT COD_RECMIN_SUBSTMIN FROM RM_RECMIN_SUBSTMIN"));
    while (st.next()) {
        frmIncluir_Substancia::pk = st.int64(0);
        Hub &h = Forms::get<Hub>();
        for (int i = 0; i < h.listas(); ++i) {
            const int guardadas = conta(listasTeste()[i].tabela, QStringLiteral("COD_RECMIN_SUBSTMIN"), st.int64(0));
            QVERIFY2(h.painel(i).grid->rows() - 1 == guardadas, qPrintable(h.painel(i).decl.nomeGrid));
            porLista[i] += guardadas;
        }
        h.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(!porLista.contains(0));
    QVERIFY2(rec.caixas.isEmpty(), qPrintable(rec.textos().join('\n')));
}

QTEST_MAIN(TstHubSubstancia)
#include "tst_hub_substancia.moc"
