#pragma once
// Program-wide values set by a successful login.

#include <QString>

// The user's name as stored in BV_USUARIOS.
inline QString strUsuario;
// The user's base map sheet (cod_base) in decimal.
inline QString strBaseUsuario;
