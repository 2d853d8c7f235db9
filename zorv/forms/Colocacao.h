#pragma once
// How a window is put on its screen. Whether its body scrolls is decided
// once, when the window is built, for the screen it opens on. Each show of the program's is one step taken before the window
// is mapped: its place and size set from what is known then (the frame the
// window manager will draw, the opener's frame, the area the desktop leaves
// to windows), corrected at most once when the frame first drawn differs
// from the one foreseen, and never in answer to the window system's later
// moves. A window shown again comes back as it was, maximised included.
// The rules themselves are Posicao.h's.

#include <QByteArray>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

class Colocacao : public QObject {
public:
    explicit Colocacao(QWidget *janela) : m_janela(janela) {}

    // The area of the window's screen left to windows (without panels).
    QRect areaDaTela() const;
    // Whether the body was put in a scroll area when the window was built.
    bool rolavel() const { return m_rolagem != nullptr; }
    // Whether the body scrolls now (it does not fit the window).
    bool rolando() const;

    // The window is built (before its load fills it): its body goes in a
    // scroll area when even its smallest size and frame do not fit the
    // screen it opens on. Decided once; a window never built through this
    // is decided before its first show.
    void montada();
    // The program is about to show the window (before show() or exec()).
    void antesDeMostrar();
    // A show of the program's (not one restored from the task bar), before
    // the window is mapped.
    void aoMostrar();
    // A hide of the program's (not a minimise): the place to come back to.
    void aoEsconder();
    // The window moved: by the program or by the window system.
    void aoMover(bool doSistema);
    // The shown window's size changed: by the program (a mode's button bar,
    // a frame shown or hidden), it is kept inside the screen, and beside its
    // opener where it was shown so; the window system's are its own.
    void aoRedimensionar(bool doSistema);
    // The next show puts the window beside the opener (the opener steps
    // aside where both fit).
    void aoLadoDe(QWidget *abridor);
    // In the middle of the screen: now when shown, else at the next show.
    void centra();
    // The window is opened from `abridor` (nullptr: from no window) and
    // stays above it while both are shown: its transient parent, which a
    // window manager or compositor stacks and places a dialog by. A window
    // with an opener and no place of its own is centred over the opener.
    void abertaPor(QWidget *abridor);
    // The window it was opened from, while it exists.
    QWidget *dono() const { return m_dono; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The frame the window will have when shown (before the show) or has.
    QMargins margensPrevistas();
    // Placed for a show; `restaurada`: its saved geometry was just restored.
    void coloca(bool restaurada = false);
    void colocaNormal(const QRect &area);
    // Once after a show: the frame drawn is known.
    void confereQuadro();
    void confereLugarNoServidor();
    // A maximised window's widget at its window's geometry, once the window
    // system has placed it.
    void alinhaAJanela();
    // Let go by the window manager while shown: mapped again where placed.
    void voltaATela();
    // Restored from maximised: at its normal size once the window manager
    // has let the state go (asked again where it kept none, the window still
    // at `maximizada`).
    void confereRestauracao(const QSize &maximizada, int tentativa);
    // The normal geometry Qt holds for the maximised window, unless Qt lost
    // it to the maximised one.
    void normalLembrada();
    QSize tamanhoPedido() const;
    // The frame from `canto` at the window's size, inside the screen.
    void recoloca(const QPoint &canto);
    bool cobreAbridor(const QRect &quadro) const;
    // Beside the opener, the opener stepping aside where both fit: the
    // frame's corner.
    QPoint ladoDoAbridor(const QSize &quadro);
    void rolaCorpo();
    // A scrolling window's size: its body's, within the screen.
    void dimensionaRolagem();
    void poeNoLugar(const QRect &cliente);
    // A hidden window placed so: its X window goes, the next show makes one.
    void largaNativa();

    QWidget *m_janela;
    bool m_decidida = false;   // whether the body scrolls
    QScrollArea *m_rolagem = nullptr;
    bool m_tamanhoFixo = false; // its size was fixed before its body scrolled
    QMargins m_margens;        // the frame placed by since the show
    bool m_quadroLido = false; // m_margens is the frame drawn, not foreseen
    bool m_temPosicao = false; // a place kept at the last hide
    QPoint m_posicao;          // the client's corner then
    bool m_centrar = false;    // centred on the screen at the next show
    bool m_aoLado = false;     // beside m_abridor at the next show
    QRect m_alvo;              // the frame's place the rule chose
    bool m_quadroConferido = false; // the frame drawn since the show is known
    bool m_vigiandoQuadro = false;  // told when the window manager states it
    bool m_mostrada = false;   // placed by a show and not hidden since
    bool m_colocando = false;  // the rule's own moves and resizes
    bool m_recolocacaoPedida = false;
    bool m_alinhamentoPedido = false; // alinhaAJanela after the event
    // Resized by the program before it was mapped: placed from m_alvo, and
    // its place on the server checked once mapped.
    bool m_lugarDoAlvo = false;
    bool m_movidaPeloPrograma = false; // since the show: its place
    // The program's last size, until the window system has answered it.
    QSize m_tamanhoPedido;
    // The geometry the program last asked of the window system (its own
    // moves and resizes), which the window system's answers may not have
    // reached yet.
    QRect m_pedidoAoSistema;
    // The window it was opened from (its transient parent).
    QPointer<QWidget> m_dono;
    // Its geometry when hidden maximised: shown again, it is maximised again
    // (a window manager drops the state of a window it lets go).
    QByteArray m_maximizadaAntes;
    // Its normal geometry while maximised, where a restore takes it.
    QRect m_normal;
    // The opener the window was shown beside, while it stays where that
    // put it: grown over it or past the screen, it goes beside it again.
    QPointer<QWidget> m_abridor;
    // Placed by where its X window is created (weston's window manager):
    // made anew at each show, where the rule puts it.
    bool m_porCriacao = false;
    bool m_recriada = false;           // its X window gone since the hide
    bool m_criadaAgora = false;        // made anew at the show
    QPoint m_criadaEm;                 // the client's corner it was made at
};

// At the program's start: asks the window manager now for the frame of a
// window like the first one the program shows (a dialog's border, as the
// login's), so that its answer comes while the start goes on and the first
// window is mapped in its place without waiting for it then. Nothing where
// the window manager answers no such request (the first window then asks
// for itself, as before).
void anteveMolduraInicial();
