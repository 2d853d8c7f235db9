#pragma once
// One substance of a mineral resource: substance, genetic type, importance,
// age of the mineralization and its dating method. Opens beside the
// substance list, refreshes it at every switch of mode, and keeps each
// substance and importance once per resource with the main one kept.

#include "LeituraExibicao.h"
#include "LookupCombo.h"
#include "RecordWindow.h"
#include "RegrasSubstancia.h"

#include <optional>

class QLabel;
class QLineEdit;

class frmIncluir_Substancia : public RecordWindowT<frmIncluir_Substancia> {
    Q_OBJECT
public:
    frmIncluir_Substancia();

    QLineEdit *txtCodRecMin, *txtCodSubst, *txtIdaMin;
    LookupCombo *cbSubstancia, *cbTipoGenetico, *cbImportancia, *cbMetGeocron;
    QLabel *lblUnidadeIdade;
    QPushButton *cmdComplementos;

    // "Complementos": the complements of the substance shown.
    void Complementos();

    // The resource the window works on (txtCodRecMin).
    qint64 recurso() const;

protected:
    void Form_Load() override;
    void reescreveCabecalho() override;
    void aoMostrar() override;
    ListWindow *vizinha() const override;
    void antesDeEditar(bool novo) override;
    void aoEditar(bool novo) override;
    void aoCarregar() override;
    bool podeApagar() const override;
    bool confereExclusao() override;

private:
    // The substance and importance lists narrowed to what the row shown (or
    // a new one) may take; the selections that stay allowed are kept.
    void ajustaListas();
    struct Listas {
        QList<substancia::Linha> linhas;
        LookupCombo::Entradas substancias, importancias;
    };
    Listas leListas() const;
    void aplicaListas(const Listas &l);
    std::optional<Listas> m_listasLidas;
    bool confereIdade();
    // Whether the row shown may go (not the main nor the only substance);
    // nothing when the read was given up or failed (told by `falhou`).
    std::optional<bool> leSePodeApagar(const AoFalhar &falhou) const;
};
