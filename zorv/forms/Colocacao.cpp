#include "Colocacao.h"

#include "MolduraDoGerenciador.h"
#include "OrdemDeLeitura.h"
#include "Posicao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <iterator>

namespace {
// The frame of the first window framed, the best guess for the next whose
// frame the window manager has not stated yet (frames are alike).
QMargins g_moldura;
// The program's first window waits for the window manager's word on its
// frame (once a process): how long at most.
bool g_primeiraEsperou = false;
constexpr int kEsperaPrimeiraMs = 1000;
// The stand-in whose frame was asked for at the start, and since when.
QPointer<QWidget> g_sondaInicial;
QElapsedTimer g_pedidaInicial;
// How long a window shown again waits at most for the window manager to
// let it go after its hide.
constexpr int kEsperaSolturaMs = 2000;
// The room a desktop's panel takes (weston's and GNOME's are 32 px, KDE's
// 44), kept free where the window system does not say.
constexpr int kPainel = 48;
// The thickest frame met around a window (metacity's title bar is 42 px).
constexpr QMargins kMaiorQuadro(8, 42, 8, 6);
// Where weston puts a window's client against the corner its X window was
// created at (its title bar and border, less the shadow its frame takes
// around them), learned from the first window it frames away from the
// screen's edges.
QPoint g_desvioAoCriar;
bool g_desvioLido = false;

QPoint cantoDe(const QMargins &m) { return QPoint(m.left(), m.top()); }

QMargins maiorDe(const QMargins &a, const QMargins &b)
{
    return QMargins(std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
                    std::max(a.bottom(), b.bottom()));
}

// The frame the window manager drew around a shown window; none while it
// has not framed it (or is framing it again after a show).
QMargins margensDe(const QWidget *w)
{
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QWindow *j = w->windowHandle();
    if (!j || !w->isVisible())
        return {};
    // Where the window manager states its frames, its word holds: it is
    // the same at any size, and none while the window is not framed.
    if (const moldura::Resposta r = moldura::doGerenciador(j); r.estado != moldura::Estado::SemResposta)
        return r.estado == moldura::Estado::Emoldurada ? r.margens : QMargins();
    // Qt's own reading, under a window system that states no frames. Before
    // the window is framed X11's Qt measures the bare window: no left or
    // top, or the rest negative. That is no frame.
    const QMargins m = j->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 || (m.left() == 0 && m.top() == 0))
        return {};
    return m;
}

// An opener shown a while ago is framed: where its frame cannot be read,
// the frame last seen stands in.
QMargins margensDoAbridor(const QWidget *w)
{
    const QMargins m = margensDe(w);
    if (!m.isNull() || (w->windowFlags() & Qt::FramelessWindowHint))
        return m;
    return g_moldura;
}

QRect quadroDoAbridor(const QWidget *w) { return w->geometry().marginsAdded(margensDoAbridor(w)); }

// The size the window takes when placed: its own limits hold.
QSize tamanhoDe(const QWidget *w) { return w->size().expandedTo(w->minimumSize()).boundedTo(w->maximumSize()); }

// The size a widget's layout gives it at least: a fixed-size layout the
// size it asks for, any other its smallest.
QSize minimoDoLayout(const QWidget *w)
{
    QSize minimo = w->minimumSize();
    if (const QLayout *l = w->layout())
        minimo = minimo.expandedTo(l->sizeConstraint() == QLayout::SetFixedSize ? l->totalSizeHint()
                                                                               : l->totalMinimumSize());
    return minimo;
}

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
        return area.adjusted(0, 0, 0, -kPainel);
    return area;
}

bool Colocacao::rolando() const
{
    return m_rolagem
           && (m_rolagem->verticalScrollBar()->maximum() > 0 || m_rolagem->horizontalScrollBar()->maximum() > 0);
}

QMargins Colocacao::margensPrevistas()
{
    if (m_janela->windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QMargins m = margensDe(m_janela); !m.isNull())
        return m;
    // Shown again: the frame it had (nothing to ask of a window manager that
    // may be busy or held).
    if (m_quadroLido)
        return m_margens;
    if (const QWindow *j = m_janela->windowHandle()) {
        if (const auto m = moldura::prevista(j))
            return *m;
        // A window system that draws frames of its own (Qt's decorations on
        // Wayland) has them before the window is shown.
        const QMargins m = j->frameMargins();
        if (m.left() >= 0 && m.top() > 0 && m.right() >= 0 && m.bottom() >= 0)
            return m;
    }
    return g_moldura;
}

void Colocacao::montada()
{
    if (m_decidida)
        return;
    m_decidida = true;
    // The room the screen it opens on leaves, once its frame is taken: the
    // frame seen, else the thickest met (metacity's title bar is 42 px).
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QMargins quadro = g_moldura.isNull() ? kMaiorQuadro : g_moldura;
    const QSize cabe = area.size().shrunkBy(quadro);
    // A window that sets its own size (a size for each mode, not its
    // layout's) is measured by it.
    const QLayout *raiz = m_janela->layout();
    if (m_janela->minimumSize() == m_janela->maximumSize()
        && !(raiz && raiz->sizeConstraint() == QLayout::SetFixedSize)) {
        const QSize proprio = m_janela->minimumSize();
        if (proprio.width() > cabe.width() || proprio.height() > cabe.height())
            rolaCorpo();
        return;
    }
    // Else its largest body: a mode or a step may show any part now hidden
    // (the new outcrop's rock rows), so every one is counted. Too much
    // counted costs nothing: a body that fits its window shows no scroll bars.
    QList<QWidget *> escondidos;
    for (QWidget *w : m_janela->findChildren<QWidget *>())
        if (!w->isWindow() && w->isHidden())
            escondidos << w;
    const auto refaz = [this] {
        for (QLayout *l : m_janela->findChildren<QLayout *>())
            l->invalidate();
    };
    for (QWidget *w : std::as_const(escondidos))
        w->setVisible(true);
    refaz();
    const QSize minimo = minimoDoLayout(m_janela);
    for (auto it = escondidos.crbegin(); it != escondidos.crend(); ++it)
        (*it)->setVisible(false);
    refaz();
    if (minimo.width() > cabe.width() || minimo.height() > cabe.height())
        rolaCorpo();
}

namespace {

// Until the window manager states a frame on the window (at most a second,
// in the event loop, the user's input held).
void esperaMoldura(QWindow *j, int prazoMs = kEsperaPrimeiraMs)
{
    QEventLoop laco;
    // KWin states a frame of nothing first, before its decoration's.
    moldura::aoDeclarar(j, &laco, [&laco, j] {
        if (moldura::prevista(j))
            laco.quit();
    });
    QTimer::singleShot(prazoMs, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void anteveMolduraInicial()
{
    if (g_primeiraEsperou || !g_moldura.isNull() || g_sondaInicial
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // A dialog's border of fixed size (Form's Borda::Dialogo), never shown.
    auto *sonda = new QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                           | Qt::WindowCloseButtonHint | Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    sonda->setFixedSize(240, 120);
    sonda->winId();
    bool pedida = false;
    const QWindow *s = sonda->windowHandle();
    if (!s || moldura::prevista(s, &pedida) || !pedida) {
        delete sonda;
        return;
    }
    g_sondaInicial = sonda;
    g_pedidaInicial.start();
}

void Colocacao::antesDeMostrar()
{
    // Shown again at once, before its X window went.
    largaNativa();
    // Shown again while the window manager still holds it from its hide
    // (it took the window in after the hide was sent, and lets it go when
    // it reads the hide): mapped then, openbox took the main list off the
    // screen a moment later. It is mapped once the window manager has let
    // it go (ICCCM's wait after a withdrawal), at most 2 s.
    if (QWindow *j = m_janela->windowHandle(); j && !m_janela->isVisible())
        moldura::esperaSoltar(j, kEsperaSolturaMs);
    // The program's first window, with no frame seen to guess from, is
    // mapped once the window manager has said what frame it will draw, so
    // that it appears where it stays. The wait is the event loop's (nothing
    // polled, the user's input held), and only this once: every later
    // window is placed by the frame seen.
    if (g_primeiraEsperou || !g_moldura.isNull() || m_janela->isVisible()
        || (m_janela->windowFlags() & Qt::FramelessWindowHint))
        return;
    g_primeiraEsperou = true;
    // Asked for at the start (anteveMolduraInicial): its answer is the
    // frame foreseen, waited for no longer than what that request's bound
    // has left (the start's own work has mostly used it up).
    if (QWidget *sonda = g_sondaInicial.data()) {
        g_sondaInicial = nullptr;
        QWindow *s = sonda->windowHandle();
        const qint64 resta = kEsperaPrimeiraMs - g_pedidaInicial.elapsed();
        if (s && resta > 0 && !moldura::prevista(s))
            esperaMoldura(s, int(resta));
        if (const auto m = s ? moldura::prevista(s) : std::nullopt)
            g_moldura = *m;
        delete sonda;
        return;
    }
    // Asked of the window as it will be mapped: its layout has given it its
    // size limits (a fixed size frames without a grip).
    m_janela->ensurePolished();
    if (QLayout *l = m_janela->layout())
        l->activate();
    m_janela->winId();
    QWindow *j = m_janela->windowHandle();
    bool pedida = false;
    if (!j || moldura::prevista(j, &pedida))
        return;
    if (pedida) {
        esperaMoldura(j);
        return;
    }
    // A window manager that answers no request for the frame (KWin) frames
    // a window taken in minimised (mapped iconic, never shown): a stand-in
    // of the same size and border, not the window itself (brought up from
    // minimised, KWin showed the login a frame's width off, then moved it;
    // taken back and mapped anew, now and then for a moment).
    QWidget sonda(nullptr, (m_janela->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    sonda.setWindowTitle(m_janela->windowTitle());
    sonda.setMinimumSize(m_janela->minimumSize());
    sonda.setMaximumSize(m_janela->maximumSize());
    sonda.resize(m_janela->size());
    sonda.winId();
    QWindow *s = sonda.windowHandle();
    if (!s || !moldura::emolduraMinimizada(s))
        return;
    esperaMoldura(s);
    // Frames are alike: the stand-in's is the guess for every window.
    if (const auto m = moldura::prevista(s))
        g_moldura = *m;
}

void Colocacao::aoMostrar()
{
    // Layout work still queued (a combo the load filled widens its row) is
    // done first: the window is placed at the size it shows, not centred by
    // a smaller one and then widened in place. A maximised one too: a
    // layout that grows its minimum after the show resizes the window to it
    // before Qt has handed it the maximised size, and on Wayland a window
    // stated maximised at another size is a protocol error that ends the
    // program (weston, the substance's complements).
    fazLayoutsPendentes(m_janela);
    montada();
    bool restaurada = false;
    if (!m_maximizadaAntes.isEmpty()) {
        // Hidden maximised: its normal geometry and state as they were. The
        // state is asked anew from the normal one (a window manager drops
        // the state of a window it lets go, and Qt may have taken that in),
        // so the window is mapped maximised over its normal size.
        m_janela->setWindowState(m_janela->windowState() & ~Qt::WindowMaximized);
        restaurada = m_janela->restoreGeometry(m_maximizadaAntes);
        m_maximizadaAntes.clear();
        // Qt's normal geometry saved at the hide may be the maximised one
        // (normalLembrada): the one kept here instead.
        if (restaurada && m_janela->isMaximized() && m_normal.isValid() && m_janela->normalGeometry() != m_normal) {
            const Qt::WindowStates estado = m_janela->windowState();
            m_janela->setWindowState(estado & ~Qt::WindowMaximized);
            m_janela->setGeometry(m_normal);
            m_janela->setWindowState(estado);
        }
    }
    const QWindow *nativa = m_janela->windowHandle();
    m_porCriacao = nativa && moldura::colocaAoCriar(nativa);
    m_criadaAgora = m_porCriacao && m_recriada;
    m_recriada = false;
    m_movidaPeloPrograma = false;
    m_lugarDoAlvo = false;
    m_margens = margensPrevistas();
    coloca(restaurada);
    m_mostrada = true;
    // The frame drawn may differ from the one foreseen (a window manager
    // that does not foretell it): once it is known, the place is put right.
    // Known when the window manager states it (on X11), or at the first
    // look (a window system that draws frames of its own, or none).
    m_quadroConferido = false;
    if (QWindow *j = m_janela->windowHandle(); j && !m_vigiandoQuadro) {
        m_vigiandoQuadro = true;
        if (j->handle()) // else made at the show, a new one at each
            moldura::aoDeclarar(j, m_janela, [this] { confereQuadro(); });
        m_janela->installEventFilter(this);
        j->installEventFilter(this);
    }
    // The window manager's answer to the map may come after the expose and
    // the state, and tell Qt nothing new (alinhaAJanela). At each show: an
    // X window made anew is another.
    if (QWindow *j = m_janela->windowHandle(); j && j->handle()) {
        moldura::aoConfigurar(j, m_janela, [this] { alinhaAJanela(); });
        moldura::aoSoltarVisivel(j, m_janela, [this] { voltaATela(); });
    }
    QTimer::singleShot(0, m_janela, [this] { confereQuadro(); });
}

void Colocacao::voltaATela()
{
    QWindow *j = m_janela->windowHandle();
    if (!j || !m_mostrada || !m_janela->isVisible() || m_janela->isMinimized())
        return;
    // Whether it held the keyboard: no other shown window of the program
    // has it (the unmap took it from this one, to no window).
    const QWindow *foco = QGuiApplication::focusWindow();
    const bool tinhaTeclado = !foco || foco == j || !foco->isVisible();
    bool mapeada = false;
    if (cheiaOuMaxima(m_janela)) {
        mapeada = moldura::mapeiaDeNovo(j, std::nullopt); // the window manager sizes it
    } else {
        // Where the rule put it, unless the program moved it since.
        const QRect cliente =
            m_alvo.isValid() && !m_movidaPeloPrograma ? m_alvo.marginsRemoved(m_margens) : m_janela->geometry();
        mapeada = moldura::mapeiaDeNovo(j, cliente);
        if (mapeada && !m_movidaPeloPrograma && m_alvo.isValid())
            m_lugarDoAlvo = true; // checked on the server once mapped
    }
    // The keyboard comes back with it, as at a show of the program's: where
    // no window manager gives it (X11 without one) nothing else would, and
    // the keys went nowhere. Qt asks once the window is mapped.
    const QWidget *modal = QApplication::activeModalWidget();
    if (mapeada && tinhaTeclado && (!modal || modal == m_janela)
        && !m_janela->testAttribute(Qt::WA_ShowWithoutActivating))
        m_janela->activateWindow();
}

void Colocacao::confereQuadro()
{
    if (m_quadroConferido || !m_mostrada || !m_janela->isVisible()
        || (m_janela->windowFlags() & Qt::FramelessWindowHint))
        return;
    const QMargins m = margensDe(m_janela);
    if (m.isNull())
        return; // not framed yet: the window manager's statement will come
    m_quadroConferido = true;
    // A maximised window's frame is no guess for another's: xfwm4 draws it
    // without borders, and the outcrop and "Geólogo" placed by it moved 5 px
    // once their own frames came.
    if (!cheiaOuMaxima(m_janela))
        g_moldura = m;
    m_quadroLido = true;
    if (m == m_margens)
        return;
    m_margens = m;
    // Moved by the program since the show: its place.
    if (m_movidaPeloPrograma || cheiaOuMaxima(m_janela, Qt::WindowMinimized))
        return;
    QPoint canto = m_alvo.topLeft();
    const QSize quadro = tamanhoPedido().grownBy(m);
    if (cobreAbridor(posicao::dentroDa(areaDaTela(), QRect(canto, quadro))))
        canto = ladoDoAbridor(quadro);
    recoloca(canto);
}

void Colocacao::coloca(bool restaurada)
{
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QScopedValueRollback colocando(m_colocando, true);
    if (m_rolagem)
        dimensionaRolagem();
    if (m_janela->isFullScreen())
        return; // the window manager fits it to the screen
    if (m_janela->isMaximized()) {
        // The window manager fits it to the screen; its normal geometry,
        // where it goes back when the user restores it, is placed as any
        // window's, its frame inside the screen.
        const Qt::WindowStates estado = m_janela->windowState();
        if (!restaurada) {
            // The frame read around a maximised window is not the one it
            // gets restored (openbox draws no borders around the first):
            // room is left for the thickest.
            const QScopedValueRollback margens(m_margens, maiorDe(m_margens, kMaiorQuadro));
            m_janela->setWindowState(estado & ~Qt::WindowMaximized);
            colocaNormal(area);
            m_janela->setWindowState(estado);
        }
        m_normal = m_janela->normalGeometry();
        // Where nothing maximises it (X11 with no window manager), the
        // program does: it fills the area.
        if (const QWindow *j = m_janela->windowHandle(); j && moldura::ninguemMaximiza(j))
            m_janela->setGeometry(area);
        return;
    }
    colocaNormal(area);
}

void Colocacao::colocaNormal(const QRect &area)
{
    const QMargins m = m_margens;
    const QSize quadro = tamanhoDe(m_janela).boundedTo(area.size().shrunkBy(m)).grownBy(m);
    QRect alvo;
    if (m_aoLado && m_abridor && m_abridor->isVisible())
        alvo = QRect(ladoDoAbridor(quadro), quadro);
    else if (m_centrar)
        alvo = posicao::centrado(area, quadro);
    else if (m_temPosicao)
        alvo = QRect(m_posicao - cantoDe(m), quadro);
    else if (!m_janela->testAttribute(Qt::WA_Moved) && m_dono && m_dono->isVisible())
        alvo = posicao::centradoSobre(area, quadroDoAbridor(m_dono), quadro);
    else if (!m_janela->testAttribute(Qt::WA_Moved))
        alvo = posicao::centrado(area, quadro);
    else
        alvo = QRect(m_janela->geometry().topLeft() - cantoDe(m), quadro);
    if (!m_aoLado)
        m_abridor = nullptr;
    m_aoLado = m_centrar = false;
    m_alvo = posicao::dentroDa(area, alvo);
    // The client's place is set, not the frame's: where a window manager
    // puts a frame asked for before it has drawn one differs between them.
    const QRect cliente = m_alvo.marginsRemoved(m);
    // Shown again where Qt believes it still is, the place is asked for all
    // the same: a window manager that let the window go may have put it at
    // its frame's corner meanwhile (metacity), and Qt asks for no change.
    if (m_janela->geometry() == cliente && m_janela->windowHandle())
        m_janela->setGeometry(cliente.translated(1, 0));
    // Created where weston will put it in place.
    poeNoLugar(m_criadaAgora ? cliente.translated(-g_desvioAoCriar) : cliente);
    m_criadaEm = m_janela->geometry().topLeft();
}

void Colocacao::aoMover(bool doSistema)
{
    if (!doSistema)
        m_pedidoAoSistema = m_janela->geometry();
    if (!doSistema && m_mostrada && !m_colocando)
        m_movidaPeloPrograma = true;
    // Framed: a window manager moves the window into its frame (where it
    // states no frames, Qt's reading then has it).
    if (doSistema && m_mostrada && !m_quadroConferido)
        confereQuadro();
}

void Colocacao::confereLugarNoServidor()
{
    QWindow *j = m_janela->windowHandle();
    if (!j || !m_mostrada || m_movidaPeloPrograma || cheiaOuMaxima(m_janela, Qt::WindowMinimized))
        return;
    const QRect cliente = m_alvo.marginsRemoved(m_margens);
    const std::optional<QPoint> canto = moldura::cantoNoServidor(j);
    if (canto && *canto != cliente.topLeft())
        moldura::pedeNoServidor(j, cliente);
}

void Colocacao::alinhaAJanela()
{
    QWindow *j = m_janela->windowHandle();
    if (!j || !m_janela->isVisible() || !j->isExposed()
        || !(j->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect janela = j->geometry();
    const QRect widget = m_janela->geometry();
    if (!janela.isValid() || janela == widget)
        return;
    // Qt moves and resizes a widget only when its window's geometry differs
    // from the one it last read from the window system. A maximised window
    // shown again is given its normal geometry before the map (where a
    // restore takes it); KWin (Xwayland) kept the window at the maximised
    // geometry Qt had read before the hide and answered the map with it,
    // so the widget stayed at the normal geometry, its content laid out in a
    // corner of the maximised frame. The window's own move and resize,
    // as the window system's would come, bring the widget to it.
    const QScopedValueRollback colocando(m_colocando, true);
    if (janela.topLeft() != widget.topLeft()) {
        QMoveEvent movida(janela.topLeft(), widget.topLeft());
        QCoreApplication::sendEvent(j, &movida);
    }
    if (janela.size() != widget.size()) {
        QResizeEvent redimensionada(janela.size(), widget.size());
        QCoreApplication::sendEvent(j, &redimensionada);
    }
    m_tamanhoPedido = QSize(); // the window system's size, not a request
}

void Colocacao::normalLembrada()
{
    // mutter (Xwayland), maximising a window it maps, may leave it stated
    // normal for a moment: Qt, reading the maximised size meanwhile, takes
    // it for the normal geometry once the state comes (0,37 1280x683 for
    // 520x400), and the window restored stayed that size or got mutter's
    // own for a window as large as the screen. A normal geometry equal to
    // the maximised one is such a loss: the one known before is kept.
    const QRect normal = m_janela->normalGeometry();
    if (!m_normal.isValid() || normal != m_janela->geometry())
        m_normal = normal;
}

void Colocacao::confereRestauracao(const QSize &maximizada, int tentativa)
{
    // icewm keeps no normal size for a window mapped maximised: restored, by
    // its own button or at the program's asking, the window stayed at the
    // maximised size (the program's request came while it was still
    // maximised, and was ignored). Once the window manager no longer states
    // the window maximised, a size other than the normal one is asked again.
    static constexpr int kPausasMs[] = {50, 250, 1000};
    QTimer::singleShot(kPausasMs[tentativa], m_janela, [this, maximizada, tentativa] {
        QWindow *j = m_janela->windowHandle();
        if (!j || !m_janela->isVisible() || cheiaOuMaxima(m_janela, Qt::WindowMinimized))
            return;
        const auto s = moldura::estadoNoServidor(j);
        if (!s)
            return;
        if (s->maximizada) {
            if (tentativa + 1 < int(std::size(kPausasMs)))
                confereRestauracao(maximizada, tentativa + 1);
            return;
        }
        if (m_normal.isValid() && s->tamanho == maximizada && maximizada != m_normal.size())
            moldura::pedeNoServidor(j, m_normal);
    });
}

void Colocacao::aoEsconder()
{
    m_tamanhoPedido = QSize();
    if (m_janela->isMaximized())
        m_maximizadaAntes = m_janela->saveGeometry();
    m_mostrada = false;
    m_lugarDoAlvo = false;
    m_abridor = nullptr;
    // Shown again (when a child unloads) it comes back here. Its own corner
    // is kept, not its frame's: a window just hidden may no longer report
    // its frame, and the frame is drawn again as it was around the corner.
    m_posicao = m_janela->geometry().topLeft();
    m_temPosicao = true;
    // weston's window manager places a window only by where its X window
    // was created and answers no later move: one shown again it mapped
    // 32 px up and left of where it stood, each time. The hidden window's X
    // window goes (once the hide is done), and the show makes a new one
    // where weston puts the window back in place.
    if (!m_porCriacao)
        return;
    // Where it stood is the server's word: Qt's follows weston's, which
    // is off, and weston's own placing goes untold. Asked now, still in its
    // frame (weston takes it out once it hears of the hide).
    if (const std::optional<QPoint> canto = moldura::cantoNoServidor(m_janela->windowHandle())) {
        // Learned from a window made where the program chose, away from
        // the screen's edges (where weston keeps the frame inside).
        const QRect quadro = QRect(*canto, m_janela->size()).marginsAdded(m_margens);
        const QRect area = areaDaTela();
        if (m_criadaAgora && !g_desvioLido && quadro.left() > area.left() && quadro.top() > area.top()) {
            g_desvioAoCriar = *canto - m_criadaEm;
            g_desvioLido = true;
        }
        m_posicao = *canto;
    }
    QTimer::singleShot(0, m_janela, [this] { largaNativa(); });
}

void Colocacao::largaNativa()
{
    QWindow *j = m_janela->windowHandle();
    if (!m_porCriacao || !m_temPosicao || m_janela->isVisible() || !j || !j->handle())
        return;
    j->destroy();
    m_recriada = true;
    // Made again at the show where it stands now.
    m_janela->setGeometry(QRect(m_posicao - g_desvioAoCriar, m_janela->size()));
}

QSize Colocacao::tamanhoPedido() const
{
    return m_tamanhoPedido.isValid() ? m_tamanhoPedido : tamanhoDe(m_janela);
}

void Colocacao::aoRedimensionar(bool doSistema)
{
    if (!doSistema)
        m_pedidoAoSistema = m_janela->geometry();
    // The size the program asked for stands until the window system's
    // answer to it comes: an answer to an older request, read meanwhile on a
    // busy machine, is not the window's size (placed by it, a window grown
    // since reached past the screen's bottom).
    if (doSistema) {
        if (m_janela->size() == m_tamanhoPedido)
            m_tamanhoPedido = QSize();
    } else {
        m_tamanhoPedido = m_janela->size();
    }
    // The window system's sizes (the user's drag, its answers to requests)
    // are its own; only the program's changes are placed.
    if (doSistema || !m_mostrada || m_colocando)
        return;
    // X11's Qt sends a new size with the place it believes the window at.
    // While the window manager frames a window not yet mapped, that place
    // may be a passing one (the corner of a frame not yet moved, 0,0 under
    // openbox), and the window manager puts the window there: the place
    // chosen for the show is asked again at once, before the answer comes.
    // Until the window is mapped the place it stands in is that one.
    const QWindow *j = m_janela->windowHandle();
    const bool naoMapeada = j && !j->isExposed() && m_alvo.isValid() && !m_movidaPeloPrograma;
    if (naoMapeada && !cheiaOuMaxima(m_janela)) {
        m_lugarDoAlvo = true;
        const QRect cliente(m_alvo.marginsRemoved(m_margens).topLeft(), m_janela->size());
        if (m_janela->geometry().topLeft() != cliente.topLeft()) {
            const QScopedValueRollback colocando(m_colocando, true);
            m_janela->setGeometry(cliente);
        }
    }
    if (m_recolocacaoPedida)
        return;
    // After the event: a layout that resizes its window is still at work, and
    // several changes of one step (a bar swapped, a frame shown) come as one.
    m_recolocacaoPedida = true;
    QTimer::singleShot(0, m_janela, [this] {
        m_recolocacaoPedida = false;
        const bool doAlvo = m_lugarDoAlvo;
        if (!m_mostrada || !m_janela->isVisible() || cheiaOuMaxima(m_janela, Qt::WindowMinimized))
            return;
        const QRect area = areaDaTela();
        const QMargins m = m_margens;
        // Where the frame stands now (the user may have moved it), or, a
        // window resized before it was mapped, where it was put.
        QPoint canto = doAlvo ? m_alvo.topLeft() : m_janela->geometry().topLeft() - cantoDe(m);
        const QSize quadro = tamanhoPedido().boundedTo(area.size().shrunkBy(m)).grownBy(m);
        if (m_abridor && m_abridor->isVisible() && area.isValid()
            && (!area.contains(QRect(canto, quadro)) || cobreAbridor(posicao::dentroDa(area, QRect(canto, quadro))))) {
            // Beside its opener, and now too wide for where it stands (past
            // the screen's edge or over the opener): beside it again, the
            // opener stepping aside where both fit.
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
    const QSize pedido = tamanhoPedido();
    {
        const QScopedValueRollback colocando(m_colocando, true);
        const QMargins m = m_margens;
        const QSize quadro = pedido.boundedTo(area.size().shrunkBy(m)).grownBy(m);
        m_alvo = posicao::dentroDa(area, QRect(canto, quadro));
        const QRect cliente = m_alvo.marginsRemoved(m);
        if (m_janela->geometry() != cliente) {
            poeNoLugar(cliente);
        } else if (m_pedidoAoSistema.isValid() && m_pedidoAoSistema != cliente && m_mostrada) {
            // Qt's belief is an answer to a request of the program's still
            // being answered: openbox states a grown window kept inside the
            // screen, then the place the request named, where it leaves it.
            // The place is asked, as Qt asks nothing for a geometry it holds.
            if (QWindow *j = m_janela->windowHandle(); j && j->isExposed())
                moldura::pedeNoServidor(j, cliente);
        }
        m_pedidoAoSistema = cliente;
    }
    // A layout still pending may run inside the move (a late answer of the
    // window system gave the window another size) and grow it to a size the
    // program asked for since: that size is placed too, or it runs past the
    // screen's bottom.
    if (tamanhoPedido() != pedido && m_mostrada)
        aoRedimensionar(false);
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

void Colocacao::poeNoLugar(const QRect &cliente)
{
    // A window of fixed size whose body scrolls keeps a fixed size, the one
    // the screen allows: its border stays a fixed one (a window manager
    // draws a sizable border larger, which would reach past the screen).
    if (m_rolagem && m_tamanhoFixo)
        m_janela->setFixedSize(cliente.size());
    m_janela->setGeometry(cliente);
}

void Colocacao::dimensionaRolagem()
{
    // The window manager or compositor sizes those (a maximised window of
    // another size is a protocol error on Wayland).
    if (cheiaOuMaxima(m_janela))
        return;
    const QWidget *corpo = m_rolagem->widget();
    QSize quer = corpo->layout() ? minimoDoLayout(corpo) : corpo->minimumSize().expandedTo(corpo->sizeHint());
    const QRect area = areaDaTela();
    const QSize limite = area.isValid() ? area.size().shrunkBy(m_margens) : quer;
    // A bar for what does not fit takes room from the other side.
    const int barra = m_rolagem->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_rolagem);
    const QSize todo = quer;
    if (todo.height() > limite.height())
        quer.rwidth() += barra;
    if (todo.width() > limite.width())
        quer.rheight() += barra;
    const QSize tamanho = quer.boundedTo(limite);
    // Its growth stays inside the screen.
    if (m_tamanhoFixo) {
        m_janela->setFixedSize(tamanho);
    } else {
        m_janela->setMaximumSize(limite);
        m_janela->resize(tamanho.expandedTo(m_janela->size()).boundedTo(limite));
    }
}

bool Colocacao::eventFilter(QObject *o, QEvent *e)
{
    // Resized by the program while the window manager was still taking the
    // window in, openbox may answer that request at a place of its own (0,0),
    // and Qt's belief of the place may lag the server's: once mapped, the
    // server is asked where the window stands, and put right there.
    if (m_lugarDoAlvo && e->type() == QEvent::Expose && o == m_janela->windowHandle()
        && m_janela->windowHandle()->isExposed()) {
        m_lugarDoAlvo = false;
        QTimer::singleShot(0, m_janela, [this] { confereLugarNoServidor(); });
    }
    // The window system has shown the window or stated its state: its
    // geometry has been read by then (after the event: Qt may still be at it).
    if (o == m_janela->windowHandle() && (e->type() == QEvent::Expose || e->type() == QEvent::WindowStateChange)
        && !m_alinhamentoPedido) {
        m_alinhamentoPedido = true;
        QTimer::singleShot(0, m_janela, [this] {
            m_alinhamentoPedido = false;
            alinhaAJanela();
        });
    }
    if (o == m_janela && e->type() == QEvent::WindowStateChange && m_mostrada && !m_colocando) {
        if (m_janela->isMaximized()) {
            normalLembrada();
        } else if ((static_cast<QWindowStateChangeEvent *>(e)->oldState() & Qt::WindowMaximized)
                   && !cheiaOuMaxima(m_janela, Qt::WindowMinimized)) {
            if (const auto s = moldura::estadoNoServidor(m_janela->windowHandle()))
                confereRestauracao(s->tamanho, 0);
        }
    }
    // A window manager activates a window it has framed.
    if (o == m_janela && e->type() == QEvent::WindowActivate && m_mostrada && !m_quadroConferido)
        confereQuadro();
    // The body's layout changed (a mode's bar, a frame shown): the window
    // follows its size, within the screen, once the layout has done.
    if (m_rolagem && o == m_rolagem->widget() && e->type() == QEvent::LayoutRequest && m_mostrada
        && !m_recolocacaoPedida) {
        QTimer::singleShot(0, m_janela, [this] {
            if (m_mostrada && m_janela->isVisible())
                dimensionaRolagem();
        });
    }
    return false;
}

void Colocacao::rolaCorpo()
{
    QWidget *janela = m_janela;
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
        corpo->setMinimumSize(janela->size());
    }
    for (QWidget *w : filhos)
        if (w->parentWidget() == janela)
            w->setParent(corpo);
    for (QWidget *w : aMostrar)
        w->show();
    m_tamanhoFixo = janela->minimumSize() == janela->maximumSize()
                    || (corpo->layout() && corpo->layout()->sizeConstraint() == QLayout::SetFixedSize);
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
    corpo->installEventFilter(this);
}

void Colocacao::aoLadoDe(QWidget *abridor)
{
    const QMargins lidas = margensDe(abridor);
    if (!lidas.isNull() && !cheiaOuMaxima(abridor))
        g_moldura = lidas; // the opener's frame is the best guess of ours
    m_abridor = abridor;
    m_aoLado = abridor != nullptr;
}

void Colocacao::centra()
{
    if (!m_janela->isVisible()) {
        m_centrar = true;
        return;
    }
    const QRect area = areaDaTela();
    if (!area.isValid())
        return;
    const QScopedValueRollback colocando(m_colocando, true);
    m_alvo = posicao::centrado(area, m_janela->size().grownBy(m_margens));
    m_janela->setGeometry(m_alvo.marginsRemoved(m_margens));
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
