#pragma once
// One fragment of a fragmentary rock: its nature, rock type, share of the
// rock, sizes, sphericity, roundness and shape. It hangs on the matrix row
// shown in the fragmentary rock window beneath, and the shares of one matrix
// row add up to at most 100 %.

#include "EditoresRocha.h"

#include <optional>

class frmRochas_ComposicaoFragmentos : public EditorDoHubT<frmRochas_ComposicaoFragmentos> {
    Q_OBJECT
public:
    frmRochas_ComposicaoFragmentos();

    LookupCombo *cbNatu, *cbTipo, *cbEsf, *cbArr;
    QLineEdit *txtPerc, *txtMax, *txtMin, *txtForma;

protected:
    bool verificaRegistro() override;
    // Whether the share keeps the matrix row's fragments within 100 % (the
    // fragment being edited counted once).
    std::optional<Impedimento> confereGravados(db::Connection &cn, bool inclusao) override;

private:
    Campo *m_percentual = nullptr;
};
