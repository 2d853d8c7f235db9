#pragma once
// A mining record of the substance: method, ore recovery and dilution in
// percent, the year mining began and the annual production with its unit.
// The unit list follows the production box (UnidadeQuantidade).

#include "EditorSubstancia.h"

class QLabel;
class QLineEdit;
class UnidadeQuantidade;

class frmSubs_Lavra : public EditorDoHubT<frmSubs_Lavra> {
    Q_OBJECT
public:
    frmSubs_Lavra();

    LookupCombo *cbTipoLavra;
    QLineEdit *txtRecup, *txtDiluicaoLavra, *txtAnoInicio, *txtProdAnual;
    LookupCombo *cbUnidProd;
    QLabel *Label1; // the unit list's label, starred while the list is open

protected:
    void aoHabilitar(bool navegar) override;

private:
    UnidadeQuantidade *m_unidade;
};
