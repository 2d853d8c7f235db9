#pragma once
// Base of every window: one instance per window class, reached through the
// registry (Forms), with load and unload as explicit steps. Public variables
// of a window are static members of its class, so they keep their values
// across unload and load and writing them does not load the window.

#include "Colocacao.h"
#include "OrdemDeLeitura.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>
#include <typeindex>

namespace db {
class Connection;
}

// What the window manager is asked to draw around a window.
enum class Borda {
    Fixa,            // fixed border: title, system menu and close box, no minimise or maximise box
    Dialogo,         // fixed dialog border: as Fixa, as a dialog
    Redimensionavel, // sizable border with minimise and maximise boxes
};

class QAbstractButton;

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(const QString &nome, QWidget *parent = nullptr);
    ~Form() override;

    QString nome() const { return objectName(); }
    bool carregada() const { return m_carregada; }

    // Unloads the window: runs its unload step, hides it and lets it go.
    // Its loaded children (the windows whose parent it is) go with it, each
    // unloaded before it. The window and then each child are asked first,
    // as when the user closes that one; one that says no keeps them all.
    // Safe to call more than once.
    void unload();
    // The window this one returns to when it unloads (its declared parent),
    // or nullptr.
    virtual Form *janelaMae() const { return nullptr; }
    // The database whose rows the window shows and saves, or nullptr when
    // it does not say. A damaged file met in the window's steps closes it
    // when the file is this one (or it does not say).
    virtual const db::Connection *banco() const { return nullptr; }
    // Between the start and the end of its unload.
    bool descarregando() const { return m_descarregando; }
    // Held back by the road of a damaged database (DanoBanco.h): the window
    // met the damage and waits to be unloaded; it is not shown meanwhile.
    void retemPorDano() { m_retida = true; }
    bool retidaPorDano() const { return m_retida; }
    // Its load gave up waiting for another user's lock: nothing it shows
    // was read, so it is unloaded instead of shown.
    bool naoLida() const { return m_naoLida; }
    // ... at the bound (whose box said so), not by the user's "Cancelar".
    bool naoLidaNoLimite() const { return m_naoLidaNoLimite; }
    // Shows modally and returns when the window has been hidden or unloaded:
    // true. False when it was not shown (not loaded, held by a damaged file,
    // or its load gave up waiting): its opener then does what the window's
    // own "Cancelar" would. What the user does in it is a step of its own:
    // a give-up of the step that opened it does not reach it. It stays above
    // `abridor` when given, else above the window the user works in.
    bool mostraModal(QWidget *abridor = nullptr);
    // Shows modeless.
    void mostra();
    // Shows modeless beside the window that opens it (to its right, or to
    // its left when the screen has no room), both in sight.
    void mostraAoLado(QWidget *abridor);
    // Moves the window to the middle of its screen (also when it has an
    // owner, which would otherwise place it).
    void centraNaTela();

    // The border and title-bar boxes; every window starts with Borda::Fixa.
    void setBorda(Borda b);
    Borda borda() const { return m_borda; }
    // The area of the window's screen left to windows (without panels).
    QRect areaDaTela() const { return m_colocacao.areaDaTela(); }
    // Whether the window's body was put in a scroll area when it was built,
    // because even its smallest size does not fit the screen it opens on;
    // and whether it scrolls now (does not fit the window).
    bool rolavel() const { return m_colocacao.rolavel(); }
    bool rolando() const { return m_colocacao.rolando(); }

protected:
    // The window's load step; runs once per loading, when the registry
    // creates the window (first touch of a control or first show).
    virtual void Form_Load() {}
    // The window's unload step (by "&Sair" or the title-bar button alike).
    virtual void Form_Unload() {}
    // Asked before the unload step, also when the unload comes from the
    // parent; false keeps the window loaded (a list whose record window is
    // open brings that one forward instead; a record window with something
    // typed and not saved asks the user).
    virtual bool podeDescarregar() { return true; }

    void closeEvent(QCloseEvent *e) override;
    // Every show goes through the placement rule (Colocacao.h): the frame
    // inside the screen, never larger than it, a re-shown window where it
    // was hidden.
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    // A shown window whose size changes (a mode's button bar, a frame shown
    // or hidden) goes through the same rule: the frame back inside the
    // screen, where it is when it fits.
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    // Escape never closes a window: what was typed stays, and a window is
    // left by its own buttons or the title bar. (The login makes Escape its
    // "Cancelar".)
    void reject() override {}
    // Tab follows the reading order (OrdemDeLeitura.h), written again after
    // every layout change; a window's own order where it departs from it:
    // these controls, in this order, take the places reading gives them.
    void ordemPropria(const QList<QWidget *> &ordem) { m_ordemTab->setPropria(ordem); }
    // A change of what is shown: the order written now, not at the next
    // turn of the event loop.
    void refazOrdemTab() { m_ordemTab->refaz(); }
    // Whether the window stands on a new record (a record window in its
    // insert): loaded so, it opens with the keyboard in its first input.
    virtual bool emNovoRegistro() const { return false; }
    // The window has just been put on a new record by its opener (a list
    // asking a record window in sight for a new row): the keyboard goes to
    // its first input when the opener shows it.
    void abreNoPrimeiroCampo() { m_tecladoNaEntrada = true; }

private:
    friend class Forms;
    // The loaded windows whose parent is this one.
    QList<Form *> filhas() const;
    // This window, then each of its children and theirs.
    bool podemDescarregar(QList<Form *> &vistas);
    // The unload steps, children first, without asking.
    void descarrega();
    bool m_carregada = false;
    Borda m_borda = Borda::Fixa;
    Colocacao m_colocacao{this};
    OrdemTab *m_ordemTab = new OrdemTab(this);
    bool m_descarregando = false;
    bool m_retida = false;
    bool m_naoLida = false;
    bool m_naoLidaNoLimite = false;
    bool recusaSemLeitura();
    bool m_aoLado = false; // shown by mostraAoLado
    bool m_tecladoNaEntrada = false; // at the next show of the program's
    void poeTecladoNaEntrada();
};

class Forms {
public:
    // The loaded instance, loading it first when needed.
    template <class F> static F &get()
    {
        const std::type_index id(typeid(F));
        if (Form *f = instancias().value(id))
            return *static_cast<F *>(f);
        F *f = new F();
        registra(id, f);
        carrega(f);
        return *f;
    }
    // The loaded instance or nullptr; never loads.
    template <class F> static F *loaded()
    {
        return static_cast<F *>(instancias().value(std::type_index(typeid(F))));
    }
    template <class F> static bool isLoaded() { return loaded<F>() != nullptr; }

    static QList<Form *> carregadas();
    static Form *porNome(const QString &nome);
    // Whether a loaded window with that name is visible.
    static bool FormVisivel(const QString &nome);

    // Ends the program at once: no window's unload step runs.
    static void encerraPrograma();
    // Called when the last window has been unloaded, and by encerraPrograma.
    // The program quits its event loop; tests install their own.
    static void setFimDoPrograma(std::function<void()> fim);
    // Tests: drop every window without unload steps.
    static void descartaTodas();

    // The window whose step runs now (its load; its list rebuilt when a
    // child unloads), the innermost; nullptr outside such a step. *carga
    // tells whether that step is its load.
    static Form *emCurso(bool *carga = nullptr);
    // Unloads a window without asking it or its children (one that can no
    // longer save anything).
    static void descarregaSemPerguntar(Form *f);

private:
    friend class Form;
    static QHash<std::type_index, Form *> &instancias();
    static void registra(std::type_index id, Form *f);
    static void carrega(Form *f);
    static void remove(Form *f);
};

// Marks the window whose step runs, for the guard's lifetime (Forms::emCurso).
class JanelaEmCurso {
public:
    explicit JanelaEmCurso(Form *f, bool carga = false);
    ~JanelaEmCurso();
    JanelaEmCurso(const JanelaEmCurso &) = delete;
    JanelaEmCurso &operator=(const JanelaEmCurso &) = delete;
};

// Hourglass pointer for the lifetime of the guard.
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};
