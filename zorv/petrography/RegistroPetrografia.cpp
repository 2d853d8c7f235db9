/*
 * Fills two hooks: the rock module's request to open the sample register for an outcrop and rock,
 * which answers false and opens no window while the petrography database is unusable, and the
 * query for the current thin section.
 */
#include "RegistroPetrografia.h"

#include "Conexoes.h"
#include "GanchosPetrografia.h"
#include "GanchosRocha.h"
#include "frmClasPetro.h"
#include "frmIncluir_Petro.h"

void registraJanelasPetrografia()
{
    // Every window of the module stands on the petrography database.
    ganchosRocha().abrePetrografia = [](const QString &afloramento, const QString &rocha) {
        if (!bancoUtilizavel(cnPetrografia))
            return false;
        frmIncluir_Petro::abre(afloramento, rocha);
        return true;
    };
    ganchosPetrografia().laminaAtual = [] { return frmClasPetro::laminaAtual(); };
}
