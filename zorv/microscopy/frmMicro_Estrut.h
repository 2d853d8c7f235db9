#pragma once
// A microscopic structure of the thin section.

#include "FichaMicroscopia.h"

class frmMicro_Estrut : public EditorDoHubT<frmMicro_Estrut> {
    Q_OBJECT
public:
    frmMicro_Estrut();
    LookupCombo *cbEstrut;
};
