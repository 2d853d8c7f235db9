/*
 * Holds the six substance links as rows of one table and turns each row into the declaration of an
 * entry editor. ligacao returns a row by its MembroLigacao value. editorLigacao builds every
 * editor once, on its first call, through editorDe. editorDe copies the row's names and then
 * applies the substance's owner, hub, connection and combo width. Both functions index fixed
 * six-element arrays, so the argument must be one of the enum's six values.
 */
#include "EditoresLigacao.h"


const Ligacao &ligacao(int membro)
{
    // Rows follow the enum's order, with LigTextura first and LigHospedeira last. Each row gives
    // the window, caption, frame title, label, combo name, typing flag, label width, link table,
    // key, linked column and lookup. The two rock links share one lookup but store into separate
    // link tables.
    static const Ligacao membros[] = {
        {QStringLiteral("frmSubs_Textura"), QStringLiteral("Cadastrar Textura"), QStringLiteral("  Textura"),
         QStringLiteral("Textura:"), QStringLiteral("cbTextura"), true, 1560, QStringLiteral("RM_TEXTMIN_X_SUBS"),
         QStringLiteral("COD_TEXTMIN_X_SUBS"), QStringLiteral("COD_TEXTURA_MIN"),
         {QStringLiteral("BB_TEXTURA_MINERIO"), QStringLiteral("COD_TEXTURA_MIN"), QStringLiteral("DES_TEXTURA_MINERIO")}},
        {QStringLiteral("frmSubs_Estrut"), QStringLiteral("Cadastrar Estrutura"), QStringLiteral(" Estrutura"),
         QStringLiteral("Estrutura:"), QStringLiteral("cbEstrutura"), true, 1560, QStringLiteral("RM_ESTRMIN_X_SUBS"),
         QStringLiteral("COD_ESTRMIN_X_SUBS"), QStringLiteral("COD_ESTRUTURA_MIN"),
         {QStringLiteral("BB_ESTRUT_MINERIO"), QStringLiteral("COD_ESTRUTURA_MIN"), QStringLiteral("DES_ESTRUTURA_MIN")}},
        // The table is CLASUTL, its key CLASUTIL.
        {QStringLiteral("frmSubs_Classe"), QStringLiteral("Cadastrar Classe"), QStringLiteral("  Classe Utilitária"),
         QStringLiteral("Classe:"), QStringLiteral("cbClasse"), false, 1560, QStringLiteral("RM_CLASUTL_X_SUBS"),
         QStringLiteral("COD_CLASUTIL_X_SUBS"), QStringLiteral("COD_CLASS_UTILITARIA"),
         {QStringLiteral("BB_CLASS_UTILITARIA"), QStringLiteral("COD_CLASS_UTILITARIA"),
          QStringLiteral("DES_CLASS_UTILITARIA")}},
        {QStringLiteral("frmSubs_Hidrotermal"), QStringLiteral("Cadastrar Alteração Hidrotermal"),
         QStringLiteral("  Alteração"), QStringLiteral("Tipo de Alteração:"), QStringLiteral("cbHidrotermal"), false, 2040,
         QStringLiteral("RM_TPALT_X_SUBS"), QStringLiteral("COD_TPALT_X_SUBS"), QStringLiteral("COD_TIPO_ALTERACAO"),
         {QStringLiteral("BB_TIPO_ALTERACAO"), QStringLiteral("COD_TIPO_ALTERACAO"), QStringLiteral("TIPO_ALTERACAO")}},
        {QStringLiteral("frmSubs_Encaixante"), QStringLiteral("Cadastrar Rocha Encaixante"), QStringLiteral("  Rocha"),
         QStringLiteral("Rocha Encaixante:"), QStringLiteral("cbEncaixante"), true, 2040, QStringLiteral("RM_RENCA_X_SUBS"),
         QStringLiteral("COD_RENCA_X_SUBS"), QStringLiteral("COD_TIPO_ROCHA"),
         {QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"), QStringLiteral("DESC_ROCHA")}},
        {QStringLiteral("frmSubs_Hospedeira"), QStringLiteral("Cadastrar Rocha Hospedeira"), QStringLiteral("  Rocha"),
         QStringLiteral("Rocha Hospedeira:"), QStringLiteral("cbHospedeira"), true, 2040, QStringLiteral("RM_RHOSP_X_SUBS"),
         QStringLiteral("COD_RHOSP_X_SUBS"), QStringLiteral("COD_TIPO_ROCHA"),
         {QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"), QStringLiteral("DESC_ROCHA")}},
    };
    return membros[membro];
}

namespace {
MembroDeEntrada editorDe(const Ligacao &l)
{
    EditorDoHub::Declaracao d;
    d.titulo = l.titulo;
    d.quadro = l.quadro; // no tipo: the plain tool tips
    d.tabela = l.tabela;
    d.chave = l.chave;
    d.fraseGravar = frase::inclusao; // for an update too
    d.apagarOculto = true;
    // daSubstancia takes d by value and returns it, so its result replaces d. The fields it sets
    // do not overlap those set above, and emCadaGravacao is set after it.
    d = daSubstancia(d);
    // An update writes the substance again too.
    d.dono.emCadaGravacao = true;
    // The frame's title is the larger one; label and combo keep the
    // window's font.
    d.tituloGrande = true;
    // The row's flag picks the combo kind. For example, the texture row, with true and 1560, gives
    // a Digitavel combo whose label starts 1560 twips to its left.
    return {l.janela, d,
            {l.combo, l.rotulo, l.digitavel ? LookupCombo::Digitavel : LookupCombo::Lista, l.coluna, l.fonte, false,
             l.larguraRotulo}};
}
} // namespace

const MembroDeEntrada &editorLigacao(int membro)
{
    // Filled in enum order on the first call, so membros[LigClasse] is the class editor. The link
    // rows are built first, by the nested calls.
    static const MembroDeEntrada membros[] = {editorDe(ligacao(LigTextura)),    editorDe(ligacao(LigEstrutura)),
                                              editorDe(ligacao(LigClasse)),     editorDe(ligacao(LigHidrotermal)),
                                              editorDe(ligacao(LigEncaixante)), editorDe(ligacao(LigHospedeira))};
    // The reference points into a static array, so it stays valid for the rest of the program.
    return membros[membro];
}
