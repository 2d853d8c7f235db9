#pragma once
// What the table-update tests share: a fingerprint of every row of the
// three databases, to prove that a refused file changed nothing, and a
// query's first column as a list.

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

