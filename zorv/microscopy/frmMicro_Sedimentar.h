#pragma once
// The siliciclastic character of the current thin section under the
// microscope: sorting, roundness and sphericity (required), maturities,
// matrix nature and share, porosity type and share, compaction, packing,
// diagenetic events and oil or bitumen. A section may have any number of
// them; the hub opens one at a time (single-row variant: "&Novo" only by
// Alt+N while editing). The matrix share and the description's cements
// together stay within 100 %.

#include "FichaMicroscopia.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMicro_Sedimentar : public EditorDoHubT<frmMicro_Sedimentar> {
    Q_OBJECT
public:
    frmMicro_Sedimentar();

    LookupCombo *cbSelecionamento, *cbArredondamento, *cbEsfericidade, *cbMatTextual, *cbMatCompo, *cbNatMatriz,
        *cbPoros, *cbCompact, *cbEmpacotamento, *cbOrdEventos;
    QComboBox *cbOleo;     // "Sim" (item data 0), "Não" (1)
    QLineEdit *txtPerMatriz, *txtPerPoros;
    QLabel *Label10, *Label11; // their labels, "*" while the kind is chosen
    QPushButton *cmdNatCim;

    void cmdNatCim_Click();

protected:
    void aoMostrar() override;
    void aoHabilitar(bool navegar) override;
    // The matrix and the stored cements within 100 %.
    std::optional<Impedimento> confereGravados(db::Connection &cn, bool inclusao) override;

private:
    Campo *m_matriz = nullptr;
    bool confereMatriz();
    bool conferePorosidade();
    bool confereParte(QLineEdit *caixa, LookupCombo *tipo, const QString &campo, const QString &campoTipo);
    db::Value valorOleo() const;
};
