/*
 * Keeps one running copy per user and program folder. outraCopiaEmExecucao gets a lock file path
 * from caminhoTravaCopia, which gets a private folder from pastaTravasUsuario. It then takes a
 * non-blocking exclusive flock on that file and keeps the descriptor in a process-wide Trava.
 * Failing to find a folder, open the file or lock it returns false, so the start goes on
 * unguarded.
 */
#include "CopiaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A directory of `uid` nobody else may enter (and no link to one).
bool pastaPrivada(const QString &pasta, uid_t uid)
{
    struct stat st {};
    // lstat does not follow links, so a link to a directory fails S_ISDIR. A zero mode & 077 means
    // no group or other bits: 0700 passes, 0750 fails.
    return ::lstat(QFile::encodeName(pasta).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid
           && (st.st_mode & 077) == 0;
}

// The lock this process holds, and for which file.
struct Trava {
    int fd = -1;
    QString caminho;
};

Trava &travaDestaCopia()
{
    // One per process, so the descriptor stays open until exit and a later call can see what it
    // already holds.
    static Trava t;
    return t;
}

} // namespace

QString pastaTravasUsuario(const QString &programa, uid_t uid)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && pastaPrivada(runtime, uid))
        return runtime;
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2").arg(programa).arg(uid));
    // Made for this user only; one made by anybody else is never used.
    if (uid == ::getuid())
        ::mkdir(QFile::encodeName(pasta).constData(), 0700);
    return pastaPrivada(pasta, uid) ? pasta : QString();
}

QString caminhoTravaCopia(const QString &programa, const QString &pasta, uid_t uid)
{
    const QString base = pastaTravasUsuario(programa, uid);
    if (base.isEmpty())
        return {};
    // The program folder as the system resolves it: a link to it is the same folder.
    QString real = QFileInfo(pasta).canonicalFilePath();
    if (real.isEmpty())
        real = QFileInfo(pasta).absoluteFilePath();
    // The first 24 hex digits of the SHA-256 of the resolved path, so two spellings of one folder
    // give the same lock file name.
    const QByteArray marca = QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha256).toHex().left(24);
    return QDir(base).filePath(QStringLiteral("%1-%2.trava").arg(programa, QString::fromLatin1(marca)));
}

bool outraCopiaEmExecucao(const QString &programa, const QString &pasta)
{
    Trava &t = travaDestaCopia();
    const QString caminho = caminhoTravaCopia(programa, pasta, ::getuid());
    if (caminho.isEmpty()) {
        qWarning("sem pasta própria para a trava de cópia única: o início segue sem ela");
        return false;
    }
    if (t.fd >= 0 && t.caminho == caminho)
        return false;
    // A lock held on another folder's file is let go before the new one is tried.
    if (t.fd >= 0)
        ::close(t.fd);
    t = Trava();
    // O_NOFOLLOW refuses a link placed at the lock path.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qWarning("trava de cópia única não aberta (%s): o início segue sem ela", strerror(errno));
        return false;
    }
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int erro = errno;
        ::close(fd);
        // Only "already held" counts as another copy; any other lock error lets the start go on.
        if (erro == EWOULDBLOCK)
            return true;
        qWarning("trava de cópia única não tomada (%s): o início segue sem ela", strerror(erro));
        return false;
    }
    t.fd = fd;
    t.caminho = caminho;
    return false;
}
