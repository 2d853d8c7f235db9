#include "RegistroRocha.h"

#include "Auxiliares.h"
#include "GanchosAfloramento.h"
#include "GanchosRocha.h"
#include "frmRochas.h"
#include "frmIncluir_Rochas.h"
#include "frmRochas_Complementos.h"

#include <QLineEdit>

// Fills the outcrop and rock hooks once at start; until then, those hooks are empty.
void registraJanelasRocha()
{
    ganchosAfloramento().abreRochas = [] { frmRochas::abre(); };
    ganchosRocha().abreComplementos = [] { frmRochas_Complementos::abre(); };
    ganchosRocha().voltaParaRocha = [](qint64 rocha) {
        // The key is set before showing the window, so the rock window reads the returned rock.
        // Without a loaded window, only the key changes.
        frmIncluir_Rochas::pk = rocha;
        if (frmIncluir_Rochas *r = Forms::loaded<frmIncluir_Rochas>())
            r->mostra();
    };
}
