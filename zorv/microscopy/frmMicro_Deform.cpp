/*
 * Builds the deformational-structure editor for the section: five lookup combos bound to columns
 * of PET_MICRO_ESTR_DEFORMACIONAL, two of them required, and a record button that opens the
 * structure's associated minerals. Each combo call names the column it stores and the lookup
 * table, key and description it lists. In frmClassificacao a trailing true goes with a blank value
 * being stored as NULL.
 */
#include "frmMicro_Deform.h"

#include "MineraisDescricao.h"

frmMicro_Deform::frmMicro_Deform()
    : EditorDoHubT(QStringLiteral("frmMicro_Deform"),
                   descritorDaLamina({.titulo = QStringLiteral("Microscopia"),
                                      .quadro = QStringLiteral(" Cadastrar Estrutura Deformacional"),
                                      .tabela = QStringLiteral("PET_MICRO_ESTR_DEFORMACIONAL"),
                                      .chave = QStringLiteral("COD_MICRO_ESTR_DEF")}))
{
    // The button calls abreMineraisDeformacao, which works on this structure's minerals rather
    // than on the section's.
    cmdMinEstrut = botaoDoRegistro(QStringLiteral("cmdMinEstrut"), QStringLiteral("&Mineral Associado"),
                                 QStringLiteral("Incluir Mineral Associado a Estrutura"), false, abreMineraisDeformacao);

    // The structure's type is typed or picked, required, and has no trailing true, so it cannot be
    // stored blank.
    combo(cbTEstDeform, QStringLiteral("cbTEstDeform"), QStringLiteral("Tipo da Estrutura Deformacional:*"),
          LookupCombo::Digitavel, QStringLiteral("COD_TIPO_ESTR_DEFORMACIONAL"),
          {QStringLiteral("BB_TIPO_ESTR_DEFORMACIONAL"), QStringLiteral("COD_ESTR_DEFORMACIONAL"),
           QStringLiteral("DES_ESTR_DEFORMACIONAL")})
        .obrigatorio(QStringLiteral("TIPO DA ESTRUTURA"));
    // Its blank entry is no movement either.
    combo(cbTMov, QStringLiteral("cbTMov"), QStringLiteral("Tipo do Movimento:*"), LookupCombo::Lista,
          QStringLiteral("COD_TIPO_MOVIMENTO"),
          {QStringLiteral("BB_MOVIMENTO"), QStringLiteral("COD_MOVIMENTO"), QStringLiteral("DES_MOVIMENTO")}, true)
        .obrigatorio(QStringLiteral("TIPO DO MOVIMENTO"));
    // The event comes from PET_BB_PROCESSO, the same lookup the hub's petrogenesis list shows, and
    // it may be left blank.
    combo(cbCEstEvento, QStringLiteral("cbCEstEvento"), QStringLiteral("Evento Correlacionado a Estrutura:"),
          LookupCombo::Digitavel, QStringLiteral("COD_CORRELACAO_ESTR_EVENTO"),
          {QStringLiteral("PET_BB_PROCESSO"), QStringLiteral("COD_PROCESSO"), QStringLiteral("DES_PROCESSO")}, true);
    // The order is a number: sorted as one.
    cbOrdEstLaminal = novoCombo(QStringLiteral("cbOrdEstLaminal"), QStringLiteral("Ordem Hierárquica da Estrutura:"),
                                LookupCombo::Lista, 1050);
    // The combo stores the order's key COD_ORDEM_EST, not the number NUM_ORDEM_EST it shows; a
    // blank order is allowed.
    lookup(cbOrdEstLaminal, QStringLiteral("COD_ORDEM_SEQ_ESTR"),
           QStringLiteral("SELECT COD_ORDEM_EST, NUM_ORDEM_EST FROM BB_ORDEM_ESTRUTURA ORDER BY NUM_ORDEM_EST"), true);
    // The kinematic indicator is optional and can be typed into its combo.
    combo(cbTIndCin, QStringLiteral("cbTIndCin"), QStringLiteral("Tipo Indicador Cinemático:"), LookupCombo::Digitavel,
          QStringLiteral("COD_TIPO_IND_CINEMATICO"),
          {QStringLiteral("BB_INDICADOR"), QStringLiteral("COD_INDICADOR"), QStringLiteral("DES_INDICADOR")}, true);
}
