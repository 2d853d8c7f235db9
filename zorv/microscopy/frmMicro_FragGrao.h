#pragma once
// One kind of fragment, grain or clast of the thin section: its nature
// (required), its type among the rock types, its share, its largest and
// smallest size, its form, roundness and sphericity.

#include "FichaMicroscopia.h"

class QLineEdit;

class frmMicro_FragGrao : public EditorDoHubT<frmMicro_FragGrao> {
    Q_OBJECT
public:
    frmMicro_FragGrao();

    LookupCombo *cbTRocha, *cbNatFrag, *cbForma, *cbArredondamento, *cbEsfericidade;
    QLineEdit *txtPer, *txtTamMax, *txtTamMin;

    static inline const QString kAcimaDoValor = QStringLiteral("PERCENTAGEM acima do valor.");

private:
    bool confereNumero(QLineEdit *caixa, bool percentual);
};
