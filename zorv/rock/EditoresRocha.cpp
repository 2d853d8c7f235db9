/*
 * Stamps a complement editor's declaration with the rock as owner, the complements hub and a combo
 * width.
 */
#include "EditoresRocha.h"

#include "frmIncluir_Rochas.h"

EditorDoHub::Declaracao daRocha(EditorDoHub::Declaracao d)
{
    d.dono.coluna = QStringLiteral("COD_ROCHA_TEMP");
    d.dono.valor = [] { return db::Value(frmIncluir_Rochas::pk); };
    d.hub = QStringLiteral("frmRochas_Complementos");
    d.larguraCombo = 4200;
    return d;
}
