#pragma once
// The outcrop window's frame "  Rocha  ": the first rock of a new outcrop,
// its type, elevation, share, dimension and six optional descriptors. The
// rules it applies are RegrasAfloramento's; the window declares it as the
// companion of a new outcrop.

#include "RegrasAfloramento.h"

#include <QObject>
#include <optional>

class LookupCombo;
class QGroupBox;
class QLineEdit;

// The frame built in the window, with what it does; a child of the frame.
class QuadroPrimeiraRocha : public QObject {
public:
    explicit QuadroPrimeiraRocha(QWidget *janela);

    QGroupBox *quadro; // "fraRocha"

    LookupCombo *cbRocha;
    QLineEdit *txtCota;
    QLineEdit *txtPorc_Rocha;
    QLineEdit *txtDimensao_Rocha;
    LookupCombo *cbGrauIntemperismo;
    LookupCombo *cbCorRXSa;
    LookupCombo *cbIndiceCor;
    LookupCombo *cbGeometria;
    LookupCombo *cbCorRXIntemperizada;
    LookupCombo *cbGranulacao;

    // The seven lists refilled (a blank entry first but for the rock type),
    // all read in one part of the step before any is shown. False when the
    // step gave up: nothing shown.
    bool preenche();
    // The frame read and checked: the row to write, or nothing after the
    // refusal's message (focus on the box; a percentage out of range emptied).
    std::optional<PrimeiraRocha> valida();
};
