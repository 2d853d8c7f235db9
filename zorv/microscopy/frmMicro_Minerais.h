#pragma once
// One mineral seen in a thin section under the microscope: the mineral, the
// kind and value of its percentage with an optional qualifier, its place in
// the order of the section's minerals, its sizes in mm, its colour and its
// internal reflection. Opened modally by the microscopy hub, which it
// refreshes when it unloads; a new row belongs to the thin section the
// register shows. "&Caracteristicas do Mineral" opens the characteristics of
// the stored mineral (shapes, inclusions, feldspar...), which go with it when
// it is deleted.

#include "GanchosMicroscopia.h"
#include "FichaMicroscopia.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmMicro_Minerais : public EditorDoHubT<frmMicro_Minerais> {
    Q_OBJECT
public:
    frmMicro_Minerais();

    // The mineral on screen while the window is loaded: pk and the mineral
    // combo's text as it stands (a choice not saved included); none otherwise.
    static MineralAtual mineralAtual();

    QLineEdit *txtCodMineral, *txtPer, *txtTamMin, *txtTamMed, *txtTamMax, *txtCor, *txtIntReflex, *txtCorReflex;
    LookupCombo *cbMineral, *cbOrd, *cbTPer, *cbQual;
    QLabel *lblQual; // the qualifier's own label (the Parts give it none)
    QPushButton *cmdCaracteristica;

    // "&Caracteristicas do Mineral".
    void Caracteristicas();

    static inline const QString kAcimaDoValor = QStringLiteral("PERCENTAGEM acima do valor.");

protected:
    void aoMostrar() override;
    void aposApagar() override;
    void aoFicarSemRegistro() override;

private:
    bool conferePercentual();
    bool confereTamanho(QLineEdit *caixa);
    static db::Value tamanho(const QLineEdit *caixa);
};
