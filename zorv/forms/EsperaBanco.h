#pragma once
// The windows' side of a wait for another user's or program's lock
// (db::EsperaLock): the windows keep painting while a read or a save waits;
// after a moment a small box says that the file is in use, for how long it
// has been waited for, and offers "Cancelar", which gives up this read or
// save (nothing written, the typing kept, no other box). A wait that
// reaches the bound gives up with one box that says what to do. The box is
// application modal, and until it shows the windows get no input: nothing
// starts another save or read meanwhile.

#include <QString>

class QDialog;

// The box's line: %1 the database file (whole path), %2 seconds waited.
inline const QString kMsgEsperandoBanco = QStringLiteral(
    "O banco de dados %1 está em uso por outro usuário ou programa. Aguardando há %2 s.");
inline const QString kTituloEsperaBanco = QStringLiteral(" Brelvo");

// How long a wait goes on under the wait cursor alone before the box shows.
inline constexpr int kMostraEsperaMs = 1500;
// The delay in force; tests shorten it.
inline int mostraEsperaMs = kMostraEsperaMs;

// Installs the wait for the program's connections; the program does it at
// start.
void instalaEsperaBanco();
// The box while it is shown (tests press its button), else nullptr.
QDialog *dialogoEsperaBanco();
