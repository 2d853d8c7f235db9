#pragma once
// Gangue minerals of a resource: the list (frmGanga) and the record window
// beside it (frmIncluir_Ganga).

#include "ListaRecurso.h"
#include "ListasRecurso.h"

class frmIncluir_Ganga : public RecordWindowT<frmIncluir_Ganga, RegistroListaRecurso> {
    Q_OBJECT
public:
    frmIncluir_Ganga();
    QLineEdit *txtCodGanga;
    LookupCombo *cbCodMineral;
};

class frmGanga : public ListaRecurso {
    Q_OBJECT
public:
    frmGanga();
    // The resource window's "G&anga".
    static void abre();
};
