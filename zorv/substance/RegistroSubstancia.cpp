/*
 * Installs the complements hub's opener in the shared resource hooks.
 */
#include "RegistroSubstancia.h"

#include "RecursoAtual.h"
#include "frmSubs_Complementos.h"

void registraJanelasSubstancia()
{
    ganchosRecurso().abreComplementosSubstancia = [] { frmSubs_Complementos::abre(); };
}
