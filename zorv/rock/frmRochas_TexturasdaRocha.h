#pragma once
// An igneous texture of the rock (a texture may be recorded more than once).

#include "EditoresRocha.h"

class frmRochas_TexturasdaRocha : public EditorDoHubT<frmRochas_TexturasdaRocha> {
    Q_OBJECT
public:
    frmRochas_TexturasdaRocha();
    LookupCombo *cbTextura;
};
