/*
 * Fills the outcrop window's hook and the five list hooks; until it runs, those std::function
 * members are empty.
 */
#include "RegistroOcorrencia.h"

#include "Conexoes.h"
#include "GanchosAfloramento.h"
#include "RecursoAtual.h"
#include "frmGanga.h"
#include "frmGeom.h"
#include "frmIncluir_Recursos.h"
#include "frmMetalog.h"
#include "frmProcesso.h"
#include "frmSubstancia.h"

void registraJanelasOcorrencia()
{
    // Every window of the module stands on the mineral-occurrence database.
    ganchosAfloramento().abreRecursos = [] {
        // The resource window opens only when bancoUtilizavel accepts the connection; otherwise
        // the button does nothing.
        if (bancoUtilizavel(cnRecMin))
            frmIncluir_Recursos::abre();
    };
    GanchosRecurso &g = ganchosRecurso();
    g.abreSubstancias = [] { abreSubstancias(); };
    g.abreGeometria = [] { frmGeom::abre(); };
    g.abreGanga = [] { frmGanga::abre(); };
    g.abreMetalogenia = [] { frmMetalog::abre(); };
    g.abreProcessos = [] { frmProcesso::abre(); };
}
