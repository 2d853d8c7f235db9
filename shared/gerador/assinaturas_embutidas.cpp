// Writes the header of the fingerprints of the schema scripts the program
// carries, computed by the program's own code over db/ at build time.
// Usage: assinaturas_embutidas <db dir> <header> <name>...

#include "AssinaturaEsquema.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: assinaturas_embutidas <pasta db> <cabeçalho> <nome>...\n");
        return 2;
    }
    QByteArray texto = "#pragma once\n// Generated at build time from the schema files; never edited.\n\n"
                       "namespace assinaturas_embutidas {\n\nstruct Banco {\n    const char *nome;\n"
                       "    const char *assinatura;\n};\n\ninline constexpr Banco kBancos[] = {\n";
    try {
        for (const QString &nome : args.mid(3)) {
            const QString a = assinaturaEsquema(args[1], scriptsBanco(args[1], nome));
            texto += "    {\"" + nome.toLatin1() + "\", \"" + a.toLatin1() + "\"},\n";
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    texto += "};\n\n} // namespace assinaturas_embutidas\n";
    QSaveFile f(args[2]);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit()) {
        std::fprintf(stderr, "não gravou %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
