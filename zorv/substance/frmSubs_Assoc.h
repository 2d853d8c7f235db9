#pragma once
// A mineral associated with the substance and its place (order 1 to 10) in
// the association. Each mineral and each order once per substance: "&Novo"
// takes those the substance already uses out of the two lists, "&Alterar"
// those of its other associations; nothing puts them back while the window
// is open.

#include "EditorSubstancia.h"

#include <QSet>

class frmSubs_Assoc : public EditorDoHubT<frmSubs_Assoc> {
    Q_OBJECT
public:
    frmSubs_Assoc();

    LookupCombo *cbAssoc;
    LookupCombo *cbOrdem;

    void Novo() override;
    void Alterar() override;

private:
    // Removes from both lists what the substance's associations use, but for
    // the row `propria` (0: none). False when they could not be read.
    bool retiraUsados(qint64 propria);
};
