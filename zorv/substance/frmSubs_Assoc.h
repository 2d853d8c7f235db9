#pragma once
// A mineral associated with the substance and its place (order 1 to 10) in
// the association. Each mineral and each order once per substance: "&Novo"
// takes those the substance already uses out of the two lists, "&Alterar"
// those of its other associations; nothing puts them back while the window
// is open.

#include "EditorSubstancia.h"
#include "LeituraExibicao.h"

#include <QSet>
#include <utility>

class frmSubs_Assoc : public EditorDoHubT<frmSubs_Assoc> {
    Q_OBJECT
public:
    frmSubs_Assoc();

    LookupCombo *cbAssoc;
    LookupCombo *cbOrdem;

protected:
    // Remove from both lists what the substance's associations use, but for
    // the edited row.
    void antesDeEditar(bool novo) override;
    void aoEditar(bool novo) override;

private:
    using Usados = std::pair<QSet<qint64>, QSet<qint64>>;
    LidoParaEditar<Usados> m_usados;
};
