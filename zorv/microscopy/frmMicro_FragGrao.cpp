/*
 * Builds the fragment, grain and clast editor. Its combos and three number boxes are laid out in
 * screen order, then bound to their columns in check order, so the numbers are tested before the
 * lists. The share is refused above 100, the two sizes only need to be numbers, and every number
 * box may be left blank. A refused box is cleared before its message is shown.
 */
#include "frmMicro_FragGrao.h"

#include "Montagem.h"
#include "Teclado.h"

#include <QFormLayout>
#include <QLineEdit>

frmMicro_FragGrao::frmMicro_FragGrao()
    : EditorDoHubT(QStringLiteral("frmMicro_FragGrao"),
                   descritorDaLamina({.titulo = QStringLiteral(" Microscopia"),
                                      .quadro = QStringLiteral(" Cadastrar Fragmento Grão / Clasto"),
                                      .tabela = QStringLiteral("PET_MICRO_COMP_FRAG_GRA_CLA"),
                                      .chave = QStringLiteral("COD_MICRO_COMP_FRAG_GRAOS")}))
{
    // Screen order.
    cbTRocha = novoCombo(QStringLiteral("cbTRocha"), QStringLiteral("Tipo de Fragmento:"), LookupCombo::Digitavel);
    txtPer = caixaTexto(this, QStringLiteral("txtPer"), 3);
    txtTamMax = caixaTexto(this, QStringLiteral("txtTamMax"), 8);
    txtTamMin = caixaTexto(this, QStringLiteral("txtTamMin"), 8);
    txtPer->setFixedWidth(tw(700));
    for (QLineEdit *t : {txtTamMax, txtTamMin})
        t->setFixedWidth(tw(1300));
    m_quadro->addRow(QStringLiteral("Percentual:"), txtPer);
    m_quadro->addRow(QStringLiteral("Tamanho Máximo:"), txtTamMax);
    m_quadro->addRow(QStringLiteral("Tamanho Minimo:"), txtTamMin);
    cbNatFrag = novoCombo(QStringLiteral("cbNatFrag"), QStringLiteral("Natureza do Fragmento:*"), LookupCombo::Lista);
    cbForma = novoCombo(QStringLiteral("cbForma"), QStringLiteral("Forma:"), LookupCombo::Digitavel);
    cbArredondamento = novoCombo(QStringLiteral("cbArredondamento"), QStringLiteral("Arredondamento :"), LookupCombo::Lista);
    cbEsfericidade = novoCombo(QStringLiteral("cbEsfericidade"), QStringLiteral("Esfericidade:"), LookupCombo::Lista);
    for (QLineEdit *t : {txtTamMax, txtTamMin})
        filtraTamanho(t);

    // Check order: the numbers, then the lists, the nature the only one
    // required. Numbers are read the Brazilian way and stored with ".".
    decimal(txtPer, QStringLiteral("NUM_PERCENTUAL")).semNumero().regra([this] { return confereNumero(txtPer, true); });
    // The sizes are checked only for being numbers: no check here makes the largest size at least
    // the smallest.
    decimal(txtTamMax, QStringLiteral("TAMANHO_MAXIMO")).semNumero().regra([this] {
        return confereNumero(txtTamMax, false);
    });
    decimal(txtTamMin, QStringLiteral("TAMANHO_MINIMO")).semNumero().regra([this] {
        return confereNumero(txtTamMin, false);
    });
    // The type is optional, and the hub's fragment list uses a LEFT JOIN on this column, so a
    // fragment without a type still shows there.
    lookupDe(cbTRocha, QStringLiteral("COD_TP_ROCHA_MINERAL_FOSSIL"),
             {QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"), QStringLiteral("DESC_ROCHA")}, true);
    lookupDe(cbArredondamento, QStringLiteral("COD_ARREDONDAMENTO"),
             {QStringLiteral("BB_ARREDONDAMENTO"), QStringLiteral("COD_ARREDONDAMENTO"),
              QStringLiteral("DES_ARREDONDAMENTO")},
             true);
    lookupDe(cbEsfericidade, QStringLiteral("COD_ESFERICIDADE"),
             {QStringLiteral("BB_ESFERICIDADE"), QStringLiteral("COD_ESFERICIDADE"), QStringLiteral("DES_ESFERICIDADE")},
             true);
    // The nature is the only required list, and it cannot be stored blank.
    lookupDe(cbNatFrag, QStringLiteral("COD_NATUREZA_FRAGMENTO"),
             {QStringLiteral("PET_BB_NATUREZA_FRAGMENTO"), QStringLiteral("COD_NATUREZA_FRAGMENTO"),
              QStringLiteral("DES_NATUREZA_FRAGMENTO")})
        .obrigatorio(QStringLiteral("NATUREZA DO FRAGMENTO"));
    lookupDe(cbForma, QStringLiteral("COD_FORMA"),
             {QStringLiteral("BB_MORFOLOGIA"), QStringLiteral("COD_MORFOLOGIA"), QStringLiteral("MORFOLOGIA")}, true);
}

bool frmMicro_FragGrao::confereNumero(QLineEdit *caixa, bool percentual)
{
    // A blank box passes every test and is stored as NULL.
    if (caixa->text().trimmed().isEmpty())
        return true; // stored NULL
    // Unlike leNumeroDigitado, the value here is not rounded first, so "100,4" is above 100 and
    // refused.
    const auto v = lerDecimal(caixa->text());
    if (!v) {
        // The text that failed is cleared, so the box is left empty when it is refused.
        caixa->clear();
        return recusa(caixa, frase::numerico);
    }
    // A share above 100 is refused however little above it is.
    if (percentual && *v > 100) {
        caixa->clear();
        return recusa(caixa, kAcimaDoValor);
    }
    return true;
}
