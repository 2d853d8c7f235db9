#include "Backup.h"

#include <QElapsedTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

bool emUso(int rc)
{
    const int primario = rc & 0xff;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

// The wait cursor while a statement waits, back once the event loop runs again
// (the statement is over by then, whichever way it ended).
void mostraEspera()
{
    static bool mostrando = false;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (mostrando || !app || QThread::currentThread() != app->thread())
        return;
    mostrando = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QTimer::singleShot(0, app, [] {
        QGuiApplication::restoreOverrideCursor();
        mostrando = false;
    });
}

EsperaLock *g_espera = nullptr;
// A nap of the window thread's wait is running the windows' events.
thread_local bool t_cochilando = false;

bool naJanela()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// SQLite's own schedule of naps while a lock is refused, then 100 ms each.
// The bound is on the clock: the windows' events run in the naps.
int esperaLock(void *contexto, int vezes)
{
    static constexpr int naps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int nNaps = int(sizeof(naps) / sizeof(naps[0]));
    // Whatever the windows' events start inside a nap gives up rather than
    // wait in it (on the same connection SQLite would be re-entered).
    if (t_cochilando)
        return 0;
    thread_local QElapsedTimer desde;
    if (vezes == 0 || !desde.isValid())
        desde.start();
    auto &cn = *static_cast<Connection *>(contexto);
    EsperaLock *gancho = naJanela() ? g_espera : nullptr;
    const qint64 passou = desde.elapsed();
    // Reads wait as long as saves: one behind a save that waits for a copy
    // waits for the copy too.
    const int limite = esperaLockMs;
    if (passou >= limite) {
        if (gancho)
            gancho->noLimite(cn);
        return 0;
    }
    const int nap = int(std::min<qint64>(vezes < nNaps ? naps[vezes] : 100, limite - passou));
    if (gancho) {
        t_cochilando = true;
        bool segue = false;
        try {
            segue = gancho->cochila(cn, int(passou), nap);
        } catch (...) {
            // Nothing may cross SQLite's frames: the wait ends as given up.
        }
        t_cochilando = false;
        return segue ? 1 : 0;
    }
    if (passou >= 200)
        mostraEspera();
    sqlite3_sleep(nap);
    return 1;
}

} // namespace

void esperaCopias(Connection &cn)
{
    sqlite3_busy_handler(cn.handle(), esperaLock, &cn);
}

void setEsperaLock(EsperaLock *espera) { g_espera = espera; }

Backup::Backup(Connection &destino, Connection &origem)
    : m_origem(origem)
{
    sqlite3 *d = destino.handle();
    m_backup = sqlite3_backup_init(d, "main", origem.handle(), "main");
    if (!m_backup)
        destino.raise(sqlite3_errcode(d));
}

Backup::~Backup()
{
    if (m_backup)
        sqlite3_backup_finish(m_backup);
}

void Backup::copiaTudo(QDeadlineTimer espera)
{
    for (;;) {
        const int rc = sqlite3_backup_step(m_backup, -1);
        if (rc == SQLITE_DONE)
            break;
        if (emUso(rc) && !espera.hasExpired()) {
            sqlite3_sleep(50);
            continue;
        }
        throw DbError::doSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    termina();
}

void Backup::copiaEmPassos(int esperaMs, const Progresso &progresso, int reinicios, int paginas)
{
    m_reinicios = 0;
    bool segurando = false;
    QElapsedTimer segura;
    QDeadlineTimer espera(esperaMs);
    int feitasAntes = 0;
    int total = 0;
    const auto solta = [&] {
        if (segurando) {
            sqlite3_exec(m_origem.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            segurando = false;
        }
    };
    try {
        for (;;) {
            // A file of a few steps is held at its first restart: holding it
            // to the end costs a waiting save no more than a restart does.
            if (!segurando && (m_reinicios >= reinicios || (m_reinicios > 0 && total <= 4 * paginas))) {
                // Too many restarts: a read transaction of the copy's own
                // keeps the source as it is from the next step to the end.
                m_origem.exec(QStringLiteral("BEGIN"));
                segurando = true;
                try {
                    m_origem.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
                } catch (const DbError &e) {
                    solta();
                    if (!emUso(e.code()) || espera.hasExpired())
                        throw;
                    continue;
                }
                segura.start();
            }
            const int rc = sqlite3_backup_step(m_backup, paginas);
            if (rc == SQLITE_OK || rc == SQLITE_DONE) {
                espera = QDeadlineTimer(esperaMs);
                total = sqlite3_backup_pagecount(m_backup);
                const int feitas = total - sqlite3_backup_remaining(m_backup);
                // Another process's commit sends the copy back to the first page.
                if (rc == SQLITE_OK && feitasAntes > 0 && feitas <= feitasAntes)
                    ++m_reinicios;
                feitasAntes = feitas;
                if (progresso)
                    progresso(feitas, total);
                if (rc == SQLITE_DONE)
                    break;
                if (segurando && segura.elapsed() > kSeguraCopiaMs)
                    throw DbError::doSqlite(SQLITE_BUSY, QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)));
                continue;
            }
            if (emUso(rc) && !espera.hasExpired()) {
                // A save of another process has its turn.
                sqlite3_sleep(5);
                continue;
            }
            throw DbError::doSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        }
    } catch (...) {
        solta();
        throw;
    }
    solta();
    termina();
}

void Backup::termina()
{
    // Done: finishing reports a failure of the destination's commit too.
    const int rc = sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    if (rc != SQLITE_OK)
        throw DbError::doSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace db
