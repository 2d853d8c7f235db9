#pragma once
// What the table-update tests share: a fingerprint of every row of the
// three databases, to prove that a refused file changed nothing, a query's
// first column as a list, the size of the refreshed lookups and a reply
// fattened with long values.

#include "Conexoes.h"

#include <QCryptographicHash>
#include <QStringList>

// Every row of every table of a connection, in a fixed order: a fingerprint
// that changes with any change of data or schema.
inline QByteArray impressao(db::Connection &cn)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QStringList tabelas;
    {
        auto st = cn.query(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY type, name"));
        while (st.next()) {
            h.addData(st.text(0).toUtf8() + '\x1f' + st.text(1).toUtf8() + '\x1e');
            tabelas << st.text(0);
        }
    }
    for (const QString &t : std::as_const(tabelas)) {
        if (!cn.hasTable(t) || t.startsWith(QLatin1String("sqlite_")))
            continue;
        auto st = cn.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (st.next())
            for (int c = 0; c < st.columnCount(); ++c)
                h.addData(st.text(c).toUtf8() + (st.isNull(c) ? "\x1d" : "\x1f"));
    }
    return h.result();
}

inline QByteArray impressaoTudo()
{
    return impressao(cnPrincipal) + impressao(cnRecMin) + impressao(cnPetrografia);
}

inline QStringList coluna(db::Connection &cn, const QString &sql)
{
    QStringList l;
    auto st = cn.query(sql);
    while (st.next())
        l << st.text(0);
    return l;
}


// The bytes the refreshed lookups of a database take with their indexes,
// as SQLite's page statistics count them.
inline qint64 bytesConsultas(db::Connection &cn)
{
    return cn.scalar(QStringLiteral(
                         "SELECT coalesce(sum(s.pgsize), 0) FROM main.sqlite_master m JOIN dbstat('main', 1) s ON s.name = m.name "
                         "WHERE upper(m.tbl_name) IN ('BV_USUARIOS', 'BB_GEOLOGO', 'BB_CENTRO_CUSTO', 'PET_BB_PETROGRAFO', "
                         "'BB_TIPOS_ROCHA', 'BV_BB_BASE_CARTOGRAFICA', 'BB_SUBST_MINERAL')"))
        ->toLongLong();
}

// A reply of `quantas` lines, each a value of 6,000 bytes (well within the
// bound on values): some 12 MB of lookup in all.
// `insercao` holds %1 for the key and %2 for the value.
inline QByteArray linhasGordas(const char *insercao, int inicio, int quantas = 2000)
{
    QByteArray b;
    const QString valor(6000, QLatin1Char('x'));
    for (int i = 0; i < quantas; ++i)
        b += QString::fromLatin1(insercao).arg(inicio + i).arg(valor).toLatin1() + "\r\n";
    return b;
}
