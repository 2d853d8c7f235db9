#pragma once
// The petrographic classification of the open thin section: a rock name
// and, optionally, its protolith, both among the rock types of a known
// subclass. A section may carry any number of classifications; the first one
// is what opens the microscopy hub's other lists, so the hub is rebuilt when
// this window unloads.

#include "FichaMicroscopia.h"

class frmClassificacao : public EditorDoHubT<frmClassificacao> {
    Q_OBJECT
public:
    frmClassificacao();

    LookupCombo *cbNRocha;
    LookupCombo *cbNProt;

    static const QString kTitulo;
};
