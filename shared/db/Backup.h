#pragma once
// SQLite's online backup: one database copied into another connection's as a
// consistent snapshot, whatever other connections or processes write to it
// meanwhile.

#include "Database.h"
#include "Espera.h"

#include <QDeadlineTimer>
#include <functional>

struct sqlite3_backup;

namespace db {

// Pages one step of a stepped copy copies (8 MiB of 4 KiB pages: a few
// hundredths of a second of holding the source).
inline constexpr int kPaginasPorPasso = 2048;
// How often a stepped copy may start over because another process wrote to
// the source before it holds the source to the end.
inline constexpr int kReiniciosCopia = 3;
// The longest a copy holds its source at once; one that would hold it
// longer gives up (SQLITE_BUSY).
inline constexpr int kSeguraCopiaMs = 90000;
static_assert(kEsperaLockMs > kSeguraCopiaMs, "a wait outlasts any copy");

class Backup {
public:
    // Copies origem's main database over destino's main database. Throws
    // DbError when the copy cannot start (destino inside a transaction, or
    // both the same connection). origem must stay outside a transaction.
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

    // Pages copied and pages in all, after each step.
    using Progresso = std::function<void(int feitas, int total)>;

    // The same snapshot, copied `paginas` pages at a time, letting the
    // source go between steps: a save of another process waiting for the
    // file gets in between two steps (its pending lock keeps the next step
    // out until it has committed). Its commit makes the copy start over;
    // after `reinicios` such restarts (one, for a file of four steps or
    // fewer) the copy holds the source from its next step to the end (at
    // most kSeguraCopiaMs, else SQLITE_BUSY).
    // `esperaMs`: how long the source may stay locked at a time.
    void copiaEmPassos(int esperaMs, const Progresso &progresso = {}, int reinicios = kReiniciosCopia,
                       int paginas = kPaginasPorPasso);

    // Restarts seen by the last copiaEmPassos.
    int reiniciosVistos() const { return m_reinicios; }

private:
    // One turn of waiting for the source another connection holds: true
    // when the windows' event loop ran meanwhile (nothing else to repaint).
    bool aguarda(int rc);
    void termina();

    sqlite3_backup *m_backup = nullptr;
    Connection &m_origem;
    int m_reinicios = 0;
};

} // namespace db
