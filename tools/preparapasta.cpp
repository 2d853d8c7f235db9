// Lays out a program folder with its databases made from db/*.sql; databases
// already there are kept and brought to the current schema. The program's
// pictures (images/ beside db/) are copied into its images/, Qt's Brazilian
// Portuguese translation into its traducoes/. What it makes takes the
// program folder's sharing, as what the program makes there (partilha): run
// by any member of a group's folder, with any umask, every member may use it.
// Usage: preparapasta <program folder> <db folder> [--demo] [--recriar]

#include "CriaBanco.h"
#include "TraducaoQt.h"
#include "platform/ArquivoNovo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <exception>
#include <stdexcept>

// The animations and pictures the windows load from the program folder;
// a file that differs from the source tree's is replaced, with the program
// folder's sharing (written beside and renamed over).
static void copiaImagens(const QString &pasta, const QString &dirSql)
{
    const QDir origem(QDir(dirSql).filePath(QStringLiteral("../images")));
    const QDir destino(QDir(pasta).filePath(QStringLiteral("images")));
    for (const QString &nome : origem.entryList(QDir::Files)) {
        QFile de(origem.filePath(nome));
        QFile para(destino.filePath(nome));
        if (!de.open(QIODevice::ReadOnly))
            throw std::runtime_error("não foi possível ler " + nome.toStdString());
        const QByteArray dados = de.readAll();
        if (para.exists() && para.open(QIODevice::ReadOnly) && para.readAll() == dados)
            continue;
        para.close();
        if (gravaArquivoNovo(para.fileName(), dados) != 0)
            throw std::runtime_error("não foi possível copiar " + nome.toStdString());
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        QTextStream(stderr) << "uso: preparapasta <pasta do programa> <pasta db> [--demo] [--recriar]\n";
        return 2;
    }
    try {
        preparaPastaPrograma(args[1], args[2], args.contains(QStringLiteral("--demo")),
                             args.contains(QStringLiteral("--recriar")));
        copiaImagens(args[1], args[2]);
        copiaTraducaoQt(args[1]);
    } catch (const std::exception &e) {
        QTextStream(stderr) << "preparapasta: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
