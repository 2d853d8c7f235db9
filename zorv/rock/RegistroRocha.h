#pragma once
// Registers the rock module's windows where other modules open them: the
// outcrop window's "&Rochas" opens the rock list of its outcrop.

void registraJanelasRocha();
