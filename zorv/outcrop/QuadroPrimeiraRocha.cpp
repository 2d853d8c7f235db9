/*
 * Builds the first-rock frame's controls and does its two jobs. preenche fills the seven lookup
 * lists from the main connection. valida gathers the typed values into a DigitacaoRocha, passes
 * them to validaPrimeiraRocha, and turns a refusal into a message and a focused box. The object is
 * parented to the window passed to the constructor, and the controls are created with that window
 * as their parent.
 */
#include "QuadroPrimeiraRocha.h"

#include "AfloramentoCampos.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "LeituraExibicao.h"
#include "LookupCombo.h"
#include "Mensagens.h"
#include "Montagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <optional>

namespace {
// Each control gets an explicit normal weight, so its text keeps that weight whatever its parent's
// style sheet sets.
LookupCombo *combo(QWidget *pai, const char *nome, LookupCombo::Tipo tipo = LookupCombo::Lista)
{
    auto *c = new LookupCombo(QString::fromLatin1(nome), tipo, pai);
    c->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return c;
}

// Every box made here gets a Decimal FiltroValor as its child. maximo goes to caixaTexto
// unchanged.
QLineEdit *caixa(QWidget *pai, const char *nome, int maximo, int largura)
{
    QLineEdit *t = caixaTexto(pai, QString::fromLatin1(nome), maximo);
    t->setStyleSheet(QStringLiteral("font-weight: normal;"));
    t->setFixedWidth(tw(largura));
    new FiltroValor(t, FiltroValor::Decimal);
    return t;
}

// %1 takes the field's name in capitals, as valida fills it in.
const QString kMsgObrigatorio = QStringLiteral("O preenchimento do campo %1 é obrigatório.");
} // namespace

QuadroPrimeiraRocha::QuadroPrimeiraRocha(QWidget *janela) : QObject(janela)
{
    QGridLayout *g;
    QWidget *pai = janela;
    // grupo returns the frame and fills g with its grid, which is then used for the top row.
    quadro = grupo(pai, QStringLiteral("  Rocha  "), &g);
    quadro->setObjectName(QStringLiteral("fraRocha"));
    cbRocha = combo(pai, "cbRocha", LookupCombo::Digitavel);
    cbRocha->setMinimumWidth(tw(3000));
    txtCota = caixa(pai, "txtCota", 6, 900);
    txtPorc_Rocha = caixa(pai, "txtPorc_Rocha", 3, 600);
    txtDimensao_Rocha = caixa(pai, "txtDimensao_Rocha", 0, 900);
    cbGrauIntemperismo = combo(pai, "cbGrauIntemperismo");
    cbCorRXSa = combo(pai, "cbCorRXSa");
    cbIndiceCor = combo(pai, "cbIndiceCor");
    cbGeometria = combo(pai, "cbGeometria");
    cbCorRXIntemperizada = combo(pai, "cbCorRXIntemperizada");
    cbGranulacao = combo(pai, "cbGranulacao");
    par(g, 0, 0, pai, QStringLiteral("Rocha* :"), cbRocha);
    par(g, 0, 1, pai, QStringLiteral("Cota*"), txtCota);
    par(g, 0, 2, pai, QStringLiteral("% da Rocha*"), comUnidade(pai, txtPorc_Rocha, rotulo(pai, QStringLiteral(" %"))));
    par(g, 0, 3, pai, QStringLiteral("Dimensão"),
        comUnidade(pai, txtDimensao_Rocha, rotulo(pai, QStringLiteral(" metros"))));
    auto *descritores = new QGridLayout;
    descritores->setVerticalSpacing(1);
    par(descritores, 0, 0, pai, QStringLiteral("Grau Intemperismo:"), cbGrauIntemperismo);
    par(descritores, 0, 1, pai, QStringLiteral("Cor da RX Sã:"), cbCorRXSa);
    par(descritores, 0, 2, pai, QStringLiteral("Indice Cor:"), cbIndiceCor);
    par(descritores, 2, 0, pai, QStringLiteral("Geometria:"), cbGeometria);
    par(descritores, 2, 1, pai, QStringLiteral("Cor da RX Intemperizada:"), cbCorRXIntemperizada);
    par(descritores, 2, 2, pai, QStringLiteral("Granulação:"), cbGranulacao);
    for (int c = 0; c < 3; ++c)
        descritores->setColumnStretch(c, 1);
    // The descriptors' grid sits at row 2 across five columns. Only column 4 stretches, so extra
    // width goes there instead of being spread over the top row's four fields.
    g->addLayout(descritores, 2, 0, 1, 5);
    g->setColumnStretch(4, 1);
}

bool QuadroPrimeiraRocha::preenche()
{
    struct Lista {
        LookupCombo *combo;
        const char *sql;
        bool branco;
    };
    // The bool asks LookupCombo::le for a leading blank entry. Both colour lists read the same
    // table.
    const Lista listas[] = {
        {cbRocha, "SELECT COD_ROCHA, DESC_ROCHA FROM BB_TIPOS_ROCHA ORDER BY DESC_ROCHA COLLATE PTBR", false},
        {cbGrauIntemperismo, "SELECT COD_GRAU_INTEMPERISMO, DES_GRAU_INTEMPERISMO FROM BB_GRAU_INTEMPERISMO"
                             " ORDER BY DES_GRAU_INTEMPERISMO COLLATE PTBR", true},
        {cbCorRXSa, "SELECT COD_TIPO_COR, DES_TIPO_COR FROM BB_COR ORDER BY DES_TIPO_COR COLLATE PTBR", true},
        {cbIndiceCor, "SELECT COD_INDICE_COR, DES_INDICE_COR FROM BV_BB_INDICE_COR ORDER BY DES_INDICE_COR COLLATE PTBR",
         true},
        {cbGeometria, "SELECT COD_TIPO_GEOMETRIA, DES_GEOMETRIA FROM BV_BB_GEOMETRIA ORDER BY DES_GEOMETRIA COLLATE PTBR",
         true},
        {cbCorRXIntemperizada, "SELECT COD_TIPO_COR, DES_TIPO_COR FROM BB_COR ORDER BY DES_TIPO_COR COLLATE PTBR", true},
        {cbGranulacao, "SELECT COD_DENO_GRANU, DES_DENO_GRANU FROM BB_GRANULOMETRIA ORDER BY DES_DENO_GRANU COLLATE PTBR",
         true},
    };
    // Read whole, then shown: given up, every list stays as it was. A list
    // that fails to read stops the reads; the ones before it are shown, it
    // is left empty, and the failure told.
    const QString msg = QStringLiteral("Ocorreu um erro no preenchimento dos combos da rocha.");
    struct Lidas {
        QList<LookupCombo::Entradas> entradas;
        bool falhou = false;
    };
    const auto le = [&] {
        Lidas lidas;
        for (const Lista &l : listas) {
            try {
                lidas.entradas << LookupCombo::le(cnPrincipal, QString::fromUtf8(l.sql), l.branco);
            } catch (const std::exception &) {
                // The empty entry keeps the list's blank flag, and it keeps entradas aligned by
                // index with listas.
                lidas.entradas << LookupCombo::Entradas{l.branco, {}, {}};
                lidas.falhou = true;
                break;
            }
        }
        return lidas;
    };
    const auto mostra = [&](const Lidas &lidas) {
        // Only the lists that were read get applied; lists after a failed one keep their old
        // entries.
        for (qsizetype i = 0; i < lidas.entradas.size(); ++i)
            listas[i].combo->aplica(lidas.entradas.at(i));
        if (lidas.falhou)
            MsgErro(msg);
    };
    bool falhou = false;
    // The handler runs for errors that reach leEMostra, outside le's own catch.
    const bool mostrado = leEMostra(le, mostra, [&](const std::exception &e) {
        falhou = true;
        avisaFalha(msg)(e);
    });
    // True when the lists were shown or a failure was reported. False only when leEMostra gave up
    // without calling the handler.
    return mostrado || falhou;
}

std::optional<PrimeiraRocha> QuadroPrimeiraRocha::valida()
{
    DigitacaoRocha d;
    // tipo is set only when an entry is selected; otherwise it keeps DigitacaoRocha's default, and
    // validaPrimeiraRocha judges that.
    if (cbRocha->currentIndex() >= 0)
        d.tipo = cbRocha->codigo();
    d.cota = txtCota->text();
    d.percentual = txtPorc_Rocha->text();
    d.dimensao = txtDimensao_Rocha->text();
    d.grau = cbGrauIntemperismo->valor();
    d.corSa = cbCorRXSa->valor();
    d.corInt = cbCorRXIntemperizada->valor();
    d.indCor = cbIndiceCor->valor();
    d.geometria = cbGeometria->valor();
    d.granulacao = cbGranulacao->valor();
    const auto r = validaPrimeiraRocha(d);
    if (const auto *rocha = std::get_if<PrimeiraRocha>(&r))
        return *rocha;
    // These defaults serve the percentage cases. Percentual keeps this focus, and
    // PercentualNumerico keeps both the focus and the message. Dimensao keeps the numeric message
    // but moves the focus to its own box.
    QWidget *foco = txtPorc_Rocha;
    QString msg = frase::numerico;
    switch (std::get<RecusaRocha>(r)) {
    case RecusaRocha::Tipo:
        foco = cbRocha;
        msg = kMsgObrigatorio.arg(QStringLiteral("ROCHA"));
        break;
    case RecusaRocha::Cota:
        foco = txtCota;
        msg = kMsgObrigatorio.arg(QStringLiteral("COTA"));
        break;
    case RecusaRocha::Percentual:
        msg = kMsgObrigatorio.arg(QStringLiteral("PERCENTAGEM"));
        break;
    case RecusaRocha::PercentualNumerico:
        break;
    case RecusaRocha::PercentualFaixa:
        // Only this refusal clears its box; the others leave the typed text in place.
        txtPorc_Rocha->clear();
        msg = kMsgPercentualRocha;
        break;
    case RecusaRocha::Dimensao:
        foco = txtDimensao_Rocha;
        break;
    }
    // Every refusal ends here: one message, focus on its box, and nullopt so the caller has no row
    // to write.
    MsgInformacao(msg);
    foco->setFocus();
    return std::nullopt;
}
