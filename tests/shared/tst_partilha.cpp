// A file or folder the program makes in a folder shared by a group takes
// the folder's sharing: its group and the read/write bits the folder gives,
// whatever the maker's umask, never more than the folder grants. Real
// folders of every kind; a second OS user (uid/gid 65534) is this
// executable run again, dropping to that user.
#include "Configuracao.h"
#include "platform/Partilha.h"
#include "UsuarioDoSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kOutroUsuario = "--outro-usuario";
using namespace usuario_teste;

const char *const kLeitor = "--le-segredo";

// The child: as a user outside the folder's group, reads every file of
// `pasta` over and over until `fim` exists; prints how many times it found
// the settings file there and how many times it read `segredo` from any.
int leitor(const char *pasta, const char *segredo, const char *fim)
{
    if (!viraNinguem())
        return 200;
    const QByteArray procura(segredo);
    long vistos = 0, lidos = 0;
    printf("pronto\n");
    fflush(stdout);
    QByteArray buffer(8192, Qt::Uninitialized);
    while (::access(fim, F_OK) != 0) {
        DIR *d = ::opendir(pasta);
        if (!d)
            return 201;
        while (const dirent *e = ::readdir(d)) {
            if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2])))
                continue;
            if (qstrcmp(e->d_name, "Zorv.ini") == 0)
                ++vistos;
            const QByteArray nome = QByteArray(pasta) + '/' + e->d_name;
            const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            const ssize_t n = ::read(fd, buffer.data(), size_t(buffer.size()));
            ::close(fd);
            if (n > 0 && QByteArrayView(buffer.constData(), n).contains(procura))
                ++lidos;
        }
        ::closedir(d);
    }
    printf("%ld %ld\n", vistos, lidos);
    return 0;
}

// A folder `nome` of mode `modo` and group `grupo` in `dir`, which the
// other user reaches; empty when it could not be made so.
QString pastaAlcancavel(const QTemporaryDir &dir, const QString &nome, unsigned modo, unsigned grupo)
{
    const QString p = dir.filePath(nome);
    const bool ok = ::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0 && QDir().mkdir(p)
        && muda(p, modo, grupo);
    return ok ? p : QString();
}

// The child: as the other user, makes `arquivo`; its errno as exit code.
int outroUsuario(const char *arquivo)
{
    if (!viraNinguem())
        return 200;
    return partilha::criaArquivo(QFile::decodeName(arquivo));
}

} // namespace

class TstPartilha : public QObject {
    Q_OBJECT

private slots:
    void modos_data();
    void modos();
    void criaArquivo_data();
    void criaArquivo();
    void outroUsuario_data();
    void outroUsuario();
    void nuncaSobreOutro();
    void criaPasta();
    void configuracao_data();
    void configuracao();
    void configuracaoNuncaLegivel();
};

void TstPartilha::modos_data()
{
    QTest::addColumn<int>("pasta");
    QTest::addColumn<bool>("grupoDaPasta");
    QTest::addColumn<int>("arquivo");
    QTest::addColumn<int>("executavel");
    QTest::addColumn<int>("subpasta");
    QTest::newRow("grupo com escrita, setgid") << 02775 << true << 0664 << 0775 << 02775;
    QTest::newRow("grupo sem escrita") << 0755 << true << 0644 << 0755 << 0755;
    QTest::newRow("só o dono") << 0700 << true << 0600 << 0700 << 0700;
    QTest::newRow("grupo só lê") << 02750 << true << 0640 << 0750 << 02750;
    QTest::newRow("todos escrevem") << 0777 << true << 0666 << 0777 << 0777;
    // Its group is not the folder's: that group is others to the folder.
    QTest::newRow("outro grupo") << 02775 << false << 0644 << 0755 << 0755;
    QTest::newRow("outro grupo, os outros sem nada") << 02770 << false << 0600 << 0700 << 0700;
    // The maker could make the file there: it reads and writes its own.
    QTest::newRow("dono da pasta sem escrita") << 0575 << true << 0664 << 0775 << 0775;
    QTest::newRow("só execução para os outros") << 0711 << true << 0600 << 0700 << 0711;
    QTest::newRow("pasta com sticky bit") << 01777 << true << 0666 << 0777 << 0777;
}

void TstPartilha::modos()
{
    QFETCH(int, pasta);
    QFETCH(bool, grupoDaPasta);
    QFETCH(int, arquivo);
    QFETCH(int, executavel);
    QFETCH(int, subpasta);
    QCOMPARE(QString::number(partilha::modoDoArquivo(pasta, grupoDaPasta), 8), QString::number(arquivo, 8));
    QCOMPARE(QString::number(partilha::modoDoArquivo(pasta, grupoDaPasta, true), 8), QString::number(executavel, 8));
    QCOMPARE(QString::number(partilha::modoDaPasta(pasta, grupoDaPasta), 8), QString::number(subpasta, 8));
}

void TstPartilha::criaArquivo_data()
{
    QTest::addColumn<int>("pasta");
    QTest::addColumn<bool>("doGrupo"); // the folder of group 65534 (else this user's own)
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("modo");
    QTest::newRow("pasta de um grupo, setgid") << 02775 << true << 022 << 0664;
    // Made by someone who may set the group: the folder's all the same.
    QTest::newRow("pasta de um grupo, sem setgid") << 0775 << true << 022 << 0664;
    QTest::newRow("pasta pessoal, umask aberta") << 0700 << false << 0 << 0600;
    QTest::newRow("pasta só do dono para escrita") << 0755 << false << 002 << 0644;
}

void TstPartilha::criaArquivo()
{
    QFETCH(int, pasta);
    QFETCH(bool, doGrupo);
    QFETCH(int, umask);
    QFETCH(int, modo);
    if (doGrupo && ::geteuid() != 0)
        QSKIP("a folder of another group needs root");
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("pasta"));
    QVERIFY(QDir().mkdir(p));
    const unsigned grupo = doGrupo ? kNinguem : unsigned(::getegid());
    QVERIFY(muda(p, unsigned(pasta), grupo));
    const mode_t antes = ::umask(mode_t(umask));
    const QString arquivo = QDir(p).filePath(QStringLiteral("Consultas.db"));
    const int erro = partilha::criaArquivo(arquivo);
    const QString sub = QDir(p).filePath(QStringLiteral("nova/dentro"));
    const int erroPasta = partilha::criaPasta(sub);
    ::umask(antes);
    QCOMPARE(erro, 0);
    QCOMPARE(QFileInfo(arquivo).size(), 0);
    QCOMPARE(QString::number(estado(arquivo).modo, 8), QString::number(modo, 8));
    QCOMPARE(estado(arquivo).grupo, grupo);
    QCOMPARE(erroPasta, 0);
    for (const QString &s : {QDir(p).filePath(QStringLiteral("nova")), sub}) {
        QCOMPARE(QString::number(estado(s).modo, 8),
                 QString::number(partilha::modoDaPasta(unsigned(pasta), true), 8));
        QCOMPARE(estado(s).grupo, grupo);
    }
    // What the download of a program takes.
    const QString programa = QDir(p).filePath(QStringLiteral("AtualizaBrelvo"));
    QCOMPARE(partilha::criaArquivo(programa, true), 0);
    QCOMPARE(QString::number(estado(programa).modo, 8),
             QString::number(partilha::modoDoArquivo(unsigned(pasta), true, true), 8));
    // A file that may hold a secret (a downloaded users' table): the
    // group's bits, never others', made so at once.
    const QString segredo = QDir(p).filePath(QStringLiteral("bv_usuarios.txt"));
    QCOMPARE(partilha::criaArquivo(segredo, partilha::Uso::Reservado), 0);
    QCOMPARE(QString::number(estado(segredo).modo, 8), QString::number(modo & ~07, 8));
    QCOMPARE(estado(segredo).grupo, grupo);
}

void TstPartilha::outroUsuario_data()
{
    QTest::addColumn<int>("pasta");
    QTest::addColumn<unsigned>("grupo");
    QTest::addColumn<int>("modo");
    QTest::addColumn<unsigned>("grupoArquivo");
    // The group's folder: a file every member may write, whatever the
    // maker's umask (022 here).
    QTest::newRow("pasta do grupo dele") << 02775 << kNinguem << 0664 << kNinguem;
    // A folder of a group the maker is not in: the group cannot be set, the
    // file keeps the maker's, with no more than the folder gives others.
    QTest::newRow("pasta de um grupo alheio") << 0757 << 0u << 0666 << kNinguem;
    QTest::newRow("pasta alheia onde os outros só gravam") << 0773 << 0u << 0622 << kNinguem;
}

void TstPartilha::outroUsuario()
{
    QFETCH(int, pasta);
    QFETCH(unsigned, grupo);
    QFETCH(int, modo);
    QFETCH(unsigned, grupoArquivo);
    if (::geteuid() != 0)
        QSKIP("another OS user needs root");
    QTemporaryDir dir;
    const QString p = pastaAlcancavel(dir, QStringLiteral("pasta"), unsigned(pasta), grupo);
    QVERIFY(!p.isEmpty());
    const QString arquivo = QDir(p).filePath(QStringLiteral("foto.jpg"));
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kOutroUsuario), arquivo});
    QVERIFY(filho.waitForFinished(60000));
    QCOMPARE(filho.exitStatus(), QProcess::NormalExit);
    QCOMPARE(filho.exitCode(), 0);
    const Estado e = estado(arquivo);
    QCOMPARE(e.dono, kNinguem);
    QCOMPARE(e.grupo, grupoArquivo);
    QCOMPARE(QString::number(e.modo, 8), QString::number(modo, 8));
}

void TstPartilha::nuncaSobreOutro()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("Consultas.db"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("de outro usuário");
    f.close();
    QVERIFY(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(partilha::criaArquivo(arquivo), EEXIST);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("de outro usuário"));
    QCOMPARE(QString::number(estado(arquivo).modo, 8), QStringLiteral("600"));
    // A folder that is not there takes no file, and makes none on the way.
    QCOMPARE(partilha::criaArquivo(dir.filePath(QStringLiteral("nao_existe/foto.jpg"))), ENOENT);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nao_existe"))));
}

void TstPartilha::criaPasta()
{
    QTemporaryDir dir;
    // An existing folder is left as it is.
    const QString p = dir.filePath(QStringLiteral("pessoal"));
    QVERIFY(QDir().mkdir(p));
    QVERIFY(QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(partilha::criaPasta(p), 0);
    QCOMPARE(QString::number(estado(p).modo, 8), QStringLiteral("700"));
    // A file in the way is no folder.
    const QString arquivo = dir.filePath(QStringLiteral("arquivo"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(partilha::criaPasta(arquivo), EEXIST);
    QVERIFY(partilha::criaPasta(arquivo + QStringLiteral("/dentro")) != 0);
    QVERIFY(QFileInfo(arquivo).isFile());
}

// The settings file holds the FTP password: every user of the program
// folder's group reads it (each one's version check needs the server),
// others never, whatever the writer's umask.
void TstPartilha::configuracao_data()
{
    QTest::addColumn<int>("pasta");
    QTest::addColumn<bool>("doGrupo");
    QTest::addColumn<int>("modo");
    QTest::newRow("pasta de um grupo, setgid") << 02775 << true << 0660;
    QTest::newRow("pasta de um grupo que só lê") << 02750 << true << 0640;
    QTest::newRow("todos escrevem") << 0777 << false << 0660;
    QTest::newRow("pasta pessoal") << 0700 << false << 0600;
}

void TstPartilha::configuracao()
{
    QFETCH(int, pasta);
    QFETCH(bool, doGrupo);
    QFETCH(int, modo);
    if (doGrupo && ::geteuid() != 0)
        QSKIP("a folder of another group needs root");
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("programa"));
    QVERIFY(QDir().mkdir(p));
    const unsigned grupo = doGrupo ? kNinguem : unsigned(::getegid());
    QVERIFY(muda(p, unsigned(pasta), grupo));
    const QString ini = QDir(p).filePath(QStringLiteral("Zorv.ini"));
    Configuracao c;
    c.ftpServidor = QStringLiteral("ftp.exemplo.br");
    c.ftpSenha = QStringLiteral("segredo");
    const mode_t antes = ::umask(0);
    gravarConfiguracao(c, ini);
    ::umask(antes);
    QCOMPARE(QString::number(estado(ini).modo, 8), QString::number(modo, 8));
    QCOMPARE(estado(ini).grupo, grupo);
    // Written again over the one there: the same.
    ::chmod(QFile::encodeName(ini).constData(), 0666);
    gravarConfiguracao(c, ini);
    QCOMPARE(QString::number(estado(ini).modo, 8), QString::number(modo, 8));
}

// A user outside the program folder's group, reading every file of the
// folder all the time the settings are written (the first time, and over
// the one there), never reads the password: no state of the file, nor of
// any file the write makes on the way, is theirs to read.
void TstPartilha::configuracaoNuncaLegivel()
{
    if (::geteuid() != 0)
        QSKIP("another OS user needs root");
    QTemporaryDir dir;
    // The folder's group is root's: nobody is outside it, one of "others".
    const QString p = pastaAlcancavel(dir, QStringLiteral("programa"), 02775, 0);
    QVERIFY(!p.isEmpty());
    const QString ini = QDir(p).filePath(QStringLiteral("Zorv.ini"));
    const QString fim = dir.filePath(QStringLiteral("fim"));
    const QByteArray segredo = "senha-" + QByteArray::number(::getpid()) + "-secreta";
    Configuracao c;
    c.ftpServidor = QStringLiteral("ftp.exemplo.br");
    c.ftpUsuario = QStringLiteral("tarvell_aplic");
    c.ftpSenha = QString::fromLatin1(segredo);

    QProcess leitor;
    leitor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    leitor.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(kLeitor), p, QString::fromLatin1(segredo), fim});
    QVERIFY(leitor.waitForReadyRead(60000));
    QCOMPARE(leitor.readLine().trimmed(), QByteArray("pronto"));
    const mode_t antes = ::umask(022);
    for (int i = 0; i < 400; ++i) {
        if (i % 2 == 0)
            QFile::remove(ini);
        c.ftpPorta = 2100 + i;
        gravarConfiguracao(c, ini);
    }
    ::umask(antes);
    QFile(fim).open(QIODevice::WriteOnly);
    QVERIFY(leitor.waitForFinished(60000));
    QCOMPARE(leitor.exitCode(), 0);
    const QList<QByteArray> contagem = leitor.readAllStandardOutput().trimmed().split(' ');
    QCOMPARE(contagem.size(), 2);
    // The reader was there while the file was: the test saw something.
    QVERIFY2(contagem[0].toLong() > 0, "o outro usuário nunca viu o arquivo");
    QCOMPARE(contagem[1].toLong(), 0L);
    // What the group reads is the whole file, its last values.
    QCOMPARE(QString::number(estado(ini).modo, 8), QStringLiteral("660"));
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("atualizacao/porta_ftp")).toInt(), 2100 + 399);
    QCOMPARE(QDir(p).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zorv.ini")});
}

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], kLeitor) == 0)
        return leitor(argv[2], argv[3], argv[4]);
    if (argc == 3 && qstrcmp(argv[1], kOutroUsuario) == 0)
        return outroUsuario(argv[2]);
    QCoreApplication app(argc, argv);
    TstPartilha t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_partilha.moc"
