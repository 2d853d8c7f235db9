#pragma once
// An enclave of the rock: type, nature and a free description ('' when
// none is typed).

#include "EditoresRocha.h"

class frmRochas_EnclavesdaRocha : public EditorDoHubT<frmRochas_EnclavesdaRocha> {
    Q_OBJECT
public:
    frmRochas_EnclavesdaRocha();
    LookupCombo *cbTipo, *cbNatu;
    QLineEdit *txtDesc;
};
