// The updater, started by Zorv from update_brelvo/ of the program folder.

#include "platform/PlataformaDaSessao.h"
#include "TraducaoQt.h"
#include "frmAtualizaBrelvo.h"

#include <QApplication>

#include <memory>

#ifdef ATUALIZADOR_GANCHOS_TESTE
#include "GanchosTeste.h"
#endif

int main(int argc, char **argv)
{
    // On a Wayland desktop the windows go to its Xwayland, unless the user
    // asks otherwise (PlataformaDaSessao.h).
    auto plataforma = std::make_unique<PlataformaDaSessao>();
    QApplication app(argc, argv);
    plataforma.reset();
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
