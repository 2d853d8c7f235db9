#pragma once
// Program-wide values of the session: set by a successful login, and the
// cost centre the user works under.

#include <QString>

// The user's name as stored in BV_USUARIOS.
inline QString strUsuario;
// The user's base map sheet (cod_base) in decimal.
inline QString strBaseUsuario;
// Text of the cost centre chosen on the current outcrop (the thin-section
// numbers of every module use it).
inline QString strCentroCusto;
