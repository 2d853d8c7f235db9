#include "frmRochas_MarcaOndulada.h"

#include "FiltroNumerico.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasFragmentaria.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

frmRochas_MarcaOndulada::frmRochas_MarcaOndulada()
    : EditorDoHubT(QStringLiteral("frmRochas_MarcaOndulada"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Marca Ondulada"),
                            .tipo = QStringLiteral("Marca Ondulada"),
                            .quadro = QStringLiteral("  Marca Ondulada  "),
                            .tabela = QStringLiteral("BV_INDICE_MARCA_ONDULADA"),
                            .chave = QStringLiteral("COD_IND_MARCA_ONDU_TEMP"),
                            .fraseGravar = frase::inclusao,
                            .apagarOculto = true}))
{
    QWidget *quadro = m_quadro->parentWidget();
    txtCompOnda = caixaTexto(this, QStringLiteral("txtCompOnda"), 7);
    txtAmplitude = caixaTexto(this, QStringLiteral("txtAmplitude"), 7);
    // Never read: the index is computed. Not limited either, so a stored
    // index of 15 digits shows whole.
    txtIndMarcaOnd = caixaTexto(this, QStringLiteral("txtIndMarcaOnd"));
    lblCmOnda = new QLabel(QStringLiteral("cm"), this);
    lblCmAmplitude = new QLabel(QStringLiteral("cm"), this);
    txtCompOnda->setFixedWidth(tw(1200));
    txtAmplitude->setFixedWidth(tw(1200));
    txtIndMarcaOnd->setFixedWidth(tw(2400));
    m_quadro->addRow(QStringLiteral("Comprimento da Onda* :"), comUnidade(quadro, txtCompOnda, lblCmOnda));
    m_quadro->addRow(QStringLiteral("Amplitude* :"), comUnidade(quadro, txtAmplitude, lblCmAmplitude));
    m_quadro->addRow(QStringLiteral("Índice da Marca Ondulada :"), txtIndMarcaOnd);

    // Digits and ","; "." typed becomes ","; not even Backspace (Delete
    // still edits).
    for (QLineEdit *t : {txtCompOnda, txtAmplitude})
        new FiltroNumerico(t, {QStringLiteral("0123456789,"), true, false, false});

    gravaDono(true);
    // Read by the index computation, not by the number check: a text that is
    // no length ends in the inclusion report, as a zero amplitude does.
    decimal(txtCompOnda, QStringLiteral("COMPRIMENTO_ONDA")).semNumero().obrigatorio(QStringLiteral("COMPRIMENTO DE ONDA"));
    decimal(txtAmplitude, QStringLiteral("AMPLITUDE")).semNumero().obrigatorio(QStringLiteral("AMPLITUDE"));
    texto(txtIndMarcaOnd, QString());
    valor(QStringLiteral("INDICE_MARCA_ONDULADA"), [this] { return db::Value(m_indice); });
}

bool frmRochas_MarcaOndulada::verificaRegistro()
{
    try {
        m_indice = indiceMarcaOndulada(txtCompOnda->text(), txtAmplitude->text());
    } catch (const std::exception &e) {
        // The boxes stay as typed.
        MsgErroSuporte(e, frase::inclusao);
        return false;
    }
    // The boxes show what the statement writes; a save that then fails
    // leaves them so, and the next one reads them the same.
    txtCompOnda->setText(decimalParaBanco(txtCompOnda->text()));
    txtAmplitude->setText(decimalParaBanco(txtAmplitude->text()));
    return true;
}

void frmRochas_MarcaOndulada::aoMostrar()
{
    if (!rsT.isNull(QStringLiteral("INDICE_MARCA_ONDULADA")))
        txtIndMarcaOnd->setText(decimalParaTela(rsT.valor(QStringLiteral("INDICE_MARCA_ONDULADA")).toString()));
}
