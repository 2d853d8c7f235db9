// The login's refresh of the six lookup tables from the table-update
// service (a real HTTP server on loopback, configured in Zorv.ini): what
// arrives replaces the tables, what fails keeps them, a service that is not
// there costs one attempt, not six.
#include "Apoio.h"
#include "ApoioTabelas.h"
#include "Configuracao.h"
#include "PastaPrograma.h"
#include "RegrasLinha.h"
#include "Senha.h"
#include "ServicoTabelas.h"
#include "ServidorHttp.h"
#include "UsuarioDoSistema.h"
#include "AplicaTabela.h"
#include "DownloadTabela.h"
#include "platform/Http.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using Resultados = std::array<ResultadoServico, 6>;
// Registers the six-slot result array so QFETCH and QCOMPARE can carry it. The slots follow the
// order of the six tables used in algumasFalham: users, geologists, cost centres, petrographers,
// rock types, map sheets.
Q_DECLARE_METATYPE(Resultados)
Q_DECLARE_METATYPE(ResultadoServico)

namespace {

// Ends every line with CR LF, including the last one, as the service sends lines. For example
// {"a", "b"} gives "a\r\nb\r\n".
QByteArray linhas(const QList<QByteArray> &l)
{
    QByteArray b;
    for (const QByteArray &x : l)
        b += x + "\r\n";
    return b;
}

// The map sheets of the shipped index, one INSERT a line as the service
// sends them.
QByteArray folhasDoIndice(int *quantas)
{
    QFile f(dirSql() + QStringLiteral("/brelvo.d/10_base_cartografica.sql"));
    // Every test relies on the sheet count taken from this file, so a missing index stops the
    // whole run instead of failing a single test.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("índice de folhas não encontrado");
    QByteArray saida;
    *quantas = 0;
    // The column list is repeated on each row, so that every emitted line is a complete INSERT of
    // its own.
    const QByteArray cabeca = "INSERT INTO bv_bb_base_cartografica (COD_FOLHA,COD_INTERNACIONAL,COD_ESCALA,LAT_SUL,LAT_NORTE,"
                              "LNG_ESTE,LNG_OESTE,NOME_FOLHA) VALUES ";
    // trimmed() also strips the CR, so the index parses the same with LF or CR LF line ends.
    for (QByteArray l : f.readAll().split('\n')) {
        l = l.trimmed();
        // Rows of the INSERT only: "(101190000,'NA-19',...)"
        if (!l.startsWith('(') || l.size() < 2 || l[1] < '0' || l[1] > '9')
            continue;
        // Drops the separator left by the multi-row INSERT. For example "(101190000,'NA-19',...),"
        // becomes "(101190000,'NA-19',...)".
        if (l.endsWith(',') || l.endsWith(';'))
            l.chop(1);
        saida += cabeca + l + "\r\n";
        // Only INSERT rows are counted. The UPDATE appended below renames an existing sheet and
        // adds no row, so seisAtualizadas can compare the table's row count with this number.
        ++*quantas;
    }
    // The service names a sheet the shipped index leaves unnamed.
    return saida + "UPDATE bv_bb_base_cartografica SET NOME_FOLHA = 'Rio Acima' WHERE COD_FOLHA = 206232130\r\n";
}

// This is the exact request line the server logs. The table name goes into the query unchanged, so
// comparisons against servidor.pedidos() are exact.
QString pedido(const char *pTabela)
{
    return QStringLiteral("GET /zorv/tarvell.atualiza_tabela_access?p_tabela=%1 HTTP/1.1").arg(QLatin1String(pTabela));
}

// Used where the refresh gives one outcome for all six tables, such as a service that is missing,
// unreachable or not configured.
Resultados todos(ResultadoServico r)
{
    Resultados a;
    a.fill(r);
    return a;
}

// Gives values like "101:Granito". It is run against the main, mineral-resources and petrography
// connections, since the rock types are checked in all three.
const QString kRochas = QStringLiteral("SELECT COD_ROCHA || ':' || DESC_ROCHA FROM BB_TIPOS_ROCHA ORDER BY COD_ROCHA");

} // namespace

class TstTabelasLogin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void seisAtualizadas();
    void algumasFalham_data();
    void algumasFalham();
    void servicoInacessivel_data();
    void servicoInacessivel();
    void naoConfigurado();
    void consultasLimitadasEntreInicios();
    void duasNaMesmaPasta();
    void arquivoAlheioFica_data();
    void arquivoAlheioFica();

private:
    void configura(const QString &servico);
    // Reply files for most tests, written once in initTestCase. Only
    // consultasLimitadasEntreInicios and duasNaMesmaPasta also serve a folder of their own.
    QTemporaryDir m_raiz;
    QTemporaryDir m_logs;
    // The number of INSERT lines produced by folhasDoIndice. It is the expected row count of
    // BV_BB_BASE_CARTOGRAFICA after a successful refresh.
    int m_folhas = 0;
    // Counts calls of the end-of-refresh hook. Each refresh test expects exactly one call,
    // whatever the outcome, and init resets the count.
    int m_fins = 0;
};

void TstTabelasLogin::initTestCase()
{
    const QString r = m_raiz.path();
    ServidorTeste::escreve(r, QStringLiteral("bv_usuarios.txt"), linhas({
        "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('JSILVA', 'gnaisse-bandado-31', 206232120)",
        "INSERT INTO bv_usuarios (usuario, senha, cod_base) VALUES ('MCOSTA', 'itabirito-7', 206232130)"}));
    ServidorTeste::escreve(r, QStringLiteral("bb_geologo.txt"), linhas({
        "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (11, 'Jo\xe3o Ara\xfajo', 'JA', 6)",
        "INSERT INTO bb_geologo (COD_GEOLOGO, NOME, INICIAIS_AMOSTRA, LOCAL) VALUES (12, 'Concei\xe7\xe3o Louren\xe7o', 'CL', 6)"}));
    ServidorTeste::escreve(r, QStringLiteral("bb_centro_custo.txt"), linhas({
        "INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (5, 2405, 'Projeto Caraj\xe1s')"}));
    ServidorTeste::escreve(r, QStringLiteral("pet_bb_petrografo.txt"), linhas({
        "INSERT INTO pet_bb_petrografo (COD_PETROGRAFO, DES_PETROGRAFO) VALUES (21, 'L\xfa" "cia Antunes')"}));
    // The rock types' reply also carries one bb_subst_mineral INSERT. seisAtualizadas expects that
    // row to land in the mineral-resources database, one more than before.
    ServidorTeste::escreve(r, QStringLiteral("bb_tipos_rocha.txt"), linhas({
        "INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (101, 'Granito')",
        "INSERT INTO bb_subst_mineral (COD_SUBSTMIN, DES_SUBSTMIN) VALUES (950, 'Diamante')",
        "INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (207, 'Gnaisse')"}));
    ServidorTeste::escreve(r, QStringLiteral("bv_bb_base_cartografica_insert.txt"), folhasDoIndice(&m_folhas));
    // A floor on the count, so a parse of the index that found little or nothing fails here and
    // not later as a confusing row-count mismatch.
    QVERIFY(m_folhas > 20000);
    // The hook is set once for the whole test object. Tests that refresh more than once reset
    // m_fins themselves.
    setAoFimAtualizacaoTabelas([this] { ++m_fins; });
}

void TstTabelasLogin::init() { m_fins = 0; }

// The request log uses one path for all tests and is deleted after each of them.
void TstTabelasLogin::cleanup() { QFile::remove(m_logs.filePath(QStringLiteral("pedidos.log"))); }

// Writes only the service URL into Zorv.ini's configuration. An empty string is the "not
// configured" case tested in naoConfigurado.
void TstTabelasLogin::configura(const QString &servico)
{
    Configuracao c;
    c.servicoTabelas = servico;
    gravarConfiguracao(c);
}

void TstTabelasLogin::seisAtualizadas()
{
    PastaTeste pasta;
    ServidorHttp servidor;
    ServidorHttp::Opcoes op;
    op.log = m_logs.filePath(QStringLiteral("pedidos.log"));
    QVERIFY2(servidor.inicia(m_raiz.path(), op), qPrintable(servidor.erro()));
    configura(servidor.url());
    // Read before the refresh because the rock types' reply adds one substance to this table.
    const int substAntes = cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM BB_SUBST_MINERAL"))->toInt();

    QCOMPARE(AtualizaTabelasLogin(), todos(ResultadoServico::Atualizada));
    QCOMPARE(m_fins, 1);
    QStringList esperados;
    for (const TabelaLogin &t : tabelasLogin())
        esperados << pedido(t.pTabela);
    // The server must have received the six requests in tabelasLogin() order, with no retries or
    // extras. The next two checks pin users first and map sheets last.
    QCOMPARE(servidor.pedidos(), esperados);
    QCOMPARE(esperados.first(), pedido("bv_usuarios"));
    QCOMPARE(esperados.last(), pedido("bv_bb_base_cartografica_insert"));

    // The refreshed users log in with what the service sent; it is stored hashed.
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT usuario || ':' || cod_base FROM BV_USUARIOS ORDER BY usuario")),
             (QStringList{QStringLiteral("JSILVA:206232120"), QStringLiteral("MCOSTA:206232130")}));
    const QString senha = cnPrincipal.scalar(QStringLiteral("SELECT senha FROM BV_USUARIOS WHERE usuario = 'JSILVA'"))->toString();
    // The stored value is not the plain password, so it can only be checked through confereSenha.
    QVERIFY(confereSenha(QStringLiteral("gnaisse-bandado-31"), senha));
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT NOME FROM BB_GEOLOGO ORDER BY COD_GEOLOGO")),
             (QStringList{QStringLiteral("João Araújo"), QStringLiteral("Conceição Lourenço")}));
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT DESCRICAO FROM BB_CENTRO_CUSTO")), QStringList{QStringLiteral("Projeto Carajás")});
    QCOMPARE(coluna(cnPetrografia, QStringLiteral("SELECT DES_PETROGRAFO FROM PET_BB_PETROGRAFO")), QStringList{QStringLiteral("Lúcia Antunes")});
    const QStringList rochas{QStringLiteral("101:Granito"), QStringLiteral("207:Gnaisse")};
    QCOMPARE(coluna(cnPrincipal, kRochas), rochas);
    QCOMPARE(coluna(cnRecMin, kRochas), rochas);
    QCOMPARE(coluna(cnPetrografia, kRochas), rochas);
    // Only the mineral-resources copy is checked for the extra substance row.
    QCOMPARE(cnRecMin.scalar(QStringLiteral("SELECT count(*) FROM BB_SUBST_MINERAL"))->toInt(), substAntes + 1);
    // The UPDATE line in the reply renames a sheet but leaves the count at the number of INSERT
    // lines.
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA"))->toInt(), m_folhas);
    QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT COD_INTERNACIONAL || ' ' || NOME_FOLHA FROM BV_BB_BASE_CARTOGRAFICA "
                                               "WHERE COD_FOLHA = 206232130"))->toString(),
             QStringLiteral("SF-23-X-A-III Rio Acima"));
    // Nothing is left in update_bd/.
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstTabelasLogin::algumasFalham_data()
{
    // Each entry is split at its first colon. For example "bb_geologo:404" sets mode "404" for
    // p_tabela bb_geologo.
    QTest::addColumn<QStringList>("modos"); // "p_tabela:mode"
    QTest::addColumn<Resultados>("resultados");
    using R = ResultadoServico;
    // Geologists (slot 1), petrographers (slot 3) and rock types (slot 4) get bad replies and
    // fail. The other three still refresh.
    QTest::newRow("404, HTML, cortado")
        << QStringList{QStringLiteral("bb_geologo:404"), QStringLiteral("pet_bb_petrografo:html"), QStringLiteral("bb_tipos_rocha:cortado")}
        << Resultados{R::Atualizada, R::Falhou, R::Atualizada, R::Falhou, R::Falhou, R::Atualizada};
    QTest::newRow("500, vazio")
        << QStringList{QStringLiteral("bv_usuarios:500"), QStringLiteral("bv_bb_base_cartografica_insert:vazio")}
        << Resultados{R::Falhou, R::Atualizada, R::Atualizada, R::Atualizada, R::Atualizada, R::Falhou};
    QTest::newRow("HTML como texto")
        << QStringList{QStringLiteral("bb_centro_custo:htmltexto")}
        << Resultados{R::Atualizada, R::Atualizada, R::Falhou, R::Atualizada, R::Atualizada, R::Atualizada};
}

void TstTabelasLogin::algumasFalham()
{
    QFETCH(QStringList, modos);
    QFETCH(Resultados, resultados);
    PastaTeste pasta(true, true);
    ServidorHttp servidor;
    ServidorHttp::Opcoes op;
    op.log = m_logs.filePath(QStringLiteral("pedidos.log"));
    for (const QString &m : modos)
        op.modos.insert(m.section(QLatin1Char(':'), 0, 0), m.section(QLatin1Char(':'), 1));
    QVERIFY2(servidor.inicia(m_raiz.path(), op), qPrintable(servidor.erro()));
    configura(servidor.url());
    // Each table's rows before, in the databases it lives in.
    const QList<QPair<db::Connection *, QString>> tabelas{
        {&cnPrincipal, QStringLiteral("BV_USUARIOS")},     {&cnPrincipal, QStringLiteral("BB_GEOLOGO")},
        {&cnPrincipal, QStringLiteral("BB_CENTRO_CUSTO")}, {&cnPetrografia, QStringLiteral("PET_BB_PETROGRAFO")},
        {&cnRecMin, QStringLiteral("BB_TIPOS_ROCHA")},      {&cnPrincipal, QStringLiteral("BV_BB_BASE_CARTOGRAFICA")}};
    // Makes one fingerprint per table: each row's key expression is quoted, the values are sorted
    // and joined with '|'. Any row added, removed or changed alters the string, while row order
    // does not matter.
    const QString todas = QStringLiteral("SELECT group_concat(x, '|') FROM (SELECT quote(%1) AS x FROM %2 ORDER BY 1)");
    // Same order as tabelas, one key expression per table.
    const QStringList chaves{QStringLiteral("usuario || senha"), QStringLiteral("COD_GEOLOGO || NOME"), QStringLiteral("COD_CENTRO_CUSTO || DESCRICAO"),
                             QStringLiteral("COD_PETROGRAFO || DES_PETROGRAFO"), QStringLiteral("COD_ROCHA || DESC_ROCHA"),
                             QStringLiteral("COD_FOLHA || NOME_FOLHA")};
    QStringList antes;
    for (int i = 0; i < 6; ++i)
        antes << tabelas[i].first->scalar(todas.arg(chaves[i], tabelas[i].second))->toString();
    // The rock types appear in the list above only through cnRecMin. This snapshot of the main
    // database's copy lets a failed rock-types refresh be checked there too.
    const QString rochasPrincipal = coluna(cnPrincipal, kRochas).join(u'|');

    QCOMPARE(AtualizaTabelasLogin(), resultados);
    // Six requests even when some tables fail: a bad reply for one table does not stop the refresh
    // of the rest.
    QCOMPARE(servidor.pedidos().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QString depois = tabelas[i].first->scalar(todas.arg(chaves[i], tabelas[i].second))->toString();
        if (resultados[i] == ResultadoServico::Atualizada)
            QVERIFY2(depois != antes[i], qPrintable(tabelas[i].second));
        else
            QVERIFY2(depois == antes[i], qPrintable(tabelas[i].second));
    }
    if (resultados[4] != ResultadoServico::Atualizada)
        QCOMPARE(coluna(cnPrincipal, kRochas).join(u'|'), rochasPrincipal);
    // Neither applied nor failed downloads leave files behind in update_bd.
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(m_fins, 1);
}

void TstTabelasLogin::servicoInacessivel_data()
{
    // With no listener the connection is refused at once, so no request is logged. The slow server
    // does log the one request it got.
    QTest::addColumn<bool>("escuta"); // a server is there but too slow
    QTest::addColumn<int>("pedidos");
    QTest::newRow("ninguém na porta") << false << 0;
    // One request, not six: after the first table finds the service unreachable, the refresh does
    // not try the other five.
    QTest::newRow("sem resposta a tempo") << true << 1;
}

void TstTabelasLogin::servicoInacessivel()
{
    QFETCH(bool, escuta);
    QFETCH(int, pedidos);
    PastaTeste pasta(true, true);
    ServidorHttp servidor;
    QString url;
    if (escuta) {
        ServidorHttp::Opcoes op;
        op.log = m_logs.filePath(QStringLiteral("pedidos.log"));
        // A 4-second delay for every table, which outlasts the limits passed to
        // AtualizaTabelasLogin below, so the first reply counts as never arriving.
        op.atrasoSegundos = 4;
        for (const TabelaLogin &t : tabelasLogin())
            op.modos.insert(QString::fromLatin1(t.pTabela), QStringLiteral("lento"));
        QVERIFY2(servidor.inicia(m_raiz.path(), op), qPrintable(servidor.erro()));
        url = servidor.url();
    } else {
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1").arg(livre.serverPort());
        // The port is closed right after it is chosen, so the URL points at a port with no
        // listener.
        livre.close();
    }
    configura(url);
    // A snapshot of all databases, compared after the refresh to show that an unreachable service
    // changes nothing.
    const QByteArray antes = impressaoTudo();
    QCOMPARE(AtualizaTabelasLogin(LimitesHttp{2, 1, 64 * 1024 * 1024}), todos(ResultadoServico::Inacessivel));
    QCOMPARE(servidor.pedidos().size(), pedidos);
    QCOMPARE(impressaoTudo(), antes);
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(m_fins, 1);
}

void TstTabelasLogin::naoConfigurado()
{
    PastaTeste pasta(true, true);
    // Empty service URL: no request is made, every slot is NaoDisponivel, and the hook still fires
    // once.
    configura(QString());
    const QByteArray antes = impressaoTudo();
    QCOMPARE(AtualizaTabelasLogin(), todos(ResultadoServico::NaoDisponivel));
    QCOMPARE(impressaoTudo(), antes);
    QCOMPARE(m_fins, 1);
}

// Replies fattened with long values (each within every bound of a line),
// start after start: the refreshed lookups of the main database never pass
// their bound. The rock types' reply, which would take them past it, is
// refused whole in the three databases, and the start goes on with the map
// sheets.
void TstTabelasLogin::consultasLimitadasEntreInicios()
{
    QTemporaryDir raiz;
    const QString r = raiz.path();
    // These three tables get the usual replies, copied from m_raiz. The other three are given
    // inflated rows below.
    for (const char *t : {"bv_usuarios", "pet_bb_petrografo", "bv_bb_base_cartografica_insert"}) {
        QFile f(m_raiz.filePath(QString::fromLatin1(t) + QStringLiteral(".txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        ServidorTeste::escreve(r, QString::fromLatin1(t) + QStringLiteral(".txt"), f.readAll());
    }
    ServidorTeste::escreve(r, QStringLiteral("bb_geologo.txt"),
                           linhasGordas("INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (%1, '%2')", 1));
    ServidorTeste::escreve(r, QStringLiteral("bb_centro_custo.txt"),
                           linhasGordas("INSERT INTO bb_centro_custo (COD_CENTRO_CUSTO, CENTRO_DE_CUSTO, DESCRICAO) VALUES (%1, %1, '%2')", 1));
    ServidorTeste::escreve(r, QStringLiteral("bb_tipos_rocha.txt"),
                           linhasGordas("INSERT INTO bb_tipos_rocha (COD_ROCHA, DESC_ROCHA) VALUES (%1, '%2')", 5000));
    PastaTeste pasta(true, true);
    ServidorHttp servidor;
    QVERIFY2(servidor.inicia(r), qPrintable(servidor.erro()));
    configura(servidor.url());
    const QString arquivoBanco = pasta.caminho(QStringLiteral("bd/") + kArquivoPrincipal);
    const qint64 tamanhoInicial = QFileInfo(arquivoBanco).size();
    const QString rochas = QStringLiteral("SELECT count(*) FROM BB_TIPOS_ROCHA");
    const QList<qint64> rochasAntes{cnPrincipal.scalar(rochas)->toLongLong(), cnRecMin.scalar(rochas)->toLongLong(),
                                    cnPetrografia.scalar(rochas)->toLongLong()};
    using R = ResultadoServico;
    // Three starts in a row, so a bound that is kept only once, or that grows with each start,
    // would fail on a later pass.
    for (int inicio = 1; inicio <= 3; ++inicio) {
        m_fins = 0;
        // Only rock types (slot 4) fail. The map sheets that follow are still refreshed, as
        // checked by the sheet count below.
        QCOMPARE(AtualizaTabelasLogin(), (Resultados{R::Atualizada, R::Atualizada, R::Atualizada, R::Atualizada, R::Falhou, R::Atualizada}));
        QCOMPARE(m_fins, 1);
        QVERIFY2(bytesConsultas(cnPrincipal) <= kLimiteConsultasBanco, qPrintable(QString::number(bytesConsultas(cnPrincipal))));
        // Rock types keep their row counts in all three databases, so the refused reply was
        // applied to none of them.
        QCOMPARE((QList<qint64>{cnPrincipal.scalar(rochas)->toLongLong(), cnRecMin.scalar(rochas)->toLongLong(),
                                cnPetrografia.scalar(rochas)->toLongLong()}),
                 rochasAntes);
        QCOMPARE(cnPrincipal.scalar(QStringLiteral("SELECT count(*) FROM BV_BB_BASE_CARTOGRAFICA"))->toInt(), m_folhas);
        // The main database file may grow by at most the query bound over its size before the
        // first start.
        QVERIFY(QFileInfo(arquivoBanco).size() <= tamanhoInicial + kLimiteConsultasBanco);
    }
}

// Two users' starts refresh the geologists in one program folder: the
// second starts while the first one's download is under way (a slow
// service) and finishes first. Each applies the file it downloaded; neither
// removes or replaces the other's.
void TstTabelasLogin::duasNaMesmaPasta()
{
    PastaTeste pasta(true, true);
    QTemporaryDir raizLenta;
    ServidorTeste::escreve(raizLenta.path(), QStringLiteral("bb_geologo.txt"),
                           linhas({"INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (31, 'Ana Prado')"}));
    ServidorHttp lento;
    ServidorHttp::Opcoes op;
    op.modos.insert(QStringLiteral("bb_geologo"), QStringLiteral("lento"));
    // A 1-second delay only for bb_geologo on this server. It makes the first download still be
    // running while the second start works against the fast server.
    op.atrasoSegundos = 1;
    QVERIFY2(lento.inicia(raizLenta.path(), op), qPrintable(lento.erro()));
    ServidorHttp rapido;
    QVERIFY2(rapido.inicia(m_raiz.path()), qPrintable(rapido.erro()));
    configura(rapido.url());
    // Slot 1 of the login tables. The next line makes sure the index really is the geologists.
    const TabelaLogin &geologos = tabelasLogin()[1];
    QCOMPARE(QLatin1String(geologos.pTabela), QLatin1String("bb_geologo"));
    const QString updateBd = pasta.caminho(QStringLiteral("update_bd"));

    // The first start's download, under way in the background.
    QString baixadoPrimeira;
    // Atomic because the background thread writes it while the main thread reads it in QTRY_VERIFY
    // and after join.
    std::atomic<ResultadoDownload> primeira{ResultadoDownload::Falhou};
    std::atomic<bool> terminou{false};
    std::thread baixa([&] {
        ClienteHttp cliente;
        primeira = BaixaArquivoUrl(enderecoTabela(lento.url(), QStringLiteral("bb_geologo")),
                                   arquivoTabela(QStringLiteral("bb_geologo")), cliente, baixadoPrimeira);
        terminou = true;
    });
    // Waits until the first download has made its file in update_bd, or has already finished, so
    // the second start really overlaps it.
    QTRY_VERIFY(!QDir(updateBd).entryList(QDir::Files | QDir::Hidden).isEmpty() || terminou);
    // The second start refreshes the same table meanwhile.
    const ResultadoServico segunda = ServicoTabelas(geologos);
    // Joined before reading baixadoPrimeira, a plain QString the thread writes.
    baixa.join();
    QCOMPARE(segunda, ResultadoServico::Atualizada);
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT COD_GEOLOGO FROM BB_GEOLOGO ORDER BY 1")),
             (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    QCOMPARE(primeira.load(), ResultadoDownload::Baixado);

    // The first start's file is still present after the second start's refresh and is applied now.
    // Its content, 31, replaces the table.
    const ResultadoAplicacao r = AplicaAtualizacaoTabela(baixadoPrimeira, QStringLiteral("bb_geologo"), true, false, false, true);
    QVERIFY2(r.aplicada, qPrintable(r.motivo));
    QCOMPARE(coluna(cnPrincipal, QStringLiteral("SELECT COD_GEOLOGO || ':' || NOME FROM BB_GEOLOGO")),
             QStringList{QStringLiteral("31:Ana Prado")});
    // After both applies, update_bd holds nothing from either start.
    QCOMPARE(QDir(updateBd).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A file at the table's name that this refresh did not make (another
// user's, or of an older version) stays as it is, whatever the outcome.
void TstTabelasLogin::arquivoAlheioFica_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<ResultadoServico>("esperado");
    QTest::newRow("atualizada") << QString() << ResultadoServico::Atualizada;
    QTest::newRow("404") << QStringLiteral("404") << ResultadoServico::Falhou;
    QTest::newRow("vazio") << QStringLiteral("vazio") << ResultadoServico::Falhou;
}

void TstTabelasLogin::arquivoAlheioFica()
{
    QFETCH(QString, modo);
    QFETCH(ResultadoServico, esperado);
    using namespace usuario_teste;
    PastaTeste pasta(true, true);
    ServidorHttp servidor;
    ServidorHttp::Opcoes op;
    if (!modo.isEmpty())
        op.modos.insert(QStringLiteral("bb_geologo"), modo);
    QVERIFY2(servidor.inicia(m_raiz.path(), op), qPrintable(servidor.erro()));
    configura(servidor.url());
    const QString updateBd = pasta.caminho(QStringLiteral("update_bd"));
    // update_bd is group nobody's with setgid, so the unrelated file below can be placed there
    // with that owner.
    QVERIFY(muda(updateBd, 02775, kNinguem));
    const QString alheio = arquivoTabela(QStringLiteral("bb_geologo"));
    const QByteArray conteudo = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (77, 'de outro')\r\n";
    ServidorTeste::escreve(pasta.caminho(), QStringLiteral("update_bd/bb_geologo.txt"), conteudo);
    // The file at the table's name belongs to another user, nobody, just as another user's earlier
    // download would.
    QVERIFY(::chown(QFile::encodeName(alheio).constData(), kNinguem, kNinguem) == 0);

    QCOMPARE(ServicoTabelas(tabelasLogin()[1]), esperado);
    // Owner and content unchanged, and it is still the only file. The refresh worked in a file of
    // its own and never opened or replaced this one.
    QCOMPARE(estado(alheio).dono, kNinguem);
    QFile f(alheio);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), conteudo);
    QCOMPARE(QDir(updateBd).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bb_geologo.txt")});
    // Row 77 never reaches the table, even when the refresh succeeds, because only the refresh's
    // own download is applied.
    QVERIFY(!coluna(cnPrincipal, QStringLiteral("SELECT COD_GEOLOGO FROM BB_GEOLOGO")).contains(QStringLiteral("77")));
}

// Standard QtTest entry point. This test, unlike the download test, has no child-process mode.
QTEST_MAIN(TstTabelasLogin)
#include "tst_tabelas_login.moc"
