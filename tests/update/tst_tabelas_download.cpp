// Downloading a table-update file from the table-update service (a real
// HTTP server on loopback): only a complete 200 reply with a body is kept,
// byte for byte, in a file of the download's own; anything else leaves no
// file of its own, and a file at the table's name is never touched.
#include "Apoio.h"
#include "DownloadTabela.h"
#include "PastaPrograma.h"
#include "ServidorHttp.h"
#include "UsuarioDoSistema.h"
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
    void pastaCriada_data();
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

    // A file at the table's name (another user's, or of an older version)
    // is left as it is, whatever the outcome.
    const QString destino = arquivoTabela(pTabela);
    const QByteArray alheio = "INSERT INTO bb_geologo (COD_GEOLOGO, NOME) VALUES (99, 'velho')\r\n";
    ServidorTeste::escreve(pasta.caminho(), QStringLiteral("update_bd/") + pTabela + QStringLiteral(".txt"), alheio);
    ClienteHttp cliente(LimitesHttp{2, 1, 1024 * 1024});
    QString baixado;
    const ResultadoDownload r = BaixaArquivoUrl(enderecoTabela(servidor.url(), pTabela), destino, cliente, baixado);
    QCOMPARE(r, esperado);
    QCOMPARE(le(destino), alheio);
    const QStringList deixados = QDir(pasta.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files | QDir::Hidden);
    if (esperado == ResultadoDownload::Baixado) {
        QVERIFY(baixado != destino);
        QCOMPARE(QFileInfo(baixado).absolutePath(), QFileInfo(destino).absolutePath());
        QCOMPARE(destinoDoBaixado(baixado), QFileInfo(destino).absoluteFilePath());
        QCOMPARE(le(baixado), le(m_raiz.filePath(pTabela + QStringLiteral(".txt"))));
        QCOMPARE(QFile::permissions(baixado) & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        QCOMPARE(deixados.size(), 2);
    } else {
        QVERIFY(baixado.isEmpty());
        QCOMPARE(deixados, QStringList{QFileInfo(destino).fileName()});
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
    QString baixado;
    QCOMPARE(BaixaArquivoUrl(enderecoTabela(QStringLiteral("http://127.0.0.1:%1").arg(porta), QStringLiteral("bb_geologo")),
                             destino, cliente, baixado),
             ResultadoDownload::ServicoInacessivel);
    QVERIFY(baixado.isEmpty());
    QCOMPARE(QDir(pasta.caminho(QStringLiteral("update_bd"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("bb_geologo.txt")});
    QCOMPARE(le(destino), QByteArray("velho"));
}

// In a program folder a group shares (setgid, not the user's own group),
// whatever the umask: update_bd/ is made with its sharing, so the next
// user's refresh writes there too, and the download takes the folder's
// group before its first byte, never readable by others (the users' file
// holds passwords).
void TstTabelasDownload::pastaCriada_data()
{
    QTest::addColumn<bool>("pastaExiste");
    QTest::newRow("update_bd criada") << false;
    QTest::newRow("update_bd do grupo") << true;
}

void TstTabelasDownload::pastaCriada()
{
    QFETCH(bool, pastaExiste);
    using namespace usuario_teste;
    PastaTeste pasta(false);
    const QString updateBd = pasta.caminho(QStringLiteral("update_bd"));
    QVERIFY(QDir(updateBd).removeRecursively());
    QVERIFY(muda(pasta.caminho(), 02775, kNinguem));
    if (pastaExiste) {
        QVERIFY(QDir().mkdir(updateBd));
        QVERIFY(muda(updateBd, 02775, kNinguem));
    }
    ServidorHttp servidor;
    QVERIFY2(servidor.inicia(m_raiz.path()), qPrintable(servidor.erro()));
    ClienteHttp cliente;
    QString baixado;
    const mode_t antes = ::umask(077);
    const ResultadoDownload r = BaixaArquivoUrl(enderecoTabela(servidor.url(), QStringLiteral("bb_geologo")),
                                                arquivoTabela(QStringLiteral("bb_geologo")), cliente, baixado);
    ::umask(antes);
    QCOMPARE(r, ResultadoDownload::Baixado);
    QCOMPARE(le(baixado), kGeologos);
    QCOMPARE(estado(updateBd).grupo, kNinguem);
    QCOMPARE(QString::number(estado(updateBd).modo, 8), QStringLiteral("2775"));
    QCOMPARE(estado(baixado).grupo, kNinguem);
    QCOMPARE(QString::number(estado(baixado).modo, 8), QStringLiteral("660"));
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
