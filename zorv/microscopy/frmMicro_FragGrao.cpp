#include "frmMicro_FragGrao.h"

#include "Montagem.h"
#include "Teclado.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// Keys of a size box: digits, "," (the "." key types one) and Backspace;
// anything else is dropped without a word. Delete and the caret keys act as
// usual.
class FiltroTamanho : public QObject {
public:
    explicit FiltroTamanho(QLineEdit *caixa) : QObject(caixa), m_caixa(caixa)
    {
        preparaCaixaFiltrada(caixa);
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (alvo != m_caixa)
            return false;
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                return true;
            if (k == Qt::Key_Delete)
                return false;
        }
        QString texto;
        switch (classificaTecla(evento, &texto)) {
        case TipoTecla::Livre:
        case TipoTecla::Retrocesso:
            return false;
        case TipoTecla::Outra:
            return true; // paste, cut, undo, control characters
        case TipoTecla::Texto:
            break;
        }
        QString entra;
        for (QChar c : texto) {
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            if (!c.isDigit() || c.unicode() > 127) {
                if (c != QLatin1Char(','))
                    return true;
            }
            entra += c;
        }
        if (entra == texto)
            return false; // the box types it itself
        m_caixa->insert(entra);
        return true;
    }

private:
    QLineEdit *m_caixa;
};
} // namespace

frmMicro_FragGrao::frmMicro_FragGrao()
    : DescritorLaminaT(QStringLiteral("frmMicro_FragGrao"),
                       {.titulo = QStringLiteral(" Microscopia"),
                        .quadro = QStringLiteral(" Cadastrar Fragmento Grão / Clasto"),
                        .tabela = QStringLiteral("PET_MICRO_COMP_FRAG_GRA_CLA"),
                        .chave = QStringLiteral("COD_MICRO_COMP_FRAG_GRAOS")})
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
        new FiltroTamanho(t);

    // Check order: the numbers, then the lists, the nature the only one
    // required. Numbers are read the Brazilian way and stored with ".".
    decimal(txtPer, QStringLiteral("NUM_PERCENTUAL")).semNumero().regra([this] { return confereNumero(txtPer, true); });
    decimal(txtTamMax, QStringLiteral("TAMANHO_MAXIMO")).semNumero().regra([this] {
        return confereNumero(txtTamMax, false);
    });
    decimal(txtTamMin, QStringLiteral("TAMANHO_MINIMO")).semNumero().regra([this] {
        return confereNumero(txtTamMin, false);
    });
    lookupDe(cbTRocha, QStringLiteral("COD_TP_ROCHA_MINERAL_FOSSIL"),
             {QStringLiteral("BB_TIPOS_ROCHA"), QStringLiteral("COD_ROCHA"), QStringLiteral("DESC_ROCHA")}, true);
    lookupDe(cbArredondamento, QStringLiteral("COD_ARREDONDAMENTO"),
             {QStringLiteral("BB_ARREDONDAMENTO"), QStringLiteral("COD_ARREDONDAMENTO"),
              QStringLiteral("DES_ARREDONDAMENTO")},
             true);
    lookupDe(cbEsfericidade, QStringLiteral("COD_ESFERICIDADE"),
             {QStringLiteral("BB_ESFERICIDADE"), QStringLiteral("COD_ESFERICIDADE"), QStringLiteral("DES_ESFERICIDADE")},
             true);
    lookupDe(cbNatFrag, QStringLiteral("COD_NATUREZA_FRAGMENTO"),
             {QStringLiteral("PET_BB_NATUREZA_FRAGMENTO"), QStringLiteral("COD_NATUREZA_FRAGMENTO"),
              QStringLiteral("DES_NATUREZA_FRAGMENTO")})
        .obrigatorio(QStringLiteral("NATUREZA DO FRAGMENTO"));
    lookupDe(cbForma, QStringLiteral("COD_FORMA"),
             {QStringLiteral("BB_MORFOLOGIA"), QStringLiteral("COD_MORFOLOGIA"), QStringLiteral("MORFOLOGIA")}, true);
}

bool frmMicro_FragGrao::confereNumero(QLineEdit *caixa, bool percentual)
{
    if (caixa->text().trimmed().isEmpty())
        return true; // stored NULL
    const auto v = lerDecimal(caixa->text());
    if (!v) {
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
