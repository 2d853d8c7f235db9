/*
 * Holds the file work of the swap: std::filesystem helpers that report errors by error_code,
 * download reservation, leftover tidying, TrocaArquivos and ending the running program.
 * TrocaArquivos flags record which copies and renames succeeded, so desfaz and descarta touch only
 * those. The expected order is RenomeiaArquivos, EncerraProcessos, SubstituiArquivos, then
 * descarta on success or desfaz on any failure. EncerraProcessos asks first, then forces, and
 * re-checks each pid against the file each round.
 */
#include "Atualizador.h"

#include "PastaPrograma.h"
#include "SobrasTroca.h"
#include "platform/Partilha.h"
#include "platform/Plataforma.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// UTF-16 conversion keeps non-ASCII paths intact on every platform.
fs::path caminho(const QString &s) { return fs::path(s.toStdU16String()); }

bool existe(const QString &s)
{
    std::error_code ec;
    // symlink_status counts a dangling link as present; an error gives an unknown status, which
    // reads as absent.
    return fs::exists(fs::symlink_status(caminho(s), ec));
}

void apaga(const QString &s)
{
    std::error_code ec;
    // A file that is already gone is not an error; failures are ignored.
    fs::remove(caminho(s), ec);
}

// Atomic replacement of destino (rename over it).
bool renomeia(const QString &de, const QString &para)
{
    std::error_code ec;
    fs::rename(caminho(de), caminho(para), ec);
    return !ec;
}

// The renames must reach the disk before the old copies go.
void gravaPasta(const QString &pasta)
{
#ifdef Q_OS_UNIX
    // fsync on the directory makes the rename entries durable; if the folder cannot be opened,
    // this step is skipped.
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(pasta);
#endif
}

// The old file stays where it is while its copy is made: a hard link where
// the file system has them, a full copy elsewhere.
void guardaCopia(const QString &arquivo, const QString &copia)
{
    // A stale copy is removed first, because create_hard_link fails when the target exists.
    apaga(copia);
    std::error_code ec;
    fs::create_hard_link(caminho(arquivo), caminho(copia), ec);
    if (!ec)
        return;
    ec.clear();
    fs::copy_file(caminho(arquivo), caminho(copia), fs::copy_options::overwrite_existing, ec);
    if (ec)
        throw std::runtime_error("cópia de " + arquivo.toStdString() + ": " + ec.message());
}

} // namespace

ArquivosPrograma::ArquivosPrograma(const QString &p) : pasta(p)
{
    const QDir d(pasta);
    zorv = d.filePath(nomeArquivoZorv());
    changelog = d.filePath(QStringLiteral("changelog.txt"));
    // The "_" suffix names the old copies kept during a swap.
    copiaZorv = zorv + QLatin1Char('_');
    copiaChangelog = changelog + QLatin1Char('_');
}

int reservaDownloads(ArquivosPrograma &a)
{
    QString zorv, changelog;
    if (const int erro = partilha::criaArquivoProprio(a.zorv, zorv, true))
        return erro;
    if (const int erro = partilha::criaArquivoProprio(a.changelog, changelog)) {
        // Deletes the Zorv reservation already made, so a failed reservation leaves no file
        // behind.
        apaga(zorv);
        return erro;
    }
    // The download paths are set only when both files were made.
    a.novoZorv = zorv;
    a.novoChangelog = changelog;
    return 0;
}

void arrumaPasta(const ArquivosPrograma &a)
{
    ArrumaCopiasTroca(a.pasta);
    // The fixed names earlier versions downloaded to; a run now never uses them.
    apaga(a.zorv + QStringLiteral(".novo"));
    apaga(a.changelog + QStringLiteral(".novo"));
    gravaPasta(a.pasta);
}

TrocaArquivos::TrocaArquivos(const ArquivosPrograma &a) : m_a(a) {}

void TrocaArquivos::RenomeiaArquivos()
{
    // The downloads are on the disk already: the client's download returns
    // only once they are (ClienteFtp::baixa), so they are not opened again.
    passaPorEtapa(QStringLiteral("copia-zorv"));
    // A folder without the file gets no copy, and its flag stays false for desfaz and descarta.
    if (existe(m_a.zorv)) {
        guardaCopia(m_a.zorv, m_a.copiaZorv);
        m_copiaZorv = true;
    }
    passaPorEtapa(QStringLiteral("copia-changelog"));
    if (existe(m_a.changelog)) {
        guardaCopia(m_a.changelog, m_a.copiaChangelog);
        m_copiaChangelog = true;
    }
    gravaPasta(m_a.pasta);
}

void TrocaArquivos::SubstituiArquivos()
{
    passaPorEtapa(QStringLiteral("troca-zorv"));
    // Zorv is replaced first; if the changelog rename then fails, m_trocouZorv is already true, so
    // desfaz puts the old Zorv back.
    if (!renomeia(m_a.novoZorv, m_a.zorv))
        throw std::runtime_error("não foi possível pôr o novo programa no lugar");
    m_trocouZorv = true;
    passaPorEtapa(QStringLiteral("troca-changelog"));
    if (!renomeia(m_a.novoChangelog, m_a.changelog))
        throw std::runtime_error("não foi possível pôr o novo changelog.txt no lugar");
    m_trocouChangelog = true;
    gravaPasta(m_a.pasta);
}

void TrocaArquivos::desfaz()
{
    if (m_trocouZorv && m_copiaZorv)
        renomeia(m_a.copiaZorv, m_a.zorv);
    else if (m_copiaZorv)
        apaga(m_a.copiaZorv);
    if (m_trocouChangelog) {
        // A folder that had no change log gets none back.
        if (m_copiaChangelog)
            renomeia(m_a.copiaChangelog, m_a.changelog);
        else
            apaga(m_a.changelog);
    } else if (m_copiaChangelog) {
        apaga(m_a.copiaChangelog);
    }
    // After a successful rename these names no longer exist, so deleting them is harmless.
    apaga(m_a.novoZorv);
    apaga(m_a.novoChangelog);
    gravaPasta(m_a.pasta);
    // The flags are cleared, so a second call only deletes absent files.
    m_copiaZorv = m_copiaChangelog = m_trocouZorv = m_trocouChangelog = false;
}

void TrocaArquivos::descarta()
{
    if (m_copiaZorv)
        apaga(m_a.copiaZorv);
    if (m_copiaChangelog)
        apaga(m_a.copiaChangelog);
    gravaPasta(m_a.pasta);
    m_copiaZorv = m_copiaChangelog = false;
}

namespace {

QList<qint64> ativos(const QString &arquivo)
{
    // The updater's own pid is excluded from the list.
    const qint64 proprio = QCoreApplication::applicationPid();
    QList<qint64> pids = processosDoArquivo(plataforma().processosAtivos(), arquivo);
    pids.removeAll(proprio);
    return pids;
}

bool aguardaFim(const QString &arquivo, QList<qint64> &pids, int prazoMs, const std::function<void()> &espera)
{
    const QDeadlineTimer prazo(prazoMs);
    for (;;) {
        QList<qint64> restam;
        for (qint64 pid : pids) {
            if (plataforma().processoAtivo(pid))
                restam << pid;
        }
        // Only those still started from this folder's file (a pid may be reused).
        const QList<qint64> doArquivo = ativos(arquivo);
        pids.clear();
        for (qint64 pid : restam) {
            if (doArquivo.contains(pid))
                pids << pid;
        }
        // The list is checked before the deadline, so even a 0 ms limit looks once.
        if (pids.isEmpty() || prazo.hasExpired())
            return pids.isEmpty();
        if (espera)
            espera();
        // Polls every 50 ms after letting the window repaint.
        QThread::msleep(50);
    }
}

} // namespace

bool EncerraProcessos(const QString &arquivo, int prazoMs, int prazoForcadoMs, const std::function<void()> &espera)
{
    QList<qint64> pids = ativos(arquivo);
    if (pids.isEmpty())
        return true;
    for (qint64 pid : pids)
        plataforma().encerraProcesso(pid, false);
    // pids is updated by aguardaFim, so only the survivors of the polite request are ended by
    // force.
    if (aguardaFim(arquivo, pids, prazoMs, espera))
        return true;
    for (qint64 pid : pids)
        plataforma().encerraProcesso(pid, true);
    return aguardaFim(arquivo, pids, prazoForcadoMs, espera);
}
