#pragma once
// A ripple mark measured on a rock: wavelength and amplitude in cm and the
// ripple-mark index, wavelength / amplitude, computed at every save. A rock
// may have any number of them.

#include "EditoresRocha.h"

class QLabel;

class frmRochas_MarcaOndulada : public EditorDoHubT<frmRochas_MarcaOndulada> {
    Q_OBJECT
public:
    frmRochas_MarcaOndulada();

    QLineEdit *txtCompOnda, *txtAmplitude, *txtIndMarcaOnd;
    QLabel *lblCmOnda, *lblCmAmplitude;

protected:
    bool verificaRegistro() override;
    void aoMostrar() override;

private:
    QString m_indice; // computed by the save's check, written by the statement
};
