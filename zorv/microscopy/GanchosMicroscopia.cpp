#include "GanchosMicroscopia.h"

GanchosMicroscopia &ganchosMicroscopia()
{
    static GanchosMicroscopia g;
    return g;
}

MineralAtual mineralMicroscopia()
{
    const GanchosMicroscopia &g = ganchosMicroscopia();
    return g.mineralAtual ? g.mineralAtual() : MineralAtual{};
}
