#include "AssinaturaEsquema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <stdexcept>

QByteArray leArquivoEsquema(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    return f.readAll();
}

QStringList scriptsBanco(const QString &dirSql, const QString &nome)
{
    const QDir dir(dirSql);
    QStringList scripts{dir.filePath(nome + QStringLiteral(".sql"))};
    if (!QFile::exists(scripts.first()))
        throw std::runtime_error("esquema não encontrado: " + scripts.first().toStdString());
    const QString lista = dir.filePath(nome + QStringLiteral(".comum"));
    if (QFile::exists(lista)) {
        const QStringList linhas = QString::fromUtf8(leArquivoEsquema(lista)).split(QLatin1Char('\n'));
        for (QString linha : linhas) {
            linha = linha.trimmed();
            // Blank lines and lines starting with # are skipped. Every other line is a file name
            // resolved under comum/.
            if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
                continue;
            const QString comum = dir.filePath(QStringLiteral("comum/") + linha);
            if (!QFile::exists(comum))
                throw std::runtime_error("arquivo comum não encontrado: " + comum.toStdString());
            scripts << comum;
        }
    }
    // A missing .d folder lists no files, so the build simply has no extra scripts.
    const QDir conteudo(dir.filePath(nome + QStringLiteral(".d")));
    for (const QString &f : conteudo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << conteudo.filePath(f);
    return scripts;
}

QString assinaturaEsquema(const QString &dirSql, const QStringList &scripts)
{
    // Relative names, so the copy in the resources and db/ of the source tree agree.
    const QDir dir(dirSql);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &s : scripts) {
        h.addData(dir.relativeFilePath(s).toUtf8());
        // A zero byte after each name and each content keeps boundaries apart. Without it, name
        // "a" with content "bc" would hash the same as name "ab" with content "c".
        h.addData(QByteArrayView("\0", 1));
        h.addData(leArquivoEsquema(s));
        h.addData(QByteArrayView("\0", 1));
    }
    // The result is the hex digest: 40 lowercase characters.
    return QString::fromLatin1(h.result().toHex());
}

