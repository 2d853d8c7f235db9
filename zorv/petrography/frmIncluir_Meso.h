#pragma once
// The hand-specimen description of a registered sample (one row per sample,
// keyed by the sample), and the way to its lists of minerals, structures and
// textures.

#include "RecordWindow.h"

class QLabel;

class frmIncluir_Meso : public RecordWindowT<frmIncluir_Meso> {
    Q_OBJECT
public:
    frmIncluir_Meso();

    QLineEdit *txtCodAmostra, *txtTam;
    LookupCombo *cbGImp, *cbCorFresca, *cbCorIntemp, *cbGMax, *cbGMed, *cbGMin, *cbSelecao, *cbConsist;
    LookupCombo *cbIndTContato, *cbTContato;
    QLabel *lblTContato;
    QPushButton *cmdMesoMineral, *cmdMesoEstrut, *cmdMesoTextura;

    bool Confirmar() override;
    // "&Mineral", "&Estrutura", "&Textura": the list of this sample, the
    // mesoscopy hidden until it is left.
    void Mineral();
    void Estrutura();
    void Textura();

protected:
    void reescreveCabecalho() override;
    void aoMostrar() override;
    void aoFicarSemRegistro() override;
    void Form_Load() override;

private:
    static qint64 amostra();
    void abreLista(Form &(*lista)());
    void mostraTipoContato();
};
