#include "RegistroRocha.h"

#include "Auxiliares.h"
#include "GanchosAfloramento.h"
#include "GanchosRocha.h"
#include "frmRochas.h"
#include "frmRochas_Complementos.h"

#include <QLineEdit>

void registraJanelasRocha()
{
    ganchosAfloramento().abreRochas = [] { frmRochas::abre(); };
    ganchosRocha().abreComplementos = [] { frmRochas_Complementos::abre(); };
}
