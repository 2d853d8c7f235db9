#pragma once
// Metallogeny of a resource: the list (frmMetalog) and the record window
// beside it (frmIncluir_Metalog), whose process, classification, deposit
// model and mineralization type form a cascade.

#include "ListaRecurso.h"
#include "ListasRecurso.h"

class CascataMetalogenia;

class frmIncluir_Metalog : public RecordWindowT<frmIncluir_Metalog, RegistroListaRecurso> {
    Q_OBJECT
public:
    frmIncluir_Metalog();
    QLineEdit *txtCodMetal;
    LookupCombo *cbTipoRH, *cbNatureza, *cbClasse, *cbModelo, *cbAssocia;

protected:
    void aoMostrar() override;

private:
    CascataMetalogenia *m_cascata;
};

class frmMetalog : public ListaRecurso {
    Q_OBJECT
public:
    frmMetalog();
    // The resource window's "&Metalogenia".
    static void abre();
};
