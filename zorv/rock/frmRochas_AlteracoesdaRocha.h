#pragma once
// An alteration of the rock: its type and, optionally, its intensity.

#include "EditoresRocha.h"

class frmRochas_AlteracoesdaRocha : public EditorDoHubT<frmRochas_AlteracoesdaRocha> {
    Q_OBJECT
public:
    frmRochas_AlteracoesdaRocha();
    LookupCombo *cbTipo, *cbIntensidade;
};
