#pragma once
// Program-wide values of the outcrop registration: the responsible chosen in
// the geologist dialog and the current outcrop's cost centre. They outlive
// the windows that set them.

#include <QString>

// COD_GEOLOGO of the responsible last confirmed in frmGeologo.
inline qint64 intCodGeologo = 0;
// A stored outcrop's field number must take the new prefix at "&Alterar".
inline bool flagAlteraPrefixo = false;
// Text of the current outcrop's cost centre (the thin-section numbers use it).
inline QString strCentroCusto;
