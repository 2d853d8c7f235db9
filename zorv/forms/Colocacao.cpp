#include "Colocacao.h"

#include "MolduraDoGerenciador.h"
#include "Posicao.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {
// The frame last seen around a window: a window the window manager has not
// framed yet is placed as if it had the same.
QMargins g_moldura;
// How long after a show the window manager may take to frame the window.
constexpr int kEsperaQuadroMs = 50;
constexpr int kTentativasQuadro = 40;
// The room a desktop's panel takes (weston's and GNOME's are 32 px, KDE's
// 44), kept free where the window system does not say.
constexpr int kPainelWayland = 48;

// The size the program last gave a window (its own resize events carry
// it); the window system's reports may lag behind it.
const char *const kTamanhoPedido = "brelvoTamanhoPedido";

// Remembers a place or size the program asked for; the window system may
// report any of the recent ones late.
template <class T> void lembra(QList<T> &pedidos, const T &v)
{
    if (pedidos.contains(v))
        return;
    if (pedidos.size() >= 32)
        pedidos.removeFirst();
    pedidos.append(v);
}

// The frame the window manager drew around a window, as the platform
// reports it (QWidget::frameGeometry may keep an empty one it read before).
QMargins margensDe(const QWidget *w)
{
    QMargins m;
    if (const QWindow *j = w->windowHandle(); j && w->isVisible()) {
        // Where the window manager states its frames, its word holds: it
        // is the same at any size, and none while the window is not framed.
        if (const moldura::Resposta r = moldura::doGerenciador(j); r.estado != moldura::Estado::SemResposta)
            return r.estado == moldura::Estado::Emoldurada ? r.margens : QMargins();
        // Qt's own reading, under a window manager that states no frames.
        // A size the window system reports late (the answer to a request
        // made before the last one) is measured against a frame already
        // drawn for the newer size: the margins would hold the difference.
        const QVariant pedido = w->property(kTamanhoPedido);
        if (pedido.isValid() && pedido.toSize() != w->size())
            return {};
        m = j->frameMargins();
    } else {
        const QRect q = w->frameGeometry(), c = w->geometry();
        m = QMargins(c.left() - q.left(), c.top() - q.top(), q.right() - c.right(), q.bottom() - c.bottom());
    }
    // Where the window manager has not framed the window (or is framing it
    // again after a show), X11's Qt measures the bare window against the size
    // it last asked for: no left or top, the rest negative. Placed by that,
    // a window lands a title bar off once the real frame comes; it is no
    // frame.
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 || (m.left() == 0 && m.top() == 0))
        return {};
    return m;
}

QRect quadroDe(const QWidget *w) { return w->geometry().marginsAdded(margensDe(w)); }

// An opener shown a while ago is framed: where Qt still holds the empty
// margins it read before the window manager framed it, the frame last seen
// stands in (moved by its client corner with none, it would land a title
// bar lower).
QMargins margensDoAbridor(const QWidget *w)
{
    const QMargins m = margensDe(w);
    if (!m.isNull() || (w->windowFlags() & Qt::FramelessWindowHint))
        return m;
    return g_moldura;
}

QRect quadroDoAbridor(const QWidget *w) { return w->geometry().marginsAdded(margensDoAbridor(w)); }

// The size the window takes when placed: its own limits hold over a size the
// window system reported late (a fixed window given its old size back would
// be placed for it, then grow past the screen's edge in the rule's own move).
QSize tamanhoDe(const QWidget *w) { return w->size().expandedTo(w->minimumSize()).boundedTo(w->maximumSize()); }

bool cheiaOuMaxima(const QWidget *w, Qt::WindowStates mais = {})
{
    return w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | mais);
}
} // namespace

QRect Colocacao::areaDaTela() const
{
    const QScreen *tela = m_janela->screen();
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return {};
    const QRect area = tela->availableGeometry();
    // Wayland tells a program nothing of the panels: the whole screen is
    // "available". The compositor places windows in what its panels leave,
    // so a window sized to the whole screen is cut: room is left for one.
    if (area == tela->geometry() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return area.adjusted(0, 0, 0, -kPainelWayland);
    return area;
}

QMargins Colocacao::margensDoQuadro() const
{
    if (m_janela->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QMargins m = margensDe(m_janela);
    if (!m.isNull())
        g_moldura = m;
    return m.isNull() ? g_moldura : m;
}

void Colocacao::aoMostrar()
{
    if (!m_maximizadaAntes.isEmpty()) {
        // The window manager dropped the state when it let the window go
        // (metacity, icewm), and Qt may have taken that in: asked anew, from
        // a state Qt no longer holds, the window comes back maximised over
        // the size it had before.
        m_janela->setWindowState(m_janela->windowState() & ~Qt::WindowMaximized);
        m_janela->restoreGeometry(m_maximizadaAntes);
        m_maximizadaAntes.clear();
    }
    m_enquadrada = false;
    m_movidaPeloPrograma = false;
    colocaNaTela();
    m_mostrada = true;
    // The window manager frames the window after it is mapped; once the
    // frame is known the window is put inside the screen again.
    m_tentativasQuadro = 0;
    QTimer::singleShot(0, m_janela, [this] { confereQuadro(); });
}

void Colocacao::confereQuadro()
{
    if (!m_janela->isVisible())
        return;
    const bool emQuadro = !margensDe(m_janela).isNull();
    if (!emQuadro && !(m_janela->windowFlags() & Qt::FramelessWindowHint)
        && ++m_tentativasQuadro < kTentativasQuadro) {
        QTimer::singleShot(kEsperaQuadroMs, m_janela, [this] { confereQuadro(); });
        return;
    }
    ajustaAoQuadro();
}

void Colocacao::aoMover(bool doSistema)
{
    if (doSistema)
        return;
    if (m_mostrada && !m_colocando)
        m_movidaPeloPrograma = true;
    lembra(m_cantosPedidos, m_janela->geometry().topLeft());
}

void Colocacao::aoEsconder()
{
    if (m_janela->isMaximized())
        m_maximizadaAntes = m_janela->saveGeometry();
    m_mostrada = false;
    m_cantosPedidos.clear();
    m_abridor = nullptr;
    // Shown again (when a child unloads) it comes back here. Its own corner
    // is kept, not its frame's: a window just hidden may no longer report
    // its frame, and the frame is drawn again as it was around the corner.
    m_posicao = m_janela->geometry().topLeft();
    m_temPosicao = true;
}

QSize Colocacao::minimoDoCorpo() const
{
    QSize minimo = m_janela->minimumSize();
    if (m_janela->layout())
        minimo = minimo.expandedTo(m_janela->layout()->totalMinimumSize());
    return minimo;
}

QSize Colocacao::cabeOuRola(const QSize &limite)
{
    // A body whose smallest size cannot fit the screen scrolls instead.
    const QSize minimo = minimoDoCorpo();
    if (!m_rolagem && (minimo.width() > limite.width() || minimo.height() > limite.height()))
        rolaCorpo();
    return limite;
}

void Colocacao::colocaNaTela()
{
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QScopedValueRollback colocando(m_colocando, true);
    const QMargins m = margensDoQuadro();
    const QSize limite = cabeOuRola(area.size().shrunkBy(m));
    if (cheiaOuMaxima(m_janela))
        return; // the window manager fits those to the screen
    const QSize quadro = tamanhoDe(m_janela).boundedTo(limite).grownBy(m);
    QRect alvo;
    if (m_temPedido)
        alvo = QRect(m_pedido, quadro);
    else if (m_temPosicao)
        alvo = QRect(m_posicao - QPoint(m.left(), m.top()), quadro);
    else if (!m_janela->testAttribute(Qt::WA_Moved) && m_dono && m_dono->isVisible())
        alvo = posicao::centradoSobre(area, quadroDoAbridor(m_dono), quadro);
    else if (!m_janela->testAttribute(Qt::WA_Moved))
        alvo = posicao::centrado(area, quadro);
    else
        alvo = QRect(quadroDe(m_janela).topLeft(), quadro);
    m_temPedido = false;
    m_alvo = posicao::dentroDa(area, alvo);
    // Beside its opener: the size now shown may differ from the one guessed
    // before the show.
    if (cobreAbridor(m_alvo))
        m_alvo = posicao::dentroDa(area, QRect(ladoDoAbridor(quadro), quadro));
    // The client's place is set, not the frame's: where a window manager
    // puts a frame asked for before it has drawn one differs between them.
    const QRect cliente = m_alvo.marginsRemoved(m);
    // Shown again where Qt believes it still is, the place is asked for all
    // the same: a window manager that let the window go may have put it at
    // its frame's corner meanwhile (metacity), and Qt asks for no change.
    if (m_janela->geometry() == cliente && m_janela->windowHandle())
        m_janela->setGeometry(cliente.translated(1, 0));
    poeNoLugar(cliente);
    m_colocada = m_janela->geometry();
}

void Colocacao::ajustaAoQuadro()
{
    if (cheiaOuMaxima(m_janela, Qt::WindowMinimized))
        return;
    m_enquadrada = true;
    // Moved by the program since the show: its place. Where the window
    // system put it meanwhile is the framing's (the frame first at the
    // screen's corner, answers to requests it had queued): no one's choice.
    if (m_movidaPeloPrograma)
        return;
    // The frame is known now: beside the opener by the frames the window
    // manager drew, not by the guess made before it drew this one.
    QPoint canto = m_alvo.topLeft();
    const QSize quadro = tamanhoDe(m_janela).grownBy(margensDoQuadro());
    if (cobreAbridor(posicao::dentroDa(areaDaTela(), QRect(canto, quadro))))
        canto = ladoDoAbridor(quadro);
    recoloca(canto);
}

bool Colocacao::cobreAbridor(const QRect &quadro) const
{
    if (!m_abridor || !m_abridor->isVisible() || m_abridor->isMinimized())
        return false;
    // Where both cannot stand side by side, some cover is the rule's too.
    const QRect a = quadroDoAbridor(m_abridor);
    return a.intersects(quadro) && a.width() + quadro.width() <= areaDaTela().width();
}

QPoint Colocacao::ladoDoAbridor(const QSize &quadro)
{
    const QMargins ma = margensDoAbridor(m_abridor);
    const QRect a = quadroDoAbridor(m_abridor);
    const posicao::Lado l = posicao::aoLado(areaDaTela(), a, quadro);
    if (l.abridor != a)
        m_abridor->setGeometry(l.abridor.marginsRemoved(ma));
    return l.janela.topLeft();
}

void Colocacao::aoRedimensionar(bool doSistema)
{
    // Until the frame is known every size the window system reports is the
    // framing's (the size the native window was made with, answers to
    // requests it had queued); after, one the program asked for before is a
    // late answer, and any other (the user's drag) the window's size now.
    const QSize agora = m_janela->size();
    if (!doSistema || (m_enquadrada && !m_tamanhosPedidos.contains(agora)))
        m_janela->setProperty(kTamanhoPedido, agora);
    if (!doSistema)
        lembra(m_tamanhosPedidos, agora);
    if (!m_mostrada || m_colocando || m_recolocacaoPedida)
        return;
    // After the event: a layout that resizes its window is still at work, and
    // several changes of one step (a bar swapped, a frame shown) come as one.
    m_recolocacaoPedida = true;
    QTimer::singleShot(0, m_janela, [this] {
        m_recolocacaoPedida = false;
        if (!m_mostrada || !m_janela->isVisible() || cheiaOuMaxima(m_janela, Qt::WindowMinimized))
            return;
        // The rule's place, or where the user or the program put the frame.
        // Before the frame is known, and where the window system reports a
        // corner the program asked for (an answer come late), the window
        // is where the rule put it.
        const QMargins m = margensDoQuadro();
        const QPoint aqui = m_janela->geometry().topLeft();
        QPoint canto = m_alvo.topLeft();
        const bool doUsuario = m_enquadrada && aqui != m_colocada.topLeft() && !m_cantosPedidos.contains(aqui);
        if (m_movidaPeloPrograma || doUsuario) {
            canto = aqui - QPoint(m.left(), m.top());
            m_abridor = nullptr; // their place, not beside the opener
        }
        const QRect area = areaDaTela();
        const QSize quadro = tamanhoDe(m_janela).boundedTo(area.size().shrunkBy(m)).grownBy(m);
        if (m_abridor && m_abridor->isVisible() && area.isValid()
            && (!area.contains(QRect(canto, quadro)) || cobreAbridor(posicao::dentroDa(area, QRect(canto, quadro))))) {
            // Beside its opener, and now too wide for where it stands (past
            // the screen's edge or over the opener): beside it again, the
            // opener stepping aside where both fit, so neither covers the
            // other.
            canto = ladoDoAbridor(quadro);
        }
        recoloca(canto);
    });
}

void Colocacao::recoloca(const QPoint &canto)
{
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QScopedValueRollback colocando(m_colocando, true);
    const QMargins m = margensDoQuadro();
    const QSize limite = cabeOuRola(area.size().shrunkBy(m));
    const QRect alvo = posicao::dentroDa(area, QRect(canto, tamanhoDe(m_janela).boundedTo(limite).grownBy(m)));
    m_alvo = alvo;
    if (quadroDe(m_janela) != alvo)
        poeNoLugar(alvo.marginsRemoved(m));
    m_colocada = m_janela->geometry();
}

void Colocacao::poeNoLugar(const QRect &cliente)
{
    // A window of fixed size whose body scrolls keeps a fixed size, the one
    // the screen allows: its border stays a fixed one (a window manager
    // draws a sizable border larger, which would reach past the screen).
    if (m_rolagem && m_tamanhoFixo)
        m_janela->setFixedSize(cliente.size());
    m_janela->setGeometry(cliente);
}

void Colocacao::rolaCorpo()
{
    QWidget *janela = m_janela;
    const QSize antes = janela->size();
    auto *corpo = new QWidget;
    corpo->setObjectName(QStringLiteral("corpoRolavel"));
    QList<QWidget *> filhos;
    for (QWidget *w : janela->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            filhos << w;
    QList<QWidget *> aMostrar;
    for (QWidget *w : filhos)
        if (!w->isHidden())
            aMostrar << w;
    if (QLayout *l = janela->layout()) {
        // The layout takes its widgets with it; its size rule (a fixed
        // size, say) now holds for the body.
        corpo->setLayout(l);
    } else {
        corpo->setMinimumSize(antes);
    }
    for (QWidget *w : filhos)
        if (w->parentWidget() == janela)
            w->setParent(corpo);
    for (QWidget *w : aMostrar)
        w->show();
    m_tamanhoFixo = janela->minimumSize() == janela->maximumSize();
    janela->setMinimumSize(0, 0);
    janela->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_rolagem = new QScrollArea(janela);
    m_rolagem->setObjectName(QStringLiteral("rolagem"));
    m_rolagem->setFrameShape(QFrame::NoFrame);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setWidget(corpo);
    auto *raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(m_rolagem);
    m_rolagem->show();
    janela->resize(antes);
}

void Colocacao::aoLadoDe(QWidget *abridor)
{
    m_janela->adjustSize();
    const QScreen *tela = abridor->screen();
    const QRect area = tela ? tela->availableGeometry() : QRect();
    const QMargins lidas = margensDe(abridor);
    if (!lidas.isNull())
        g_moldura = lidas; // the opener's frame is the best guess of ours
    const QMargins ma = margensDoAbridor(abridor);
    const QRect a = quadroDoAbridor(abridor);
    const QMargins m = margensDoQuadro();
    const QSize quadro = m_janela->size().boundedTo(area.size().shrunkBy(m)).grownBy(m);
    const posicao::Lado l = posicao::aoLado(area, a, quadro);
    if (l.abridor != a)
        abridor->setGeometry(l.abridor.marginsRemoved(ma));
    m_pedido = l.janela.topLeft();
    m_temPedido = true;
    m_abridor = abridor;
}

void Colocacao::centra()
{
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QMargins m = margensDoQuadro();
    const QRect alvo = posicao::centrado(area, m_janela->size().grownBy(m));
    if (m_janela->isVisible()) {
        m_alvo = alvo;
        m_janela->setGeometry(alvo.marginsRemoved(m));
        m_colocada = m_janela->geometry();
    } else {
        m_pedido = alvo.topLeft();
        m_temPedido = true;
    }
}

void Colocacao::abertaPor(QWidget *abridor)
{
    m_dono = abridor ? abridor->window() : nullptr;
    QWindow *dono = m_dono && m_dono != m_janela ? m_dono->windowHandle() : nullptr;
    if (!dono && !m_janela->windowHandle())
        return;
    // The transient parent is the platform's: set on the window before its
    // show, so the window manager (WM_TRANSIENT_FOR) or the compositor
    // (xdg-shell's parent) has it from the first map.
    m_janela->winId();
    m_janela->windowHandle()->setTransientParent(dono);
}
