/*
 * Builds the editor for one metamorphism of the rock, a row of BV_ROCHA_X_METAMORFISMO keyed by
 * COD_RX_X_METAMORFISMO_TEMP, listing the whole table's rows as the enclave editor does. Only the
 * type is required. Facies and grade are list lookups given a final true and no obrigatorio.
 */
#include "frmRochas_Metamorfismos.h"

frmRochas_Metamorfismos::frmRochas_Metamorfismos()
    : EditorDoHubT(QStringLiteral("frmRochas_Metamorfismos"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Metamorfismo"),
                            .tipo = QStringLiteral("Metamorfismo"),
                            .feminino = false,
                            .quadro = QStringLiteral(" Metamorfismo  "),
                            .tabela = QStringLiteral("BV_ROCHA_X_METAMORFISMO"),
                            .chave = QStringLiteral("COD_RX_X_METAMORFISMO_TEMP"),
                            .linhas = Linhas::TabelaToda,
                            .apagarOculto = true}))
{
    combo(cbTipo, QStringLiteral("cbTipo"), QStringLiteral("Tipo*:"), LookupCombo::Lista,
          QStringLiteral("COD_TIPO_METAMORF"),
          {QStringLiteral("BB_TIPO_METAMORF"), QStringLiteral("COD_TIPO_METAMORF"), QStringLiteral("TIPO_METAMORF")})
        .obrigatorio(QStringLiteral("TIPO METAMORFISMO"));
    // The lookup spells FACEIS, the rock's column FACIES.
    combo(cbFacies, QStringLiteral("cbFacies"), QStringLiteral("Fácies:"), LookupCombo::Lista,
          QStringLiteral("COD_FACIES_METAMORFISMO"),
          {QStringLiteral("BB_FACIES_METAMORFISMO"), QStringLiteral("COD_FACEIS_METAMORF"),
           QStringLiteral("FACEIS_METAMORFISMO")},
          true);
    // Here the code column in the lookup and the stored column share the name COD_GRAU_METAMORF,
    // unlike the facies pair.
    combo(cbGrau, QStringLiteral("cbGrau"), QStringLiteral("Grau:"), LookupCombo::Lista,
          QStringLiteral("COD_GRAU_METAMORF"),
          {QStringLiteral("BB_GRAU_METAMORF"), QStringLiteral("COD_GRAU_METAMORF"), QStringLiteral("DES_GRAU_METAMORF")},
          true);
    // Called once every field is bound and with no argument, as in the enclave and texture
    // editors.
    gravaDono();
}
