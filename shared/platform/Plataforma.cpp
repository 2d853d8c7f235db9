#include "Plataforma.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QStringList Plataforma::nomesProcessos()
{
    QStringList nomes;
#ifdef Q_OS_LINUX
    const QDir proc(QStringLiteral("/proc"));
    const QStringList pids = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numero = false;
        pid.toLongLong(&numero);
        if (!numero)
            continue;
        // The program file's name; comm is cut at 15 characters, so prefer exe.
        QString nome = QFileInfo(QFile::symLinkTarget(proc.filePath(pid + QStringLiteral("/exe")))).fileName();
        if (nome.isEmpty()) {
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly))
                nome = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        if (!nome.isEmpty())
            nomes << nome;
    }
#endif
    return nomes;
}

bool Plataforma::leitorPdfRegistrado()
{
    // First the application registered for PDF, then its desktop entry.
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    const QString entrada = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (entrada.isEmpty())
        return false;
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
    return QProcess::startDetached(caminho, argumentos, QFileInfo(caminho).absolutePath());
}

QString codigoIdioma(const QString &nomeLocale)
{
    const QLocale l(nomeLocale);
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
    g_atual = p ? p : &g_real;
    return old;
}
