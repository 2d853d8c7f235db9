/*
 * Reads a resource's substance rows once, then answers from those rows alone which substances and
 * importances a row may take and whether it may be deleted. podaCombo applies such an answer to a
 * combo. The rules count main rows with principais and find the shown row with acha, so a row
 * edited in place never blocks its own values.
 */
#include "RegrasSubstancia.h"

#include <QComboBox>
#include <QSet>
#include <algorithm>

namespace substancia {

namespace {

std::optional<qint64> codigo(const db::Statement &st, int col)
{
    // A NULL column gives nullopt, so a row without a substance or importance blocks nothing.
    if (st.isNull(col))
        return std::nullopt;
    return st.int64(col);
}

const Linha *acha(const QList<Linha> &linhas, qint64 chave)
{
    // The pointer is into the list and holds only while the list is unchanged; the first row with
    // the key wins.
    for (const Linha &l : linhas)
        if (l.chave == chave)
            return &l;
    return nullptr;
}

int principais(const QList<Linha> &linhas)
{
    return int(std::count_if(linhas.begin(), linhas.end(),
                             [](const Linha &l) { return l.importancia == kPrincipal; }));
}

QList<qint64> semUsados(const QList<qint64> &todas, const QSet<qint64> &usados)
{
    QList<qint64> r;
    for (qint64 c : todas)
        if (!usados.contains(c))
            r << c;
    return r;
}

} // namespace

QList<Linha> linhasDoRecurso(db::Connection &cn, qint64 recurso)
{
    QList<Linha> r;
    db::Statement st = cn.query(QStringLiteral("SELECT COD_RECMIN_SUBSTMIN, COD_SUBSTMIN, COD_TPIMPO "
                                               "FROM RM_RECMIN_SUBSTMIN WHERE COD_REC_MIN = ?1 "
                                               "ORDER BY COD_RECMIN_SUBSTMIN"),
                                {recurso});
    while (st.next())
        r << Linha{st.int64(0), codigo(st, 1), codigo(st, 2)};
    return r;
}

QList<qint64> substanciasPermitidas(const QList<qint64> &todas, const QList<Linha> &linhas, qint64 mostrada)
{
    QSet<qint64> usadas;
    for (const Linha &l : linhas)
        if ((mostrada <= 0 || l.chave != mostrada) && l.substancia)
            usadas.insert(*l.substancia);
    return semUsados(todas, usadas);
}

QList<qint64> importanciasPermitidas(const QList<qint64> &todas, const QList<Linha> &linhas, qint64 mostrada)
{
    const Linha *propria = mostrada > 0 ? acha(linhas, mostrada) : nullptr;
    // A lone row, or the only main row, may only stay main; if todas lacks code 1, nothing is
    // offered.
    if (propria && (linhas.size() == 1 || (propria->importancia == kPrincipal && principais(linhas) == 1)))
        return todas.contains(kPrincipal) ? QList<qint64>{kPrincipal} : QList<qint64>{};
    QSet<qint64> usadas;
    // Example: rows key 5 with importance 1 and key 6 with importance 2; mostrada 6 finds 1 used
    // and gets every other code of todas.
    for (const Linha &l : linhas)
        if (&l != propria && l.importancia)
            usadas.insert(*l.importancia);
    return semUsados(todas, usadas);
}

bool podeExcluir(const QList<Linha> &linhas, qint64 chave)
{
    const Linha *l = chave > 0 ? acha(linhas, chave) : nullptr;
    // A key of 0 or less, an unknown key, or a resource with one row is never deletable. With
    // importances 1, 2, 1, either main row may go, since another main stays.
    if (!l || linhas.size() < 2)
        return false;
    return !(l->importancia == kPrincipal && principais(linhas) == 1);
}

void podaCombo(QComboBox *combo, const QList<qint64> &codigos)
{
    const QSet<qint64> ficam(codigos.begin(), codigos.end());
    // Walking from the end keeps the indices still to visit valid as items are removed.
    for (int i = combo->count() - 1; i >= 0; --i) {
        const QVariant d = combo->itemData(i);
        if (d.isValid() && !ficam.contains(d.toLongLong()))
            combo->removeItem(i);
    }
}

} // namespace substancia
