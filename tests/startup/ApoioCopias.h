#pragma once
// What the backup tests compare: a database's schema and rows, whatever its
// page layout, and whether SQLite finds the file whole.

#include "db/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

namespace copias_teste {

// Schema and rows of every table, as one fingerprint (rows in any order).
inline QByteArray conteudoBanco(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    auto tabelas = cn.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                           "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (tabelas.next()) {
        h.addData(tabelas.text(1).toUtf8());
        QStringList linhas;
        auto st = cn.query(QStringLiteral("SELECT * FROM \"%1\"").arg(tabelas.text(0)));
        while (st.next()) {
            QStringList campos;
            for (int c = 0; c < st.columnCount(); ++c)
                campos << (st.isNull(c) ? QStringLiteral("<nulo>") : st.value(c).toString());
            linhas << campos.join(QLatin1Char('\x1f'));
        }
        linhas.sort();
        h.addData(linhas.join(QLatin1Char('\x1e')).toUtf8());
    }
    return h.result();
}

// "ok" for a whole database, SQLite's complaints otherwise.
inline QString verificaIntegridade(const QString &arquivo)
{
    db::Connection cn;
    cn.open(arquivo);
    QStringList r;
    auto st = cn.query(QStringLiteral("PRAGMA integrity_check"));
    while (st.next())
        r << st.text(0);
    return r.join(QLatin1Char('\n'));
}

// Spoils the first page of one of the file's indexes (its page type), as a
// failing disk sector would: every row stays readable through its table,
// yet SQLite's check finds the file damaged. The index's name, or empty.
inline QString danificaPaginaDeIndice(const QString &arquivo)
{
    qint64 raiz = 0;
    qint64 tamanho = 0;
    QString nome;
    {
        db::Connection cn;
        cn.open(arquivo);
        auto st = cn.query(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'index' ORDER BY name"));
        if (!st.next())
            return {};
        nome = st.text(0);
        raiz = st.int64(1);
        tamanho = cn.scalar(QStringLiteral("PRAGMA page_size"))->toLongLong();
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite) || !f.seek((raiz - 1) * tamanho) || f.write("\x01", 1) != 1)
        return {};
    return nome;
}

} // namespace copias_teste
