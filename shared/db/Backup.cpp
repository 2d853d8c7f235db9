#include "Backup.h"

#include <QElapsedTimer>
#include <algorithm>
#include <sqlite3.h>

namespace db {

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
    QElapsedTimer pinta;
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
                    if (!emUso(e.code()) || espera.hasExpired() || e.esperaDesistida())
                        throw;
                    aguarda(e.code());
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
                if (!aguarda(rc) && progresso && (!pinta.isValid() || pinta.elapsed() >= 50)) {
                    // The window that shows the progress keeps painting.
                    pinta.start();
                    progresso(feitasAntes, total);
                }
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

bool Backup::aguarda(int rc)
{
    // Inside a step on the window thread: the step's wait, with its box and
    // its "Cancelar" (given up: the copy fails as busy, as at its bound);
    // the copy then goes on where it stopped.
    return aguardaParaSeguir(m_origem.path(), rc);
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
