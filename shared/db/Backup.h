#pragma once
// SQLite's online backup: one database copied into another connection's as a
// consistent snapshot, whatever other connections or processes write to it
// meanwhile.

#include "Database.h"

#include <QDeadlineTimer>

struct sqlite3_backup;

namespace db {

class Backup {
public:
    // Copies origem's main database over destino's main database. Throws
    // DbError when the copy cannot start (destino inside a transaction, or
    // both the same connection).
    Backup(Connection &destino, Connection &origem);
    // Releases the copy; one that did not finish leaves destino unchanged.
    ~Backup();
    Backup(const Backup &) = delete;
    Backup &operator=(const Backup &) = delete;

    // Copies every page in one step, under one read lock on the source, so
    // the result is the source as one commit left it. While another
    // connection keeps the source locked the step is tried again until
    // `espera` passes, then DbError (SQLITE_BUSY) is thrown; any other
    // failure (a full disk, for one) throws DbError with its code.
    void copiaTudo(QDeadlineTimer espera);

private:
    sqlite3_backup *m_backup = nullptr;
};

} // namespace db
