#pragma once
// Registers the mineral module's windows with the hooks of the others.
void registraJanelasMineral();
