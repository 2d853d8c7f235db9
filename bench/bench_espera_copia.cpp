// How long another user's save waits while "Sair" copies a large database:
// the backup of zorv/startup/CopiasSeguranca runs on this thread while other
// threads, each with a connection of its own that waits as the program's
// do (db::esperaCopias), save a row every 100 ms until the copy is done.
// Prints the copy's time and, over all saves, the longest and the median
// wait (from BEGIN to COMMIT) and how many failed.
//
// Usage: bench_espera_copia            a database of 1024 MB, two savers
//        bench_espera_copia N [G]      a database of N MB, G savers

#include "CopiasSeguranca.h"
#include "db/Backup.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int mb = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1024;
    const int gravadores = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("brelvo.db"));
    const QString pasta = dir.filePath(QStringLiteral("backup"));
    QDir().mkpath(pasta);
    QElapsedTimer relogio;
    relogio.start();
    {
        // Rows of 1 MiB of zeros are quick to write; the copy reads every
        // page all the same.
        db::Connection cn;
        cn.open(banco, true);
        cn.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        cn.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        // The main database's mark, so the copy is checked as the real one.
        cn.execScript(QStringLiteral("CREATE TABLE VERSAO_BREL (VERSAO TEXT);"
                                     "CREATE TABLE lastro (v BLOB);"
                                     "CREATE TABLE gravacoes (id INTEGER PRIMARY KEY, quem INTEGER, v TEXT);"));
        cn.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                               "INSERT INTO lastro SELECT zeroblob(1048576) FROM n"),
                {mb});
        // Flushed to the disk now: the first save's sync would otherwise
        // write the whole file and be counted as a wait.
        cn.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        cn.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        cn.exec(QStringLiteral("INSERT INTO gravacoes (quem, v) VALUES (-1, '')"));
    }
    out << "database: " << QFileInfo(banco).size() / (1024 * 1024) << " MB, built in "
        << relogio.elapsed() / 1000.0 << " s" << Qt::endl;

    std::atomic<bool> parar{false};
    QMutex trava;
    std::vector<qint64> esperas;
    int falhas = 0;
    QSemaphore abertos;
    QSemaphore partida;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int g = 0; g < gravadores; ++g) {
        threads.emplace_back(QThread::create([&, g] {
            // Opened before the copy starts: an opening is no save.
            db::Connection cn;
            try {
                cn.open(banco);
                db::esperaCopias(cn);
            } catch (const std::exception &e) {
                QMutexLocker l(&trava);
                out << "saver " << g << " could not open: " << e.what() << Qt::endl;
                ++falhas;
                abertos.release();
                return;
            }
            abertos.release();
            partida.acquire();
            while (!parar) {
                QElapsedTimer t;
                t.start();
                bool falhou = false;
                try {
                    db::Transaction tr(cn);
                    cn.exec(QStringLiteral("INSERT INTO gravacoes (quem, v) VALUES (?1, hex(randomblob(64)))"), {g});
                    tr.commit();
                } catch (const std::exception &) {
                    falhou = true;
                }
                const qint64 ms = t.elapsed();
                {
                    QMutexLocker l(&trava);
                    esperas.push_back(ms);
                    falhas += falhou ? 1 : 0;
                }
                QThread::msleep(100);
            }
        }));
        threads.back()->start();
    }
    abertos.acquire(gravadores);
    partida.release(gravadores);
    QThread::msleep(300);
    relogio.restart();
    const ResultadoCopia r = copiaBanco(banco, pasta, carimboCopia(QDateTime::currentDateTime()));
    const qint64 copia = relogio.elapsed();
    parar = true;
    for (auto &t : threads)
        t->wait();
    std::sort(esperas.begin(), esperas.end());
    out << "copy: " << (r.feita ? "made" : "not made") << " in " << copia / 1000.0 << " s"
        << (r.motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.motivo)) << Qt::endl;
    out << "saves: " << esperas.size() << ", failed: " << falhas << Qt::endl;
    if (!esperas.empty())
        out << "longest wait: " << esperas.back() / 1000.0 << " s, median: " << esperas[esperas.size() / 2] / 1000.0
            << " s" << Qt::endl;
    return r.feita && falhas == 0 ? 0 : 1;
}
