#pragma once
// The matrix and cement of a fragmentary rock in the current thin section:
// the matrix nature (required), its coarsest and finest grain size, the
// fragment-to-matrix relation and the matrix and cement shares of the rock,
// each number on its own at most 100. The save tests the boxes from the
// bottom of the window up, then the nature. Single-row variant, as the
// siliciclastic description.

#include "FichaMicroscopia.h"

class QLineEdit;
class QPushButton;

class frmMicro_FragMatriz : public EditorDoHubT<frmMicro_FragMatriz> {
    Q_OBJECT
public:
    frmMicro_FragMatriz();

    LookupCombo *cbFragNatMatriz, *cbFragGranMatrizMax, *cbFragGranMatrizMin;
    QLineEdit *txtRelFragMatriz, *txtFragPerMatriz, *txtFragPerCim;
    QPushButton *cmdNatCim;

    void cmdNatCim_Click();

protected:
    void aoHabilitar(bool navegar) override;

private:
    bool confereNumero(QLineEdit *caixa);
};
