/*
 * Builds the reserve grade editor, aliasing its grade key box.
 */
#include "frmReser_Teor.h"

// txtCodTeorRes is set after the base has built txtCodTeor, so both names point at the same box.
frmReser_Teor::frmReser_Teor() : EditorTeorT(QStringLiteral("frmReser_Teor"), Teores::Reserva), txtCodTeorRes(txtCodTeor) {}
