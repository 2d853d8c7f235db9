#include "RegistroMicroscopia.h"

#include "GanchosPetrografia.h"
#include "frmMicro_Complementos.h"

void registraJanelasMicroscopia()
{
    ganchosPetrografia().abreMicroscopia = [] { frmMicro_Complementos::abre(); };
}
