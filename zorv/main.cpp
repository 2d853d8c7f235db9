#include "Colocacao.h"
#include "DanoBanco.h"
#include "EsperaBanco.h"
#include "Form.h"
#include "Inicio.h"
#include "RegistroAfloramento.h"
#include "RegistroExportacao.h"
#include "RegistroMicroscopia.h"
#include "RegistroMineral.h"
#include "RegistroOcorrencia.h"
#include "RegistroPetrografia.h"
#include "RegistroRocha.h"
#include "RegistroSubstancia.h"
#include "db/Borda.h"
#include "platform/PlataformaDaSessao.h"
#include "SegundoClique.h"
#include "TraducaoQt.h"

#include <QApplication>

#include <memory>

#ifdef ZORV_GANCHOS_TESTE
#include "TesteAmbiente.h"
#endif

int main(int argc, char **argv)
{
    // On a Wayland desktop the windows go to its Xwayland, unless the user
    // asks otherwise (PlataformaDaSessao.h).
    auto plataforma = std::make_unique<PlataformaDaSessao>();
    AplicacaoComBorda app(argc, argv);
    plataforma.reset();
    QApplication::setApplicationName(QStringLiteral("Zorv"));
    // Windows come and go (the login unloads before the main window is the
    // only one); the program quits explicitly.
    QApplication::setQuitOnLastWindowClosed(false);
#ifdef ZORV_GANCHOS_TESTE
    instalaGanchosTeste();
#endif
    instalaTraducaoQt(QCoreApplication::applicationDirPath());
    // Each module tells the windows of the others how to open its own.
    registraJanelasAfloramento();
    registraJanelasRocha();
    registraJanelasPetrografia();
    registraJanelasMicroscopia();
    registraJanelasMineral();
    registraJanelasOcorrencia();
    registraJanelasSubstancia();
    registraJanelasExportacao();
    // A database found damaged after the start takes the start's road.
    instalaEstradaDano();
    // The second half of a double click that closed or changed a window
    // stops there.
    instalaSegundoClique();
    // A step that meets another user's lock waits with the windows
    // answering; what a handler lets out stops at the edge.
    instalaEsperaDoPasso();
    // The window manager's word on the first window's frame is asked for
    // now, and comes while the start opens its databases.
    anteveMolduraInicial();
    Main();
    // Another copy runs, or nothing came on screen: end without a loop.
    bool janela = false;
    for (Form *f : Forms::carregadas())
        janela = janela || f->isVisible();
    if (!janela)
        return 0;
    return app.exec();
}
