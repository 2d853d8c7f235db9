#pragma once
// The frame a window manager drew around a window, as the window manager
// itself states it on an X11 display (_NET_FRAME_EXTENTS). Qt's own reading
// measures the frame window against the size Qt last asked for and keeps
// the result until the next configure event: while the window manager is
// still framing the window, or answering requests made before the last one,
// that gives margins hundreds of pixels off. The window manager's statement
// does not depend on the window's size.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QObject;

class QWindow;

namespace moldura {

enum class Estado {
    SemResposta,   // not X11, or a window manager that states no frames: ask Qt
    NaoEmoldurada, // not framed yet (or framed again after a show)
    Emoldurada,
};

struct Resposta {
    Estado estado = Estado::SemResposta;
    QMargins margens; // in the window's own (device independent) pixels
};

Resposta doGerenciador(const QWindow *janela);

// The frame the window manager will draw around a window not shown yet, as
// it states it on the window (from an earlier show or request); nothing when
// it has not stated it yet. Nothing is waited for: the window manager is
// asked (_NET_REQUEST_FRAME_EXTENTS) and its answer comes as a change of the
// window's property, which `aoDeclarar` reports; `pedida` tells whether it
// was asked.
std::optional<QMargins> prevista(const QWindow *janela, bool *pedida = nullptr);

// Where the window manager states frames but answers no request for one
// (KWin), has it take the window in minimised (mapped iconic: not shown),
// so that it frames it and states the frame, which `aoDeclarar` reports.
// Meant for a stand-in never shown: a window brought up from there came
// up a frame's width off under KWin. True when done.
bool emolduraMinimizada(const QWindow *janela);

// Until the window manager has let go a window the program hid (ICCCM's
// withdrawal: the window out of its frame, its WM_STATE no longer normal
// or iconic), at most `prazoMs`, in the event loop, the user's input held.
// A window manager that took the window in after its hide was sent (the
// window shown and hidden before it got to it) lets it go only when it
// reads the hide: a window mapped again before then is taken off the
// screen at that moment, while the program believes it shown. True when
// it waited. Nothing under another window system, or where nothing holds
// the window.
bool esperaSoltar(QWindow *janela, int prazoMs);

// Keeps a shown window on the screen where the window manager lets it go
// as if the program had hidden it: from now on, once the window has been
// mapped, a window manager that moves it out of its frame and leaves it
// unmapped, while Qt has it visible, gets `aviso` called (on the window
// thread, once per map): the program maps it again (`mapeiaDeNovo`).
// openbox under load took the main list in from a show it read late, after
// the program had looked (nothing held it yet) and before Qt's map, which
// then changed nothing; it read the hide that followed that show and let
// the window go, and nothing mapped it again. One watcher per window;
// nothing under another window system.
void aoSoltarVisivel(QWindow *janela, QObject *dono, std::function<void()> aviso);

// Maps again a window the window manager let go while Qt has it visible, at
// `cliente` (none: where it stands), with the states Qt gives a window it
// shows (_NET_WM_STATE, which a window manager removes from a window it lets
// go). False when the X server shows it held or mapped already.
bool mapeiaDeNovo(const QWindow *janela, const std::optional<QRect> &cliente);

// Whether nothing will maximise the window when asked: an X11 display whose
// window manager (if any) does not list the maximised state among those it
// supports. A Wayland compositor always does.
bool ninguemMaximiza(const QWindow *janela);

// Whether no window manager runs on the window's X11 display (none names
// itself on the root, _NET_SUPPORTING_WM_CHECK): nothing but the program
// then moves the keyboard. False under another window system.
bool semGerenciador(const QWindow *janela);

// Calls `aviso` on the window thread whenever the window manager states a
// frame on `janela` (the property changed), while `dono` lives. One watcher
// per window; nothing under a window system other than X11.
void aoDeclarar(QWindow *janela, QObject *dono, std::function<void()> aviso);

// Calls `aviso` on the window thread with a shown window of the program
// that a window manager framed after it had stood on the root while shown:
// a window manager ended (the X server, or the window manager itself as it
// leaves, puts its windows back on the root) and another took the screen.
// While `dono` lives; one watcher; nothing under another window system.
void aoEmoldurarDeNovo(QObject *dono, std::function<void(QWindow *)> aviso);

// Calls `aviso` on the window thread, once Qt has read it, whenever the
// window is told its geometry (a ConfigureNotify: the X server's, or one the
// window manager sends for a request it answered without a change), while
// `dono` lives. One window per `dono`; nothing under another window system.
void aoConfigurar(QWindow *janela, QObject *dono, std::function<void()> aviso);

// The window's own corner on the screen as the X server has it now (Qt's
// belief follows the configure events it has read, which may be older);
// nothing under another window system.
std::optional<QPoint> cantoNoServidor(const QWindow *janela);

// The window's size on the X server now, and whether the window manager
// states it maximised there (_NET_WM_STATE); nothing under another window
// system.
struct NoServidor {
    QSize tamanho;
    bool maximizada = false;
};
std::optional<NoServidor> estadoNoServidor(const QWindow *janela);

// Asks the window manager (X11) for the window's client rectangle, whatever
// Qt believes of its place.
void pedeNoServidor(const QWindow *janela, const QRect &cliente);

// Whether the window manager places a window only by where its X window was
// created (weston's, on its Xwayland): it answers no request to move a
// window, and maps one shown again at a place of its own, its frame's
// shadow (32 px) up and left of where it last stood. False under another
// window system or window manager.
bool colocaAoCriar(const QWindow *janela);

// Where the X server's keyboard is, against `janela` (SemServidor under
// another window system): on it, on no window (the root, none), on a window
// of the window manager's own (where metacity holds it when it gives it to
// no window, a frame), on another window.
enum class Teclado { SemServidor, NaJanela, EmNenhuma, NoGerenciador, EmOutra };
Teclado tecladoNoServidor(const QWindow *janela);

// The program's shown top-level window that holds the X server's keyboard,
// or nullptr (another client's, none, or another window system).
QWindow *janelaComTeclado();

// Tells the program's own window system layer that `janela` has the
// keyboard, as the X server would (a FocusIn event sent to it).
void avisaTeclado(const QWindow *janela);

// Tells it that `janela` lost the keyboard (a FocusOut event sent to it,
// which comes back after every event the server had for the program
// before); true when sent (X11 only).
bool avisaSemTeclado(const QWindow *janela);

// Whether an X event is a FocusOut the program sent to `janela` itself.
bool ehAvisoSemTeclado(const void *eventoX, const QWindow *janela);

// Sends a key event the X server gave the program back to the program
// itself (it comes after every event sent before); true when sent.
bool reenvia(const void *teclaX);

// The type Qt names the X server's events by in a native event filter.
inline constexpr char tipoDeEventoX[] = "xcb_generic_event_t";

// A key event of the X server's, as a native event filter gets it (of
// `tipoDeEventoX`): a press or a release, whether a client sent it
// (`reenvia`) rather than the keyboard, and the server's time of it.
struct Tecla {
    bool apertada = false;
    bool enviada = false;
    quint32 tempo = 0; // the server's milliseconds
};
// Nothing for an event that is not a key's.
std::optional<Tecla> teclaDe(const void *eventoX);

// The program's window (one with a native window, top-level or not) a key
// event is for; nullptr for another event, or a window not the program's.
QWindow *janelaDaTecla(const void *eventoX);

// Readdresses a key event to `janela`, over no child of it, before Qt reads
// it; false (the event left as it was) for another event or a window
// without a native one.
bool redirecionaTecla(void *eventoX, const QWindow *janela);

} // namespace moldura
