#pragma once
// One hydrothermal alteration of the thin section: its zone (required), its
// place in the alteration hierarchy and its intensity. "&Mineral Alteração"
// leads to its alteration minerals, once it is stored, in either mode.

#include "FichaMicroscopia.h"

class frmMicro_Hidrotermal : public EditorDoHubT<frmMicro_Hidrotermal> {
    Q_OBJECT
public:
    frmMicro_Hidrotermal();

    LookupCombo *cbZonaAlt, *cbIntAlt, *cbHAlt;
    QPushButton *cmdMinAlt;
};
