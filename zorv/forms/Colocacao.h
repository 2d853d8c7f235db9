#pragma once
// How a window is put on its screen, for every show: the frame inside the
// area the desktop leaves to windows and never larger than it, a body that
// cannot fit put in a scroll area, a re-shown window back where its frame
// was, a window beside its opener. The rules themselves are Posicao.h's;
// this is what applies them to one window and remembers its place.

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

class Colocacao {
public:
    explicit Colocacao(QWidget *janela) : m_janela(janela) {}

    // The area of the window's screen left to windows (without panels).
    QRect areaDaTela() const;
    // Whether the body was put in a scroll area.
    bool rolavel() const { return m_rolagem != nullptr; }

    // A show of the program's (not one restored from the task bar).
    void aoMostrar();
    // A hide of the program's (not a minimise): the place to come back to.
    void aoEsconder();
    // The window moved: by the program (a move of Qt's or ours) or by the
    // window system (the window manager framing it, answering an earlier
    // request, or the user's drag).
    void aoMover(bool doSistema);
    // The shown window's size changed: by the program (a mode's button bar,
    // a frame shown or hidden) or by the window system (an answer to an
    // earlier request, the user's drag). It is put inside the screen again,
    // where it is if it fits there.
    void aoRedimensionar(bool doSistema);
    // The next show puts the window beside the opener (the opener may move).
    void aoLadoDe(QWidget *abridor);
    // In the middle of the screen: now when shown, else at the next show.
    void centra();
    // The window is opened from `abridor` (nullptr: from no window) and
    // stays above it while both are shown: its transient parent, which a
    // window manager or compositor stacks and places a dialog by. A window
    // with an opener and no place of its own is centred over the opener.
    void abertaPor(QWidget *abridor);

private:
    void colocaNaTela();
    void confereQuadro();
    void ajustaAoQuadro();
    // Whether the frame would cover the opener it was shown beside where
    // the two could stand side by side.
    bool cobreAbridor(const QRect &quadro) const;
    // Beside the opener again, by the frames as they are now (the opener
    // steps aside where both fit): the frame's corner.
    QPoint ladoDoAbridor(const QSize &quadro);
    // The frame from `canto` at the window's size, inside the screen.
    void recoloca(const QPoint &canto);
    // The client's geometry the rule chose.
    void poeNoLugar(const QRect &cliente);
    QSize minimoDoCorpo() const;
    void rolaCorpo();
    // The client's largest size on the screen; scrolls the body when even its
    // smallest size does not fit.
    QSize cabeOuRola(const QSize &limite);
    QMargins margensDoQuadro() const;

    QWidget *m_janela;
    bool m_temPosicao = false; // a place kept at the last hide
    QPoint m_posicao;          // the client's corner then
    bool m_temPedido = false;  // a frame position asked for the next show
    QPoint m_pedido;
    QRect m_alvo;              // the frame's place at the last show
    QRect m_colocada;          // the client's geometry the rule left
    QScrollArea *m_rolagem = nullptr;
    bool m_tamanhoFixo = false; // its size was fixed before its body scrolled
    int m_tentativasQuadro = 0;
    bool m_mostrada = false;   // placed by a show and not hidden since
    bool m_colocando = false;  // the rule's own moves and resizes
    bool m_recolocacaoPedida = false;
    // The frame was known since the show (before that, every place the
    // window system reports is one of the framing's, not the user's).
    bool m_enquadrada = false;
    // Moved by the program, not by the rule, since the show: its place.
    bool m_movidaPeloPrograma = false;
    // The client corners the program asked for since the window was last
    // hidden: the window system may report any of them late, as answers to
    // requests it had queued, and such a report is no drag of the user's.
    QList<QPoint> m_cantosPedidos;
    // The sizes the program asked for (the last is kept on the window
    // itself, where the frame margins of any window, an opener too, are
    // measured).
    QList<QSize> m_tamanhosPedidos;
    // The window it was opened from (its transient parent).
    QPointer<QWidget> m_dono;
    // Its geometry when hidden maximised: shown again, it is maximised again
    // (a window manager drops the state of a window it lets go).
    QByteArray m_maximizadaAntes;
    // The opener the window was last shown beside, while the window stays
    // where that put it: grown past the screen, it goes beside it again.
    QPointer<QWidget> m_abridor;
};
