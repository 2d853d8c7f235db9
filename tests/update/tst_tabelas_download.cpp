// Downloading a table-update file from the table-update service (a real
// HTTP server on loopback): only a complete 200 reply with a body is kept,
// byte for byte; anything else leaves no file, not even an older one.
#include "Apoio.h"
#include "DownloadTabela.h"
#include "PastaPrograma.h"
#include "ServidorHttp.h"
#include "platform/Http.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

Q_DECLARE_METATYPE(ResultadoDownload)

namespace {

// Windows-1252 with CR LF, an accented name and a lone LF inside a line.
const QByteArray kGeologos = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (1, 'Jo\xe3o Ara\xfajo')\r\n"
                             "INSERT INTO bb_geologo (COD_GEOLOGO, NOME)\nVALUES (2, 'Concei\xe7\xe3o')\r\n";

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstTabelasDownload : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void respostas_data();
    void respostas();
    void servicoFora();
    void pastaCriada();
    void endereco_data();
    void endereco();

private:
    QTemporaryDir m_raiz;
};

void TstTabelasDownload::initTestCase()
{
    ServidorTeste::escreve(m_raiz.path(), QStringLiteral("bb_geologo.txt"), kGeologos);
    ServidorTeste::escreve(m_raiz.path(), QStringLiteral("um_byte.txt"), "x");
}

void TstTabelasDownload::respostas_data()
{
    QTest::addColumn<QString>("pTabela");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<ResultadoDownload>("esperado");
    QTest::newRow("200 inteiro") << QStringLiteral("bb_geologo") << QString() << ResultadoDownload::Baixado;
    QTest::newRow("um byte") << QStringLiteral("um_byte") << QString() << ResultadoDownload::Baixado;
    QTest::newRow("404 com corpo") << QStringLiteral("bb_geologo") << QStringLiteral("404") << ResultadoDownload::Falhou;
    QTest::newRow("500 com corpo") << QStringLiteral("bb_geologo") << QStringLiteral("500") << ResultadoDownload::Falhou;
    QTest::newRow("tabela que não há") << QStringLiteral("bb_nenhuma") << QString() << ResultadoDownload::Falhou;
    QTest::newRow("vazio") << QStringLiteral("bb_geologo") << QStringLiteral("vazio") << ResultadoDownload::Falhou;
    QTest::newRow("cortado") << QStringLiteral("bb_geologo") << QStringLiteral("cortado") << ResultadoDownload::Falhou;
    QTest::newRow("HTML") << QStringLiteral("bb_geologo") << QStringLiteral("html") << ResultadoDownload::Falhou;
    QTest::newRow("HTML como texto") << QStringLiteral("bb_geologo") << QStringLiteral("htmltexto") << ResultadoDownload::Falhou;
    QTest::newRow("lento demais") << QStringLiteral("bb_geologo") << QStringLiteral("lento") << ResultadoDownload::ServicoInacessivel;
}

void TstTabelasDownload::respostas()
{
    QFETCH(QString, pTabela);
    QFETCH(QString, modo);
    QFETCH(ResultadoDownload, esperado);
    PastaTeste pasta(false);
    QTemporaryDir logs;
    ServidorHttp servidor;
    ServidorHttp::Opcoes op;
    op.log = logs.filePath(QStringLiteral("pedidos.log"));
    op.atrasoSegundos = 4;
    if (!modo.isEmpty())
        op.modos.insert(pTabela, modo);
    QVERIFY2(servidor.inicia(m_raiz.path(), op), qPrintable(servidor.erro()));

    // A file of an earlier run is there: it never survives the request.
    const QString destino = arquivoTabela(pTabela);
    ServidorTeste::escreve(pasta.caminho(), QStringLiteral("update_bd/") + pTabela + QStringLiteral(".txt"),
                           "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (99, 'velho')\r\n");
    ClienteHttp cliente(LimitesHttp{2, 1, 1024 * 1024});
    const ResultadoDownload r = BaixaArquivoUrl(enderecoTabela(servidor.url(), pTabela), destino, cliente);
    QCOMPARE(r, esperado);
    if (esperado == ResultadoDownload::Baixado) {
        QCOMPARE(le(destino), le(m_raiz.filePath(pTabela + QStringLiteral(".txt"))));
        QCOMPARE(QFile::permissions(destino) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
    } else {
        QVERIFY(!QFile::exists(destino));
    }
    QCOMPARE(servidor.pedidos(),
             QStringList{QStringLiteral("GET /zorv/tarvell.atualiza_tabela_access?p_tabela=%1 HTTP/1.1").arg(pTabela)});
}

void TstTabelasDownload::servicoFora()
{
    PastaTeste pasta(false);
    // A port that was free a moment ago: nothing listens there.
    QTcpServer livre;
    QVERIFY(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    const QString destino = arquivoTabela(QStringLiteral("bb_geologo"));
    ServidorTeste::escreve(pasta.caminho(), QStringLiteral("update_bd/bb_geologo.txt"), "velho");
    ClienteHttp cliente(LimitesHttp{2, 5, 1024});
    QCOMPARE(BaixaArquivoUrl(enderecoTabela(QStringLiteral("http://127.0.0.1:%1").arg(porta), QStringLiteral("bb_geologo")),
                             destino, cliente),
             ResultadoDownload::ServicoInacessivel);
    QVERIFY(!QFile::exists(destino));
}

// Made when missing, with the sharing of a program folder a group shares
// (whatever the umask), so the next user's refresh writes there too; the
// file itself stays this user's alone.
void TstTabelasDownload::pastaCriada()
{
    PastaTeste pasta(false);
    QVERIFY(QDir(pasta.caminho(QStringLiteral("update_bd"))).removeRecursively());
    QVERIFY(::chmod(QFile::encodeName(pasta.caminho()).constData(), 02775) == 0);
    ServidorHttp servidor;
    QVERIFY2(servidor.inicia(m_raiz.path()), qPrintable(servidor.erro()));
    ClienteHttp cliente;
    const QString destino = arquivoTabela(QStringLiteral("bb_geologo"));
    const mode_t antes = ::umask(022);
    const ResultadoDownload r = BaixaArquivoUrl(enderecoTabela(servidor.url(), QStringLiteral("bb_geologo")), destino, cliente);
    ::umask(antes);
    QCOMPARE(r, ResultadoDownload::Baixado);
    QCOMPARE(le(destino), kGeologos);
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(pasta.caminho(QStringLiteral("update_bd"))).constData(), &st) == 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("2775"));
    QVERIFY(::stat(QFile::encodeName(destino).constData(), &st) == 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QStringLiteral("600"));
}

void TstTabelasDownload::endereco_data()
{
    QTest::addColumn<QString>("servico");
    QTest::addColumn<QString>("url");
    const QString caminho = QStringLiteral("/zorv/tarvell.atualiza_tabela_access?p_tabela=bv_usuarios");
    QTest::newRow("host e porta") << QStringLiteral("http://tabelas.intra:8080") << QStringLiteral("http://tabelas.intra:8080") + caminho;
    QTest::newRow("barra final") << QStringLiteral("http://10.0.0.5:8080/") << QStringLiteral("http://10.0.0.5:8080") + caminho;
    QTest::newRow("caminho e consulta ignorados") << QStringLiteral("http://h:8080/outro?p_tabela=bv_x")
                                                 << QStringLiteral("http://h:8080") + caminho;
    QTest::newRow("https") << QStringLiteral("https://h") << QStringLiteral("https://h") + caminho;
    QTest::newRow("brancos") << QStringLiteral("  http://h:8080  ") << QStringLiteral("http://h:8080") + caminho;
    QTest::newRow("com conta") << QStringLiteral("http://usuario:segredo@h:8080") << QString();
    QTest::newRow("ftp") << QStringLiteral("ftp://h") << QString();
    QTest::newRow("sem esquema") << QStringLiteral("h:8080") << QString();
    QTest::newRow("vazio") << QString() << QString();
}

void TstTabelasDownload::endereco()
{
    QFETCH(QString, servico);
    QFETCH(QString, url);
    QCOMPARE(enderecoTabela(servico, QStringLiteral("bv_usuarios")), url);
}

QTEST_MAIN(TstTabelasDownload)
#include "tst_tabelas_download.moc"
