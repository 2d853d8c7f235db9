/*
 * Implements Plataforma's operating-system services with /proc, xdg-mime, QDesktopServices,
 * QProcess and kill, plus free helpers for matching processes and reading locale data. leProcessos
 * walks a process-table folder and feeds both nomesProcessos, filtered to the configured user, and
 * processosAtivos, filtered to processes with a readable exe link; processosDoArquivo narrows such
 * a list to one program file. A global pointer selects the instance plataforma() returns, and
 * setPlataforma swaps it, falling back to a built-in instance. The table root and uid are fixed at
 * construction.
 */
#include "Plataforma.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
// A process that has ended but was not yet collected by its parent (state Z
// or X after the command in /proc/<pid>/stat) runs no more: a program just
// ended must not count as a running copy.
static bool encerrado(const QString &stat)
{
    // A stat file that cannot be opened counts as ended.
    QFile f(stat);
    if (!f.open(QIODevice::ReadOnly))
        return true; // gone meanwhile
    const QByteArray linha = f.readAll();
    // The command name in parentheses may itself hold ')' or spaces, so the last ')' is used; the
    // state letter sits two characters on, as in "12 (a) b) S 1" giving 'S'.
    const int fim = linha.lastIndexOf(')');
    // A line too short to hold a state counts as running.
    if (fim < 0 || fim + 2 >= linha.size())
        return false;
    const char estado = linha.at(fim + 2);
    return estado == 'Z' || estado == 'X';
}
#endif

Plataforma::Plataforma(const QString &raizProc, qint64 uid) : m_raizProc(raizProc), m_uid(uid)
{
#ifdef Q_OS_UNIX
    // Only a negative uid asks for this process's real user; tests pass a fixed one.
    if (m_uid < 0)
        m_uid = static_cast<qint64>(::getuid());
#endif
}

QList<ProcessoAtivo> leProcessos(const QString &raizProc)
{
    QList<ProcessoAtivo> lista;
#ifdef Q_OS_LINUX
    const QDir proc(raizProc);
    const QStringList pids = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numero = false;
        const qint64 n = pid.toLongLong(&numero);
        // Entries such as "sys" fail the number check and are skipped.
        if (!numero || encerrado(proc.filePath(pid + QStringLiteral("/stat"))))
            continue;
        ProcessoAtivo p;
        p.pid = n;
        // Empty when the link cannot be read, as for other users' processes; nome then falls back
        // to comm.
        p.executavel = QFile::symLinkTarget(proc.filePath(pid + QStringLiteral("/exe")));
        // The program file's name; comm is cut at 15 characters, so prefer exe.
        p.nome = QFileInfo(p.executavel).fileName();
        if (p.nome.isEmpty()) {
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly))
                p.nome = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        // The real uid: first of the four on the Uid line.
        // (Files of /proc list a size of 0: read whole, not line by line.)
        QFile status(proc.filePath(pid + QStringLiteral("/status")));
        if (status.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> linhas = status.readAll().split('\n');
            for (const QByteArray &linha : linhas) {
                if (linha.startsWith("Uid:")) {
                    bool ok = false;
                    // "Uid:\t1000\t1001\t1001\t1001" becomes "1000 1001 1001 1001" after
                    // simplified, and the first field 1000 is taken; a bad number leaves uid at
                    // -1.
                    const qint64 uid = linha.mid(4).simplified().split(' ').value(0).toLongLong(&ok);
                    if (ok)
                        p.uid = uid;
                    break;
                }
            }
        }
        // Listed even with unknown exe or uid; each caller filters.
        lista.append(p);
    }
#else
    Q_UNUSED(raizProc);
#endif
    return lista;
}

QStringList Plataforma::nomesProcessos()
{
    QStringList nomes;
    const QList<ProcessoAtivo> processos = leProcessos(m_raizProc);
    for (const ProcessoAtivo &p : processos) {
        // A process whose user cannot be read is not known to be this user's.
        if (p.uid == m_uid && !p.nome.isEmpty())
            nomes << p.nome;
    }
    return nomes;
}

bool Plataforma::leitorPdfRegistrado()
{
    // First the application registered for PDF, then its desktop entry.
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // A missing xdg-mime, a wait over 5 s, a crash or a non-zero exit all give false.
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    const QString entrada = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (entrada.isEmpty())
        return false;
    // An entry named by xdg-mime but absent from every applications folder gives false.
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entrada).isEmpty();
}

bool Plataforma::abreDocumento(const QString &caminho)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

ConfiguracaoRegional Plataforma::configuracaoRegional()
{
    return regionalDe(QLocale::system().name());
}

bool Plataforma::iniciaPrograma(const QString &caminho, const QStringList &argumentos)
{
    // The program starts in its own folder as working directory.
    return QProcess::startDetached(caminho, argumentos, QFileInfo(caminho).absolutePath());
}

QList<ProcessoAtivo> Plataforma::processosAtivos()
{
    QList<ProcessoAtivo> lista = leProcessos(m_raizProc);
    // Keeps only processes whose exe link could be read.
    lista.removeIf([](const ProcessoAtivo &p) { return p.executavel.isEmpty(); });
    return lista;
}

bool Plataforma::encerraProcesso(qint64 pid, bool forcar)
{
#ifdef Q_OS_UNIX
    if (pid <= 0)
        return false;
    // ESRCH counts as success: the process is already gone.
    return ::kill(static_cast<pid_t>(pid), forcar ? SIGKILL : SIGTERM) == 0 || errno == ESRCH;
#else
    Q_UNUSED(pid);
    Q_UNUSED(forcar);
    return false;
#endif
}

bool Plataforma::processoAtivo(qint64 pid)
{
#ifdef Q_OS_UNIX
    // Signal 0 only tests existence; EPERM, another user's process, still counts as running.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
        return false;
#ifdef Q_OS_LINUX
    // A zombie has ended; only its parent's wait is missing.
    if (encerrado(QStringLiteral("/proc/%1/stat").arg(pid)))
        return false;
#endif
    return true;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

QList<qint64> processosDoArquivo(const QList<ProcessoAtivo> &processos, const QString &arquivo)
{
    // The system shows the resolved path: compare with the folder resolved.
    const QFileInfo alvo(arquivo);
    // canonicalFilePath is empty for a folder that does not exist, so the plain absolute path
    // stands in.
    QString pasta = QFileInfo(alvo.absolutePath()).canonicalFilePath();
    if (pasta.isEmpty())
        pasta = alvo.absolutePath();
    const QString nome = QDir(pasta).filePath(alvo.fileName());
    // For "/opt/p/prog" this matches "/opt/p/prog", "/opt/p/prog_" and "/opt/p/prog (deleted)",
    // but not "/opt/p/prog2".
    const QString copia = nome + QLatin1Char('_');
    const QString apagado = QStringLiteral(" (deleted)");
    QList<qint64> pids;
    for (const ProcessoAtivo &p : processos) {
        QString exe = p.executavel;
        if (exe.endsWith(apagado))
            exe.chop(apagado.size());
        if (exe == nome || exe == copia)
            pids << p.pid;
    }
    return pids;
}

QString codigoIdioma(const QString &nomeLocale)
{
    const QLocale l(nomeLocale);
    // "pt_BR" gives "pt" and "BR", cut and upper-cased to "PT" and "B", so "PTB".
    const QString lingua = QLocale::languageToCode(l.language()).left(2).toUpper();
    const QString territorio = QLocale::territoryToCode(l.territory()).left(1).toUpper();
    return lingua + territorio;
}

ConfiguracaoRegional regionalDe(const QString &nomeLocale)
{
    const QLocale l(nomeLocale);
    return {l.nativeTerritoryName(), codigoIdioma(nomeLocale), l.decimalPoint(), l.groupSeparator()};
}

bool contaCopias(const QStringList &nomes, const QString &nome)
{
    const QString alvo = nome.toLower();
    int n = 0;
    for (const QString &p : nomes) {
        // Substring match, stopping at the second hit: nome "Prog" with " prog " and "PROG2" gives
        // true.
        if (p.trimmed().toLower().contains(alvo) && ++n > 1)
            return true;
    }
    return false;
}

namespace {
Plataforma g_real;
Plataforma *g_atual = &g_real;
}

Plataforma &plataforma() { return *g_atual; }

Plataforma *setPlataforma(Plataforma *p)
{
    Plataforma *old = g_atual;
    // A null pointer restores g_real; the previous instance is returned so a test can put it back.
    g_atual = p ? p : &g_real;
    return old;
}
