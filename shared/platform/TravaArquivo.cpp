#include "TravaArquivo.h"

#include "Partilha.h"

#include <QFile>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX

int TravaArquivo::cria(const QString &caminho)
{
    solta();
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    // What is written under it later keeps the folder's sharing.
    if (const int erro = partilha::aplica(caminho)) {
        ::close(fd);
        ::unlink(QFile::encodeName(caminho).constData());
        return erro;
    }
    // A new file nobody else has opened yet; the wait is only for a
    // cleaner that took it in the instant before (eDoCaminho tells).
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int erro = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(caminho).constData());
            return erro;
        }
    }
    m_fd = fd;
    return 0;
}

bool TravaArquivo::tomaSeLivre(const QString &caminho)
{
    solta();
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool TravaArquivo::eDoCaminho(const QString &caminho) const
{
    struct stat aberto, noCaminho;
    if (m_fd < 0 || ::fstat(m_fd, &aberto) != 0 || ::stat(QFile::encodeName(caminho).constData(), &noCaminho) != 0)
        return false;
    return aberto.st_dev == noCaminho.st_dev && aberto.st_ino == noCaminho.st_ino;
}

void TravaArquivo::solta()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

#else

// No lock on this system: nothing is ever found free, so nothing is taken
// for a leftover.
int TravaArquivo::cria(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::NewOnly) ? 0 : EEXIST;
}

bool TravaArquivo::tomaSeLivre(const QString &) { return false; }

bool TravaArquivo::eDoCaminho(const QString &caminho) const { return QFile::exists(caminho); }

void TravaArquivo::solta() {}

#endif
