/*
 * Builds the production grade editor from the shared grade design.
 */
#include "frmProd_Teor.h"

frmProd_Teor::frmProd_Teor() : EditorTeorT(QStringLiteral("frmProd_Teor"), Teores::Producao) {}
