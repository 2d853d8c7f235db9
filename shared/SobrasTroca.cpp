/*
 * Tidies the "_" copies that a cut swap of the program file and change log leaves in a folder.
 * ArrumaCopiasTroca either deletes each copy or puts it back, judging by the file beside it.
 * RemoveSobrasTroca does the same only while the folder's updater is not running.
 */
#include "SobrasTroca.h"

#include "PastaPrograma.h"
#include "platform/Plataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool inteiro(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    return fi.isFile() && fi.size() > 0;
}

bool existe(const QString &arquivo)
{
    const QFileInfo fi(arquivo);
    // A link counts even when it points nowhere, since exists() follows the link.
    return fi.exists() || fi.isSymLink();
}

} // namespace

int ArrumaCopiasTroca(const QString &pasta)
{
    const QDir d(pasta);
    int arrumadas = 0;
    for (const QString &nome : {nomeArquivoZorv(), QStringLiteral("changelog.txt")}) {
        const QString arquivo = d.filePath(nome);
        const QString copia = arquivo + QLatin1Char('_');
        if (!existe(copia))
            continue;
        // A regular, non-empty file is taken as whole, so its copy is not needed.
        if (inteiro(arquivo)) {
            if (QFile::remove(copia))
                ++arrumadas;
            continue;
        }
        // The copy is the last whole file: it goes back (rename is atomic
        // within a folder; a broken file in the way goes first).
        if (existe(arquivo) && !QFile::remove(arquivo))
            continue;
        if (QFile::rename(copia, arquivo))
            ++arrumadas;
    }
    return arrumadas;
}

int RemoveSobrasTroca(const QString &pasta)
{
    const QString atualizador = QDir(pasta).filePath(QStringLiteral("update_brelvo/") + nomeArquivoAtualizador());
    // A running updater from update_brelvo/ may be mid-swap and need its copies, so nothing is
    // touched.
    if (!processosDoArquivo(plataforma().processosAtivos(), atualizador).isEmpty())
        return 0;
    return ArrumaCopiasTroca(pasta);
}
