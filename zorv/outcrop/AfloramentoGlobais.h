#pragma once
// The outcrop registration's responsible and field-number prefix belong to
// the outcrop window the geologist dialog confirmed them for
// (frmAfloramento::responsavel): a save never takes another outcrop's. The
// cost centre the outcrop window chooses is a session value (SessaoUsuario.h).

#include "SessaoUsuario.h"
