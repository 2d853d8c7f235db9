/*
 * Edits the alterations of a rock in BV_ROCHA_X_ALTERACAO through the hub editor, with
 * Linhas::TabelaToda and the delete hidden. Two list lookups are bound, each given its table, code
 * column and description column: a required alteration type and an intensity; gravaDono is called
 * after both are bound.
 */
#include "frmRochas_AlteracoesdaRocha.h"

#include <QPushButton>

frmRochas_AlteracoesdaRocha::frmRochas_AlteracoesdaRocha()
    : EditorDoHubT(QStringLiteral("frmRochas_AlteracoesdaRocha"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Alteração"),
                            .tipo = QStringLiteral("Alteração"),
                            .quadro = QStringLiteral(" Alteração  "),
                            .tabela = QStringLiteral("BV_ROCHA_X_ALTERACAO"),
                            .chave = QStringLiteral("COD_RX_X_ALTERACAO_TEMP"),
                            .linhas = Linhas::TabelaToda,
                            .apagarOculto = true}))
{
    cmdEdit->setToolTip(QStringLiteral("Alterar Alteração ")); // as the form has it, trailing blank
    combo(cbTipo, QStringLiteral("cbTipo"), QStringLiteral("Tipo Alteração*:"), LookupCombo::Lista,
          QStringLiteral("COD_TIPO_ALTERACAO"),
          {QStringLiteral("BB_TIPO_ALTERACAO"), QStringLiteral("COD_TIPO_ALTERACAO"), QStringLiteral("TIPO_ALTERACAO")})
        .obrigatorio(QStringLiteral("TIPO ALTERAÇÃO"));
    combo(cbIntensidade, QStringLiteral("cbIntensidade"), QStringLiteral("Intensidade:"), LookupCombo::Lista,
          QStringLiteral("COD_INTENSIDADE_ALTERACAO"),
          {QStringLiteral("BB_INT_ALTERACAO"), QStringLiteral("COD_INTENSIDADE_ALTERACAO"),
           QStringLiteral("DES_INTENSIDADE_ALTERA")},
          true);
    gravaDono();
}
