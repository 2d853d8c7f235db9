#include "frmMicro_Estrut.h"

frmMicro_Estrut::frmMicro_Estrut()
    : EditorItemLaminaT(QStringLiteral("frmMicro_Estrut"),
                        {.quadro = QStringLiteral("  Cadastrar Estrutura"),
                         .rotulo = QStringLiteral("Estrutura:"),
                         .nomeCombo = QStringLiteral("cbEstrut"),
                         .tabela = QStringLiteral("PET_MICRO_ESTRUTURA"),
                         .chave = QStringLiteral("COD_MICRO_ESTRUTURA"),
                         .coluna = QStringLiteral("COD_ESTRUTURA"),
                         .lookup = QStringLiteral("PET_BB_ESTRUTURA_MICRO"),
                         .codigo = QStringLiteral("COD_ESTRUTURA_MICRO"),
                         .descricao = QStringLiteral("DES_ESTRUTURA_MICRO")}),
      cbEstrut(combo())
{
}
