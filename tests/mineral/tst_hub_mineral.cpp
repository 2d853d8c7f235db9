// The hub of a mineral's characteristics: its caption, what its seven
// lists show (only the mineral on screen, inner joins, a NULL text as an
// empty cell), deletes without a question and their messages, the editors
// it opens and the refresh they hand back, the cascade of a mineral's
// delete, and a failed fill.
#include "ApoioMineral.h"
#include "HubWindow.h"
#include "RecordWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace mineral_teste;

namespace {
const QString kSelecioneGrid = QStringLiteral("Selecione um item no grid.");
const QString kSelecione = QStringLiteral("Selecione um item.");
} // namespace

class TstHubMineral : public QObject {
    Q_OBJECT
    std::unique_ptr<AmbienteMineral> amb;
    MessageRecorder &rec() { return amb->rec; }

private slots:
    void init() { amb = std::make_unique<AmbienteMineral>(); }
    void cleanup() { amb.reset(); }

    void titulo_data();
    void titulo();
    void listas_data();
    void listas();
    void somenteOMineralNaTela();
    void juncoesInternasETextoNulo();
    void semLinhaSelecionada_data();
    void semLinhaSelecionada();
    void exclusoes_data();
    void exclusoes();
    void editoresAbertosEDevolvidos_data();
    void editoresAbertosEDevolvidos();
    void cascataDoMineral();
    void falhaNoPreenchimento();
    void abertoModal();
};

void TstHubMineral::titulo_data()
{
    QTest::addColumn<QString>("mineral");
    QTest::addColumn<bool>("comAfloramento");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("mineral e afloramento") << "Plagioclásio" << true
                                           << "Microscopia da Rocha - Afloramento Nº 12 - Mineral Plagioclásio";
    QTest::newRow("texto com marcador") << "Quartzo %1" << true
                                        << "Microscopia da Rocha - Afloramento Nº 12 - Mineral Quartzo %1";
    QTest::newRow("sem afloramento") << "Biotita" << false << "Microscopia da Rocha - Afloramento Nº  - Mineral Biotita";
}

void TstHubMineral::titulo()
{
    // The outcrop's key and the mineral editor's text as they stand when
    // the hub loads.
    QFETCH(QString, mineral);
    QFETCH(bool, comAfloramento);
    QFETCH(QString, esperado);
    amb->textoMineral = mineral;
    if (!comAfloramento)
        setFonteAfloramentoAtual({});
    Hub &h = Forms::get<Hub>();
    QCOMPARE(h.windowTitle(), esperado);
    QVERIFY(rec().caixas.isEmpty());
}

void TstHubMineral::listas_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("botoes");
    QTest::addColumn<QString>("cabecalho");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::newRow("inclusão") << int(Hub::Inclusao) << " Mineral de Inclusão " << "MSF_TexturasRocha"
                              << "cmdTRAdd|cmdTRDel" << "Mineral Incluso" << 1 << 1;
    QTest::newRow("forma") << int(Hub::Forma) << " Forma do Mineral" << "MSF_EstruturasRocha" << "cmdEsRAdd|cmdEsRDel"
                           << "Forma" << 0 << 0;
    QTest::newRow("substituição") << int(Hub::Substituicao) << " Mineral de Substituição " << "MSF_MineraisRocha"
                                  << "cmdMRAdd|cmdMRDel" << "Mineral" << 2 << 1;
    QTest::newRow("fenótipo") << int(Hub::Fenotipo) << " Fenótipo do Mineral" << "MSF_EnclavesRocha"
                              << "cmdEnRAdd|cmdEnRDel" << "Fenotipo" << 3 << 0;
    QTest::newRow("intercrescimento") << int(Hub::Intercrescimento) << " Mineral de Intercrescimento"
                                      << "MSF_Metamorfismos" << "cmdMetaAdd|cmdMetaDel" << "Mineral" << 2 << 0;
    QTest::newRow("alteração") << int(Hub::Alteracao) << " Mineral de Alteração" << "MSF_RochasSedimentares"
                               << "cmdRSAdd|cmdRSDel" << "Mineral" << 0 << 1;
    QTest::newRow("feldspato") << int(Hub::Feldspato) << "Descrição de Mineral de Feldspato" << "MSF_MarcaOndulada"
                               << "cmdMOAdd|cmdMODel" << "Geminação" << 1 << 0;
}

void TstHubMineral::listas()
{
    // Each list in its frame and place, with its names and header, showing
    // the mineral's row: key under "Nº", the lookup's text beside it.
    QFETCH(int, lista);
    QFETCH(QString, quadro);
    QFETCH(QString, grid);
    QFETCH(QString, botoes);
    QFETCH(QString, cabecalho);
    QFETCH(int, linha);
    QFETCH(int, coluna);
    const QList<qint64> k = umDeCadaCaracteristica(amb->mineral);
    Hub &h = Forms::get<Hub>();
    QCOMPARE(h.listas(), 7);
    HubWindow::Painel &p = h.painel(lista);
    QCOMPARE(p.quadro->title(), quadro);
    QCOMPARE(p.grid->objectName(), grid);
    QCOMPARE(p.cmdIncluir->objectName() + '|' + p.cmdExcluir->objectName(), botoes);
    auto *grade = qobject_cast<QGridLayout *>(p.quadro->parentWidget()->layout()->itemAt(0)->layout());
    QVERIFY(grade);
    int l = -1, c = -1, rs = 0, cs = 0;
    grade->getItemPosition(grade->indexOf(p.quadro), &l, &c, &rs, &cs);
    QCOMPARE(l, linha);
    QCOMPARE(c, coluna);
    QCOMPARE(p.grid->cols(), 3);
    QCOMPARE(QStringList({p.grid->textMatrix(0, 0), p.grid->textMatrix(0, 1), p.grid->textMatrix(0, 2)}),
             QStringList({"", "Nº", cabecalho}));
    QCOMPARE(linhas(p.grid), QStringList{QString::number(k[lista]) + '|' + caracteristicas()[lista].listado});
    QCOMPARE(p.grid->row(), 0);
    QVERIFY(p.grid->isEnabled() && p.cmdIncluir->isEnabled() && p.cmdExcluir->isEnabled());
    QVERIFY(rec().caixas.isEmpty());
}

void TstHubMineral::somenteOMineralNaTela()
{
    // Rows of the section's other mineral never show; three rows of one
    // list in key order; the mineral is read at every fill, so a refill
    // after the mineral editor moved on shows the other mineral's rows.
    umDeCadaCaracteristica(amb->outro);
    const QList<qint64> a = umDeCadaCaracteristica(amb->mineral);
    const QList<qint64> b = umDeCadaCaracteristica(amb->mineral);
    Hub &h = Forms::get<Hub>();
    for (int i = 0; i < h.listas(); ++i) {
        const QString t = caracteristicas()[i].listado;
        QCOMPARE(linhas(h.painel(i).grid),
                 QStringList({QString::number(a[i]) + '|' + t, QString::number(b[i]) + '|' + t}));
    }
    cnPetrografia.exec(QStringLiteral("DELETE FROM PET_MIN_FORMA WHERE COD_MICRO_MINERAL = ?1"), {amb->outro});
    amb->mineral = amb->outro;
    h.MONTA_GRID();
    h.PREENCHE_GRID();
    QCOMPARE(h.painel(Hub::Forma).grid->rows(), 1);
    QCOMPARE(h.painel(Hub::Inclusao).grid->rows(), 2);
}

void TstHubMineral::juncoesInternasETextoNulo()
{
    // A row whose code has no lookup row is left out; a lookup row whose
    // text is NULL is listed with an empty cell.
    const qint64 orfa = [this] {
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MIN_INCLUSAO (COD_MICRO_MINERAL, COD_NM_MINERAL) VALUES (?1, 999999)"),
                           {amb->mineral});
        return cnPetrografia.lastInsertId();
    }();
    cnPetrografia.exec(QStringLiteral("ALTER TABLE BB_FENOTIPO RENAME TO BB_FENOTIPO_VELHO"));
    cnPetrografia.exec(QStringLiteral("CREATE TABLE BB_FENOTIPO (COD_FENOTIPO INTEGER PRIMARY KEY, DES_FENOTIPO TEXT)"));
    cnPetrografia.exec(QStringLiteral("INSERT INTO BB_FENOTIPO VALUES (1, 'Fenocristal'), (50, NULL)"));
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MIN_FENOTIPO (COD_MICRO_MINERAL, COD_FENOTIPO) VALUES (?1, 50)"),
                       {amb->mineral});
    const qint64 nulo = cnPetrografia.lastInsertId();
    cnPetrografia.exec(QStringLiteral("INSERT INTO PET_MIN_FENOTIPO (COD_MICRO_MINERAL, COD_FENOTIPO) VALUES (?1, 1)"),
                       {amb->mineral});
    const qint64 feno = cnPetrografia.lastInsertId();
    Hub &h = Forms::get<Hub>();
    QVERIFY(rec().caixas.isEmpty());
    QCOMPARE(h.painel(Hub::Inclusao).grid->rows(), 1);
    QCOMPARE(conta(QStringLiteral("PET_MIN_INCLUSAO"), QStringLiteral("COD_MIN_INCLUSAO"), orfa), 1);
    QCOMPARE(linhas(h.painel(Hub::Fenotipo).grid),
             QStringList({QString::number(nulo) + '|', QString::number(feno) + QStringLiteral("|Fenocristal")}));
}

void TstHubMineral::semLinhaSelecionada_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("aoExcluir");
    for (int i = 0; i < caracteristicas().size(); ++i)
        QTest::newRow(qPrintable(caracteristicas()[i].janela))
            << i << (i == Hub::Feldspato ? kSelecione : kSelecioneGrid);
}

void TstHubMineral::semLinhaSelecionada()
{
    // Straight after a fill no row is selected: delete and double click
    // say so (the feldspar list's delete in its own words), and nothing is
    // deleted or opened.
    QFETCH(int, lista);
    QFETCH(QString, aoExcluir);
    umDeCadaCaracteristica(amb->mineral);
    Hub &h = Forms::get<Hub>();
    const int janelas = Forms::carregadas().size();
    HubWindow::Painel &p = h.painel(lista);
    p.cmdExcluir->click();
    QCOMPARE(rec().textos(), QStringList{aoExcluir});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Informacao);
    rec().limpa();
    emit p.grid->duploClique();
    QCOMPARE(rec().textos(), QStringList{kSelecioneGrid});
    QCOMPARE(conta(caracteristicas()[lista].tabela), 1);
    QCOMPARE(Forms::carregadas().size(), janelas);
}

void TstHubMineral::exclusoes_data()
{
    QTest::addColumn<int>("lista");
    for (int i = 0; i < caracteristicas().size(); ++i)
        QTest::newRow(qPrintable(caracteristicas()[i].janela)) << i;
}

void TstHubMineral::exclusoes()
{
    // At once, without a question; only the selected row goes, and every
    // list is rebuilt with no row selected.
    QFETCH(int, lista);
    const QList<qint64> a = umDeCadaCaracteristica(amb->mineral);
    const QList<qint64> b = umDeCadaCaracteristica(amb->mineral);
    const QList<qint64> outras = umDeCadaCaracteristica(amb->outro);
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(lista);
    p.grid->setRow(2);
    p.cmdExcluir->click();
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('\n')));
    const Caracteristica &c = caracteristicas()[lista];
    QCOMPARE(conta(c.tabela, c.chave, b[lista]), 0);
    QCOMPARE(conta(c.tabela, c.chave, a[lista]), 1);
    QCOMPARE(conta(c.tabela, c.chave, outras[lista]), 1);
    for (int i = 0; i < h.listas(); ++i) {
        QCOMPARE(h.painel(i).grid->rows(), i == lista ? 2 : 3);
        QCOMPARE(h.painel(i).grid->row(), 0);
    }
}

void TstHubMineral::editoresAbertosEDevolvidos_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("receita");
    QTest::newRow("inclusão") << int(Hub::Inclusao) << "cbMinInclu=1";
    QTest::newRow("forma") << int(Hub::Forma) << "cbForma=6";
    QTest::newRow("substituição") << int(Hub::Substituicao) << "cbMineral=10";
    QTest::newRow("fenótipo") << int(Hub::Fenotipo) << "cbFenotipo=1";
    QTest::newRow("intercrescimento") << int(Hub::Intercrescimento) << "cbMinInter=4";
    QTest::newRow("alteração") << int(Hub::Alteracao) << "cbMinAlterado=2";
    QTest::newRow("feldspato") << int(Hub::Feldspato) << "cbGeminacao=2";
}

void TstHubMineral::editoresAbertosEDevolvidos()
{
    // The add button opens the editor modally on a new row; saved and left
    // by "&Sair", the hub lists the new row. A double click opens the
    // selected row browsing; closed by the title bar's button after the
    // row was deleted elsewhere, the hub lists it no more.
    QFETCH(int, lista);
    QFETCH(QString, receita);
    const Caracteristica &c = caracteristicas()[lista];
    Hub &h = Forms::get<Hub>();
    HubWindow::Painel &p = h.painel(lista);
    bool visto = false;
    qint64 chave = -2;
    quandoModal([&] {
        auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(c.janela));
        visto = e && e->isVisible() && e->isModal() && e->emEdicao() && e->acaoAtual() == 1 && e->chaveAtual() == 0;
        if (!e)
            return;
        aplica(*e, receita);
        e->Confirmar();
        chave = e->chaveAtual();
        e->cmdSair->click();
    });
    p.cmdIncluir->click();
    QVERIFY(visto);
    QVERIFY2(rec().caixas.isEmpty(), qPrintable(rec().textos().join('\n')));
    QVERIFY(!Forms::porNome(c.janela));
    QCOMPARE(linhas(p.grid), QStringList{QString::number(chave) + '|' + c.listado});
    QCOMPARE(linha(QStringLiteral("COD_MICRO_MINERAL"), c.tabela, c.chave, chave), QString::number(amb->mineral));

    p.grid->setRow(1);
    visto = false;
    qint64 aberta = -2;
    quandoModal([&] {
        auto *e = dynamic_cast<RecordWindow *>(Forms::porNome(c.janela));
        visto = e && e->isVisible() && !e->emEdicao();
        aberta = e ? e->chaveAtual() : -2;
        cnPetrografia.exec(QStringLiteral("DELETE FROM %1").arg(c.tabela));
        if (e)
            e->close();
    });
    emit p.grid->duploClique();
    QVERIFY(visto);
    QCOMPARE(aberta, chave);
    QCOMPARE(p.grid->rows(), 1);
}

void TstHubMineral::cascataDoMineral()
{
    // Deleting a mineral of the section takes its characteristics with it;
    // the other mineral's stay.
    umDeCadaCaracteristica(amb->mineral);
    umDeCadaCaracteristica(amb->outro);
    cnPetrografia.exec(QStringLiteral("DELETE FROM PET_MICRO_MINERAL WHERE COD_MICRO_MINERAL = ?1"), {amb->mineral});
    for (const Caracteristica &c : caracteristicas()) {
        QCOMPARE(conta(c.tabela, QStringLiteral("COD_MICRO_MINERAL"), amb->mineral), 0);
        QCOMPARE(conta(c.tabela, QStringLiteral("COD_MICRO_MINERAL"), amb->outro), 1);
    }
}

void TstHubMineral::falhaNoPreenchimento()
{
    // A list that cannot be read gives the grid's error box once; the lists
    // before it are filled, it and the ones after show their header only.
    umDeCadaCaracteristica(amb->mineral);
    someTabela(QStringLiteral("BB_FENOTIPO"));
    Hub &h = Forms::get<Hub>();
    QCOMPARE(rec().textos(), QStringList{QStringLiteral("Ocorreu um erro no preenchimento do Grid.")});
    QCOMPARE(rec().caixas.first().icone, MsgIcone::Erro);
    for (int i = 0; i < h.listas(); ++i)
        QCOMPARE(h.painel(i).grid->rows(), i < Hub::Fenotipo ? 2 : 1);
}

void TstHubMineral::abertoModal()
{
    QString titulo;
    bool modal = false;
    quandoModal([&] {
        if (auto *h = dynamic_cast<Hub *>(Forms::porNome(QStringLiteral("frmMineral_Complementos")))) {
            titulo = h->windowTitle();
            modal = h->isModal();
            h->cmdSair->click();
        }
    });
    Hub::abre();
    QCOMPARE(titulo, QStringLiteral("Microscopia da Rocha - Afloramento Nº 12 - Mineral Plagioclásio"));
    QVERIFY(modal);
    QVERIFY(!Forms::porNome(QStringLiteral("frmMineral_Complementos")));
}

QTEST_MAIN(TstHubMineral)
#include "tst_hub_mineral.moc"
