#pragma once
// Program-wide values of the outcrop registration: the responsible chosen in
// the geologist dialog. They outlive the windows that set them. (The cost
// centre the outcrop window chooses is a session value: SessaoUsuario.h.)

#include "SessaoUsuario.h"

#include <QString>

// COD_GEOLOGO of the responsible last confirmed in frmGeologo.
inline qint64 intCodGeologo = 0;
// A stored outcrop's field number must take the new prefix at "&Alterar".
inline bool flagAlteraPrefixo = false;
