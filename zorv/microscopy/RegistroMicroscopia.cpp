/*
 * Fills the hooks: petrography's microscopy opener opens the hub, and the mineral reader becomes
 * frmMicro_Minerais' own.
 */
#include "RegistroMicroscopia.h"

#include "GanchosMicroscopia.h"
#include "GanchosPetrografia.h"
#include "frmMicro_Complementos.h"
#include "frmMicro_Minerais.h"

void registraJanelasMicroscopia()
{
    ganchosPetrografia().abreMicroscopia = [] { frmMicro_Complementos::abre(); };
    ganchosMicroscopia().mineralAtual = &frmMicro_Minerais::mineralAtual;
}
