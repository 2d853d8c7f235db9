#pragma once
// One deformational structure of the thin section: its type and movement
// (required), the event it is correlated with, its hierarchical order and its
// kinematic indicator. "&Mineral Associado" leads to the structure's
// minerals, once it is stored.

#include "FichaMicroscopia.h"

class frmMicro_Deform : public EditorDoHubT<frmMicro_Deform> {
    Q_OBJECT
public:
    frmMicro_Deform();

    LookupCombo *cbTEstDeform, *cbTMov, *cbCEstEvento, *cbOrdEstLaminal, *cbTIndCin;
    QPushButton *cmdMinEstrut;
};
