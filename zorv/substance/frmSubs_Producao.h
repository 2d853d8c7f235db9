#pragma once
// A production record of the substance: its period class, first and last
// year, the raw and the produced quantity with their units, the source and
// the contained quantities, and below it the grades of the production. The
// "Anual" class has no last year.

#include "EditoresTeor.h"

class frmSubs_Producao : public EditorComTeoresT<frmSubs_Producao> {
    Q_OBJECT
public:
    frmSubs_Producao();

    LookupCombo *cbPerProducao;
    QLineEdit *txtAnoInicio, *txtAnoFim;
    QLineEdit *txtQtdProdBruto;
    LookupCombo *cbUndProdBruto;
    QLineEdit *txtQtdProd;
    LookupCombo *cbUndProd;

protected:
    void aoHabilitar(bool navegar) override;

private:
    // The last year follows the class while editing.
    void aplicaClasse();
};
