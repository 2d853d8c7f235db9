#pragma once
// The still splash: shown while the first step begins, before the animated
// one can come up. No code of its own beyond its controls.

#include "BaseSplash.h"

class frmSplash_Inicial : public BaseSplash {
    Q_OBJECT
public:
    frmSplash_Inicial();
    QLabel *imgEspera = nullptr; // a still picture where the animation will be
};
