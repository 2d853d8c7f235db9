#include "JanelaPrincipal.h"

namespace {
JanelaPai &registrada()
{
    static JanelaPai j;
    return j;
}
} // namespace

GanchosPrincipal &ganchosPrincipal()
{
    static GanchosPrincipal g;
    return g;
}

void setJanelaPrincipal(JanelaPai janela) { registrada() = std::move(janela); }

JanelaPai janelaPrincipal()
{
    // Read at each use: the window registers itself after the modules.
    return [] { return registrada() ? registrada()() : nullptr; };
}
