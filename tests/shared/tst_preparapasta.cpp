// The install tool `preparapasta <folder> <db>` run by a member of a
// group's program folder (drwxrwsr-x, as an administrator shares it) with
// the usual umask (022): it lays the folder out with the sharing the program
// gives what it makes there (partilha): folders group-writable and setgid,
// files the group's to write (the settings, which hold a password, the
// group's and never others'). Another member of the group then writes every
// database and the backup folder. Each user is this executable run again as
// that OS user (uid 65534, nobody, and uid 4242, both of group 65534 only),
// which then runs the real tool.
#include "db/Database.h"
#include "UsuarioDoSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace usuario_teste;

const char *const kComo = "--como";
const char *const kEscreve = "--escreve";
constexpr unsigned kOutroMembro = 4242;

// Becomes `uid`, of the folder's group only, with umask 022.
bool vira(unsigned uid)
{
    const gid_t grupo = kNinguem;
    if (::setgroups(1, &grupo) != 0 || ::setgid(kNinguem) != 0 || ::setuid(uid_t(uid)) != 0)
        return false;
    ::umask(022);
    return true;
}

// The child that runs a program as the first member (nobody).
int como(char **programa)
{
    if (!vira(kNinguem))
        return 200;
    ::execv(programa[0], programa);
    return 127;
}

// The child that, as another member of the group, writes a table into each
// database of `pasta` and a file into its backup/; a line for each failure.
int escreve(const QString &pasta)
{
    if (!vira(kOutroMembro))
        return 200;
    for (const char *banco : {"brelvo.db", "petrografia.db", "recmin.db"}) {
        try {
            db::Connection cn;
            cn.open(QDir(pasta).filePath(QStringLiteral("bd/") + QString::fromLatin1(banco)));
            cn.exec(QStringLiteral("CREATE TABLE do_outro_membro (v INTEGER)"));
            cn.exec(QStringLiteral("INSERT INTO do_outro_membro VALUES (1)"));
        } catch (const std::exception &e) {
            printf("%s: %s\n", banco, e.what());
        }
    }
    QFile copia(QDir(pasta).filePath(QStringLiteral("backup/do_outro_membro.bak")));
    if (!copia.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        printf("backup: %s\n", qPrintable(copia.errorString()));
    return 0;
}

// `origem` copied into `destino`, readable by every user.
bool copiaLegivel(const QString &origem, const QString &destino)
{
    if (!QDir().mkpath(destino) || ::chmod(QFile::encodeName(destino).constData(), 0755) != 0)
        return false;
    QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString alvo = QDir(destino).filePath(QDir(origem).relativeFilePath(it.filePath()));
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(alvo) : QFile::copy(it.filePath(), alvo);
        if (!ok || ::chmod(QFile::encodeName(alvo).constData(), it.fileInfo().isDir() ? 0755 : 0644) != 0)
            return false;
    }
    return true;
}

QString octal(unsigned modo) { return QString::number(modo, 8); }

} // namespace

class TstPreparaPasta : public QObject {
    Q_OBJECT

private slots:
    void membroDoGrupo_data();
    void membroDoGrupo();
};

void TstPreparaPasta::membroDoGrupo_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("pasta nova") << false;
    QTest::newRow("com os dados de demonstração") << true;
}

void TstPreparaPasta::membroDoGrupo()
{
    QFETCH(bool, demo);
    if (::geteuid() != 0)
        QSKIP("other OS users need root");
    // The tool and the sources where the other users reach them.
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString fonte = dir.filePath(QStringLiteral("fonte"));
    QVERIFY(copiaLegivel(QStringLiteral(BRELVO_DB_DIR), QDir(fonte).filePath(QStringLiteral("db"))));
    QVERIFY(copiaLegivel(QStringLiteral(BRELVO_IMAGENS_DIR), QDir(fonte).filePath(QStringLiteral("images"))));
    const QString ferramenta = dir.filePath(QStringLiteral("preparapasta"));
    QVERIFY(QFile::copy(QStringLiteral(PREPARAPASTA), ferramenta));
    QVERIFY(::chmod(QFile::encodeName(ferramenta).constData(), 0755) == 0);
    // The group's program folder, as its administrator made it.
    const QString pasta = dir.filePath(QStringLiteral("Brelvo"));
    QVERIFY(QDir().mkdir(pasta));
    QVERIFY(muda(pasta, 02775, kNinguem));

    QStringList args{QString::fromLatin1(kComo), ferramenta, pasta, QDir(fonte).filePath(QStringLiteral("db"))};
    if (demo)
        args << QStringLiteral("--demo");
    // A temporary folder of the users' own (the settings are written in
    // one first), whatever another test made of the system's.
    const QString temporaria = dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(temporaria));
    QVERIFY(::chmod(QFile::encodeName(temporaria).constData(), 01777) == 0);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria);
    QProcess membro;
    membro.setProcessEnvironment(ambiente);
    membro.setProcessChannelMode(QProcess::ForwardedChannels);
    membro.start(QCoreApplication::applicationFilePath(), args);
    QVERIFY(membro.waitForFinished(300000));
    QCOMPARE(membro.exitStatus(), QProcess::NormalExit);
    QCOMPARE(membro.exitCode(), 0);

    // Every folder and file it made: the member's, the folder's group, the
    // program's sharing for each.
    QStringList errados;
    int arquivos = 0;
    QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relativo = QDir(pasta).relativeFilePath(it.filePath());
        const Estado e = estado(it.filePath());
        unsigned modo = 0664;
        if (it.fileInfo().isDir())
            modo = 02775;
        else if (relativo == QLatin1String("Zorv.ini"))
            modo = 0660;
        else
            ++arquivos;
        if (e.modo != modo || e.grupo != kNinguem || e.dono != kNinguem || it.fileName().startsWith(QLatin1Char('.')))
            errados << QStringLiteral("%1: %2 %3:%4").arg(relativo, octal(e.modo)).arg(e.dono).arg(e.grupo);
    }
    QVERIFY2(errados.isEmpty(), qPrintable(errados.join(QLatin1Char('\n'))));
    for (const char *sub : {"bd", "backup", "help", "images", "fotos", "update_bd", "update_brelvo", "traducoes"})
        QVERIFY2(QFileInfo(QDir(pasta).filePath(QString::fromLatin1(sub))).isDir(), sub);
    for (const char *f : {"bd/brelvo.db", "bd/petrografia.db", "bd/recmin.db", "Zorv.ini", "traducoes/qtbase_pt_BR.qm",
                          "images/aguarde.gif"})
        QVERIFY2(QFileInfo(QDir(pasta).filePath(QString::fromLatin1(f))).isFile(), f);
    if (demo)
        QVERIFY(!QDir(QDir(pasta).filePath(QStringLiteral("fotos"))).isEmpty(QDir::Files));
    QVERIFY(arquivos >= 6);

    // Another member of the group writes what the first laid out.
    QProcess outro;
    outro.setProcessEnvironment(ambiente);
    outro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    outro.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kEscreve), pasta});
    QVERIFY(outro.waitForFinished(120000));
    QCOMPARE(outro.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(outro.readAllStandardOutput()), QString());
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kComo) == 0)
        return como(argv + 2);
    if (argc == 3 && qstrcmp(argv[1], kEscreve) == 0) {
        QCoreApplication app(argc, argv);
        return escreve(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TstPreparaPasta t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_preparapasta.moc"
