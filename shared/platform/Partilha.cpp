#include "Partilha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace partilha {

unsigned modoDoArquivo(unsigned modoPasta, bool grupoDaPasta, bool executavel)
{
    const unsigned outros = modoPasta & 06;
    // Those of another group are others to the folder.
    const unsigned grupo = grupoDaPasta ? modoPasta & 060 : outros << 3;
    unsigned modo = 0600 | grupo | outros;
    if (executavel)
        modo |= (modo & 0444) >> 2;
    return modo;
}

unsigned modoDaPasta(unsigned modoPai, bool grupoDoPai)
{
    const unsigned outros = modoPai & 07;
    const unsigned grupo = grupoDoPai ? modoPai & 070 : outros << 3;
    // The setgid bit hands the group on to what is made inside: only along
    // with that group.
    return 0700 | grupo | outros | (grupoDoPai ? modoPai & 02000 : 0);
}

#ifdef Q_OS_UNIX

namespace {

int pastaDe(const QString &caminho, struct stat &pasta)
{
    const QString pai = QFileInfo(caminho).absolutePath();
    return ::stat(QFile::encodeName(pai).constData(), &pasta) == 0 ? 0 : errno;
}

// On the descriptor: a name swapped meanwhile for a link (anyone of the
// group may rename in the folder) changes nothing else.
int aplicaDescritor(int fd, const struct stat &pasta, bool executavel, bool reservado = false)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return errno;
    bool grupo = st.st_gid == pasta.st_gid;
    // Refused (EPERM) to a user outside the folder's group: the file keeps
    // the user's own, with the bits of others.
    if (!grupo)
        grupo = ::fchown(fd, uid_t(-1), pasta.st_gid) == 0;
    const bool diretorio = S_ISDIR(st.st_mode);
    unsigned modo = diretorio ? modoDaPasta(pasta.st_mode, grupo) : modoDoArquivo(pasta.st_mode, grupo, executavel);
    if (reservado)
        modo &= grupo ? ~07u : ~077u;
    if ((st.st_mode & 07777) == modo || ::fchmod(fd, mode_t(modo)) == 0)
        return 0;
    // A file system that keeps no modes of its own (a FAT disk, some network
    // shares) refuses them: its mount decides the sharing.
    const int erro = errno;
    return erro == EPERM || erro == EOPNOTSUPP ? 0 : erro;
}

} // namespace

namespace {

int aplicaAoArquivo(const QString &caminho, bool executavel)
{
    struct stat pasta;
    if (const int erro = pastaDe(caminho, pasta))
        return erro;
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int erro = aplicaDescritor(fd, pasta, executavel);
    ::close(fd);
    return erro;
}

} // namespace

int aplica(const QString &caminho, bool executavel) { return aplicaAoArquivo(caminho, executavel); }

int criaArquivo(const QString &arquivo, Uso uso)
{
    struct stat pasta;
    if (const int erro = pastaDe(arquivo, pasta))
        return erro;
    const QByteArray nome = QFile::encodeName(arquivo);
    // The owner's alone until it has its sharing: never wider meanwhile,
    // and a reserved file's bits are set once, to their final value.
    const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const int erro = aplicaDescritor(fd, pasta, uso == Uso::Programa, uso == Uso::Reservado);
    ::close(fd);
    if (erro)
        ::unlink(nome.constData());
    return erro;
}

int gravaReservado(const QString &arquivo, const QByteArray &conteudo)
{
    struct stat pasta;
    if (const int erro = pastaDe(arquivo, pasta))
        return erro;
    // mkostemp makes it the owner's alone (0600) under a name nobody else
    // uses; the group's bits come before any byte.
    QByteArray modelo = QFile::encodeName(arquivo) + ".XXXXXX";
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int erro = aplicaDescritor(fd, pasta, false, true);
    for (qsizetype feito = 0; !erro && feito < conteudo.size();) {
        const ssize_t n = ::write(fd, conteudo.constData() + feito, size_t(conteudo.size() - feito));
        if (n < 0 && errno != EINTR)
            erro = errno;
        else if (n > 0)
            feito += n;
    }
    if (!erro && ::fsync(fd) != 0)
        erro = errno;
    if (::close(fd) != 0 && !erro)
        erro = errno;
    if (!erro && ::rename(modelo.constData(), QFile::encodeName(arquivo).constData()) != 0)
        erro = errno;
    if (erro)
        ::unlink(modelo.constData());
    return erro;
}

int criaPasta(const QString &pasta)
{
    const QFileInfo info(pasta);
    if (info.isDir())
        return 0;
    const QString pai = info.absolutePath();
    if (pai != info.absoluteFilePath())
        if (const int erro = criaPasta(pai))
            return erro;
    const QByteArray nome = QFile::encodeName(info.absoluteFilePath());
    if (::mkdir(nome.constData(), 0700) != 0) {
        const int erro = errno;
        // Made meanwhile by another user: theirs, as it is.
        return erro == EEXIST && QFileInfo(pasta).isDir() ? 0 : erro;
    }
    struct stat doPai;
    int erro = pastaDe(pasta, doPai);
    if (!erro) {
        const int fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            erro = errno;
        } else {
            erro = aplicaDescritor(fd, doPai, false);
            ::close(fd);
        }
    }
    if (erro)
        ::rmdir(nome.constData());
    return erro;
}

#else

// Elsewhere a new file inherits its folder's access list by itself.
int aplica(const QString &, bool) { return 0; }

int gravaReservado(const QString &arquivo, const QByteArray &conteudo)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        return EACCES;
    return 0;
}

int criaArquivo(const QString &arquivo, Uso)
{
    // The folder's access list is the new file's (see aplica above).
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return 0;
    return QFileInfo::exists(arquivo) ? EEXIST : EACCES;
}

int criaPasta(const QString &pasta) { return QDir().mkpath(pasta) ? 0 : EACCES; }

#endif

int criaArquivoProprio(const QString &destino, QString &criado, Uso uso)
{
    const QFileInfo info(destino);
    int erro = EEXIST;
    for (int tentativa = 0; erro == EEXIST && tentativa < 16; ++tentativa) {
        criado = info.dir().filePath(QStringLiteral(".%1.%2-%3.novo")
                                         .arg(info.fileName())
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        erro = criaArquivo(criado, uso);
    }
    if (erro)
        criado.clear();
    return erro;
}

} // namespace partilha
