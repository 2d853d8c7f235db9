#pragma once
// The substances of a mineral resource, main substance first, each opened in
// the substance record beside the list.

#include "ListaRecurso.h"

class frmSubstancia : public ListaRecurso {
    Q_OBJECT
public:
    frmSubstancia();

protected:
    // The main substance and a resource's only substance cannot be deleted:
    // the record opens with "A&pagar" disabled for them.
    void aoAbrirRegistro(Form &registro, int linha) override;
};

// The resource window's "&Substância": the list in its place.
void abreSubstancias();
