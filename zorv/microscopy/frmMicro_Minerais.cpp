/*
 * Edits one mineral row of a thin section in PET_MICRO_MINERAL, on a grid screen. The screen holds
 * a typeable mineral list, lists for the hierarchical order, percentage type and qualifier, the
 * percentage, three sizes in mm and three texts. The constructor builds the screen, then declares
 * the columns and checks in the order the save runs them. The percentage and the sizes are
 * validated in their own boxes. Separate value callbacks turn that text into a number, or NULL.
 * aoMostrar rewrites the numbers read back into their screen form. mineralAtual lets other code
 * read the mineral on screen, and Caracteristicas opens its characteristics through a hook.
 */
#include "frmMicro_Minerais.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasMicroscopia.h"
#include "RegrasMineralLamina.h"
#include "Teclado.h"
#include "db/Borda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
// A new row goes to the section on screen in the register; an update
// leaves the row's section alone.
EditorDoHub::Declaracao declaracao()
{
    // Rows of the register's section, laid out on a grid. The fields are not cleared when a row is
    // loaded.
    EditorDoHub::Declaracao d = registroDaLamina({.titulo = QStringLiteral(" Microscopia"),
                                                  .quadro = QStringLiteral(" Cadastrar Minerais"),
                                                  .tabela = QStringLiteral("PET_MICRO_MINERAL"),
                                                  .chave = QStringLiteral("COD_MICRO_MINERAL"),
                                                  .limpaAoCarregar = false,
                                                  .emGrade = true});
    d.dono.emCadaGravacao = false;
    return d;
}
} // namespace

// The declaration is built once by the helper above, before the base class is constructed.
frmMicro_Minerais::frmMicro_Minerais() : EditorDoHubT(QStringLiteral("frmMicro_Minerais"), declaracao())
{
    // Connected by hand on the next line. It is disabled after a deletion or after the row
    // vanishes at a save.
    cmdCaracteristica = botaoExtra(QStringLiteral("cmdCaracteristica"), QStringLiteral("&Caracteristicas do Mineral"),
                                   QStringLiteral("Incluir Caracteristicas"));
    db::liga(cmdCaracteristica, &QPushButton::clicked, this, &frmMicro_Minerais::Caracteristicas);

    // Screen.
    txtCodMineral = caixaCabecalho(this, QStringLiteral("txtCodMineral"), 10);
    // Digitavel lets the user type into the mineral list; the lookup declared below refuses text
    // that matches no entry.
    cbMineral = new LookupCombo(QStringLiteral("cbMineral"), LookupCombo::Digitavel, this);
    cbOrd = new LookupCombo(QStringLiteral("cbOrd"), LookupCombo::Lista, this);
    cbTPer = new LookupCombo(QStringLiteral("cbTPer"), LookupCombo::Lista, this);
    cbQual = new LookupCombo(QStringLiteral("cbQual"), LookupCombo::Lista, this);
    txtPer = caixaTexto(this, QStringLiteral("txtPer"), 11);
    txtTamMin = caixaTexto(this, QStringLiteral("txtTamMin"), 8);
    txtTamMed = caixaTexto(this, QStringLiteral("txtTamMed"), 8);
    txtTamMax = caixaTexto(this, QStringLiteral("txtTamMax"), 8);
    txtCor = caixaTexto(this, QStringLiteral("txtCor"), 50);
    txtIntReflex = caixaTexto(this, QStringLiteral("txtIntReflex"), 50);
    txtCorReflex = caixaTexto(this, QStringLiteral("txtCorReflex"), 50);
    txtCodMineral->setFixedWidth(tw(1300));
    cbMineral->setFixedWidth(tw(4500));
    cbOrd->setFixedWidth(tw(1300));
    cbTPer->setFixedWidth(tw(3000));
    cbQual->setFixedWidth(tw(555));
    txtPer->setFixedWidth(tw(1100));
    // The three size boxes get the same width and the input filter filtraTamanho.
    for (QLineEdit *t : {txtTamMin, txtTamMed, txtTamMax}) {
        t->setFixedWidth(tw(1100));
        filtraTamanho(t);
    }
    for (QLineEdit *t : {txtCor, txtIntReflex, txtCorReflex})
        t->setFixedWidth(tw(3000));

    QGridLayout *g = grade();
    // Wraps a size box with an "mm" label through comUnidade.
    auto mm = [this](QLineEdit *t) { return comUnidade(this, t, rotulo(this, QStringLiteral("mm"))); };
    // The qualifier stands in front of the percentage it qualifies, under a
    // label of its own: the Parts leave it unlabelled under the percentage's,
    // and Tab from "Tipo do Percentual" came to it where a newcomer reads the
    // percentage ("12" typed went into the "<, >, ≤" list).
    lblQual = rotulo(this, QStringLiteral("Qualificador:"));
    lblQual->setObjectName(QStringLiteral("lblQual"));
    lblQual->setBuddy(cbQual);
    cbQual->setToolTip(QStringLiteral("Qualificador do percentual (<, >, ≤, ≥, ≈, tr)"));
    auto *lblPer = rotulo(this, QStringLiteral("Percentual do Mineral:*"));
    lblPer->setBuddy(txtPer);
    // Each label over its box: the qualifier's column as wide as the wider.
    const int largura = std::max(lblQual->sizeHint().width(), cbQual->width());
    lblQual->setFixedWidth(largura);
    auto *rotulos = new QWidget(this);
    auto *lr = new QHBoxLayout(rotulos);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(2);
    lr->addWidget(lblQual);
    lr->addWidget(lblPer);
    lr->addStretch();
    auto *percentual = new QWidget(this);
    auto *lp = new QHBoxLayout(percentual);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(2);
    lp->addWidget(cbQual);
    lp->addSpacing(largura - cbQual->width());
    lp->addWidget(txtPer);
    lp->addStretch();
    par(g, 0, 0, this, QStringLiteral("Código do mineral"), txtCodMineral);
    par(g, 0, 1, this, QStringLiteral("Nome do Mineral:*"), cbMineral, 2);
    par(g, 2, 0, this, QStringLiteral("Ordem Hierárquica do Mineral:"), cbOrd);
    par(g, 2, 1, this, QStringLiteral("Tipo do Percentual:*"), cbTPer);
    // The two label-over-box rows share grid column 2, rows 2 and 3, beside the paired fields of
    // columns 0 and 1.
    g->addWidget(rotulos, 2, 2);
    g->addWidget(percentual, 3, 2);
    par(g, 4, 0, this, QStringLiteral("Tamanho Mínimo:"), mm(txtTamMin));
    par(g, 4, 1, this, QStringLiteral("Tamanho Médio:"), mm(txtTamMed));
    par(g, 4, 2, this, QStringLiteral("Tamanho Máximo:"), mm(txtTamMax));
    par(g, 6, 0, this, QStringLiteral("Cor do Mineral:"), txtCor);
    par(g, 6, 1, this, QStringLiteral("Intensidade de Reflexão Interna:"), txtIntReflex);
    par(g, 6, 2, this, QStringLiteral("Cor Reflexão:"), txtCorReflex);

    // The code box txtCodMineral is the one tied to the key.
    chaveEm(txtCodMineral);
    gravaDono();

    // Check order: percentage, sizes (maximum first), texts, then the lists.
    // The numbers are checked in their boxes and stored as REALs.
    texto(txtPer, QString()).obrigatorio(QStringLiteral("PERCENTUAL DO MINERAL")).regra([this] {
        return conferePercentual();
    });
    valor(QStringLiteral("NU_PERCENTUAL_MINERAL"), [this] {
        const PercentualMineral p = lePercentualMineral(txtPer->text());
        // Only a percentage read as Valido is stored, as a REAL; any other state gives NULL.
        return p.estado == PercentualMineral::Valido ? db::Value(p.valor) : db::Value();
    }).daCaixa(txtPer);
    // Maximum first, so the largest size is checked before the smaller ones.
    const std::pair<QLineEdit *, QString> tamanhos[] = {{txtTamMax, QStringLiteral("TAMANHO_MAX")},
                                                        {txtTamMed, QStringLiteral("TAMANHO_MEDIO")},
                                                        {txtTamMin, QStringLiteral("TAMANHO_MIN")}};
    for (const auto &[t, coluna] : tamanhos) {
        // A local copy, so each rule and value lambda captures its own box pointer.
        QLineEdit *caixaTamanho = t;
        texto(caixaTamanho, QString()).regra([this, caixaTamanho] { return confereTamanho(caixaTamanho); });
        // The size is written through tamanho, not as the box's text.
        valor(coluna, [caixaTamanho] { return tamanho(caixaTamanho); }).daCaixa(caixaTamanho);
    }
    texto(txtIntReflex, QStringLiteral("INTENSIDADE_REFLEXAO_INTERNA")).vazioComoTexto();
    texto(txtCorReflex, QStringLiteral("COR_REFLEXAO_INTERNA")).vazioComoTexto();
    texto(txtCor, QStringLiteral("COR_MINERAL")).vazioComoTexto();
    // A typed text that is no entry counts as no mineral.
    lookup(cbMineral, QStringLiteral("COD_NOME_MINERAL"),
           QStringLiteral("SELECT COD_MINERAL, DES_MINERAL FROM BB_MINERAL ORDER BY DES_MINERAL COLLATE PTBR"), false)
        .obrigatorio(QStringLiteral("NOME DO MINERAL"));
    // The qualifier is optional and gets a blank entry.
    lookup(cbQual, QStringLiteral("COD_QUALIFICADOR"),
           QStringLiteral("SELECT COD_QUALIFICADOR, DES_QUALIFICADOR FROM PET_BB_QUALIFICADOR ORDER BY COD_QUALIFICADOR"),
           true);
    lookup(cbTPer, QStringLiteral("COD_TP_PERCENTUAL"),
           QStringLiteral("SELECT COD_TP_PERCENTUAL, DES_TP_PERCENTUAL FROM BB_TIPO_PERCENTUAL "
                          "ORDER BY DES_TP_PERCENTUAL COLLATE PTBR"),
           false)
        .obrigatorio(QStringLiteral("TIPO DO PERCENTUAL"));
    // Orders sort as the numbers they are.
    lookup(cbOrd, QStringLiteral("COD_ORDEM_SEQ_MINERAL"),
           QStringLiteral("SELECT COD_ORDEM_EST, NUM_ORDEM_EST FROM BB_ORDEM_ESTRUTURA ORDER BY NUM_ORDEM_EST"), true);
}

// Returns an empty MineralAtual when no frmMicro_Minerais is loaded. Otherwise it pairs pk with
// the combo's current text, which may be a choice not yet saved.
MineralAtual frmMicro_Minerais::mineralAtual()
{
    const frmMicro_Minerais *f = Forms::loaded<frmMicro_Minerais>();
    if (!f)
        return {};
    return {pk, f->cbMineral->currentText()};
}

bool frmMicro_Minerais::conferePercentual()
{
    // The box shows the "." it is read with, also when refused for another
    // field.
    txtPer->setText(txtPer->text().replace(QLatin1Char(','), QLatin1Char('.')));
    // Each refusal except Vazio also empties the box. A Valido reading falls through to true.
    switch (lePercentualMineral(txtPer->text()).estado) {
    case PercentualMineral::NaoNumerico:
        txtPer->clear();
        return recusa(txtPer, frase::numerico);
    case PercentualMineral::AcimaDoValor:
        txtPer->clear();
        return recusa(txtPer, kAcimaDoValor);
    case PercentualMineral::Vazio:
        // Blanks only: the obligatory check has already refused it.
        return recusa(txtPer, frase::obrigatorio.arg(QStringLiteral("PERCENTUAL DO MINERAL")));
    case PercentualMineral::Valido:
        break;
    }
    return true;
}

bool frmMicro_Minerais::confereTamanho(QLineEdit *caixa)
{
    // A blank size passes the check; tamanho then stores NULL for it.
    if (caixa->text().trimmed().isEmpty())
        return true; // stored NULL
    // A text that leTamanhoMineral cannot read is cleared and refused as non-numeric.
    if (!leTamanhoMineral(caixa->text())) {
        caixa->clear();
        return recusa(caixa, frase::numerico);
    }
    // Only an accepted size has its comma turned into a point, so "0,5" becomes "0.5".
    caixa->setText(caixa->text().replace(QLatin1Char(','), QLatin1Char('.')));
    return true;
}

// Returns NULL for a blank box or an unreadable one, otherwise the number leTamanhoMineral gives.
db::Value frmMicro_Minerais::tamanho(const QLineEdit *caixa)
{
    if (caixa->text().trimmed().isEmpty())
        return {};
    const auto v = leTamanhoMineral(caixa->text());
    return v ? db::Value(*v) : db::Value();
}

// Runs on each shown row. A NULL column leaves its box alone, and a value that is not a number is
// shown as its own text.
void frmMicro_Minerais::aoMostrar()
{
    // The numbers in their shortest text: the percentage with ",", the sizes
    // with the "." they are stored with.
    auto mostra = [this](QLineEdit *caixa, const QString &coluna, QString (*formata)(double)) {
        const db::Value v = rsT.valor(coluna);
        if (v.isNull())
            return; // the box keeps what it had
        bool ok = false;
        const double d = v.toDouble(&ok);
        caixa->setText(ok ? formata(d) : v.toString());
    };
    mostra(txtPer, QStringLiteral("NU_PERCENTUAL_MINERAL"), percentualParaTela);
    mostra(txtTamMax, QStringLiteral("TAMANHO_MAX"), tamanhoParaTela);
    mostra(txtTamMed, QStringLiteral("TAMANHO_MEDIO"), tamanhoParaTela);
    mostra(txtTamMin, QStringLiteral("TAMANHO_MIN"), tamanhoParaTela);
}

// The button is disabled only when chaveAtual() is below zero after the deletion.
void frmMicro_Minerais::aposApagar()
{
    // Deleted: no stored mineral has characteristics to open.
    if (chaveAtual() < 0)
        cmdCaracteristica->setEnabled(false);
}

// Found deleted by another user at a save: nothing to open either.
void frmMicro_Minerais::aoFicarSemRegistro() { cmdCaracteristica->setEnabled(false); }

void frmMicro_Minerais::Caracteristicas()
{
    // Without a positive pk there is no stored mineral, so only the kSemAmostra notice is shown.
    if (pk <= 0) {
        MsgInformacao(kSemAmostra);
        return;
    }
    // The hook may be empty; then the user is told it is unavailable instead of the call being
    // made.
    const GanchosMicroscopia &g = ganchosMicroscopia();
    if (g.abreCaracteristicasMineral)
        g.abreCaracteristicasMineral();
    else
        MsgInformacao(msgMicro::indisponivel);
}
