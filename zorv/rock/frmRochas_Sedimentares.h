#pragma once
// The sedimentary features of a rock: sorting and rounding (required),
// sphericity and textural and compositional maturity. One row per rock: the
// hub offers its add button only while the rock has none, and the window
// offers "&Novo" only by Alt+N while editing (single-row variant).

#include "EditoresRocha.h"

class frmRochas_Sedimentares : public EditorDoHubT<frmRochas_Sedimentares> {
    Q_OBJECT
public:
    frmRochas_Sedimentares();

    LookupCombo *cbSelecionamento, *cbArredondamento, *cbEsfericidade, *cbMatTextual, *cbMatCompo;
};

// Lookups the sedimentary and fragment editors share.
namespace fonteSedimentar {
inline const EditorDoHub::Fonte esfericidade{QStringLiteral("BB_ESFERICIDADE"), QStringLiteral("COD_ESFERICIDADE"),
                                             QStringLiteral("DES_ESFERICIDADE")};
inline const EditorDoHub::Fonte arredondamento{QStringLiteral("BB_ARREDONDAMENTO"), QStringLiteral("COD_ARREDONDAMENTO"),
                                               QStringLiteral("DES_ARREDONDAMENTO")};
} // namespace fonteSedimentar
