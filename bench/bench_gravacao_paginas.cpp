// A save through db::Transaction reads its pages from the file again (what
// the connection kept is let go first, so that a page damaged since is
// met). This times one-row saves on a table of 300,000 rows that way,
// against the same statements run directly on SQLite keeping the cache.
// Run by hand: bench_gravacao_paginas [saves]

#include "db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Takes the vector by value, so sorting leaves the caller's samples untouched. With an even count
// it picks the upper middle: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and gives v[2] = 3. An empty
// vector gives 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric or negative argument makes atoi give 0 or less, which is raised to 1, so there
    // is always at least one save per series.
    const int gravacoes = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int linhas = 300000;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("b.db"));
    {
        db::Connection cn;
        cn.open(arquivo, true);
        cn.exec(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, campo TEXT, valor REAL, "
                               "notas TEXT)"));
        cn.exec(QStringLiteral("CREATE INDEX t_campo ON t (campo)"));
        // All 300,000 inserts share this one transaction and are committed once at the end.
        db::Transaction tx(cn);
        db::Statement st = cn.query(QStringLiteral("INSERT INTO t (campo, valor, notas) VALUES (?1, ?2, ?3)"));
        for (int i = 0; i < linhas; ++i) {
            st.reset();
            st.bind(1, QStringLiteral("AR-%1").arg(i, 6, 10, QLatin1Char('0')));
            st.bind(2, i * 0.5);
            st.bind(3, QStringLiteral("Lajedo no topo da serra, itabirito bandado %1").arg(i));
            st.run();
        }
        tx.commit();
    }
    // The fixed seed repeats the key sequence from run to run, but both timed sections draw from
    // this one generator, so they update different rows.
    std::mt19937 rnd(7);
    // The table is new, so its keys run from 1 to linhas and every draw hits an existing row.
    std::uniform_int_distribution<int> chave(1, linhas);
    const QString sql = QStringLiteral("UPDATE t SET valor = valor + 1 WHERE k = ?1");

    std::vector<double> pelaCamada, direto, diretoRelendo;
    {
        // This connection closes at the end of its block, before the raw handle opens the same
        // file.
        db::Connection cn;
        cn.open(arquivo);
        for (int i = 0; i < gravacoes; ++i) {
            QElapsedTimer t;
            t.start();
            db::Transaction tx(cn);
            cn.exec(sql, {chave(rnd)});
            tx.commit();
            // Nanoseconds divided by 1000 give microseconds; the time includes opening and
            // committing the transaction.
            pelaCamada.push_back(t.nsecsElapsed() / 1000.0);
        }
    }
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        // Alternating, so that the disk's mood weighs on both alike.
        for (int i = 0; i < 2 * gravacoes; ++i) {
            // Odd iterations drop the cache and even ones keep it, so each vector gets exactly
            // gravacoes samples (2000 saves give 4000 iterations).
            const bool rele = i % 2;
            QElapsedTimer t;
            t.start();
            if (rele)
                sqlite3_db_release_memory(db);
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, chave(rnd));
            sqlite3_step(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            (rele ? diretoRelendo : direto).push_back(t.nsecsElapsed() / 1000.0);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    QTextStream out(stdout);
    const double a = mediana(pelaCamada), b = mediana(direto), c = mediana(diretoRelendo);
    out << "gravações de uma linha em " << linhas << " linhas, mediana de " << gravacoes << "\n"
        << "  db::Transaction (páginas lidas do arquivo): " << a << " µs\n"
        << "  SQLite direto, páginas lidas do arquivo:    " << c << " µs\n"
        << "  SQLite direto, cache mantido:               " << b << " µs\n"
        << "  razão (camada / direto com cache): " << (b > 0 ? a / b : 0) << "\n";
    return 0;
}
