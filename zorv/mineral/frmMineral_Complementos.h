#pragma once
// The hub of one mineral of a thin section: seven lists of what the
// microscope shows of it (shapes, alteration minerals, feldspar details,
// inclusions, intergrowths, substitutions, phenotypes), each with its
// editor. The mineral is the one the section's mineral editor shows, read
// at every fill; the hub keeps no copy. Deletes run at once, without a
// question.

#include "HubWindow.h"

class frmMineral_Complementos : public HubWindow {
    Q_OBJECT
public:
    frmMineral_Complementos();
    // Opens the hub modally over the mineral editor.
    static void abre();

    // The lists in their fill order.
    enum ListaMineral { Inclusao, Forma, Substituicao, Fenotipo, Intercrescimento, Alteracao, Feldspato };

protected:
    qint64 chaveDono() const override;
    void aoCarregar() override;
};
