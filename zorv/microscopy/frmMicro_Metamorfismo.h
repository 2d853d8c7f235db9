#pragma once
// One metamorphism of the thin section: its type and metamorphic facies
// (required) and its PTX path. "&Mineral Indice" leads to its index
// minerals, once it is stored, and only while browsing.

#include "FichaMicroscopia.h"

class frmMicro_Metamorfismo : public EditorDoHubT<frmMicro_Metamorfismo> {
    Q_OBJECT
public:
    frmMicro_Metamorfismo();

    LookupCombo *cbTMetamorf, *cbTrajetoria, *cbFacies;
    QPushButton *cmdMinIndice;
};
