// Downloading a table-update file from the table-update service (a real
// HTTP server on loopback): only a complete 200 reply with a body is kept,
// byte for byte, in a file of the download's own; anything else leaves no
// file of its own, and a file at the table's name is never touched. The
// users' file is never opened by a user outside the program folder's group,
// at any moment of its download (a second OS user: this executable run
// again as nobody).
#include "Apoio.h"
#include "DownloadTabela.h"
#include "PastaPrograma.h"
#include "PrazoTeste.h"
#include "ServidorHttp.h"
#include "UsuarioDoSistema.h"
#include "platform/Http.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

const char *const kLeitor = "--abre-tudo";

// The child: as a user outside the folder's group, tries to open every file
// made in `pasta` from the instant it is made (inotify names it) until it
// is gone, all the time, until `fim` exists; keeps every descriptor it got
// and reads through each at the end, as one who got it would while the
// download went on. Prints the files seen, the descriptors got and how many
// of them read `segredo`.
int leitor(const char *pasta, const char *segredo, const char *fim)
{
    if (!usuario_teste::viraNinguem())
        return 200;
    const int avisos = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (avisos < 0 || ::inotify_add_watch(avisos, pasta, IN_CREATE | IN_MOVED_TO) < 0)
        return 201;
    printf("pronto\n");
    fflush(stdout);
    long vistos = 0;
    std::vector<QByteArray> tentando;
    std::vector<int> abertos;
    alignas(inotify_event) char eventos[8192];
    while (::access(fim, F_OK) != 0) {
        for (;;) {
            const ssize_t n = ::read(avisos, eventos, sizeof eventos);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(eventos + i);
                if (e->len > 0) {
                    tentando.push_back(QByteArray(pasta) + '/' + e->name);
                    ++vistos;
                }
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        for (size_t i = 0; i < tentando.size();) {
            const int fd = ::open(tentando[i].constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0)
                abertos.push_back(fd);
            if (fd >= 0 || errno == ENOENT) {
                tentando.erase(tentando.begin() + qsizetype(i));
                continue;
            }
            ++i;
        }
    }
    long lidos = 0;
    QByteArray tudo(1 << 16, Qt::Uninitialized);
    for (const int fd : abertos) {
        const ssize_t n = ::pread(fd, tudo.data(), size_t(tudo.size()), 0);
        if (n > 0 && QByteArrayView(tudo.constData(), n).contains(segredo))
            ++lidos;
        ::close(fd);
    }
    printf("%ld %ld %ld\n", vistos, long(abertos.size()), lidos);
    return 0;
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
    void usuariosNuncaAbertos();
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

// The users' file carries their passwords in clear until it is applied. A
// local user outside the program folder's group who tries to open it at
// every moment of every refresh never gets a descriptor: the file has the
// group's bits, never others', from its making, before its first byte, not
// widened to the folder's sharing and narrowed after.
void TstTabelasDownload::usuariosNuncaAbertos()
{
    using namespace usuario_teste;
    if (::geteuid() != 0)
        QSKIP("another OS user needs root");
    PastaTeste pasta(false);
    // The folder's group is root's: nobody is outside it, one of "others".
    const QString updateBd = pasta.caminho(QStringLiteral("update_bd"));
    QVERIFY(muda(pasta.caminho(), 02775, 0));
    QVERIFY(muda(updateBd, 02775, 0));
    QTemporaryDir raiz, sinal;
    const QByteArray segredo = "SenhaSecreta123-" + QByteArray::number(::getpid());
    ServidorTeste::escreve(raiz.path(), QStringLiteral("bv_usuarios.txt"),
                           "INSERT INTO bv_usuarios (USUARIO, SENHA) VALUES ('GEOLOGO', '" + segredo + "')\r\n");
    ServidorHttp servidor;
    QVERIFY2(servidor.inicia(raiz.path()), qPrintable(servidor.erro()));
    QVERIFY(::chmod(QFile::encodeName(sinal.path()).constData(), 0755) == 0);
    const QString fim = sinal.filePath(QStringLiteral("fim"));

    QProcess leitor;
    leitor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    leitor.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(kLeitor), updateBd, QString::fromLatin1(segredo), fim});
    QVERIFY(leitor.waitForReadyRead(prazoTeste(60000)));
    QCOMPARE(leitor.readLine().trimmed(), QByteArray("pronto"));
    ClienteHttp cliente;
    const int refrescos = 150;
    const mode_t antes = ::umask(022);
    int baixados = 0;
    for (int i = 0; i < refrescos; ++i) {
        QString baixado;
        if (BaixaArquivoUrl(enderecoTabela(servidor.url(), QStringLiteral("bv_usuarios")),
                            arquivoTabela(QStringLiteral("bv_usuarios")), cliente, baixado)
            == ResultadoDownload::Baixado)
            ++baixados;
        // As the refresh does once it applied the file.
        QFile::remove(baixado);
    }
    ::umask(antes);
    QFile(fim).open(QIODevice::WriteOnly);
    QVERIFY(leitor.waitForFinished(prazoTeste(60000)));
    QCOMPARE(leitor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(leitor.exitCode(), 0);
    QCOMPARE(baixados, refrescos);
    const QList<QByteArray> contagem = leitor.readAllStandardOutput().trimmed().split(' ');
    QCOMPARE(contagem.size(), 3);
    // The reader was told of every file the downloads made.
    QCOMPARE(contagem[0].toLong(), long(refrescos));
    QCOMPARE(contagem[1].toLong(), 0L); // never a descriptor
    QCOMPARE(contagem[2].toLong(), 0L);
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

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], kLeitor) == 0)
        return leitor(argv[2], argv[3], argv[4]);
    QCoreApplication app(argc, argv);
    TstTabelasDownload t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_tabelas_download.moc"
