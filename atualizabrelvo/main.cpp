// The updater, started by Zorv from update_brelvo/ of the program folder.

#include "TraducaoQt.h"
#include "frmAtualizaBrelvo.h"

#include <QApplication>

#ifdef ATUALIZADOR_GANCHOS_TESTE
#include "GanchosTeste.h"
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
#ifdef ATUALIZADOR_GANCHOS_TESTE
    instalaGanchosTeste();
#endif
    instalaTraducaoQt(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    frmAtualizaBrelvo janela(QCoreApplication::applicationDirPath());
    QObject::connect(&janela, &frmAtualizaBrelvo::terminou, &app,
                     [&app](bool atualizado) { app.exit(atualizado ? 0 : 1); });
    janela.Form_Load();
    janela.show();
    return app.exec();
}
