#pragma once
// A mineral of the rock. A mineral is kept to one row per rock by the list:
// a new row is not offered the minerals the rock already has, an edited row
// only its own mineral and those the rock does not have yet.

#include "EditoresRocha.h"

class frmRochas_MineraisdaRocha : public EditorDoHubT<frmRochas_MineraisdaRocha> {
    Q_OBJECT
public:
    frmRochas_MineraisdaRocha();
    LookupCombo *cbMinerais;

    void Alterar() override;

protected:
    void aoNovo() override;

private:
    // Takes out of the list the minerals of the rock's rows, but the row
    // with key `exceto`; entries once taken out stay out while the window is
    // open.
    void tiraMineraisDaRocha(qint64 exceto);
};
