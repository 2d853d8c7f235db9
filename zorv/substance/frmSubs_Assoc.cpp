/*
 * Edits one mineral association of a substance, keeping each mineral and each order used once.
 * Before the edit mode opens, antesDeEditar reads the codes the substance's other associations
 * already use into m_usados. Then aoEditar removes those codes from the two lists and puts back
 * the row's own choice. The uniqueness rules in the record's ficha still stop a repeated mineral
 * or order when the lists could not be trimmed.
 */
#include "frmSubs_Assoc.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "Montagem.h"

#include <QFormLayout>
#include <optional>
#include <utility>

namespace {
// Orders 1 to 10, each its own code.
const QString kSqlOrdens = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) SELECT i, i FROM n ORDER BY i");

// Walks from the last item down, so removing one never shifts the items still to visit. Items with
// no data are kept.
void retira(LookupCombo *combo, const QSet<qint64> &codigos)
{
    for (int i = combo->count() - 1; i >= 0; --i) {
        const QVariant d = combo->itemData(i);
        if (d.isValid() && codigos.contains(d.toLongLong()))
            combo->removeItem(i);
    }
}
} // namespace

frmSubs_Assoc::frmSubs_Assoc()
    : EditorDoHubT(QStringLiteral("frmSubs_Assoc"),
                   daSubstancia({.titulo = QStringLiteral("Cadastrar Associação Mineralógica"),
                                 .quadro = QStringLiteral("  Associação"),
                                 .tabela = QStringLiteral("RM_ASSOCMIN_X_SUBS"),
                                 .chave = QStringLiteral("COD_ASSOCMIN_SUBS"),
                                 .fraseGravar = frase::inclusao,
                                 // Each mineral and each order once per substance.
                                 .ficha = [](RecordWindow::Ficha &f) {
                                     // Each entry of unicos pairs the owner column with one
                                     // column. So the same mineral, or the same order, may appear
                                     // under other substances but only once under this one.
                                     const QString dono = QStringLiteral("COD_RECMIN_SUBSTMIN");
                                     f.unicos = {{{dono, QStringLiteral("COD_MINERAL_MINERIO")},
                                                  QStringLiteral("este mineral"), QStringLiteral("esta substância")},
                                                 {{dono, QStringLiteral("ORDEM")},
                                                  QStringLiteral("um mineral nesta ordem"),
                                                  QStringLiteral("esta substância")}};
                                 }}))
{
    combo(cbAssoc, QStringLiteral("cbAssoc"), QStringLiteral("Mineral:"), LookupCombo::Lista,
          QStringLiteral("COD_MINERAL_MINERIO"),
          {QStringLiteral("BB_MINERAL_MINERIO"), QStringLiteral("COD_MINERAL_MINERIO"),
           QStringLiteral("DES_MINERAL_MINERIO")})
        .obrigatorio(QStringLiteral("MINERAL"));
    // The order list takes its items from the recursive query, not from a lookup table, so it is
    // built and bound here.
    cbOrdem = new LookupCombo(QStringLiteral("cbOrdem"), LookupCombo::Lista, this);
    cbOrdem->setFixedWidth(tw(1815));
    m_quadro->addRow(QStringLiteral("Ordem:"), cbOrdem);
    lookup(cbOrdem, QStringLiteral("ORDEM"), kSqlOrdens, false).obrigatorio(QStringLiteral("ORDEM"));
    gravaDono(true);
}

void frmSubs_Assoc::antesDeEditar(bool novo)
{
    // What the substance's other associations use, read with the switch of
    // mode: given up, the lists stay as they were (the save still refuses a
    // mineral or order used twice).
    const qint64 propria = novo ? 0 : chaveAtual();
    // For a new row the key compared against is 0. For an edit it is the row's own key, skipped so
    // its mineral and order stay offered. NULL columns add nothing to the sets.
    m_usados.le([this, propria] {
        Usados u;
        db::Statement st = cnRecMin.query(QStringLiteral("SELECT COD_ASSOCMIN_SUBS, COD_MINERAL_MINERIO, ORDEM "
                                                         "FROM RM_ASSOCMIN_X_SUBS WHERE COD_RECMIN_SUBSTMIN = ?1"),
                                          {dono()});
        while (st.next()) {
            if (st.int64(0) == propria)
                continue;
            if (!st.isNull(1))
                u.first.insert(st.int64(1));
            if (!st.isNull(2))
                u.second.insert(st.int64(2));
        }
        return u;
    });
}

void frmSubs_Assoc::aoEditar(bool)
{
    // The row's own mineral and order stay offered and chosen.
    const qint64 mineral = cbAssoc->codigo(), ordem = cbOrdem->codigo();
    // The choice is taken before retira, because removing items can move or clear the current
    // item. Example: rows with mineral 5 in order 1 and mineral 7 in order 2, editing the second.
    // The used sets are {5} and {1}. 5 and order 1 leave the lists, then 7 and 2 are selected
    // again.
    const bool comMineral = cbAssoc->escolhido(), comOrdem = cbOrdem->escolhido();
    m_usados.mostra(
        [&](const Usados &usados) {
            retira(cbAssoc, usados.first);
            retira(cbOrdem, usados.second);
            cbAssoc->setCurrentIndex(-1);
            if (comMineral)
                SelecionaCombo(cbAssoc, mineral);
            cbOrdem->setCurrentIndex(-1);
            if (comOrdem)
                SelecionaCombo(cbOrdem, ordem);
        },
        contaFalha(frase::selecaoDados));
}
