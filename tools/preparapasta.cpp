// Lays out a program folder with its databases made from db/*.sql; databases
// already there are kept and brought to the current schema.
// Usage: preparapasta <program folder> <db folder> [--demo] [--recriar]

#include "CriaBanco.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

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
    } catch (const std::exception &e) {
        QTextStream(stderr) << "preparapasta: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
