#include "ArquivoNovo.h"

#include "Partilha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// SQLite's files beside a database written under the step's own name.
const char *const kJournais[] = {"-journal", "-wal", "-shm"};

bool existeNome(const QString &caminho)
{
#ifdef Q_OS_UNIX
    // A link counts as the name taken, even one to nothing.
    struct stat st;
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0;
#else
    return QFileInfo::exists(caminho);
#endif
}

} // namespace

ArquivoNovo::ArquivoNovo(const QString &destino) : m_destino(destino)
{
    const QFileInfo d(destino);
    const QDir pasta(d.path());
    m_erro = EEXIST;
    for (int tentativa = 0; tentativa < 16 && m_erro == EEXIST; ++tentativa) {
        const QString nome = QStringLiteral(".%1.%2-%3.novo")
                                 .arg(d.fileName())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        m_caminho = pasta.filePath(nome);
        m_erro = partilha::criaArquivo(m_caminho);
    }
    m_proprioExiste = m_erro == 0;
    if (!m_proprioExiste)
        m_caminho.clear();
}

ArquivoNovo::~ArquivoNovo()
{
    if (m_caminho.isEmpty())
        return;
    if (m_proprioExiste)
        QFile::remove(m_caminho);
    for (const char *j : kJournais)
        QFile::remove(m_caminho + QLatin1String(j));
}

int ArquivoNovo::coloca(const QString &nome)
{
    if (!m_proprioExiste)
        return m_erro ? m_erro : ENOENT;
    const QString alvo = nome.isEmpty() ? m_destino : nome;
#ifdef Q_OS_UNIX
    // A second name for the same file: it never replaces one, and the
    // step's own name goes later with nothing else.
    if (::link(QFile::encodeName(m_caminho).constData(), QFile::encodeName(alvo).constData()) == 0) {
        m_colocado = alvo;
        return 0;
    }
    const int erro = errno;
    // Only a file system without hard links (some network shares) goes on
    // to the rename below.
    if (erro != EPERM && erro != ENOTSUP && erro != EOPNOTSUPP && erro != EXDEV && erro != EMLINK && erro != ENOSYS)
        return erro;
#endif
    if (existeNome(alvo))
        return EEXIST;
    // Qt's rename never replaces an existing file.
    if (!QFile::rename(m_caminho, alvo))
        return existeNome(alvo) ? EEXIST : EACCES;
    m_proprioExiste = false;
    m_colocado = alvo;
    return 0;
}
