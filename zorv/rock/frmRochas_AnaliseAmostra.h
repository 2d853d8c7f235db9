#pragma once
// One analysis asked for a collected sample (type of analysis), opened from
// the sample window's analyses list; a new one belongs to the sample that
// window shows.

#include "RecordWindow.h"

class frmRochas_AnaliseAmostra : public RecordWindowT<frmRochas_AnaliseAmostra> {
    Q_OBJECT
public:
    frmRochas_AnaliseAmostra();
    LookupCombo *cbTipo;

protected:
    // Centred over the sample window it belongs to, wherever that one stands.
    void showEvent(QShowEvent *e) override;
};
