/*
 * Hooks the export window into the main window's export action, opening it only when all three
 * databases are usable.
 */
#include "RegistroExportacao.h"

#include "Conexoes.h"
#include "JanelaPrincipal.h"
#include "frmExporta.h"

void registraJanelasExportacao()
{
    // The queries read all three databases.
    ganchosPrincipal().mostraExporta = [](QWidget *dono) {
        // The checks stop at the first unusable database, and then the window does not open.
        if (bancoUtilizavel(cnPrincipal) && bancoUtilizavel(cnRecMin) && bancoUtilizavel(cnPetrografia))
            frmExporta::abre(dono);
    };
}
