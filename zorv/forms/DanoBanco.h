#pragma once
// The windows' side of a database found damaged after the start (Conexoes.h,
// setAvisoDano): the road of a file found damaged at the start. One box
// names the file and the folder of its copies; the window that met the
// damage closes without asking (it can save nothing more), or is never
// shown when it met it in its load; the other error boxes of the same step
// (its catch blocks, in other words) are not shown. The main window stays,
// so that "Sair" still copies the file.

class Form;

// Registers the road with the shared connections; the program does it at
// start.
void instalaEstradaDano();
// Whether a window met the damage and waits for the road to close it: it is
// not shown meanwhile.
bool retidaPorDano(const Form *f);
