#pragma once
// A microscopic structure of the thin section.

#include "EditorItemLamina.h"

class frmMicro_Estrut : public EditorItemLaminaT<frmMicro_Estrut> {
    Q_OBJECT
public:
    frmMicro_Estrut();
    LookupCombo *cbEstrut;
};
