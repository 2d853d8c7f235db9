#pragma once
// What the microscopy windows offer the mineral module: the mineral the
// mineral editor shows, and the opener of that mineral's characteristics
// hub. The mineral module registers the opener at start; the microscopy
// module fills the mineral while its editor is loaded.

#include <QString>
#include <functional>

// The mineral on screen in the section's mineral editor.
struct MineralAtual {
    qint64 cod = 0;   // COD_MICRO_MINERAL; 0 or less when none is stored
    QString texto;    // the mineral combo's text as it stands
};

struct GanchosMicroscopia {
    // "&Caracteristicas do Mineral": the hub of the mineral's
    // characteristics, modal over the mineral editor.
    std::function<void()> abreCaracteristicasMineral;
    std::function<MineralAtual()> mineralAtual;
};

GanchosMicroscopia &ganchosMicroscopia();

// The mineral the editor shows; none when the editor is not there.
MineralAtual mineralMicroscopia();
