#pragma once
// The rock record: one rock of an outcrop (type, elevation, share of the
// outcrop at that elevation, dimension and six optional descriptors), with
// the duplicate-rock and 100 % checks, the rule that an outcrop keeps at
// least one rock, and the way to the rock's complements and petrography.

#include "RecordWindow.h"

#include <optional>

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

    // Elevation of the rock last shown, with "." (empty for a new rock): the
    // duplicate check runs only when type or elevation changed.
    const QString &cotaMostrada() const { return strTelaRocha; }

    // "Complementos" and "&Petrografia".
    void Complementos();
    void Petrografia();

protected:
    std::optional<Impedimento> confereGravados(db::Connection &cn, bool inclusao) override;
    bool podeApagar() const override;
    void excluiExtra(db::Connection &cn, qint64 chave) override;
    void aoNovo() override;
    void aoMostrar() override;
    // "&Petrografia" only with a rock on screen: a new rock left by
    // "Cancela&r" has none, and the button did nothing.
    void aoHabilitar(bool navegar) override;
    void aoFicarSemRegistro() override;
    ListWindow *vizinha() const override;
    void Form_Load() override;

private:
    // The inputs the duplicate and 100 % rules read inside the save.
    Campo *m_afloramento = nullptr, *m_tipo = nullptr, *m_cota = nullptr, *m_percentual = nullptr;
    qint64 afloramento() const;
    QString strTelaRocha;
    qint64 m_tipoTela = 0; // type of the rock last shown; 0 for a new rock
};
