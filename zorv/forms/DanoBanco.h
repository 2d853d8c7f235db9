#pragma once
// The windows' side of a database found damaged after the start (Conexoes.h,
// setAvisoDano): the road of a file found damaged at the start. One box
// names the file and the folder of its copies; the window that met the
// damage closes without asking (it can save nothing more), or is never
// shown when it met it in its load (Form::retidaPorDano); the other error
// boxes of the same step (its catch blocks, in other words) are not shown.
// The main window stays, so that "Sair" still copies the file.
//
// The road is one object: the shared connections report to it each
// statement that meets the damage, with the connection (so the file is
// known), and it takes the window that met it from the window framework
// (the window whose step runs, Forms::emCurso), else from the user's click
// or key that started the action.

#include <functional>

// Makes the road anew and registers it with the shared connections; the
// program does it at start.
void instalaEstradaDano();
// Runs passo once the damaged file's box has been told and what it closes
// is gone (at once when no such road is under way): what a step adds to
// that box comes after it.
void aposAvisoDano(std::function<void()> passo);
