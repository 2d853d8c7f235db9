/*
 * Builds the outcrop window's "Região" and "Informações" frames as group boxes on grid layouts,
 * and hands their widgets back in plain structs for the window to keep. Each builder creates its
 * inputs, lays each one out with its label through par, sets the column widths, and then ties
 * combos to the boxes they fill through the click rules. The rules are wired last, so every widget
 * they touch must already exist.
 */
#include "QuadrosAfloramento.h"

#include "AfloramentoCampos.h"
#include "LookupCombo.h"
#include "Montagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Creates a lookup combo with its object name, and normal font weight so it does not take the
// frame title's style.
LookupCombo *combo(QWidget *pai, const char *nome, LookupCombo::Tipo tipo = LookupCombo::Lista)
{
    auto *c = new LookupCombo(QString::fromLatin1(nome), tipo, pai);
    c->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return c;
}

// Same for a text box; a maximo of 0 is passed on to caixaTexto unchanged.
QLineEdit *caixa(QWidget *pai, const char *nome, int maximo = 0)
{
    QLineEdit *t = caixaTexto(pai, QString::fromLatin1(nome), maximo);
    t->setStyleSheet(QStringLiteral("font-weight: normal;"));
    return t;
}
} // namespace

QuadroRegiao montaRegiao(QWidget *pai)
{
    QuadroRegiao r;
    QGridLayout *g;
    r.quadro = grupo(pai, QStringLiteral("  Região  "), &g);
    r.cbUF = combo(pai, "cbUF");
    r.cbUF->setFixedWidth(tw(1000));
    r.cbMunicipio = combo(pai, "cbMunicipio", LookupCombo::Digitavel);
    r.cbMunicipio->setMinimumWidth(tw(4500));
    r.txtData = caixa(pai, "txtData", 10);
    r.txtData->setFixedWidth(tw(1400));
    r.txtData->setEnabled(false);
    new FiltroValor(r.txtData, FiltroValor::Nenhuma);
    par(g, 0, 0, pai, QStringLiteral("UF*"), r.cbUF);
    par(g, 0, 1, pai, QStringLiteral("Município*"), r.cbMunicipio);
    par(g, 0, 2, pai, QStringLiteral("Data*"), r.txtData);
    // The empty fourth column takes all spare width, so the three inputs keep their set widths and
    // stay at the left.
    g->setColumnStretch(3, 1);
    // Wired after both combos exist: a chosen state fills the municipality combo.
    regraMunicipios(r.cbUF, r.cbMunicipio);
    return r;
}

QuadroInformacoes montaInformacoes(QWidget *pai)
{
    QuadroInformacoes i;
    QGridLayout *g;
    i.quadro = grupo(pai, QStringLiteral("  Informações  "), &g);
    i.txtDimensao = caixa(pai, "txtDimensao");
    i.txtDimensao->setFixedWidth(tw(900));
    new FiltroValor(i.txtDimensao, FiltroValor::Decimal);
    auto *lblDimensao = rotulo(pai, QStringLiteral(" metros"));
    i.txtToponimia = caixa(pai, "txtToponimia", 180);
    i.cbMet = combo(pai, "cbMet");
    i.txtErroLocacional = caixa(pai, "txtErroLocacional", 180);
    i.cbCC = combo(pai, "cbCC", LookupCombo::Digitavel);
    i.txtNumProjeto = caixa(pai, "txtNumProjeto");
    i.cbTipoBrelvo = combo(pai, "cbTipoBrelvo");
    i.txtNotas = new QPlainTextEdit(pai);
    i.txtNotas->setObjectName(QStringLiteral("txtNotas"));
    i.txtNotas->setStyleSheet(QStringLiteral("font-weight: normal;"));
    // With the horizontal bar off, long lines wrap to the box's width instead of scrolling
    // sideways.
    i.txtNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    i.txtNotas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the box instead of typing a tab character, so keyboard order through the form
    // still works.
    i.txtNotas->setTabChangesFocus(true);
    i.txtNotas->setFixedHeight(tw(900));
    // The type beside the project, not on a row of its own: a new outcrop,
    // its first rock's frame below, stays whole on a 720-pixel-high screen.
    par(g, 0, 0, pai, QStringLiteral("Dimensão do afloramento"), comUnidade(pai, i.txtDimensao, lblDimensao));
    par(g, 0, 1, pai, QStringLiteral("Toponímia*"), i.txtToponimia, 2);
    par(g, 2, 0, pai, QStringLiteral("Método de geoposicionamento*"), i.cbMet);
    par(g, 2, 1, pai, QStringLiteral("Erro locacional teórico, associado ao método"), i.txtErroLocacional, 2);
    par(g, 4, 0, pai, QStringLiteral("Centro de custo*"), i.cbCC);
    par(g, 4, 1, pai, QStringLiteral("Nome do projeto*"), i.txtNumProjeto);
    par(g, 4, 2, pai, QStringLiteral("Tipo do afloramento*"), i.cbTipoBrelvo);
    par(g, 6, 0, pai, QStringLiteral("Descrição do afloramento*"), i.txtNotas, 3);
    // Column 0 holds the long method label and its combo; columns 1 and 2 split the remaining
    // width equally.
    g->setColumnMinimumWidth(0, tw(3600));
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    for (QLineEdit *t : {i.txtErroLocacional, i.txtNumProjeto})
        t->setEnabled(false);
    // The chosen method's code binds to ?1, and the result fills the disabled error box; the cost
    // centre's description fills the project box the same way.
    regraDescricao(i.cbMet, i.txtErroLocacional,
                   QStringLiteral("SELECT ORDEM_GRAND_ERRO_LOCAC FROM BB_METODO_GEOPOS WHERE COD_METODO_GEOPOS = ?1"));
    regraDescricao(i.cbCC, i.txtNumProjeto,
                   QStringLiteral("SELECT DESCRICAO FROM BB_CENTRO_CUSTO WHERE COD_CENTRO_CUSTO = ?1"));
    return i;
}
