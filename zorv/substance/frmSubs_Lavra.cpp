/*
 * Edits one mining record of a substance: method, recovery and dilution percentages, start year,
 * annual production and its unit. Each box has its own check, which shows its refusal through
 * confereCaixa. The unit's check reads the production box, so a production without a unit is
 * refused. UnidadeQuantidade ties the production box, its unit list and the unit label.
 * aoHabilitar switches it between browsing and editing.
 */
#include "frmSubs_Lavra.h"

#include "EditoresTeor.h" // confereCaixa, kUnidadesMinerio
#include "Montagem.h"
#include "RegrasLavra.h"
#include "UnidadeQuantidade.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Shared by the unit list's label and UnidadeQuantidade, so both show the same text.
const QString kRotuloUnidade = QStringLiteral("Unidade de produção");
// The notes and the "%" beside the percentages.
const QString kEstiloNota = QStringLiteral("color: #0000c0; background-color: #e0e0e0;");

// Appends the note style to the label's own sheet, keeping whatever rotulo set.
QLabel *nota(QWidget *pai, const QString &texto)
{
    QLabel *l = rotulo(pai, texto);
    l->setStyleSheet(l->styleSheet() + kEstiloNota);
    return l;
}
} // namespace

frmSubs_Lavra::frmSubs_Lavra()
    : EditorDoHubT(QStringLiteral("frmSubs_Lavra"),
                   daSubstancia({.titulo = QStringLiteral("Cadastrar Lavra"),
                                 .quadro = QStringLiteral("  Lavra  "),
                                 .tabela = QStringLiteral("RM_LAVRA_X_SUBS"),
                                 .chave = QStringLiteral("COD_LAVRA_X_SUBS"),
                                 .fraseGravar = frase::inclusao}))
{
    // Declared in the order of the save's checks, which is the screen's.
    combo(cbTipoLavra, QStringLiteral("cbTipoLavra"), QStringLiteral("Tipo*"), LookupCombo::Lista,
          QStringLiteral("COD_MET_LAVRA"),
          {QStringLiteral("BB_METODO_LAVRA"), QStringLiteral("COD_MET_LAVRA"), QStringLiteral("METODO_LAVRA")})
        .obrigatorio(msgLavra::tipo);

    txtRecup = caixaTexto(this, QStringLiteral("txtRecup"));
    txtDiluicaoLavra = caixaTexto(this, QStringLiteral("txtDiluicaoLavra"));
    txtAnoInicio = caixaTexto(this, QStringLiteral("txtAnoInicio"), 4);
    txtProdAnual = caixaTexto(this, QStringLiteral("txtProdAnual"), 8);
    // All four boxes share one width. The caixaTexto limits are 4 characters for the year and 8
    // for the production.
    for (QLineEdit *t : {txtRecup, txtDiluicaoLavra, txtAnoInicio, txtProdAnual})
        t->setFixedWidth(tw(1435));
    m_quadro->addRow(QStringLiteral("Recuperação :"), comUnidade(this, txtRecup, nota(this, QStringLiteral("%"))));
    m_quadro->addRow(QStringLiteral("Diluição"), comUnidade(this, txtDiluicaoLavra, nota(this, QStringLiteral("%"))));
    m_quadro->addRow(QStringLiteral("Ano de início*"), txtAnoInicio);
    m_quadro->addRow(QStringLiteral("Produção anual"), txtProdAnual);

    // Both percentages go through conferePercentual, which also takes an empty box as NULL.
    decimal(txtRecup, QStringLiteral("REC_LAVRA")).semNumero().regra([this] {
        return confereCaixa(txtRecup, conferePercentual(txtRecup->text()));
    });
    decimal(txtDiluicaoLavra, QStringLiteral("DIL_LAVRA")).semNumero().regra([this] {
        return confereCaixa(txtDiluicaoLavra, conferePercentual(txtDiluicaoLavra->text()));
    });
    // The message for a blank year is handed to confereAno, matching the asterisk on its label.
    inteiro(txtAnoInicio, QStringLiteral("INI_LAVRA")).semNumero().regra([this] {
        return confereCaixa(txtAnoInicio, confereAno(txtAnoInicio->text(), msgLavra::anoEmBranco));
    });
    // A text column, written with "." ("2.5"); '' when no production.
    decimal(txtProdAnual, QStringLiteral("PROD_ANUAL")).semNumero().vazioComoTexto().regra([this] {
        return confereCaixa(txtProdAnual, confereQuantidadePositiva(txtProdAnual->text(), msgLavra::producaoAnual));
    });

    // A unit chosen is written even with no production typed.
    combo(cbUnidProd, QStringLiteral("cbUnidProd"), kRotuloUnidade, LookupCombo::Lista, QStringLiteral("COD_UND_PROD"),
          kUnidadesMinerio)
        .regra([this] {
            // Passes when a unit is chosen or no production is typed. For example, "1500" with no
            // unit is refused with the blank-unit message on cbUnidProd.
            if (preenchido(cbUnidProd) || txtProdAnual->text().trimmed().isEmpty())
                return true;
            return recusa(cbUnidProd, msgLavra::unidadeEmBranco);
        });
    // The label is the one the form made for cbUnidProd through combo(). It is named so it can be
    // reached by that name, and handed to UnidadeQuantidade.
    Label1 = qobject_cast<QLabel *>(m_quadro->labelForField(cbUnidProd));
    Label1->setObjectName(QStringLiteral("Label1"));
    m_unidade = new UnidadeQuantidade(txtProdAnual, cbUnidProd, Label1, kRotuloUnidade);

    m_quadro->addRow(nota(this, QStringLiteral("% de recuperação na etapa de lavra do minério")));
    m_quadro->addRow(nota(this, QStringLiteral("% de estéril incorporado durante a lavra do minério")));

    gravaDono(true);
}

// Browsing turns UnidadeQuantidade's edit mode off, and editing turns it on.
void frmSubs_Lavra::aoHabilitar(bool navegar) { m_unidade->setEdicao(!navegar); }
