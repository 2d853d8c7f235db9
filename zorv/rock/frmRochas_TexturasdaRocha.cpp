/*
 * Builds the editor for one texture of the rock, a row of BV_ROCHA_X_TEXTURA saved with the
 * inclusion phrase. Its only field is a required typeable lookup, the kind the mineral and
 * structure editors also use.
 */
#include "frmRochas_TexturasdaRocha.h"

frmRochas_TexturasdaRocha::frmRochas_TexturasdaRocha()
    : EditorDoHubT(QStringLiteral("frmRochas_TexturasdaRocha"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Textura"),
                            .tipo = QStringLiteral("Textura"),
                            .quadro = QStringLiteral(" Textura  "),
                            .tabela = QStringLiteral("BV_ROCHA_X_TEXTURA"),
                            .chave = QStringLiteral("COD_RX_X_TEXT_TEMP"),
                            .fraseGravar = frase::inclusao,
                            .apagarOculto = true}))
{
    // The stored column COD_TEXTURA_IGNEA differs from the lookup's code column COD_TEXT_IGNEA.
    combo(cbTextura, QStringLiteral("cbTextura"), QStringLiteral("Textura* :"), LookupCombo::Digitavel,
          QStringLiteral("COD_TEXTURA_IGNEA"),
          {QStringLiteral("BB_TEXTURA_IGNEA"), QStringLiteral("COD_TEXT_IGNEA"), QStringLiteral("TEXTURA_IGNEA")})
        .obrigatorio(QStringLiteral("TEXTURA"));
    gravaDono();
}
