// What the wait for another user's lock costs a save, run as a user's step
// (zorv/forms/EsperaBanco: a short slice in SQLite, then the step runs again
// from the event loop) beside the plain busy handler (sleeping in SQLite):
//  - a save that meets no lock: 20,000 one-row saves each way;
//  - a save behind a 100 ms lock of another connection: how long after the
//    lock's end the save is done (median and worst of 30);
//  - a save behind a copy that reads the file for 2.5 s: the CPU the
//    waiting thread spends, how long after the copy the save is done, and
//    how long a third user's plain reads (one every 20 ms) stall meanwhile,
//    beside the same reads with no save waiting.
// Prints both and their ratio. Run by hand: bench_espera_passo [saves]
#include "EsperaBanco.h"
#include "db/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

qint64 agoraNs()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.nsecsElapsed();
}

void grava(db::Connection &cn)
{
    db::Transaction t(cn);
    cn.exec(QStringLiteral("INSERT INTO t (v) VALUES (1)"));
    t.commit();
}

double semLock(db::Connection &cn, int n, bool passo)
{
    QElapsedTimer r;
    r.start();
    for (int i = 0; i < n; ++i) {
        if (passo)
            repete([&] { grava(cn); }, PassoDoUsuario::Tipo::Gravacao);
        else
            grava(cn);
    }
    return r.nsecsElapsed() / 1e6;
}

// ms from the other connection's COMMIT to the end of the save behind it.
std::vector<double> atrasDeUmLock(db::Connection &cn, const QString &arquivo, bool passo)
{
    std::vector<double> atrasos;
    for (int i = 0; i < 30; ++i) {
        std::atomic<qint64> soltouEm{0};
        QSemaphore segurando;
        QThread *outro = QThread::create([&] {
            db::Connection o;
            o.open(arquivo);
            o.exec(QStringLiteral("BEGIN IMMEDIATE"));
            segurando.release();
            QThread::msleep(100);
            o.exec(QStringLiteral("COMMIT"));
            soltouEm = agoraNs();
        });
        outro->start();
        segurando.acquire();
        if (passo)
            repete([&] { grava(cn); }, PassoDoUsuario::Tipo::Gravacao);
        else
            grava(cn);
        const qint64 fim = agoraNs();
        outro->wait();
        delete outro;
        atrasos.push_back((fim - soltouEm.load()) / 1e6);
    }
    std::sort(atrasos.begin(), atrasos.end());
    return atrasos;
}


double cpuDaThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct AtrasDeUmaCopia {
    double cpuMs = 0;             // the waiting thread's CPU during the wait
    double depoisMs = 0;          // from the copy's end to the save's end
    std::vector<double> leituras; // a third user's reads while the copy ran, ms each
};

// A copy holding a read lock for 2.5 s; the save (when `modo` > 0: 1 plain
// busy handler, 2 as a step) waits to commit; a third connection reads.
AtrasDeUmaCopia atrasDeUmaCopia(db::Connection &cn, const QString &arquivo, int modo)
{
    AtrasDeUmaCopia r;
    std::atomic<qint64> soltouEm{0};
    std::atomic<bool> copiando{true};
    QSemaphore segurando;
    QThread *copia = QThread::create([&] {
        db::Connection o;
        o.open(arquivo);
        o.exec(QStringLiteral("BEGIN"));
        o.scalar(QStringLiteral("SELECT count(*) FROM t"));
        segurando.release();
        QThread::msleep(2500);
        o.exec(QStringLiteral("COMMIT"));
        soltouEm = agoraNs();
        copiando = false;
    });
    // Opened before anything waits: its reads wait as the program's do.
    db::Connection o;
    o.open(arquivo);
    db::esperaCopias(o);
    QThread *terceiro = QThread::create([&] {
        while (copiando) {
            const qint64 antes = agoraNs();
            o.scalar(QStringLiteral("SELECT count(*) FROM t"));
            r.leituras.push_back((agoraNs() - antes) / 1e6);
            QThread::msleep(20);
        }
    });
    copia->start();
    segurando.acquire();
    terceiro->start();
    const double cpu = cpuDaThreadMs();
    if (modo == 1)
        grava(cn);
    else if (modo == 2)
        repete([&] { grava(cn); }, PassoDoUsuario::Tipo::Gravacao);
    else
        while (copiando)
            QThread::msleep(5);
    r.cpuMs = cpuDaThreadMs() - cpu;
    const qint64 fim = agoraNs();
    copia->wait();
    terceiro->wait();
    delete copia;
    delete terceiro;
    r.depoisMs = (fim - soltouEm.load()) / 1e6;
    std::sort(r.leituras.begin(), r.leituras.end());
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("brelvo.db"));
    db::Connection cn;
    cn.open(arquivo, true);
    cn.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    cn.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v)"));
    db::esperaCopias(cn);

    semLock(cn, 500, false); // warm up
    const double simples = semLock(cn, n, false);
    const double emPasso = semLock(cn, n, true);
    std::printf("%d gravações sem lock: busy handler %.1f ms, passo %.1f ms (%.2fx)\n", n, simples, emPasso,
                emPasso / simples);

    const auto a = atrasDeUmLock(cn, arquivo, false);
    const auto b = atrasDeUmLock(cn, arquivo, true);
    std::printf("atrás de um lock de 100 ms, do fim do lock ao fim da gravação (mediana / pior de 30):\n"
                "  busy handler  %.2f / %.2f ms\n  passo         %.2f / %.2f ms\n",
                a[a.size() / 2], a.back(), b[b.size() / 2], b.back());

    std::printf("atrás de uma cópia que lê o arquivo por 2,5 s (leituras de um terceiro a cada 20 ms):\n");
    const char *nomes[] = {"nenhuma gravação", "busy handler", "passo"};
    for (int modo = 0; modo < 3; ++modo) {
        const AtrasDeUmaCopia c = atrasDeUmaCopia(cn, arquivo, modo);
        const auto &l = c.leituras;
        std::printf("  %-17s CPU %6.1f ms, fim %7.1f ms após a cópia; leituras: %zu, mediana %.2f ms, pior %.1f ms\n",
                    nomes[modo], c.cpuMs, modo ? c.depoisMs : 0.0, l.size(), l.empty() ? 0.0 : l[l.size() / 2],
                    l.empty() ? 0.0 : l.back());
    }
    return 0;
}
