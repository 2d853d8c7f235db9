#pragma once
// The rules that keep a resource's substances distinct: each substance and
// each importance once per resource, the main substance (importance 1) kept
// main, and neither the main substance nor a resource's only substance
// deleted. Pure functions over the resource's rows, plus the one read of
// those rows, so the windows and the tests share them.

#include "db/Database.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;

namespace substancia {

inline constexpr qint64 kPrincipal = 1; // importance code of the main substance

// One substance row of a resource.
struct Linha {
    qint64 chave = 0;                   // COD_RECMIN_SUBSTMIN
    std::optional<qint64> substancia;   // COD_SUBSTMIN
    std::optional<qint64> importancia;  // COD_TPIMPO
};

// The substance rows of a resource, by key. Throws on a failure.
QList<Linha> linhasDoRecurso(db::Connection &cn, qint64 recurso);

// The substances the row `mostrada` may take: every one of `todas` that no
// other row of the resource uses (`mostrada` <= 0: a new row, so no row of
// the resource may already use it). Order of `todas` kept.
QList<qint64> substanciasPermitidas(const QList<qint64> &todas, const QList<Linha> &linhas, qint64 mostrada);

// The importances the row `mostrada` may take. A stored row that is the
// resource's only substance, or its only main one, may only be main;
// otherwise every importance no other row uses. Order of `todas` kept.
QList<qint64> importanciasPermitidas(const QList<qint64> &todas, const QList<Linha> &linhas, qint64 mostrada);

// Whether the row may be deleted: it exists, the resource keeps another
// substance, and it is not the resource's only main substance.
bool podeExcluir(const QList<Linha> &linhas, qint64 chave);

// Leaves in the combo only the entries whose item data is one of `codigos`
// (entries without item data, as a blank one, stay).
void podaCombo(QComboBox *combo, const QList<qint64> &codigos);

// The delete of a substance the rules forbid (the button was bypassed).
inline const QString kMsgNaoExclui =
    QStringLiteral("A substância principal e a única substância do recurso não podem ser excluídas.");

} // namespace substancia
