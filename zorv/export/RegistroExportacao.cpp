#include "RegistroExportacao.h"

#include "JanelaPrincipal.h"
#include "frmExporta.h"

void registraJanelasExportacao()
{
    ganchosPrincipal().mostraExporta = [](QWidget *dono) { frmExporta::abre(dono); };
}
