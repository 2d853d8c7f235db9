#pragma once
// Registers the export window with the main window's "&Exportar".
void registraJanelasExportacao();
