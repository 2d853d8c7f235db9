#pragma once
// The complements hub of one substance of a mineral resource: ten lists
// (reserves, mining, enclosing rocks, utility classes, ore structures and
// textures, hydrothermal alterations, production, host rocks, associated
// minerals), each with its editor. A resource past the economic-status
// codes of a mine or garimpo (above 2) takes no new reserve, mining or
// production; what is stored still opens and can be deleted.

#include "HubWindow.h"

// Whether the resource of the substance has an economic status above 2.
// A NULL status is not; a substance without its resource row throws.
bool statusFechaProducao(db::Connection &cn, qint64 substancia);

class frmSubs_Complementos : public HubWindow {
    Q_OBJECT
public:
    frmSubs_Complementos();
    // Opens the hub modally over the substance record.
    static void abre();

    void PREENCHE_GRID() override;

    // The lists in their fill order.
    enum ListaHub {
        Reserva, Lavra, Encaixante, Classe, Estrutura, Textura, Hidrotermal, Producao, Hospedeira, Associacao
    };

protected:
    qint64 chaveDono() const override;
    void aoCarregar() override;

private:
    bool m_producaoFechada = false;
};
