#pragma once
// Windows of other modules that the rock record opens once its own checks
// have passed. Each module registers its opener at start; an opener not
// registered means the module is not part of this build.

#include <QString>
#include <functional>

struct GanchosRocha {
    // "Complementos": the rock complements hub, modal; it reads the rock key
    // from frmIncluir_Rochas::pk.
    std::function<void()> abreComplementos;
    // "&Petrografia": the petrography register for a new row, modeless; the
    // outcrop key and rock key texts of the rock record go into its boxes.
    // False when it did not open (its database cannot be used); otherwise the
    // rock record hides itself, and the petrography window gives the rock key
    // back in frmIncluir_Rochas::pk and shows it again.
    std::function<bool(const QString &codAfloramento, const QString &codRocha)> abrePetrografia;
    // Registered by the rock module: the petrography register's unload gives
    // the rock record the key of the rock it was opened for and shows it again.
    std::function<void(qint64 rocha)> voltaParaRocha;
};

GanchosRocha &ganchosRocha();
