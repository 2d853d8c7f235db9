/*
 * Fills a hub editor's declaration with the substance owner, its key read at each call, and the
 * hub, connection and combo width.
 */
#include "EditorSubstancia.h"

#include "Conexoes.h"
#include "frmIncluir_Substancia.h"

EditorDoHub::Declaracao daSubstancia(EditorDoHub::Declaracao d)
{
    d.conexao = &cnRecMin;
    d.dono.coluna = QStringLiteral("COD_RECMIN_SUBSTMIN");
    d.dono.valor = [] { return db::Value(frmIncluir_Substancia::pk); };
    d.hub = kHubSubstancia;
    d.larguraCombo = 3495;
    return d;
}
