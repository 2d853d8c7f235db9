#pragma once
// A microscopic texture of the thin section.

#include "EditorItemLamina.h"

class frmMicro_Textura : public EditorItemLaminaT<frmMicro_Textura> {
    Q_OBJECT
public:
    frmMicro_Textura();
    LookupCombo *cbTextura;
};
