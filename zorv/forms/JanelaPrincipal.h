#pragma once
// The main window as the modules see it: a parent they refresh and show
// again, and the hooks through which it opens the modules' windows. The
// start-up module registers the window; the modules register the hooks.
// Neither side includes the other's windows.

#include "Declaracoes.h"

#include <functional>

class QWidget;

// Windows that the modules provide; the main window calls them through these
// hooks, which the modules register at start.
struct GanchosPrincipal {
    // Shows the outcrop window modeless for outcrop pk (-1: a new outcrop);
    // false when it is not on screen (its load gave up waiting, or the
    // user kept the one already open).
    std::function<bool(qint64 pk)> mostraAfloramento;
    // Shows the responsible-geologist dialog modally over the outcrop window:
    // for a new outcrop (existente false) or for stored outcrop pk.
    std::function<void(qint64 pk, bool existente)> mostraGeologo;
    // Shows the export window modally, owned by dono.
    std::function<void(QWidget *dono)> mostraExporta;
};
GanchosPrincipal &ganchosPrincipal();

// The main window as a parent (Ficha::pai, devolveAoPai, mostraPai): its list
// rebuilt and the window shown again. Nothing while it is not loaded.
void setJanelaPrincipal(JanelaPai janela);
JanelaPai janelaPrincipal();
