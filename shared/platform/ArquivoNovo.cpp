#include "ArquivoNovo.h"

#include "Partilha.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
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
    m_erro = partilha::criaArquivoProprio(destino, m_caminho);
    m_proprioExiste = m_erro == 0;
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
    const int erro = nomeiaSemSubstituir(m_caminho, alvo);
    if (erro == 0) {
        m_proprioExiste = false;
        m_colocado = alvo;
    }
    return erro;
}

int ArquivoNovo::substitui()
{
    if (!m_proprioExiste)
        return m_erro ? m_erro : ENOENT;
#ifdef Q_OS_UNIX
    // One step: a reader finds the old file or the new one, whole.
    if (::rename(QFile::encodeName(m_caminho).constData(), QFile::encodeName(m_destino).constData()) != 0)
        return errno;
#else
    if (existeNome(m_destino) && !QFile::remove(m_destino))
        return EACCES;
    if (!QFile::rename(m_caminho, m_destino))
        return EACCES;
#endif
    m_proprioExiste = false;
    m_colocado = m_destino;
    return 0;
}

int gravaArquivoNovo(const QString &destino, const QByteArray &conteudo, bool substituir)
{
    ArquivoNovo novo(destino);
    if (const int erro = novo.erro())
        return erro;
    QFile f(novo.caminho());
    if (!f.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return EACCES;
    if (f.write(conteudo) != conteudo.size() || !f.flush())
        return ENOSPC;
    f.close();
    return substituir ? novo.substitui() : novo.coloca();
}

int nomeiaSemSubstituir(const QString &de, const QString &para)
{
#ifdef Q_OS_UNIX
    const QByteArray origem = QFile::encodeName(de);
    const QByteArray alvo = QFile::encodeName(para);
    // A hard link never replaces a file; the old name goes afterwards.
    if (::link(origem.constData(), alvo.constData()) == 0) {
        ::unlink(origem.constData());
        return 0;
    }
    int erro = errno;
    if (erro != EPERM && erro != EOPNOTSUPP && erro != ENOSYS && erro != EMLINK)
        return erro;
#ifdef RENAME_NOREPLACE
    // A file system without hard links: a rename that refuses to replace.
    if (::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, alvo.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    erro = errno;
    if (erro != EINVAL && erro != ENOSYS)
        return erro;
#endif
#endif
    // Neither: the name checked just before, the best such a system allows.
    if (existeNome(para))
        return EEXIST;
    return QFile::rename(de, para) ? 0 : (existeNome(para) ? EEXIST : EACCES);
}
