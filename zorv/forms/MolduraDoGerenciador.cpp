#include "MolduraDoGerenciador.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace moldura {
namespace {

struct Livra {
    void operator()(void *p) const { std::free(p); }
};
template <class T> using Resp = std::unique_ptr<T, Livra>;

xcb_atom_t atomo(xcb_connection_t *c, const char *nome)
{
    Resp<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_NONE);
}

// Whether the window manager now running states its frames: it lists the
// property among those it supports on the root window. Asked each time,
// since the window manager may start, stop or change while we run.
bool gerenciadorDeclaraMolduras(xcb_connection_t *c, xcb_window_t raiz, xcb_atom_t suportados, xcb_atom_t extensoes)
{
    Resp<xcb_get_property_reply_t> p(
        xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, suportados, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!p || p->format != 32 || p->type != XCB_ATOM_ATOM)
        return false;
    const auto *lista = static_cast<const xcb_atom_t *>(xcb_get_property_value(p.get()));
    const int n = xcb_get_property_value_length(p.get()) / 4;
    for (int i = 0; i < n; ++i)
        if (lista[i] == extensoes)
            return true;
    return false;
}

xcb_connection_t *conexao(const QWindow *janela)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !janela || !janela->handle())
        return nullptr;
    xcb_connection_t *c = x11->connection();
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

// The frame the window manager states on the window, in the window's own
// pixels; nothing while it states none.
std::optional<QMargins> extensoesDe(xcb_connection_t *c, const QWindow *janela, xcb_window_t w, xcb_atom_t extensoes)
{
    Resp<xcb_get_property_reply_t> p(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, extensoes, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!p || p->format != 32 || p->type != XCB_ATOM_CARDINAL || xcb_get_property_value_length(p.get()) < 16)
        return std::nullopt;
    const auto *d = static_cast<const uint32_t *>(xcb_get_property_value(p.get()));
    // left, right, top, bottom, in the display's pixels
    const qreal escala = janela->devicePixelRatio() > 0 ? janela->devicePixelRatio() : 1.0;
    auto px = [escala](uint32_t v) { return int(std::lround(qreal(v) / escala)); };
    return QMargins(px(d[0]), px(d[2]), px(d[1]), px(d[3]));
}

} // namespace

Resposta doGerenciador(const QWindow *janela)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return {};
    static const xcb_atom_t suportados = atomo(c, "_NET_SUPPORTED");
    static const xcb_atom_t extensoes = atomo(c, "_NET_FRAME_EXTENTS");
    if (suportados == XCB_NONE || extensoes == XCB_NONE)
        return {};
    const auto w = xcb_window_t(janela->winId());
    Resp<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!t)
        return {};
    // A window still a child of the root is not framed, whatever the
    // property left from an earlier framing says.
    const bool reparentada = t->parent != t->root && t->parent != XCB_NONE;
    if (reparentada)
        if (const auto m = extensoesDe(c, janela, w, extensoes))
            return {Estado::Emoldurada, *m};
    // No statement on the window: where the window manager states frames,
    // it has not framed the window yet (or is still framing it); elsewhere
    // Qt's reading stands. The list of what it states is read only here.
    if (!gerenciadorDeclaraMolduras(c, t->root, suportados, extensoes))
        return {};
    return {Estado::NaoEmoldurada, {}};
}

std::optional<QMargins> prevista(const QWindow *janela, int esperaMs)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return std::nullopt;
    static const xcb_atom_t suportados = atomo(c, "_NET_SUPPORTED");
    static const xcb_atom_t extensoes = atomo(c, "_NET_FRAME_EXTENTS");
    static const xcb_atom_t pedido = atomo(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (suportados == XCB_NONE || extensoes == XCB_NONE || pedido == XCB_NONE)
        return std::nullopt;
    const auto w = xcb_window_t(janela->winId());
    // A window manager that let a window go may leave a frame of nothing on
    // it (openbox): asked again.
    if (const auto m = extensoesDe(c, janela, w, extensoes); m && !m->isNull())
        return m;
    Resp<xcb_query_tree_reply_t> arvore(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!arvore || !gerenciadorDeclaraMolduras(c, arvore->root, suportados, pedido))
        return std::nullopt;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = pedido;
    xcb_send_event(c, 0, arvore->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
    // The answer is a property on the window; a window manager held up
    // (a busy machine) costs the wait once, and the window is placed by
    // the last frame seen instead.
    QElapsedTimer t;
    t.start();
    do {
        if (const auto m = extensoesDe(c, janela, w, extensoes); m && !m->isNull())
            return m;
        QThread::usleep(500);
    } while (t.elapsed() < esperaMs);
    return std::nullopt;
}

} // namespace moldura
