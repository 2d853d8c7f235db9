/*
 * Edits one metamorphism of the open thin section, in PET_MICRO_METAMORFISMO keyed by
 * COD_MICRO_METAMORF. The constructor builds three lookup lists and ties each to its column. The
 * type and the facies are required. A record button opens the index minerals of the stored row.
 */
#include "frmMicro_Metamorfismo.h"

#include "MineraisDescricao.h"

frmMicro_Metamorfismo::frmMicro_Metamorfismo()
    : EditorDoHubT(QStringLiteral("frmMicro_Metamorfismo"),
                   descritorDaLamina({.titulo = QStringLiteral(" Microscopia"),
                                      .quadro = QStringLiteral(" Cadastrar Metamorfismo"),
                                      .tabela = QStringLiteral("PET_MICRO_METAMORFISMO"),
                                      .chave = QStringLiteral("COD_MICRO_METAMORF")}))
{
    // false, where the hydrothermal window passes true, keeps this button to browsing.
    // abreMineraisMetamorfismo is what it opens.
    cmdMinIndice = botaoDoRegistro(QStringLiteral("cmdMinIndice"), QStringLiteral("&Mineral Indice"),
                                 QStringLiteral("Incluir Mineral Indice"), false, abreMineraisMetamorfismo);

    // Screen order: type, path, facies; the checks: type, then facies.
    cbTMetamorf = novoCombo(QStringLiteral("cbTMetamorf"), QStringLiteral("Tipo de Metamorfismo:*"), LookupCombo::Lista);
    cbTrajetoria = novoCombo(QStringLiteral("cbTrajetoria"), QStringLiteral("Trajetória PTX:"), LookupCombo::Lista);
    cbFacies = novoCombo(QStringLiteral("cbFacies"), QStringLiteral("Fácies Metamórfica:*"), LookupCombo::Lista);
    // Its blank entry is no type either.
    lookupDe(cbTMetamorf, QStringLiteral("COD_TP_METAMORFISMO"),
             {QStringLiteral("BB_TIPO_METAMORF"), QStringLiteral("COD_TIPO_METAMORF"), QStringLiteral("TIPO_METAMORF")},
             true)
        .obrigatorio(QStringLiteral("TIPO METAMORFISMO"));
    // PTX path, optional with a blank entry. It is stored in COD_TRAJETORIA_PTX from a table whose
    // columns are spelled PTT.
    lookupDe(cbTrajetoria, QStringLiteral("COD_TRAJETORIA_PTX"),
             {QStringLiteral("BB_TRAJET_PTT"), QStringLiteral("COD_TRAJETORIA_PTT"), QStringLiteral("TRAJETORIA_PTT")},
             true);
    // The facies list has no blank entry and is required. Its source columns are spelled FACEIS as
    // they stand in the database.
    lookupDe(cbFacies, QStringLiteral("COD_FACIES_METAMORFICA"),
             {QStringLiteral("BB_FACIES_METAMORFISMO"), QStringLiteral("COD_FACEIS_METAMORF"),
              QStringLiteral("FACEIS_METAMORFISMO")})
        .obrigatorio(QStringLiteral("FACIES METAMORFICA"));
}
