#pragma once
// Registers the outcrop window and the geologist dialog where the main window
// opens them, and the outcrop window as the source of the outcrop header the
// child windows show.

void registraJanelasAfloramento();
