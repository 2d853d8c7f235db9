#pragma once
// The rock complements hub: ten lists of one stored rock (samples, textures,
// structures, alterations, minerals, enclaves, metamorphism, sediment,
// fragmentary matrix, ripple marks), each with its editor. Five lists open
// or close by the rock type's class letter and fragmentary flag, read once
// per fill from the type chosen in the rock record.

#include "ClasseRocha.h"
#include "HubWindow.h"

class frmRochas_Complementos : public HubWindow {
    Q_OBJECT
public:
    frmRochas_Complementos();
    // Opens the hub modally over the rock record.
    static void abre();

    void PREENCHE_GRID() override;

    // The lists in their fill order.
    enum ListaHub {
        Amostras, Texturas, Estruturas, Alteracoes, Minerais, Enclaves, Metamorfismo, Sedimento,
        Fragmentaria, MarcaOndulada
    };

protected:
    qint64 chaveDono() const override;
    void aoCarregar() override;

private:
    ListasDaRocha m_listas;
};
