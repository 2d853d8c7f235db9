#include "RegistroMineral.h"

#include "GanchosMicroscopia.h"

void registraJanelasMineral()
{
}
