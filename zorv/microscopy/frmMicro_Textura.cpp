#include "frmMicro_Textura.h"

frmMicro_Textura::frmMicro_Textura()
    : EditorItemLaminaT(QStringLiteral("frmMicro_Textura"),
                        {.quadro = QStringLiteral("  Cadastrar Textura"),
                         .rotulo = QStringLiteral("Textura:"),
                         .nomeCombo = QStringLiteral("cbTextura"),
                         .tabela = QStringLiteral("PET_MICRO_TEXTURA"),
                         .chave = QStringLiteral("COD_MICRO_TEXTURA"),
                         .coluna = QStringLiteral("COD_TEXTURA"),
                         .lookup = QStringLiteral("PET_BB_TEXTURA_MICRO"),
                         .codigo = QStringLiteral("COD_TEXTURA_MICRO"),
                         .descricao = QStringLiteral("DES_TEXTURA_MICRO")}),
      cbTextura(combo())
{
}
