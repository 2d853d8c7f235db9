#pragma once
// The rock record: one rock of an outcrop (type, elevation, share of the
// outcrop at that elevation, dimension and six optional descriptors), with
// the duplicate-rock and 100 % checks, the rule that an outcrop keeps at
// least one rock, and the way to the rock's complements and petrography.

#include "RecordWindow.h"

class QLabel;

class frmIncluir_Rochas : public RecordWindowT<frmIncluir_Rochas> {
    Q_OBJECT
public:
    frmIncluir_Rochas();

    QLineEdit *txtCod, *txtToponimia, *txtCodRocha;
    LookupCombo *cbRocha;
    QLineEdit *txtCota, *txtPorc_Rocha, *txtDimensao;
    QLabel *lblPorcento, *lblMetro;
    LookupCombo *cbGrauIntemperismo, *cbCorRXSa, *cbIndiceCor, *cbGeometria, *cbCorRXIntemperizada, *cbGranulacao;
    QPushButton *cmdComplementos, *cmdPetro;

    // Public state of the save's checks.
    static inline bool Duplicada = false;
    static inline QString strPorc_Rocha;   // the share as read
    static inline QString strCota;         // the elevation with "." as decimal point
    static inline QString strTelaRocha;    // elevation of the rock last shown; empty for a new rock
    static inline bool PercentualOK = true;
    static inline int intPercentual = 0;
    static inline qint64 intSomaPercentual = 0;

    // The save's two checks. Each sets its flag (Duplicada, PercentualOK) and
    // returns false when it could not run, after its support message.
    bool VerificaRocha();
    bool VerificaPercentual();

    // "Complementos" and "&Petrografia".
    void Complementos();
    void Petrografia();

protected:
    bool verificaRegistro() override;
    bool podeApagar() const override;
    void excluiExtra(db::Connection &cn, qint64 chave) override;
    void aoNovo() override;
    void aoMostrar() override;
    void aoHabilitar(bool navegar) override;
    void Form_Load() override;

private:
    qint64 afloramento() const;
    qint64 m_tipoTela = 0; // type of the rock last shown; 0 for a new rock
};
