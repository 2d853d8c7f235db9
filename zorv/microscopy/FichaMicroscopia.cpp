#include "FichaMicroscopia.h"

#include "FichaPetrografia.h"

RecordWindow::Ficha fichaDescritor(const QString &titulo, const QString &tabela, const QString &chave)
{
    RecordWindow::Ficha f = fichaItemPetrografia(titulo, tabela, chave);
    f.tipo = QStringLiteral("Sedimento");
    f.feminino = false;
    f.limpaAoCarregar = true;
    f.novoSoPorAtalho = true;
    f.pai = paiChamado(QStringLiteral("frmMicro_Complementos"));
    return f;
}
