#include "RegistroPetrografia.h"

#include "GanchosPetrografia.h"
#include "GanchosRocha.h"
#include "frmClasPetro.h"
#include "frmIncluir_Petro.h"

void registraJanelasPetrografia()
{
    ganchosRocha().abrePetrografia = [](const QString &afloramento, const QString &rocha) {
        frmIncluir_Petro::abre(afloramento, rocha);
    };
    ganchosPetrografia().laminaAtual = [] { return frmClasPetro::laminaAtual(); };
}
