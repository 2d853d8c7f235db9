#pragma once
// Mining-title processes of a resource: the list (frmProcesso) and the
// record window beside it (frmIncluir_Processo). The resource window's
// button for them stays hidden; the list works when opened from code.

#include "ListaRecurso.h"
#include "ListasRecurso.h"

class frmIncluir_Processo : public RecordWindowT<frmIncluir_Processo, RegistroListaRecurso> {
    Q_OBJECT
public:
    frmIncluir_Processo();
    QLineEdit *txtCodProcesso, *txtAnoProcesso, *txtProcesso;
};

class frmProcesso : public ListaRecurso {
    Q_OBJECT
public:
    frmProcesso();
    // The resource window's "&Processo".
    static void abre();
};
