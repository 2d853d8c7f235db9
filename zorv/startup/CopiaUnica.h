#pragma once
// One copy of the program per user and program folder: the running copy
// holds a lock (flock) on a file of its user's private folder for its whole
// life, and the system lets it go however the copy ends. A second copy finds
// it held. Another user's copy holds a file of its own, so users sharing a
// computer or a program folder never keep each other from starting.

#include <QString>

#include <sys/types.h>

// The folder of the user's locks: $XDG_RUNTIME_DIR when it is that user's
// own, else <temp>/<programa>-<uid>. Empty when it is not safely the user's
// (another's, a link, open to others).
QString pastaTravasUsuario(const QString &programa, uid_t uid);

// The lock file of `programa` started from `pasta`, for `uid`; empty
// without a safe folder.
QString caminhoTravaCopia(const QString &programa, const QString &pasta, uid_t uid);

// Takes this copy's lock (this process keeps it to its end; taking it again
// for the same folder is a no-op). True when another copy of this user holds
// it. Without a safe folder or a lockable file the start goes on unguarded
// (false): a copy that could never start is worse than two.
bool outraCopiaEmExecucao(const QString &programa, const QString &pasta);
