/*
 * Builds the editor for a substance's production record: it creates the period list, the year and
 * quantity boxes and the two unit lists, places them in a grid, and binds each to its column with
 * the rules the save checks. A change of period calls aplicaClasse, which acts only while editing.
 * When the chosen class has no last year, the last-year box is emptied and disabled. Entering
 * editing runs the same step for the class already loaded.
 */
#include "frmSubs_Producao.h"

#include "Montagem.h"
#include "db/Borda.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Source of the period list's entries, used only by the lookupDe call for cbPerProducao.
const EditorDoHub::Fonte kClasses{QStringLiteral("BB_CLAS_PROD"), QStringLiteral("COD_CLAS_PRODUCAO"),
                                       QStringLiteral("DES_CLASSIFICACAO")};
} // namespace

frmSubs_Producao::frmSubs_Producao() : EditorComTeoresT(QStringLiteral("frmSubs_Producao"), Teores::Producao)
{
    cmdAdd->setToolTip(QStringLiteral("Incluir novo "));

    cbPerProducao = lista(QStringLiteral("cbPerProducao"));
    txtAnoInicio = caixa(QStringLiteral("txtAnoInicio"), 4);
    txtAnoFim = caixa(QStringLiteral("txtAnoFim"), 4);
    txtQtdProdBruto = caixa(QStringLiteral("txtQtdProdBruto"));
    cbUndProdBruto = lista(QStringLiteral("cbUndProdBruto"));
    txtQtdProd = caixa(QStringLiteral("txtQtdProd"));
    cbUndProd = lista(QStringLiteral("cbUndProd"));
    poe(0, 0, QStringLiteral("Período Produção*:"), cbPerProducao);
    poe(1, 0, QStringLiteral("Ano Início*:"), txtAnoInicio);
    poe(1, 1, QStringLiteral("Ano Fim:"), txtAnoFim);
    poe(2, 0, QStringLiteral("Qtd Produto Bruto:"), txtQtdProdBruto);
    poe(2, 1, QStringLiteral("Und Produto Bruto:"), cbUndProdBruto);
    poe(3, 0, QStringLiteral("Qtd Produção:"), txtQtdProd);
    poe(3, 1, QStringLiteral("Und Produção:"), cbUndProd);

    // Declared in the order of the save's checks: the years and numbers
    // first, the period after them.
    ano(txtAnoInicio, QStringLiteral("ANO_INICIO")).obrigatorio(QStringLiteral("ANO INICIO"));
    ano(txtAnoFim, QStringLiteral("ANO_FIM"));
    quantidade(txtQtdProdBruto, QStringLiteral("QTD_PROD_BR"));
    quantidade(txtQtdProd, QStringLiteral("QTD_PROD"));
    parteInferior();
    lookupDe(cbPerProducao, QStringLiteral("COD_CLAS_PRODUCAO"), kClasses, false)
        .obrigatorio(QStringLiteral("PERIODO PRODUÇÃO"));
    // Units are independent of the quantities; the blank entry is NULL.
    lookupDe(cbUndProdBruto, QStringLiteral("COD_UND_PROD_BR"), kUnidadesMinerio, true);
    lookupDe(cbUndProd, QStringLiteral("COD_UND_PROD"), kUnidadesMinerio, true);

    // Every index change re-runs aplicaClasse, which does nothing outside editing.
    db::liga(cbPerProducao, &QComboBox::currentIndexChanged, this, &frmSubs_Producao::aplicaClasse);
}

void frmSubs_Producao::aplicaClasse()
{
    // While browsing, a stored last year is shown as loaded and never cleared.
    if (!emEdicao())
        return;
    // An annual production has no last year: emptied, so stored NULL.
    const bool anual = cbPerProducao->escolhido() && classeSemAnoFim(cbPerProducao->codigo());
    if (anual)
        txtAnoFim->clear();
    // Choosing another class or none turns the box back on, but a year already cleared is not
    // brought back.
    txtAnoFim->setEnabled(!anual);
}

void frmSubs_Producao::aoHabilitar(bool navegar)
{
    // Only on entering editing, so the box matches the loaded class from the start and not only
    // after the list changes.
    if (!navegar)
        aplicaClasse();
}
