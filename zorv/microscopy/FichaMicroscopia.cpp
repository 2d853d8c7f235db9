#include "FichaMicroscopia.h"

#include "Conexoes.h"
#include "FichaPetrografia.h"
#include "GanchosPetrografia.h"
#include "RegrasMicroscopia.h"

namespace {
const QString kHubMicroscopia = QStringLiteral("frmMicro_Complementos");
} // namespace

RecordWindow::Ficha fichaDescritor(const QString &titulo, const QString &tabela, const QString &chave)
{
    RecordWindow::Ficha f = fichaItemPetrografia(titulo, tabela, chave);
    f.tipo = QStringLiteral("Sedimento");
    f.feminino = false;
    f.limpaAoCarregar = true;
    f.novoSoPorAtalho = true;
    f.pai = paiChamado(kHubMicroscopia);
    return f;
}

EditorDoHub::Declaracao itemDaLamina(EditorDoHub::Declaracao d)
{
    d.titulo = QStringLiteral("Microscopia");
    d.linhas = EditorDoHub::Linhas::TabelaToda;
    d.fraseGravar = frase::inclusao;
    d.limpaAoCarregar = false;
    d.dono = {QStringLiteral("COD_LAMINA"), [] { return laminaParaGravar(); }, true};
    d.hub = kHubMicroscopia;
    d.conexao = &cnPetrografia;
    d.tituloGrande = true;
    d.larguraCombo = 4200;
    return d;
}

EditorDoHub::Declaracao descritorDaLamina(EditorDoHub::Declaracao d)
{
    d.tipo = QStringLiteral("Sedimento");
    d.feminino = false;
    d.linhas = EditorDoHub::Linhas::TabelaToda;
    d.limpaAoCarregar = true;
    d.apagarOculto = true;
    // The section on screen in the register; NULL when none is stored, so a
    // save without a section is refused by the database.
    d.dono = {QStringLiteral("COD_LAMINA"),
              [] {
                  const auto &gancho = ganchosPetrografia().laminaAtual;
                  const qint64 cod = gancho ? gancho().cod : 0;
                  return cod > 0 ? db::Value(cod) : db::Value();
              },
              true};
    d.hub = kHubMicroscopia;
    d.conexao = &cnPetrografia;
    d.novoSoPorAtalho = true;
    d.larguraCombo = 5490;
    d.larguraFixa = true;
    return d;
}
