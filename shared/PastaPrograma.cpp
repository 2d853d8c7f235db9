/*
 * Resolves the program folder and builds paths under it, with the folder overridable by
 * setPastaPrograma and the platform's executable names chosen at compile time.
 */
#include "PastaPrograma.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// Empty means not set, and pastaPrograma falls back to the running executable's folder.
QString g_pasta;
}

QString pastaPrograma()
{
    if (!g_pasta.isEmpty())
        return g_pasta;
    return QCoreApplication::applicationDirPath();
}

void setPastaPrograma(const QString &pasta)
{
    // An empty argument clears the override; otherwise the folder is stored absolute and cleaned,
    // so relative or "..".
    g_pasta = pasta.isEmpty() ? QString() : QDir::cleanPath(QDir(pasta).absolutePath());
}

QString caminhoPrograma(const QString &relativo)
{
    return QDir::cleanPath(pastaPrograma() + QLatin1Char('/') + relativo);
}

QString nomeArquivoZorv()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Zorv.exe");
#else
    return QStringLiteral("Zorv");
#endif
}

QString nomeArquivoAtualizador()
{
#ifdef Q_OS_WIN
    return QStringLiteral("AtualizaBrelvo.exe");
#else
    return QStringLiteral("AtualizaBrelvo");
#endif
}
