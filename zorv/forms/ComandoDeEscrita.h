#pragma once
// A user's command that writes (an update's flag, a table's file applied, an
// export), the write half beside read, then show (LeituraExibicao.h). The
// caller writes only its write parts (statements, a transaction it commits);
// each runs as a part of the user's step, with the step's wait, its box and
// "Cancelar", its one bound and its give-up, and the caller is told how it
// ended. A part given up wrote nothing: its transaction rolled back with
// it. A part's own failure goes on to the caller. The record windows' save
// is GravacaoDeRegistro, run the same way by the window.

#include <functional>
#include <memory>

class PassoDoUsuario;

// How a write part ended.
enum class Escrita {
    Feita,     // it went through
    Desistida, // the step gave up waiting (the user's "Cancelar" or the bound): nothing of it stays
    NaoFeita,  // not run (inside another step's wait), or a lock met after it committed: told as a failure
};

// What the step's end says when it gave up at the bound.
enum class TipoDeEscrita { Gravacao, Exportacao };

// One write part: a part of the step under way, else a command of its own
// (its bound's box, if any, shown before this returns).
Escrita escreveNoPasso(const std::function<void()> &parte, TipoDeEscrita tipo = TipoDeEscrita::Gravacao);

// A write not worth a wait (a stored password hashed anew at the login):
// on a file another connection holds it is not made and false, no box; the
// next chance makes it. A failure goes on to the caller.
bool escreveSeLivre(const std::function<void()> &parte);

// A write command whose step spans more than its parts: the step lives with
// the object (a part of the step under way, if any), so the bound's box
// comes when the command has ended (its window put back), not at the part's
// end. Its parts share one bound; once one gave up, the later ones give up
// at once.
class ComandoDeEscrita {
public:
    explicit ComandoDeEscrita(TipoDeEscrita tipo);
    ~ComandoDeEscrita();
    ComandoDeEscrita(const ComandoDeEscrita &) = delete;
    ComandoDeEscrita &operator=(const ComandoDeEscrita &) = delete;

    Escrita escreve(const std::function<void()> &parte);

    // The windows' timers and paints from inside a part (an export's
    // progress): the user's input waits for the command's end, and whatever
    // they start that meets a lock fails at once instead of waiting there.
    static void repinta();

private:
    TipoDeEscrita m_tipo;
    std::unique_ptr<PassoDoUsuario> m_passo;
};
