#include "Backup.h"

#include <sqlite3.h>

namespace db {

Backup::Backup(Connection &destino, Connection &origem)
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
        const int primario = rc & 0xff;
        if ((primario == SQLITE_BUSY || primario == SQLITE_LOCKED) && !espera.hasExpired()) {
            sqlite3_sleep(50);
            continue;
        }
        throw DbError::doSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    // Done: finishing reports a failure of the destination's commit too.
    const int rc = sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    if (rc != SQLITE_OK)
        throw DbError::doSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace db
