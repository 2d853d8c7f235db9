#pragma once
// A mineral of the rock. A mineral is kept to one row per rock by the list:
// a new row is not offered the minerals the rock already has, an edited row
// only its own mineral and those the rock does not have yet.

#include "EditoresRocha.h"
#include "LeituraExibicao.h"

class frmRochas_MineraisdaRocha : public EditorDoHubT<frmRochas_MineraisdaRocha> {
    Q_OBJECT
public:
    frmRochas_MineraisdaRocha();
    LookupCombo *cbMinerais;

protected:
    // "&Novo" and "&Alterar" take out of the list the minerals of the rock's
    // rows, but the edited row's; entries once taken out stay out while the
    // window is open.
    void antesDeEditar(bool novo) override;
    void aoEditar(bool novo) override;

private:
    LidoParaEditar<QList<qint64>> m_daRocha;
};
