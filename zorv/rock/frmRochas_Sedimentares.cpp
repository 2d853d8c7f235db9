/*
 * Builds the single-row editor of a rock's sedimentary features in BV_ROCHAS_SEDIMENTARES. The
 * sheet from ficha() is changed and handed back through declara before any field is bound; the
 * five lookups follow, two of them required. The sphericity and rounding sources come from
 * fonteSedimentar, shared with the fragment editor, and one maturity source feeds both maturity
 * combos.
 */
#include "frmRochas_Sedimentares.h"

frmRochas_Sedimentares::frmRochas_Sedimentares()
    : EditorDoHubT(QStringLiteral("frmRochas_Sedimentares"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Sedimento"),
                            .tipo = QStringLiteral("Sedimento"),
                            .feminino = false,
                            .quadro = QStringLiteral("Sedimento  "),
                            .tabela = QStringLiteral("BV_ROCHAS_SEDIMENTARES"),
                            .chave = QStringLiteral("COD_RX_SEDI_TEMP"),
                            .apagarOculto = true}))
{
    Ficha f = ficha();
    f.novoSoPorAtalho = true; // one row per rock
    // umPorPai names COD_ROCHA_TEMP as the parent column that may hold only one row, with the two
    // phrases given to that one-per-parent rule.
    f.umPorPai = {QStringLiteral("COD_ROCHA_TEMP"), QStringLiteral("o sedimento"), QStringLiteral("esta rocha")};
    declara(f);

    // The update writes the rock again, as the insert does.
    gravaDono(true);
    combo(cbSelecionamento, QStringLiteral("cbSelecionamento"), QStringLiteral("Selecionamento* :"), LookupCombo::Lista,
          QStringLiteral("COD_SELECIONAMENTO"),
          {QStringLiteral("BB_SELECIONAMENTO"), QStringLiteral("COD_SELECIONAMENTO"), QStringLiteral("DES_SELECIONAMENTO")})
        .obrigatorio(QStringLiteral("SELECIONAMENTO"));
    combo(cbArredondamento, QStringLiteral("cbArredondamento"), QStringLiteral("Arredondamento* :"), LookupCombo::Lista,
          QStringLiteral("COD_ARREDONDAMENTO"), fonteSedimentar::arredondamento)
        .obrigatorio(QStringLiteral("ARREDONDAMENTO"));
    combo(cbEsfericidade, QStringLiteral("cbEsfericidade"), QStringLiteral("Esfericidade:"), LookupCombo::Lista,
          QStringLiteral("COD_ESFERICIDADE"), fonteSedimentar::esfericidade, true);
    // One Fonte for both combos: textural and compositional maturity read the same BB_MATURIDADE
    // list but store to different columns.
    const Fonte maturidade{QStringLiteral("BB_MATURIDADE"), QStringLiteral("COD_MATURIDADE"),
                           QStringLiteral("DES_MATURIDADE")};
    combo(cbMatTextual, QStringLiteral("cbMatTextual"), QStringLiteral("Maturidade Textural:"), LookupCombo::Lista,
          QStringLiteral("COD_MATURIDADE_TEXTURAL"), maturidade, true);
    combo(cbMatCompo, QStringLiteral("cbMatCompo"), QStringLiteral("Maturidade Composicional:"), LookupCombo::Lista,
          QStringLiteral("COD_MATURIDADE_COMPOSICIONAL"), maturidade, true);
}
