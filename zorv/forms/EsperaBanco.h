#pragma once
// The windows' side of a wait for another user's or program's lock. No
// event loop runs inside SQLite (shared/db/Espera.h): a part of a user's
// step that meets a lock is unwound (its transaction rolled back) and run
// again from here, while the windows keep painting. It is the one way the
// windows wait: a statement they run outside a part does not wait at all.
// The user's input to the program's windows is dropped while a wait runs,
// never after it; after a moment a small box says the file is in use, for
// how long, and offers "Cancelar", which gives the step up (nothing
// written, the typing kept, no other box). One bound covers the whole step;
// a step that reaches it gives up with one box that says what to do.

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

class QDialog;
class QObject;
class QWidget;

// The box's line: %1 the database file (whole path), %2 seconds waited.
inline const QString kMsgEsperandoBanco = QStringLiteral(
    "O banco de dados %1 está em uso por outro usuário ou programa. Aguardando há %2 s.");
inline const QString kTituloEsperaBanco = QStringLiteral(" Brelvo");

// Over a list that was not read.
inline const QString kMsgListaNaoLida = QStringLiteral(
    "A lista não foi lida: o banco de dados está em uso por outro usuário ou programa.");

// How long a wait goes on under the wait cursor alone before the box shows.
inline constexpr int kMostraEsperaMs = 1500;
// The delay in force; tests shorten it.
inline int mostraEsperaMs = kMostraEsperaMs;

// One step of the user: a save, a delete, a load, a list fill, an export.
// Every wait of its parts draws on one bound and shares one box; once it
// gave up (the user's "Cancelar" or the bound), its later parts give up at
// once. Steps nest: an inner one is part of the outer. Without one, a
// part is a step of its own.
class PassoDoUsuario {
public:
    // Inicio: the program's start (its files opened, brought up to date); a
    // write of one of its parts does not make it a save.
    enum class Tipo { Leitura, Gravacao, Exportacao, Inicio };
    // Whether a step nested in another is a part of it (a give-up there is
    // the outer step's) or a step of its own (a window's load, a modal
    // window's life): a give-up of its own ends with it, and one of the
    // outer step's, met before, does not reach it.
    // Limpo: what runs while it lives starts as if no step were under way
    // (a modal window's life: each of its clicks a step of its own).
    enum class Escopo { Parte, Proprio, Limpo };
    // limiteMs: a bound of the step's own, shorter than the program's (a
    // copy asks the user at its own): past it the step gives up without the
    // wait's box, and its caller says what was not done. Outermost step only.
    explicit PassoDoUsuario(Tipo tipo = Tipo::Leitura, int limiteMs = 0, Escopo escopo = Escopo::Parte);
    ~PassoDoUsuario();
    PassoDoUsuario(const PassoDoUsuario &) = delete;
    PassoDoUsuario &operator=(const PassoDoUsuario &) = delete;
    // The step gave up waiting.
    bool desistiu() const;
    // It gave up at the bound, not by the user's word.
    bool noLimite() const;

private:
    bool m_proprio = false;
};

// Runs a part of the current step. When one of its statements meets a lock
// it is unwound (everything it began must go with it: a transaction, a
// half-filled list) and run again after a short wait outside SQLite, until
// it goes through (true), the user gives up or the step's bound passes
// (false). A part whose caller still holds a transaction is run again by
// that caller's part. Inside another step's wait (a window's activation, a
// queued call) a part does not run (false).
bool repete(const std::function<void()> &parte, PassoDoUsuario::Tipo tipo = PassoDoUsuario::Tipo::Leitura);

// A command's read, the first half of read, then show: runs `parte` (it
// runs statements and returns what it read, touching no widget and
// emitting nothing) as a part of the current step, and gives what it
// returned, or nothing when the step gave up. Its caller then shows the
// value (no statement there). A wait or a give-up so comes only while
// nothing on screen has changed.
template <class Leitura>
auto leNoPasso(Leitura &&parte, PassoDoUsuario::Tipo tipo = PassoDoUsuario::Tipo::Leitura)
    -> std::optional<std::invoke_result_t<Leitura &>>
{
    std::optional<std::invoke_result_t<Leitura &>> lido;
    if (!repete([&] { lido.emplace(parte()); }, tipo))
        return std::nullopt;
    return lido;
}

// Whether a step's wait runs now (its event loop): a part started from it
// does not run (repete gives false).
bool esperaEmCurso();

// Whether the step under way gave up (the user's "Cancelar" or the bound):
// a read now would give up at once, so what only brings another window up
// to date leaves it as it was.
bool passoDesistiu();

// Runs a read not worth a wait (a window's refresh on activation): on a file
// another connection holds it does not wait and gives false, no box.
bool semEsperar(const std::function<void()> &parte);

// Installs the steps' wait on the window thread (the edge, the box, the
// wait of a stepped copy). Called once by the program at its start (and by
// tests that wire it so).
void instalaEsperaDoPasso();

// While a step waits (its event loop runs the windows' events): fn is kept
// to run once that step has ended (dropped if dono is gone by then), and
// true. Otherwise false, and the caller goes on now.
bool adiaDuranteEspera(QObject *dono, std::function<void()> fn);

// The box while it is shown (tests press its button), else nullptr.
QDialog *dialogoEsperaBanco();

// After a step that waited: the control that took another's place under the
// pointer meanwhile (the "&Novo" where "&Confirmar" was), which takes no
// press until the pointer has left it (ControleTrocado); nullptr when none.
QWidget *controleTrocado();
