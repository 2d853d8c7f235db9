#pragma once
// How a statement waits for another connection's lock (another user's
// save, a copy reading the file). No event loop ever runs inside a SQLite
// call: SQLite's busy handler is not reentrant, and whatever a loop runs
// there (a window's activation, a queued call, a second click) would use a
// connection whose statement has not finished.
//
// On the window thread there is one way to wait: the part of a user's step
// (TentativaRepetivel: the windows' side, zorv/forms/EsperaBanco). A
// statement of a part waits a short slice only and then throws Ocupado;
// everything the part began unwinds (its transaction rolls back, both
// files' locks go) and the step waits outside SQLite, then runs the part
// again. A statement the windows run outside a part (under the edge: an
// event, a slot) does not wait at all: it fails at once as busy, and the
// edge says so. On any other thread (the updater, workers), and outside a
// part before the event loop runs, a statement sleeps in SQLite until the
// lock goes or the bound passes.

#include <QStringList>
#include <exception>
#include <functional>

namespace db {

class Connection;
struct Ocupado;

// The one bound on a wait for a lock: longer than any copy holds its
// source (Backup.h), so no read or save fails for another user's backup.
inline constexpr int kEsperaLockMs = 120000;
// The bound in force; tests of a lock nobody lets go shorten it.
inline int esperaLockMs = kEsperaLockMs;
// How long a statement of a step waits inside SQLite before it gives the
// step back to the event loop: short enough that the window never stalls.
inline constexpr int kFatiaMs = 30;

// Lets every statement on cn wait for a lock as said above.
void esperaCopias(Connection &cn);
// Every connection gets it when opened: a connection not given esperaCopias
// waits 2 s at most (off the window thread).
void esperaCurta(Connection &cn);

// A resumable operation of a step (a stepped copy, which goes on where it
// stopped) waits in its step's wait: called when it met a lock, it waits
// with the windows answering and says whether to go on (false: given up,
// by the user or the bound). Set once by the window thread, which alone
// uses it, and only inside a step.
enum class FimDaEspera {
    SemPasso, // no step to wait in (off the window thread, or no step open): the caller waits its own way
    Segue,    // waited: go on
    Desistida // given up (the user's "Cancelar" or the step's bound)
};
using EsperaDoPasso = std::function<FimDaEspera(const Ocupado &)>;
void defineEsperaDoPasso(EsperaDoPasso espera);
FimDaEspera esperaNoPasso(const Ocupado &o);
// What an operation that goes on after a lock does between two tries:
// waits in its step's wait where one fits (true), else sleeps a few ms
// (false). Given up: throws DbError (busy, esperaDesistida, naming arquivo).
bool aguardaParaSeguir(const QString &arquivo, int codigo);

// Tests: told of every statement the window thread starts under the edge
// (a road Qt entered: an event, a slot) outside a part and outside a wait:
// one that would fail at once on a held file. A walk of the windows records
// them to show that every road reads in a part. The program never sets it.
using ObservaForaDoPasso = void (*)(const Connection &cn, const char *sql);
void observaForaDoPasso(ObservaForaDoPasso observa);
// Called by a statement about to take its first step.
void vaiComecar(const Connection &cn, const char *sql);

// A statement of a step met a lock it could not get within the slice.
// Deliberately not a std::exception: the catches inside the step (which
// turn a failure into a box) let it through to the step, which runs again.
struct Ocupado {
    QStringList arquivos; // the files of the connection (whole paths), its main file first
    int codigo = 0;       // SQLite's result (busy or locked)
    bool escrita = false; // the statement writes (a step that gives up wrote nothing)
};
// Which of the files another connection holds now (its write lock, or a
// lock that keeps readers out), found by trying each on a connection of
// its own; the first file when none does any more.
QString arquivoTravado(const QStringList &arquivos);

// While one lives on the thread, statements of connections given
// esperaCopias wait kFatiaMs at most and then throw Ocupado. Nests. Not in
// what Qt runs while it lives (an event it delivers, a widget it shows, a
// question box's event loop: see EntradaDoQt), which does not wait at
// all, since nothing may unwind through Qt's frames. A part reads and
// returns what it read; it sets no widget and emits no signal, so no slot
// runs inside it (its step shows what it read after it).
class TentativaRepetivel {
public:
    TentativaRepetivel();
    ~TentativaRepetivel();
    TentativaRepetivel(const TentativaRepetivel &) = delete;
    TentativaRepetivel &operator=(const TentativaRepetivel &) = delete;

private:
    int m_lugar;
};

// Our code entered from Qt: while one lives (innermost), no part runs, even
// if one began further down. The edge (Borda.h) makes one for every event
// Qt delivers on the window thread; an event loop started since a part
// began also ends it.
class EntradaDoQt {
public:
    EntradaDoQt();
    ~EntradaDoQt();
    EntradaDoQt(const EntradaDoQt &) = delete;
    EntradaDoQt &operator=(const EntradaDoQt &) = delete;

private:
    int m_lugar;
};

// Where control passes from Qt to the program's code on this thread (the
// window thread): every event Qt delivers passes the application's notify
// (AplicacaoComBorda, Borda.h), which marks it with an EntradaDoQt. A
// DbError (or Ocupado) let out of an event's handlers stops there and is
// told to erro, never unwinding further through Qt. False when the
// application is not an AplicacaoComBorda (no edge: the caller must not go on).
using ErroNaBorda = std::function<void(const std::exception &)>;
[[nodiscard]] bool instalaBordaDoQt(ErroNaBorda erro);
// Whether the edge was installed on this thread.
bool bordaNaThread();
// What the edge does with a failure an event's handlers let out.
void erroNaBorda(const std::exception &e);
void erroNaBorda(const Ocupado &o);

// While one lives on the thread (a step spends its wait in an event loop),
// such statements do not wait at all: they fail at once (DbError, busy),
// Ocupado included, so nothing waits inside a wait. Overrides
// TentativaRepetivel for its lifetime.
class DentroDaEspera {
public:
    DentroDaEspera();
    ~DentroDaEspera();
    DentroDaEspera(const DentroDaEspera &) = delete;
    DentroDaEspera &operator=(const DentroDaEspera &) = delete;
};

// Whether a part of a step runs now on this thread (its statements wait
// the slice and throw Ocupado).
bool emParteDePasso();
// Whether a statement failing with code on this thread throws Ocupado.
bool lancaOcupado(int codigo);
bool emUso(int codigo);

// Whether a db::Transaction is alive on this thread: a part of a step that
// met a lock runs again only when none is (the caller's part holding it
// runs again instead).
bool transacaoAberta();
// Transactions committed on this thread so far: a step that committed
// never runs again.
quint64 commitsFeitos();

namespace detalhe {
void abriuTransacao();
void fechouTransacao();
void contaCommit();
} // namespace detalhe

} // namespace db
