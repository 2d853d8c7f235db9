/*
 * Edits one hydrothermal alteration of the open thin section, in PET_MICRO_ALT_HIDROTERMAL keyed
 * by COD_MICRO_ALT_HIDRO. The constructor builds three lookup lists and ties each to its column.
 * The zone is the only required list. A record button opens the alteration minerals of the stored
 * row.
 */
#include "frmMicro_Hidrotermal.h"

#include "MineraisDescricao.h"

frmMicro_Hidrotermal::frmMicro_Hidrotermal()
    : EditorDoHubT(QStringLiteral("frmMicro_Hidrotermal"),
                   descritorDaLamina({.titulo = QStringLiteral(" Microscopia"),
                                      .quadro = QStringLiteral(" Cadastrar Alteração Hidrotermal"),
                                      .tabela = QStringLiteral("PET_MICRO_ALT_HIDROTERMAL"),
                                      .chave = QStringLiteral("COD_MICRO_ALT_HIDRO")}))
{
    // true, where the metamorphism window passes false, lets the button work in either mode.
    // abreMineraisHidrotermal is what it opens.
    cmdMinAlt = botaoDoRegistro(QStringLiteral("cmdMinAlt"), QStringLiteral("&Mineral Alteração"),
                              QStringLiteral("Incluir Mineral Indice"), true, abreMineraisHidrotermal);

    // Screen order: zone, intensity, hierarchy; the lookups fill hierarchy,
    // zone, intensity.
    cbZonaAlt = novoCombo(QStringLiteral("cbZonaAlt"), QStringLiteral("Zona de Alteração:*"), LookupCombo::Lista);
    cbIntAlt = novoCombo(QStringLiteral("cbIntAlt"), QStringLiteral("Intensidade de Alteração:"), LookupCombo::Lista);
    cbHAlt = novoCombo(QStringLiteral("cbHAlt"), QStringLiteral("Hierarquia da Alteração:"), LookupCombo::Lista);
    // Hierarchy of alteration, optional with a blank entry. It shares its source table with the
    // petrogenesis window's hierarchy.
    lookupDe(cbHAlt, QStringLiteral("COD_HIERARQ_ALTERACAO"),
             {QStringLiteral("BB_HIERARQUIA_PROCESSO"), QStringLiteral("COD_HIERARQUIA_PROC"),
              QStringLiteral("DES_HIERARQUIA_PROC")},
             true);
    // The zone's descriptions come from the TIPO_ALTERACAO column itself. A blank zone is refused
    // at the save.
    lookupDe(cbZonaAlt, QStringLiteral("COD_NM_ZONA_ALTERACAO"),
             {QStringLiteral("BB_TIPO_ALTERACAO"), QStringLiteral("COD_TIPO_ALTERACAO"), QStringLiteral("TIPO_ALTERACAO")})
        .obrigatorio(QStringLiteral("ZONA DE ALTERAÇÂO"));
    // Intensity, optional with a blank entry.
    lookupDe(cbIntAlt, QStringLiteral("COD_INT_ALTERACAO"),
             {QStringLiteral("BB_INT_ALTERACAO"), QStringLiteral("COD_INTENSIDADE_ALTERACAO"),
              QStringLiteral("DES_INTENSIDADE_ALTERA")},
             true);
}
