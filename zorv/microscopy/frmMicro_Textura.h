#pragma once
// A microscopic texture of the thin section.

#include "FichaMicroscopia.h"

class frmMicro_Textura : public EditorDoHubT<frmMicro_Textura> {
    Q_OBJECT
public:
    frmMicro_Textura();
    LookupCombo *cbTextura;
};
