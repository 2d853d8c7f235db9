#include "RegistroRocha.h"

#include "Auxiliares.h"
#include "GanchosAfloramento.h"
#include "frmRochas.h"

#include <QLineEdit>

void registraJanelasRocha()
{
    ganchosAfloramento().abreRochas = [] { frmRochas::abre(); };
}
