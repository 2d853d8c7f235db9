#pragma once
// A petrogenetic process interpreted for the open thin section: the process,
// its rank among the section's processes and free notes. Opened modally by
// the microscopy hub, which is rebuilt when this window unloads. "&Novo" is
// never offered while browsing: a further process starts at the hub.

#include "FichaMicroscopia.h"

class QPlainTextEdit;

class frmMicro_Petrogenese : public EditorDoHubT<frmMicro_Petrogenese> {
    Q_OBJECT
public:
    frmMicro_Petrogenese();

    LookupCombo *cbProcesso;
    LookupCombo *cbHierarq;
    QPlainTextEdit *txtNotas;
};
