/*
 * A single-entry editor for one microscopic texture of the thin section: a type-ahead combo stores
 * COD_TEXTURA in PET_MICRO_TEXTURA, keyed by COD_MICRO_TEXTURA, chosen from PET_BB_TEXTURA_MICRO.
 */
#include "frmMicro_Textura.h"

frmMicro_Textura::frmMicro_Textura()
    : EditorDoHubT(QStringLiteral("frmMicro_Textura"),
                   itemDaLamina({.quadro = QStringLiteral("  Cadastrar Textura"),
                                 .tabela = QStringLiteral("PET_MICRO_TEXTURA"),
                                 .chave = QStringLiteral("COD_MICRO_TEXTURA")}))
{
    cbTextura = entradaUnica(QStringLiteral("cbTextura"), QStringLiteral("Textura:"), LookupCombo::Digitavel,
                             QStringLiteral("COD_TEXTURA"),
                             {QStringLiteral("PET_BB_TEXTURA_MICRO"), QStringLiteral("COD_TEXTURA_MICRO"),
                              QStringLiteral("DES_TEXTURA_MICRO")});
}
