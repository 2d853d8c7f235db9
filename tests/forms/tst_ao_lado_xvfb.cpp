// A window shown beside its opener (a record window beside its list) under
// a real window manager (openbox, or metacity: BRELVO_DESKTOP) on Xvfb, or
// weston's on its Xwayland, at
// 1366 x 768 and at 1280 x 720:
// where the two fit side by side, the frames the window manager drew never
// overlap, whatever side the window went to and however its size changed
// once shown. A substance record once covered 3 px of its list, placed by
// a frame guessed before it was drawn. A modal dialog stays above the window
// it was opened from and stands centred over it; a maximised window shown
// again comes back maximised.
//
// The executable runs itself once per screen size on a display of its own.

#include "Form.h"
#include "MolduraDoGerenciador.h"
#include "Posicao.h"
#include "QuadroX.h"
#include "TelaVirtual.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>
#include <csignal>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// A window of a given body width, which it may change once shown (a mode's
// bar, a frame shown).
class frmCorpo : public Form {
public:
    QWidget *corpo;

    explicit frmCorpo(const QString &nome) : Form(nome)
    {
        auto *l = new QVBoxLayout(this);
        corpo = new QWidget(this);
        l->addWidget(corpo);
        auto *barra = new QHBoxLayout;
        barra->addStretch();
        barra->addWidget(new QPushButton(QStringLiteral("&Sair"), this));
        l->addLayout(barra);
        l->setSizeConstraint(QLayout::SetFixedSize);
    }
    void largura(int px) { corpo->setFixedSize(px, 300); }
};

class frmLista : public frmCorpo {
public:
    frmLista() : frmCorpo(QStringLiteral("frmLista")) {}
};

class frmRegistro : public frmCorpo {
public:
    frmRegistro() : frmCorpo(QStringLiteral("frmRegistro")) {}
};

// A dialog whose list, filled by its load, widens a frame of its own ("Geólogo"
// and its responsibles): the frame's layout has that still queued when the
// dialog is shown.
class frmLista2 : public Form {
public:
    QComboBox *lista;
    frmLista2() : Form(QStringLiteral("frmLista2"))
    {
        auto *l = new QVBoxLayout(this);
        auto *caixa = new QWidget(this);
        auto *h = new QHBoxLayout(caixa);
        lista = new QComboBox(caixa);
        lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        h->addWidget(lista);
        l->addWidget(caixa);
        l->setSizeConstraint(QLayout::SetFixedSize);
    }
};

// The main window's shape: a sizable border, maximised from the start.
class frmMaxima : public frmCorpo {
public:
    frmMaxima() : frmCorpo(QStringLiteral("frmMaxima"))
    {
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setBorda(Borda::Redimensionavel);
        setWindowState(Qt::WindowMaximized);
    }
};

// Windows of each border, each shown for the first time in the process (the
// first one as the login is: no frame seen before it).
template <Borda B> class frmPrimeira : public frmCorpo {
public:
    frmPrimeira() : frmCorpo(QStringLiteral("frmPrimeira%1").arg(int(B))) { setBorda(B); }
};

// The frame a user sees: the one the window manager states around the
// window. mutter's frame window is a pixel wider each side, an undrawn
// resize border through which the desktop (and the frame's shadow) shows;
// measured on it, two windows side by side overlapped by 2 px. The frame
// window where no frame is stated (not framed yet).
QRect quadro(const QWidget *w)
{
    const QRect declarado = quadroDeclarado(w->windowHandle());
    return declarado.isValid() ? declarado : quadroNoServidor(w->windowHandle());
}

// Maximised as the window manager draws it: the frame over the whole area
// (icewm keeps a maximised frame's borders past the screen's edges) and the
// window itself inside the area.
bool ocupaAArea(const QWidget *w, const QRect &area)
{
    const auto canto = cantoVisivel(w->windowHandle());
    return quadro(w).contains(area) && canto && area.contains(QRect(*canto, w->size()));
}

// weston's window manager (on its Xwayland) places a window shown for the
// first time itself and moves no shown window: where the program puts a
// window first, or moves one, and its maximised state are not looked at
// there (said in the log).
bool primeiroLugarDoPrograma()
{
    if (!na_tela::noXwayland())
        return true;
    qInfo("sob o weston com Xwayland o lugar e o estado de uma janela mostrada são do weston: não conferidos");
    return false;
}

// A hidden window let go by the window manager: taken out of its frame,
// or, under weston's (which keeps a frame around a window it let go), no
// longer on the screen.
bool soltaPeloGerenciador(const QWindow *janela)
{
    if (na_tela::noXwayland())
        return !cantoVisivel(janela);
    bool emQuadro = true;
    quadroNoServidor(janela, &emQuadro);
    return !emQuadro;
}

// Framed, and the frame held still for a while (the window manager and the
// placement rule answer in several steps), the one it states too (which may
// come after the frame window).
bool assentada(const QWidget *w)
{
    std::pair<QRect, QRect> antes;
    QElapsedTimer parada;
    parada.start();
    const int quieta = prazoTeste(400);
    return aguarda(
        [&] {
            bool emQuadro = false;
            const std::pair q(quadroNoServidor(w->windowHandle(), &emQuadro), quadro(w));
            if (q != antes || !emQuadro) {
                antes = q;
                parada.restart();
            }
            return emQuadro && parada.elapsed() >= quieta;
        },
        15000);
}

QString texto(const QRect &r)
{
    return QStringLiteral("%1..%2 (%3,%4 %5x%6)")
        .arg(r.left())
        .arg(r.right())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

QSize tamanhoNoServidor(const QWindow *janela)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11->connection();
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(janela->winId())), nullptr);
    const QSize t = g ? QSize(g->width, g->height) : QSize();
    std::free(g);
    return t;
}

// Asks the window manager to take the maximised state off the window, as
// its title bar's button does.
void restauraNoServidor(const QWindow *janela)
{
    xcb_connection_t *c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    pedeAoGerenciador(janela, "_NET_WM_STATE",
                      {0 /* remove */, quadro_x::atomo(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                       quadro_x::atomo(c, "_NET_WM_STATE_MAXIMIZED_HORZ"), 2 /* from a pager, as the user's hand */});
}

// The window manager's process (held with SIGSTOP as a busy machine holds it).
pid_t pidDoGerenciador() { return pid_t(na_tela::pidGerenciador()); }

// The window manager held (SIGSTOP, as a busy machine holds it) until
// retoma() or the object's end.
struct GerenciadorParado {
    pid_t pid = pidDoGerenciador();
    bool retomado = false;
    GerenciadorParado()
    {
        if (pid > 0)
            paraGerenciador(pid);
    }
    ~GerenciadorParado() { retoma(); }
    void retoma()
    {
        if (pid > 0 && !retomado)
            ::kill(pid, SIGCONT);
        retomado = true;
    }
    GerenciadorParado(const GerenciadorParado &) = delete;
    GerenciadorParado &operator=(const GerenciadorParado &) = delete;
};

// A frame of the test's own around a window, as a window manager takes a
// window in (the real one held): an override-redirect window, which no
// window manager handles, at `quadro`, the window mapped in it at `canto`
// and nothing stated on it. Ended by devolve(), or by the object's end
// where the row failed before.
struct MolduraDoTeste {
    QWidget *janela;
    GerenciadorParado &gerenciador;
    xcb_connection_t *c;
    xcb_window_t w, raiz, f;
    bool devolvida = false;
    MolduraDoTeste(QWidget *janela, GerenciadorParado &gerenciador, const QRect &quadro, const QPoint &canto)
        : janela(janela), gerenciador(gerenciador),
          c(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
          w(xcb_window_t(janela->winId())), raiz(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root),
          f(xcb_generate_id(c))
    {
        const uint32_t semGerenciador[] = {1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, f, raiz, int16_t(quadro.x()), int16_t(quadro.y()),
                          uint16_t(quadro.width()), uint16_t(quadro.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, semGerenciador);
        xcb_reparent_window(c, w, f, int16_t(canto.x()), int16_t(canto.y()));
        xcb_map_window(c, f);
        xcb_map_window(c, w);
        xcb_flush(c);
    }
    ~MolduraDoTeste() { devolve(); }
    MolduraDoTeste(const MolduraDoTeste &) = delete;
    MolduraDoTeste &operator=(const MolduraDoTeste &) = delete;

    // Hands the window over as a window manager that lets it go does, and
    // waits until the real one, resumed, has taken it in: the window put
    // on the root where it stands, still mapped (the X server turns that
    // map into a request to the held window manager, read after all it
    // missed). Rows that ended as it resumed, their frame and then their
    // window destroyed behind its back, left metacity to end on an X error
    // of its own (BadWindow) now and then, and the next row without a
    // window manager. The frame goes only once the window is taken:
    // events the held window manager has yet to read name it. Empty when
    // the window was taken in; what the X server shows if not.
    QString devolve()
    {
        if (devolvida)
            return {};
        devolvida = true;
        xcb_translate_coordinates_reply_t *t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, raiz, 0, 0), nullptr);
        const QPoint onde = t ? QPoint(t->dst_x, t->dst_y) : QPoint();
        std::free(t);
        xcb_unmap_window(c, f);
        xcb_reparent_window(c, w, raiz, int16_t(onde.x()), int16_t(onde.y()));
        // A round trip: done by the X server before the window manager,
        // resumed, can answer the map it was asked for while held.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        gerenciador.retoma();
        const bool tomada = aguarda([&] { return tomadaPeloGerenciador(); }, 15000) && assentada(janela);
        const QString visto = noServidor();
        xcb_destroy_window(c, f);
        xcb_flush(c);
        return tomada ? QString()
                      : QStringLiteral("o gerenciador de janelas não tomou de volta a janela devolvida (%1)").arg(visto);
    }

private:
    xcb_window_t pai() const
    {
        xcb_query_tree_reply_t *t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        const xcb_window_t p = t ? t->parent : xcb_window_t(XCB_NONE);
        std::free(t);
        return p;
    }
    // WM_STATE as the window manager sets it: 1 normal, 3 iconic, 0
    // withdrawn; -1 where none is set.
    int estadoIccc() const
    {
        const xcb_atom_t a = quadro_x::atomo(c, "WM_STATE");
        xcb_get_property_reply_t *p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, a, a, 0, 2), nullptr);
        int e = -1;
        if (p && p->format == 32 && xcb_get_property_value_length(p) >= 4)
            e = int(*static_cast<const uint32_t *>(xcb_get_property_value(p)));
        std::free(p);
        return e;
    }
    // In a frame of the window manager's, stated shown.
    bool tomadaPeloGerenciador() const
    {
        const xcb_window_t p = pai();
        return p != XCB_NONE && p != raiz && p != f && estadoIccc() == 1;
    }
    QString noServidor() const
    {
        const xcb_window_t p = pai();
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        const int mapa = a ? a->map_state : -1;
        std::free(a);
        const QString onde = p == raiz ? QStringLiteral("na raiz")
                             : p == f  ? QStringLiteral("na moldura do teste")
                                       : QStringLiteral("em 0x%1").arg(p, 0, 16);
        return QStringLiteral("%1, mapa %2, WM_STATE %3").arg(onde).arg(mapa).arg(estadoIccc());
    }
};

// A window shown, framed by the window manager and hidden: the frame it
// states is the program's guess for the next window (`vista`: that frame).
bool molduraVista(moldura::Resposta *vista = nullptr)
{
    auto &r = Forms::get<frmRegistro>();
    r.largura(300);
    r.mostra();
    if (!assentada(&r))
        return false;
    if (vista)
        *vista = moldura::doGerenciador(r.windowHandle());
    r.hide();
    return true;
}

} // namespace

class TstAoLado : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciador(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        Forms::setFimDoPrograma([] {});
    }
    void cleanup()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // First: no window of the process has been framed yet.
    void semSaltoAoMostrar_data();
    void semSaltoAoMostrar();
    void semCobrir_data();
    void semCobrir();
    void voltaAoLugar_data();
    void voltaAoLugar();
    void altaSemRolagem_data();
    void altaSemRolagem();
    void molduraDeOutroTamanho();
    void molduraDeclaradaDepois();
    void lugarDoServidorAoMapear();
    void modalSobreOAbridor_data();
    void modalSobreOAbridor();
    void maximizadaVolta_data();
    void maximizadaVolta();
};

void TstAoLado::semSaltoAoMostrar_data()
{
    QTest::addColumn<int>("borda");
    // Shown while a maximised window (the main list) is, the last framed.
    QTest::addColumn<bool>("aposMaximizada");
    QTest::newRow("diálogo, a primeira") << int(Borda::Dialogo) << false;
    QTest::newRow("fixa") << int(Borda::Fixa) << false;
    QTest::newRow("redimensionável") << int(Borda::Redimensionavel) << false;
    // xfwm4 draws a maximised window without borders: the outcrop and
    // "Geólogo", placed by that frame, moved 5 px once theirs came.
    QTest::newRow("fixa, após uma maximizada") << int(Borda::Fixa) << true;
}

// A window appears where it stays: placed once, its frame included, before
// it is mapped. The login came up a title bar off and moved 0.1 s later.
void TstAoLado::semSaltoAoMostrar()
{
    if (!primeiroLugarDoPrograma())
        return;
    QFETCH(int, borda);
    QFETCH(bool, aposMaximizada);
    if (aposMaximizada) {
        auto &m = Forms::get<frmMaxima>();
        m.mostra();
        QVERIFY(aguarda([&] { return maximizadaNoServidor(m.windowHandle()); }, 10000));
        QVERIFY(assentada(&m));
    }
    Form *f = nullptr;
    switch (Borda(borda)) {
    case Borda::Dialogo: f = &Forms::get<frmPrimeira<Borda::Dialogo>>(); break;
    case Borda::Fixa: f = &Forms::get<frmPrimeira<Borda::Fixa>>(); break;
    case Borda::Redimensionavel: f = &Forms::get<frmPrimeira<Borda::Redimensionavel>>(); break;
    }
    static_cast<frmCorpo *>(f)->largura(300);
    f->centraNaTela();
    f->mostra();
    bool emQuadro = false;
    const QString vistos = cantosAoMostrar(f->windowHandle(), prazoTeste(1500), &emQuadro);
    QVERIFY(emQuadro);
    QVERIFY2(!vistos.isEmpty() && !vistos.contains(QStringLiteral("→")), qPrintable(vistos));
    // Centred by its frame.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect q = quadro(f);
    QVERIFY2(qAbs(q.center().x() - area.center().x()) <= 1 && qAbs(q.center().y() - area.center().y()) <= 1,
             qPrintable(texto(q) + QStringLiteral(" na área ") + texto(area)));
}

void TstAoLado::semCobrir_data()
{
    // Where the opener's frame starts (a share of the room the screen leaves
    // beside it), the widths, and how much the window grows once shown.
    QTest::addColumn<double>("onde");
    QTest::addColumn<int>("lista");
    QTest::addColumn<int>("registro");
    QTest::addColumn<int>("cresce");
    // The window manager held (SIGSTOP, as a busy machine holds it) from
    // before the show until after the growth: it frames the window while
    // answering requests the program made before, and the window goes
    // through places of the framing's own (the frame's corner at 0,0).
    QTest::addColumn<bool>("parado");
    // The list in the middle, the record a few pixels too wide for its right.
    QTest::newRow("a lista dá um passo") << 0.5 << 460 << 470 << 0 << false;
    // No room at the list's right: the record at its left, then wider.
    QTest::newRow("à esquerda, cresce") << 1.0 << 460 << 400 << 60 << false;
    // At the right, then wider than the room left there.
    QTest::newRow("à direita, cresce") << 0.3 << 420 << 420 << 80 << false;
    QTest::newRow("à esquerda, cresce, gerenciador parado") << 1.0 << 460 << 400 << 60 << true;
    QTest::newRow("à direita, cresce, gerenciador parado") << 0.3 << 420 << 420 << 80 << true;
}

void TstAoLado::semCobrir()
{
    if (!primeiroLugarDoPrograma())
        return;
    QFETCH(double, onde);
    QFETCH(int, lista);
    QFETCH(int, registro);
    QFETCH(int, cresce);
    QFETCH(bool, parado);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto &l = Forms::get<frmLista>();
    l.largura(lista);
    l.mostra();
    QVERIFY(assentada(&l));
    const QRect ql = quadro(&l);
    const QPoint canto(area.left() + int((area.width() - ql.width()) * onde), area.top() + 40);
    // The client's corner from the frame the X server has (Qt's own frame
    // margins may still be the empty ones read before the frame came).
    l.setGeometry(QRect(canto + (l.geometry().topLeft() - ql.topLeft()), l.size()));
    QVERIFY2(aguarda([&] { return quadro(&l).topLeft() == canto; }, 10000), qPrintable(texto(quadro(&l))));

    auto &r = Forms::get<frmRegistro>();
    r.largura(registro);
    const pid_t wm = parado ? pidDoGerenciador() : 0;
    if (parado) {
        QVERIFY(wm > 0);
        paraGerenciador(wm);
    }
    r.mostraAoLado(&l);
    if (cresce) {
        if (parado)
            QTest::qWait(200);
        r.largura(registro + cresce);
    }
    if (parado) {
        QTest::qWait(300);
        ::kill(wm, SIGCONT);
    }
    QVERIFY(assentada(&r));
    QVERIFY(assentada(&l));
    const QRect a = quadro(&l), q = quadro(&r);
    QVERIFY2(a.width() + q.width() <= area.width(), "as duas cabem lado a lado");
    QVERIFY2(!a.intersects(q), qPrintable(QStringLiteral("o registro em %1 cobre a lista em %2")
                                              .arg(texto(q), texto(a))));
    QVERIFY2(area.contains(q) && area.contains(a), qPrintable(texto(q) + QLatin1Char(' ') + texto(a)));
    QCOMPARE(q.top(), a.top());
}

void TstAoLado::voltaAoLugar_data()
{
    // When the window manager is held (SIGSTOP, as a busy machine may hold
    // it): 0 never, 1 from before the hide to after the show, 2 from after it
    // let the window go to after the show. And whether the window grew while
    // hidden (its size then differs from the one the server has).
    QTest::addColumn<int>("parado");
    QTest::addColumn<int>("cresce");
    // How many times it is hidden and shown again (weston's window manager
    // mapped it 32 px up and left at each).
    QTest::addColumn<int>("voltas");
    QTest::newRow("calma") << 0 << 0 << 1;
    // icewm held from before a window's withdrawal until after it is mapped
    // again loses the window (unmapped, unframed), a bare X client's too:
    // no row of it there.
    if (na_tela::desktop() != QLatin1String("icewm"))
        QTest::newRow("gerenciador parado") << 1 << 0 << 1;
    QTest::newRow("parado na volta") << 2 << 0 << 1;
    QTest::newRow("cresce escondida, parado na volta") << 2 << 60 << 1;
    QTest::newRow("cinco voltas") << 0 << 0 << 5;
}

// A window hidden under its child and shown again comes back with its frame
// where it was.
void TstAoLado::voltaAoLugar()
{
    QFETCH(int, parado);
    QFETCH(int, cresce);
    QFETCH(int, voltas);
    const pid_t wm = pidDoGerenciador();
    QVERIFY(wm > 0);
    auto &l = Forms::get<frmLista>();
    l.largura(400);
    l.mostra();
    QVERIFY(assentada(&l));
    const auto volta = [&] {
        if (parado == 1)
            paraGerenciador(wm);
        l.hide();
        if (parado != 1) // let go by the window manager
            QVERIFY(aguarda([&] { return soltaPeloGerenciador(l.windowHandle()); }, 5000));
        if (cresce)
            l.largura(400 + cresce);
        if (parado == 2)
            paraGerenciador(wm);
        l.mostra();
        if (parado) {
            QTest::qWait(500);
            ::kill(wm, SIGCONT);
        }
        QVERIFY(assentada(&l));
    };
    // weston's window manager places a window by where it is made, by an
    // offset of its own the program learns at the first window it places so
    // away from the screen's corner, once for the run. Some it places
    // nowhere (their frame at the corner, wherever they were made): shown
    // again until the offset was learned and the window stands where it
    // stood the time before.
    const QPoint canto = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    if (na_tela::noXwayland()) {
        static bool aprendido = false;
        QPoint de = quadro(&l).topLeft();
        bool parada = false;
        for (int i = 0; i < 8 && !(aprendido && parada); ++i) {
            volta();
            if (QTest::currentTestFailed())
                return;
            const QPoint agora = quadro(&l).topLeft();
            aprendido = aprendido || agora != canto;
            parada = i > 0 && agora == de;
            de = agora;
        }
        if (!aprendido || !parada)
            QSKIP("o weston não pôs a janela fora do canto da tela, ou no mesmo lugar duas vezes, em oito voltas");
    }
    const QPoint antes = quadro(&l).topLeft();
    QStringList vistos;
    for (int i = 0; i < voltas; ++i) {
        volta();
        if (QTest::currentTestFailed())
            return;
        vistos << QStringLiteral("%1,%2").arg(quadro(&l).x()).arg(quadro(&l).y());
    }
    const QString visto =
        QStringLiteral("de %1,%2: %3").arg(antes.x()).arg(antes.y()).arg(vistos.join(QStringLiteral(" → ")));
    // Left at the corner by weston, placed nowhere: weston's, not a creep.
    if (na_tela::noXwayland() && quadro(&l).topLeft() == canto && antes != canto)
        QSKIP(qPrintable(QStringLiteral("o weston deixou a janela no canto da tela (%1)").arg(visto)));
    QVERIFY2(quadro(&l).topLeft() == antes, qPrintable(visto));
}

void TstAoLado::altaSemRolagem_data()
{
    // Who lags: nobody, the window manager (held by SIGSTOP while the
    // program sizes the window), or the program (busy while the window
    // manager answers, so that each answer it reads is measured against a
    // frame already drawn for a newer size).
    QTest::addColumn<int>("atrasado");
    QTest::newRow("calma") << 0;
    QTest::newRow("gerenciador parado") << 1;
    QTest::newRow("programa ocupado") << 2;
}

// A window as tall as the screen allows, sized again while the window
// manager frames it, keeps its body whole: no scroll area for a frame
// measured against a size the window no longer has.
void TstAoLado::altaSemRolagem()
{
    if (!primeiroLugarDoPrograma())
        return;
    QFETCH(int, atrasado);
    const pid_t wm = pidDoGerenciador();
    QVERIFY(wm > 0);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto &l = Forms::get<frmLista>();
    l.winId(); // its native window made at the size it had before its body's
    l.corpo->setFixedSize(300, 200);
    if (atrasado == 1)
        paraGerenciador(wm);
    l.mostra();
    if (atrasado == 2)
        QThread::msleep(300);
    for (int i = 1; i <= 4; ++i) {
        if (atrasado == 2)
            QThread::msleep(150); // no event read meanwhile
        else
            QTest::qWait(atrasado ? 100 : 20);
        l.corpo->setFixedSize(300 + 100 * i, area.height() - 240 + 30 * i); // the bar and frame still fit
        if (atrasado == 2)
            l.layout()->activate(); // the new size asked for now, not at the next event
    }
    if (atrasado == 1) {
        QTest::qWait(300);
        ::kill(wm, SIGCONT);
    }
    QVERIFY(assentada(&l));
    QVERIFY2(!l.rolando(), qPrintable(texto(quadro(&l))));
    QVERIFY2(area.contains(quadro(&l)), qPrintable(texto(quadro(&l))));
}

// A window framed at a size it no longer has, before the window manager
// states its frame (as a window manager resumed after a stall does: the
// frame built for the size the window had on the server, the program's
// newer sizes answered later). Measured against such a frame the margins
// run hundreds of pixels past the real ones; taken for the frame, they
// were the guess for the next window shown, placed by it a frame's error
// off centre and moved once its own frame came. Here the test itself
// frames the window, the window manager held.
void TstAoLado::molduraDeOutroTamanho()
{
    if (!primeiroLugarDoPrograma())
        return;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(molduraVista());
    auto &l = Forms::get<frmLista>(); // never framed: no frame stated on it
    l.corpo->setFixedSize(300, 200);
    GerenciadorParado parado;
    QVERIFY(parado.pid > 0);
    l.mostra();
    const QPoint antes = l.geometry().topLeft();
    // 200 px wider and 400 px taller than the window, its title 20 px.
    MolduraDoTeste f(&l, parado, QRect(100, 0, l.width() + 200, l.height() + 420), QPoint(4, 20));
    const uint32_t tamanho[] = {uint32_t(l.width()), uint32_t(l.height())};
    xcb_configure_window(f.c, f.w, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, tamanho);
    xcb_flush(f.c);
    // Until the program has read the move into that frame.
    QVERIFY(aguarda([&] { return l.geometry().topLeft() != antes; }, 5000));
    const QString devolvida = f.devolve();
    QVERIFY2(devolvida.isEmpty(), qPrintable(devolvida));

    // The next window, its frame not stated yet when it is placed, stands
    // centred by the frame the window manager draws.
    auto &d = Forms::get<frmLista2>();
    d.lista->addItem(QStringLiteral("Ana Ribeiro (AR)"));
    d.mostra();
    QVERIFY(assentada(&d));
    const QRect q = quadro(&d);
    QVERIFY2(qAbs(q.center().x() - area.center().x()) <= 1 && qAbs(q.center().y() - area.center().y()) <= 1,
             qPrintable(texto(q) + QStringLiteral(" na área ") + texto(area)));
}

// A window manager that states the frame only once it has framed the
// window, neither moving it nor activating it since: the place is put right
// when the frame is stated. Here the test frames the window itself where
// the program put it, the window manager held, and states a frame thicker
// than the one foreseen.
void TstAoLado::molduraDeclaradaDepois()
{
    if (!primeiroLugarDoPrograma())
        return;
    moldura::Resposta vista;
    QVERIFY(molduraVista(&vista));
    QVERIFY(vista.estado == moldura::Estado::Emoldurada); // the frame foreseen for the next
    auto &l = Forms::get<frmLista>();
    l.largura(300);
    GerenciadorParado parado;
    QVERIFY(parado.pid > 0);
    l.mostra();
    const QPoint posta = l.geometry().topLeft();
    MolduraDoTeste f(&l, parado, QGuiApplication::primaryScreen()->geometry(), posta);
    QVERIFY(aguarda([&] { return l.windowHandle()->isExposed(); }, 5000));
    // Stated: 6 px wider each side and below, 30 px taller above.
    const QMargins m = vista.margens;
    const uint32_t extensoes[] = {uint32_t(m.left() + 6), uint32_t(m.right() + 6), uint32_t(m.top() + 30),
                                  uint32_t(m.bottom() + 6)};
    xcb_change_property(f.c, XCB_PROP_MODE_REPLACE, f.w, quadro_x::atomo(f.c, "_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, extensoes);
    xcb_flush(f.c);
    // The frame's corner stays where the program put the frame foreseen.
    const QPoint certo = posta + QPoint(6, 30);
    QVERIFY2(aguarda([&] { return l.geometry().topLeft() == certo; }, 5000),
             qPrintable(QStringLiteral("em %1,%2, não %3,%4")
                            .arg(l.geometry().x())
                            .arg(l.geometry().y())
                            .arg(certo.x())
                            .arg(certo.y())));
    const QString devolvida = f.devolve();
    QVERIFY2(devolvida.isEmpty(), qPrintable(devolvida));
}

// A window resized by the program before it is mapped, while the window
// manager takes it in: openbox on a busy machine put it at a place of the
// framing's own (the rock record at 0,0, its title bar above the screen)
// that the program had not read yet, and Qt, believing the window where
// the program wants it, asked for nothing. Once mapped, the window stands
// where the program placed it. Here the test takes the window in itself,
// the window manager held, at 0,0, telling the program nothing.
void TstAoLado::lugarDoServidorAoMapear()
{
    if (!primeiroLugarDoPrograma())
        return;
    QVERIFY(molduraVista()); // the next window is placed by it
    auto &l = Forms::get<frmLista>();
    l.largura(300);
    GerenciadorParado parado;
    QVERIFY(parado.pid > 0);
    l.mostra();
    l.largura(360); // its load widens it before the window manager maps it
    QVERIFY(aguarda([&] { return l.width() > 360; }, 5000));
    const QPoint posta = l.geometry().topLeft();
    QVERIFY(posta != QPoint(0, 0));
    MolduraDoTeste f(&l, parado, QGuiApplication::primaryScreen()->geometry(), QPoint(0, 0));
    std::optional<QPoint> canto;
    QVERIFY2(aguarda([&] { return (canto = cantoVisivel(l.windowHandle())) == posta; }, 5000),
             qPrintable(QStringLiteral("em %1,%2, não %3,%4")
                            .arg(canto ? canto->x() : -1)
                            .arg(canto ? canto->y() : -1)
                            .arg(posta.x())
                            .arg(posta.y())));
    const QString devolvida = f.devolve();
    QVERIFY2(devolvida.isEmpty(), qPrintable(devolvida));
}

// A modal dialog opened from a window stays above it when the user goes back
// to the opener (a click on it, or on its button in a task bar): the window
// manager keeps it there by the dialog's transient parent. Without one, a
// compositor put "Geólogo" behind the outcrop window, which then ignored
// every click. It also stands centred over its opener.
void TstAoLado::modalSobreOAbridor_data()
{
    QTest::addColumn<bool>("cresce");
    QTest::newRow("pronto") << false;
    // It was centred by its size before the growth and widened in place,
    // 63 px off centre.
    QTest::newRow("cresce antes de se mostrar") << true;
}

void TstAoLado::modalSobreOAbridor()
{
    if (!primeiroLugarDoPrograma())
        return;
    QFETCH(bool, cresce);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A window of the test's own, to tell when the window manager is done.
    QWidget sonda;
    sonda.setGeometry(area.left() + 10, area.bottom() - 60, 60, 40);
    sonda.show();
    QVERIFY(assentada(&sonda));
    auto &l = Forms::get<frmLista>();
    l.largura(600);
    l.mostra();
    QVERIFY(assentada(&l));
    Form *dialogo = nullptr;
    if (cresce) {
        auto &d = Forms::get<frmLista2>();
        d.lista->addItem(QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        dialogo = &d;
    } else {
        auto &r = Forms::get<frmRegistro>();
        r.largura(200);
        dialogo = &r;
    }
    QPointer<Form> pr(dialogo);
    QStringList falhas;
    bool conferida = false;
    QTimer::singleShot(0, &l, [&] {
        const auto fim = qScopeGuard([&] {
            conferida = true;
            if (pr)
                pr->unload();
        });
        if (!assentada(pr)) {
            falhas << QStringLiteral("o diálogo não foi emoldurado");
            return;
        }
        if (pr->windowHandle()->transientParent() != l.windowHandle())
            falhas << QStringLiteral("sem a janela que o abriu como mãe transitória");
        const QRect a = quadro(&l), q = quadro(pr);
        const QRect centrado = posicao::centradoSobre(area, a, q.size());
        if ((q.center() - centrado.center()).manhattanLength() > 2)
            falhas << QStringLiteral("em %1, não centrado sobre %2").arg(texto(q), texto(a));
        // The user goes back to the opener; once the window manager has
        // handled that, the dialog must be above it (metacity may raise the
        // opener first and its dialog over it a moment later).
        ativaNoServidor(l.windowHandle());
        if (!gerenciadorEmDia(sonda.windowHandle(), 10000))
            falhas << QStringLiteral("o gerenciador de janelas não atendeu");
        else if (!aguarda([&] { return pr && acimaNoServidor(pr->windowHandle(), l.windowHandle()); }, 5000))
            falhas << QStringLiteral("o diálogo ficou atrás da janela que o abriu");
    });
    dialogo->mostraModal();
    QVERIFY(conferida);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
}

void TstAoLado::maximizadaVolta_data()
{
    // Whether the window manager is held (SIGSTOP) while the window is
    // shown again, and who restores it at the end: the program, or the
    // window manager (its title bar's button).
    QTest::addColumn<bool>("parado");
    QTest::addColumn<bool>("peloGerenciador");
    // Stated normal for a moment once maximised, as mutter (Xwayland) did
    // now and then while it maximised a window it mapped: Qt took the
    // maximised geometry for the normal one, and the window restored after
    // it was shown again stayed 1280x683, or took mutter's 960x503.
    QTest::addColumn<bool>("normalPorUmMomento");
    QTest::newRow("calma") << false << false << false;
    QTest::newRow("gerenciador parado na volta") << true << false << false;
    // icewm kept the main list at the maximised size.
    QTest::newRow("restaurada pelo gerenciador") << false << true << false;
    QTest::newRow("normal por um momento") << false << false << true;
}

// A maximised window hidden under its child and shown again comes back
// maximised (metacity drops the state of a window it lets go: the main list
// came back in a corner at its normal size), over the normal size it had:
// restored by the user, it goes back to that size.
void TstAoLado::maximizadaVolta()
{
    if (!primeiroLugarDoPrograma())
        return;
    QFETCH(bool, parado);
    QFETCH(bool, peloGerenciador);
    QFETCH(bool, normalPorUmMomento);
    const pid_t wm = pidDoGerenciador();
    QVERIFY(wm > 0);
    auto &m = Forms::get<frmMaxima>();
    m.setWindowState(Qt::WindowNoState);
    const QSize normal(520, 400);
    m.resize(normal);
    m.setWindowState(Qt::WindowMaximized);
    m.mostra();
    QVERIFY(assentada(&m));
    QVERIFY2(aguarda([&] { return maximizadaNoServidor(m.windowHandle()); }, 10000), "maximizada na primeira vez");
    if (normalPorUmMomento) {
        // The test states it, the window manager held; each state read by
        // the program before the next (Qt reads the property when told of
        // a change), at once, before the program checks a restore.
        const GerenciadorParado gerenciador;
        xcb_connection_t *c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const auto w = xcb_window_t(m.winId());
        const xcb_atom_t estado = quadro_x::atomo(c, "_NET_WM_STATE");
        const xcb_atom_t maxima[] = {quadro_x::atomo(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                     quadro_x::atomo(c, "_NET_WM_STATE_MAXIMIZED_HORZ")};
        const auto lido = [&](bool maximizada) {
            xcb_flush(c);
            const QDeadlineTimer prazo(prazoTeste(5000));
            while (m.isMaximized() != maximizada && !prazo.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            return m.isMaximized() == maximizada;
        };
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, estado, XCB_ATOM_ATOM, 32, 0, nullptr);
        QVERIFY(lido(false));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, estado, XCB_ATOM_ATOM, 32, 2, maxima);
        QVERIFY(lido(true));
    }
    m.hide();
    QVERIFY(aguarda([&] { return soltaPeloGerenciador(m.windowHandle()); }, 5000));
    // Let the window manager's word on the hidden window reach the program.
    QTest::qWait(prazoTeste(300));
    if (parado)
        paraGerenciador(wm);
    m.mostra();
    if (parado) {
        QTest::qWait(300);
        ::kill(wm, SIGCONT);
    }
    QVERIFY(assentada(&m));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(aguarda([&] { return maximizadaNoServidor(m.windowHandle()) && ocupaAArea(&m, area); }, 10000),
             qPrintable(QStringLiteral("voltou em %1, a tela é %2").arg(texto(quadro(&m)), texto(area))));
    QVERIFY(m.isMaximized());
    // Its content laid out at the size the window has on the X server, the
    // widget where its window is: KWin (Xwayland) answered the show with the
    // very geometry Qt had last read, so Qt told the widget nothing and left
    // it at the normal geometry the show had asked for.
    QVERIFY2(aguarda([&] { return m.size() == tamanhoNoServidor(m.windowHandle())
                                  && m.geometry() == m.windowHandle()->geometry(); }, 10000),
             qPrintable(QStringLiteral("o widget em %1, a janela em %2, no servidor %3x%4")
                            .arg(texto(m.geometry()), texto(m.windowHandle()->geometry()))
                            .arg(tamanhoNoServidor(m.windowHandle()).width())
                            .arg(tamanhoNoServidor(m.windowHandle()).height())));
    // The user's restore button: its normal size, whole on the screen.
    if (peloGerenciador)
        restauraNoServidor(m.windowHandle());
    else
        m.setWindowState(Qt::WindowNoState);
    // At that size on the X server, not only in Qt's belief (which followed
    // the program's request that icewm ignored).
    QVERIFY2(aguarda([&] { return !maximizadaNoServidor(m.windowHandle()) && m.size() == normal
                                  && tamanhoNoServidor(m.windowHandle()) == normal && assentada(&m); },
                     10000),
             qPrintable(QStringLiteral("restaurada %1x%2, era %3x%4")
                            .arg(tamanhoNoServidor(m.windowHandle()).width())
                            .arg(tamanhoNoServidor(m.windowHandle()).height())
                            .arg(normal.width())
                            .arg(normal.height())));
    QVERIFY2(area.contains(quadro(&m)), qPrintable(texto(quadro(&m))));
}

int main(int argc, char **argv) { return na_tela::principal<TstAoLado>(argc, argv, 300000, "cobre"); }

#include "tst_ao_lado_xvfb.moc"
