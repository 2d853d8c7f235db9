/*
 * Hands the mineral hub's opener to the shared microscopy hooks.
 */
#include "RegistroMineral.h"

#include "GanchosMicroscopia.h"
#include "frmMineral_Complementos.h"

void registraJanelasMineral()
{
    ganchosMicroscopia().abreCaracteristicasMineral = [] { frmMineral_Complementos::abre(); };
}
