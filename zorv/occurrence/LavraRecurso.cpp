/*
 * Builds the five lookup combos of the mine and garimpo groups in two pairs of grid rows and keeps
 * their lists, choices and enabled state in step with the status and situation choices. A status
 * choice empties combos by the side its position falls on, refills one inactive detail and caches
 * the inactive entries in m_inativos; a situation choice reuses that cache or reads it once
 * itself. habilita and limpaAoGravar take their answers from combosEmEdicao and limpezaAoGravar.
 * Every clear goes through esvazia, and m_trocandoLado stops the two sides' situation handlers
 * from clearing each other back.
 */
#include "LavraRecurso.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "LeituraExibicao.h"
#include "LookupCombo.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RecordWindow.h"
#include "db/Borda.h"

#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>

// The label takes row `linha` and its input row `linha + 1`, both spanning `span` columns, so each
// pair uses two grid rows; this is why the garimpo row starts at `linha + 2`.
QLabel *rotuloEm(QGridLayout *g, int linha, int coluna, QWidget *pai, const QString &texto, QWidget *w, int span)
{
    QLabel *l = rotulo(pai, texto);
    l->setBuddy(w);
    g->addWidget(l, linha, coluna, 1, span);
    g->addWidget(w, linha + 1, coluna, 1, span);
    return l;
}

// A NULL column returns before anything changes; otherwise the selection is reset to none before
// the stored code is sought.
void selecionaGravado(LookupCombo *c, const LinhaLida &linha, const char *coluna)
{
    const db::Value v = linha.valor(QString::fromLatin1(coluna));
    if (v.isNull())
        return;
    c->setCurrentIndex(-1);
    SelecionaCombo(c, v.toString());
}

LavraRecurso::LavraRecurso(QWidget *pai, QGridLayout *g, int linha) : QObject(pai)
{
    // Every combo starts closed; statusEscolhido or habilita opens it.
    const auto combo = [pai](const char *nome) {
        auto *c = new LookupCombo(QString::fromLatin1(nome), LookupCombo::Lista, pai);
        c->setStyleSheet(QStringLiteral("font-weight: normal;"));
        c->setEnabled(false);
        c->setMinimumWidth(tw(2700));
        return c;
    };
    cbLocMina = combo("cbLocMina");
    cbSitMina = combo("cbSitMina");
    cbMinaInat = combo("cbMinaInat");
    cbSitGarimpo = combo("cbSitGarimpo");
    cbGarInat = combo("cbGarInat");
    // Mine row: location in column 0, situation in column 1, inactive detail in columns 2 and 3;
    // the garimpo row beneath it has its situation in column 0 and its detail in column 1. Each
    // list holds label, combo, label, combo.
    m_mina = {rotuloEm(g, linha, 0, pai, QStringLiteral("Localização da Mina:"), cbLocMina), cbLocMina,
              rotuloEm(g, linha, 1, pai, QStringLiteral("Status da Mina:"), cbSitMina), cbSitMina,
              rotuloEm(g, linha, 2, pai, QStringLiteral("Situação da Mina Inativa:"), cbMinaInat, 2), cbMinaInat};
    m_garimpo = {rotuloEm(g, linha + 2, 0, pai, QStringLiteral("Status do Garimpo:"), cbSitGarimpo), cbSitGarimpo,
                 rotuloEm(g, linha + 2, 1, pai, QStringLiteral("Sitação do Garimpo Inativo:"), cbGarInat), cbGarInat};
    // A group hidden keeps its room: what stands below never moves under
    // the pointer when a status is chosen.
    for (QWidget *w : m_mina + m_garimpo) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    // currentIndexChanged fires on code changes too, so the esvazia calls of the other handlers
    // run situacaoEscolhida as well; m_trocandoLado is what keeps that re-entry from spreading.
    db::liga(cbSitMina, &QComboBox::currentIndexChanged, this, [this] { situacaoEscolhida(true); });
    db::liga(cbSitGarimpo, &QComboBox::currentIndexChanged, this, [this] { situacaoEscolhida(false); });
}

// The situation combo stands for its group, since mostra shows or hides the whole group; isHidden
// still answers while the window itself is not shown.
bool LavraRecurso::minaVisivel() const { return !cbSitMina->isHidden(); }
bool LavraRecurso::garimpoVisivel() const { return !cbSitGarimpo->isHidden(); }

void LavraRecurso::mostra(bool mina, bool garimpo)
{
    for (QWidget *w : std::as_const(m_mina))
        w->setVisible(mina);
    for (QWidget *w : std::as_const(m_garimpo))
        w->setVisible(garimpo);
}

LookupCombo::Entradas LavraRecurso::leInativos(db::Connection &cn)
{
    return LookupCombo::le(cn, sqlRecurso::inativos, true);
}

// The entries are cached before anything is cleared, so a situation chosen later applies them
// without a read of its own.
void LavraRecurso::statusEscolhido(int posicao, const EfeitoStatus &e, const LookupCombo::Entradas &inativos)
{
    m_inativos = inativos;
    switch (ladoPorPosicao(posicao)) {
    case LadoStatus::Mina:
        esvazia(cbGarInat, true);
        esvazia(cbSitGarimpo);
        esvazia(cbMinaInat, true);
        cbMinaInat->aplica(inativos);
        break;
    case LadoStatus::Garimpo:
        esvazia(cbMinaInat, true);
        esvazia(cbSitMina);
        esvazia(cbGarInat, true);
        cbGarInat->aplica(inativos);
        break;
    case LadoStatus::Nenhum:
        esvazia(cbMinaInat, true);
        esvazia(cbGarInat, true);
        esvazia(cbSitMina);
        esvazia(cbSitGarimpo);
        break;
    }
    // Only the location follows abreMina both ways; the situations are opened when the effect
    // allows and otherwise left as they were.
    mostra(e.grupoMina, e.grupoGarimpo);
    cbLocMina->setEnabled(e.abreMina);
    if (e.abreMina)
        cbSitMina->setEnabled(true);
    if (e.abreGarimpo)
        cbSitGarimpo->setEnabled(true);
}

void LavraRecurso::situacaoEscolhida(bool mina)
{
    LookupCombo *sit = mina ? cbSitMina : cbSitGarimpo;
    LookupCombo *inativo = mina ? cbMinaInat : cbGarInat;
    const bool inativa = sit->currentIndex() == kPosicaoInativa;
    // A read given up leaves m_inativos empty, so the next inactive choice tries again.
    if (inativa && !m_inativos)
        m_inativos = leOuDesiste([] { return leInativos(cnRecMin); }, contaFalha(frase::execucao), std::nullopt);
    // The detail loses its list even when it is refilled just below, so moving away from the
    // inactive situation leaves it empty.
    esvazia(inativo, true);
    // Clearing the other side's combos re-enters this method through their signals; the rollback
    // puts the flag back when the block ends, even if a step throws.
    if (!m_trocandoLado) {
        // A mine choice clears the garimpo's and the reverse; the other
        // side's own reaction must not clear this one back.
        const QScopedValueRollback trocando(m_trocandoLado, true);
        esvazia(mina ? cbGarInat : cbMinaInat);
        esvazia(mina ? cbSitGarimpo : cbSitMina);
    }
    // Not read, the detail stays empty and closed: no entries of before.
    if (inativa && m_inativos.has_value())
        inativo->aplica(*m_inativos);
    // Example: a situation other than the inactive one closes the detail; so does the inactive one
    // when its entries could not be read.
    inativo->setEnabled(inativa && m_inativos.has_value());
}

void LavraRecurso::habilita(bool edicao, int posicaoStatus)
{
    // The status and both situation positions go to the rule; in browse mode all five close
    // whatever it answers.
    const CombosLavra c = combosEmEdicao(posicaoStatus, cbSitMina->currentIndex(), cbSitGarimpo->currentIndex());
    cbLocMina->setEnabled(edicao && c.locMina);
    cbSitMina->setEnabled(edicao && c.sitMina);
    cbMinaInat->setEnabled(edicao && c.minaInativa);
    cbSitGarimpo->setEnabled(edicao && c.sitGarimpo);
    cbGarInat->setEnabled(edicao && c.garimpoInativo);
}

void LavraRecurso::limpaAoGravar(qint64 status)
{
    // Values the status rules out are not written.
    const QScopedValueRollback trocando(m_trocandoLado, true);
    const Limpeza l = ::limpezaAoGravar(status);
    if (l.sitMina)
        esvazia(cbSitMina);
    if (l.minaInativa)
        esvazia(cbMinaInat);
    if (l.sitGarimpo)
        esvazia(cbSitGarimpo);
    if (l.garimpoInativo)
        esvazia(cbGarInat);
    if (l.locMina)
        esvazia(cbLocMina);
}

// With `lista` the entries go too, for a list that is refilled later; without it only the choice
// goes. Both paths change the index and so fire a situation combo's handler.
void LavraRecurso::esvazia(LookupCombo *c, bool lista)
{
    if (lista)
        c->clear();
    else
        c->setCurrentIndex(-1);
    // Ruled out, a code the list could not show goes too.
    esqueceLidoDe(c);
}

// Each situation is chosen before its inactive detail, since choosing it runs the handler that
// fills the detail's list.
void LavraRecurso::mostraGravado(const LinhaLida &linha)
{
    selecionaGravado(cbLocMina, linha, "COD_LOC_MINA");
    selecionaGravado(cbSitMina, linha, "COD_SIT_MINA");
    selecionaGravado(cbMinaInat, linha, "COD_MINA_INATIVA");
    selecionaGravado(cbSitGarimpo, linha, "COD_SIT_GARIMPO");
    selecionaGravado(cbGarInat, linha, "COD_GARIMPO_INATIVO");
}
