/*
 * Edits one microscopic structure per row of PET_MICRO_ESTRUTURA, chosen among
 * PET_BB_ESTRUTURA_MICRO's descriptions and stored as its key in COD_ESTRUTURA.
 */
#include "frmMicro_Estrut.h"

frmMicro_Estrut::frmMicro_Estrut()
    : EditorDoHubT(QStringLiteral("frmMicro_Estrut"),
                   itemDaLamina({.quadro = QStringLiteral("  Cadastrar Estrutura"),
                                 .tabela = QStringLiteral("PET_MICRO_ESTRUTURA"),
                                 .chave = QStringLiteral("COD_MICRO_ESTRUTURA")}))
{
    cbEstrut = entradaUnica(QStringLiteral("cbEstrut"), QStringLiteral("Estrutura:"), LookupCombo::Digitavel,
                            QStringLiteral("COD_ESTRUTURA"),
                            {QStringLiteral("PET_BB_ESTRUTURA_MICRO"), QStringLiteral("COD_ESTRUTURA_MICRO"),
                             QStringLiteral("DES_ESTRUTURA_MICRO")});
}
