#pragma once
// A reserve (or resource) estimate of the substance: its type and class, the
// year of the estimate, the classification criterion, the ore quantity with
// its unit, the source and the oxidised and contained quantities, and below
// it the grades of the reserve. The unit list follows the ore quantity
// (UnidadeQuantidade): a unit is required exactly when a quantity is given.

#include "EditoresTeor.h"

class QLabel;
class UnidadeQuantidade;

class frmSubs_Reserva : public EditorComTeoresT<frmSubs_Reserva> {
    Q_OBJECT
public:
    frmSubs_Reserva();

    LookupCombo *cbClasReserva, *cbTipoReserv;
    QLineEdit *txtAnoCubagem;
    LookupCombo *cbCritClas;
    QLineEdit *txtQtdMinerio;
    LookupCombo *cbUndMinerio;
    QLabel *Label3; // the unit list's label, starred while the list is open

protected:
    void aoHabilitar(bool navegar) override;

private:
    UnidadeQuantidade *m_unidade;
};
