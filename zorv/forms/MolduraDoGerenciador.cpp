#include "MolduraDoGerenciador.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <xcb/xcb.h>

namespace moldura {
namespace {

struct Livra {
    void operator()(void *p) const { std::free(p); }
};
template <class T> using Resp = std::unique_ptr<T, Livra>;

constexpr xcb_window_t nenhuma = XCB_NONE;

// The atoms the program reads and writes, interned together at the first
// need (one round trip) and kept: an atom's number lives as long as the X
// server does. None where one could not be interned.
struct Atomos {
    xcb_atom_t suportados = XCB_NONE;  // _NET_SUPPORTED
    xcb_atom_t verifica = XCB_NONE;    // _NET_SUPPORTING_WM_CHECK
    xcb_atom_t extensoes = XCB_NONE;   // _NET_FRAME_EXTENTS
    xcb_atom_t pedido = XCB_NONE;      // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t estadoIcccm = XCB_NONE; // WM_STATE
    xcb_atom_t estado = XCB_NONE;      // _NET_WM_STATE and the states below
    xcb_atom_t vertical = XCB_NONE;
    xcb_atom_t horizontal = XCB_NONE;
    xcb_atom_t cheia = XCB_NONE;
    xcb_atom_t modal = XCB_NONE;
    xcb_atom_t acima = XCB_NONE;
    xcb_atom_t abaixo = XCB_NONE;
    xcb_atom_t nome = XCB_NONE; // _NET_WM_NAME, in UTF8_STRING
    xcb_atom_t utf8 = XCB_NONE;
};

const Atomos &atomos(xcb_connection_t *c)
{
    static const Atomos lidos = [c] {
        static constexpr std::pair<xcb_atom_t Atomos::*, const char *> nomes[] = {
            {&Atomos::suportados, "_NET_SUPPORTED"},
            {&Atomos::verifica, "_NET_SUPPORTING_WM_CHECK"},
            {&Atomos::extensoes, "_NET_FRAME_EXTENTS"},
            {&Atomos::pedido, "_NET_REQUEST_FRAME_EXTENTS"},
            {&Atomos::estadoIcccm, "WM_STATE"},
            {&Atomos::estado, "_NET_WM_STATE"},
            {&Atomos::vertical, "_NET_WM_STATE_MAXIMIZED_VERT"},
            {&Atomos::horizontal, "_NET_WM_STATE_MAXIMIZED_HORZ"},
            {&Atomos::cheia, "_NET_WM_STATE_FULLSCREEN"},
            {&Atomos::modal, "_NET_WM_STATE_MODAL"},
            {&Atomos::acima, "_NET_WM_STATE_ABOVE"},
            {&Atomos::abaixo, "_NET_WM_STATE_BELOW"},
            {&Atomos::nome, "_NET_WM_NAME"},
            {&Atomos::utf8, "UTF8_STRING"},
        };
        xcb_intern_atom_cookie_t pedidos[std::size(nomes)];
        for (size_t i = 0; i < std::size(nomes); ++i)
            pedidos[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(nomes[i].second)), nomes[i].second);
        Atomos a;
        for (size_t i = 0; i < std::size(nomes); ++i) {
            Resp<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, pedidos[i], nullptr));
            a.*nomes[i].first = r ? r->atom : XCB_NONE;
        }
        return a;
    }();
    return lidos;
}

// The X window of a window that has a native one.
xcb_window_t idDe(const QWindow *janela) { return xcb_window_t(janela->winId()); }

// A property's value as a reply stored it, when its type (any, with
// XCB_GET_PROPERTY_TYPE_ANY) and format are those asked; empty otherwise,
// and when the window has none.
QByteArray valorDe(xcb_connection_t *c, xcb_get_property_cookie_t pedido, xcb_atom_t tipo, uint8_t formato)
{
    Resp<xcb_get_property_reply_t> p(xcb_get_property_reply(c, pedido, nullptr));
    if (!p || p->format != formato || (tipo != XCB_GET_PROPERTY_TYPE_ANY && p->type != tipo))
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(p.get())), xcb_get_property_value_length(p.get()));
}

// A property's value as stored, up to `palavras` 32-bit units; empty when
// the window has none of that type and format.
QByteArray propriedade(xcb_connection_t *c, xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo, uint32_t palavras,
                       uint8_t formato = 32)
{
    return valorDe(c, xcb_get_property(c, 0, w, nome, tipo, 0, palavras), tipo, formato);
}

// A property of 32-bit items (atoms, windows, cardinals).
template <class T> QList<T> itensDe(xcb_connection_t *c, xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo, uint32_t itens)
{
    static_assert(sizeof(T) == 4);
    const QByteArray valor = propriedade(c, w, nome, tipo, itens);
    QList<T> lista(valor.size() / 4);
    std::memcpy(lista.data(), valor.constData(), size_t(lista.size()) * 4);
    return lista;
}

// Writes a property of 32-bit items in place of any value it had.
void escreve(xcb_connection_t *c, xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo, const uint32_t *itens, qsizetype n)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, nome, tipo, 32, uint32_t(n), itens);
}

// Maps the window, the requests before it sent at once.
void mapeia(xcb_connection_t *c, xcb_window_t w)
{
    xcb_map_window(c, w);
    xcb_flush(c);
}

// Sends an event of the program's own (32 bytes at most) to `destino`, for
// the clients that watch it with `mascara` (none: its maker alone), at once.
void envia(xcb_connection_t *c, xcb_window_t destino, uint32_t mascara, const void *evento, size_t tamanho)
{
    char bytes[32] = {};
    std::memcpy(bytes, evento, std::min(tamanho, sizeof bytes));
    xcb_send_event(c, 0, destino, mascara, bytes);
    xcb_flush(c);
}

// The window's parent and root; nothing when the X server does not answer.
Resp<xcb_query_tree_reply_t> arvoreDe(xcb_connection_t *c, xcb_window_t w)
{
    return Resp<xcb_query_tree_reply_t>(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
}

// The window that holds the X server's keyboard (none, PointerRoot or a
// window); nothing when the server does not answer.
std::optional<xcb_window_t> focoDoServidor(xcb_connection_t *c)
{
    Resp<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return r ? std::optional(r->focus) : std::nullopt;
}

// The program's shown top-level window whose X window is `w`.
QWindow *mostradaDe(xcb_window_t w)
{
    for (QWindow *j : QGuiApplication::topLevelWindows())
        if (j->isVisible() && j->handle() && idDe(j) == w)
            return j;
    return nullptr;
}

// Whether the window manager now running supports a property or state (its
// frames, the maximised state): it lists it among those it supports on the
// root window. Asked each time, since the window manager may start, stop or
// change while we run.
bool gerenciadorSuporta(xcb_connection_t *c, xcb_window_t raiz, xcb_atom_t extensao)
{
    const xcb_atom_t suportados = atomos(c).suportados;
    return suportados != XCB_NONE && itensDe<xcb_atom_t>(c, raiz, suportados, XCB_ATOM_ATOM, 4096).contains(extensao);
}

// The X server's connection, when the program is shown on one.
xcb_connection_t *conexaoX()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_connection_t *conexao(const QWindow *janela) { return janela && janela->handle() ? conexaoX() : nullptr; }

xcb_window_t raizDe(xcb_connection_t *c)
{
    const xcb_screen_t *tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return tela ? tela->root : nenhuma;
}

// The window the running window manager names itself on
// (_NET_SUPPORTING_WM_CHECK on the root); none without one.
xcb_window_t janelaDoGerenciador(xcb_connection_t *c)
{
    const xcb_atom_t verifica = atomos(c).verifica;
    return verifica == XCB_NONE ? nenhuma
                                : itensDe<xcb_window_t>(c, raizDe(c), verifica, XCB_ATOM_WINDOW, 1).value(0, nenhuma);
}

// The frame the window manager states on the window, in the window's own
// pixels; nothing while it states none.
std::optional<QMargins> extensoesDe(xcb_connection_t *c, const QWindow *janela, xcb_window_t w)
{
    const QList<uint32_t> d = itensDe<uint32_t>(c, w, atomos(c).extensoes, XCB_ATOM_CARDINAL, 4);
    if (d.size() < 4)
        return std::nullopt;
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
    const Atomos &a = atomos(c);
    if (a.suportados == XCB_NONE || a.extensoes == XCB_NONE)
        return {};
    const xcb_window_t w = idDe(janela);
    const auto t = arvoreDe(c, w);
    if (!t)
        return {};
    // A window still a child of the root is not framed, whatever the
    // property left from an earlier framing says.
    const bool reparentada = t->parent != t->root && t->parent != XCB_NONE;
    if (reparentada)
        if (const auto m = extensoesDe(c, janela, w))
            return {Estado::Emoldurada, *m};
    // No statement on the window: where the window manager states frames,
    // it has not framed the window yet (or is still framing it); elsewhere
    // Qt's reading stands. The list of what it states is read only here.
    if (!gerenciadorSuporta(c, t->root, a.extensoes))
        return {};
    return {Estado::NaoEmoldurada, {}};
}

std::optional<QMargins> prevista(const QWindow *janela, bool *pedida)
{
    if (pedida)
        *pedida = false;
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return std::nullopt;
    const Atomos &a = atomos(c);
    if (a.suportados == XCB_NONE || a.extensoes == XCB_NONE || a.pedido == XCB_NONE)
        return std::nullopt;
    const xcb_window_t w = idDe(janela);
    // A window manager that let a window go may leave a frame of nothing on
    // it (openbox): asked again.
    if (const auto m = extensoesDe(c, janela, w); m && !m->isNull())
        return m;
    const auto arvore = arvoreDe(c, w);
    if (!arvore || !gerenciadorSuporta(c, arvore->root, a.pedido))
        return std::nullopt;
    // The answer comes later, as the property's change.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = a.pedido;
    envia(c, arvore->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, &ev, sizeof ev);
    if (pedida)
        *pedida = true;
    return std::nullopt;
}

bool emolduraMinimizada(const QWindow *janela)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return false;
    const Atomos &a = atomos(c);
    const xcb_window_t raiz = raizDe(c);
    if (a.extensoes == XCB_NONE || !gerenciadorSuporta(c, raiz, a.extensoes) || gerenciadorSuporta(c, raiz, a.pedido))
        return false;
    const xcb_window_t w = idDe(janela);
    // WM_HINTS: its state field alone, iconic (3). Qt writes the hints
    // anew when it shows the window.
    const uint32_t dicas[9] = {2, 0, 3, 0, 0, 0, 0, 0, 0};
    escreve(c, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, dicas, 9);
    mapeia(c, w);
    return true;
}

bool ninguemMaximiza(const QWindow *janela)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return false;
    const xcb_atom_t maximizada = atomos(c).vertical;
    return maximizada == XCB_NONE || !gerenciadorSuporta(c, raizDe(c), maximizada);
}

bool semGerenciador(const QWindow *janela)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return false;
    return janelaDoGerenciador(c) == XCB_NONE;
}

namespace {

// Where the window stands for the window manager, its tree and its
// WM_STATE (and, with `mapa`, its map state) asked at once.
struct Posse {
    bool emMoldura = false;  // a child of a window other than the root
    bool naRaiz = false;     // a child of the root
    bool retido = false;     // WM_STATE normal (1) or iconic (3)
    bool desmapeada = false; // asked only with `mapa`
};

Posse posseDe(xcb_connection_t *c, xcb_window_t w, bool mapa)
{
    const auto arvore = xcb_query_tree(c, w);
    const auto atributos = mapa ? xcb_get_window_attributes(c, w) : xcb_get_window_attributes_cookie_t{};
    const auto estado = xcb_get_property(c, 0, w, atomos(c).estadoIcccm, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    Resp<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c, arvore, nullptr));
    Resp<xcb_get_window_attributes_reply_t> a(mapa ? xcb_get_window_attributes_reply(c, atributos, nullptr) : nullptr);
    // A window manager that lets a window go removes its WM_STATE or makes
    // it withdrawn (0).
    const QByteArray s = valorDe(c, estado, XCB_GET_PROPERTY_TYPE_ANY, 32);
    uint32_t valor = 0;
    if (s.size() >= 4)
        std::memcpy(&valor, s.constData(), 4);
    Posse p;
    p.emMoldura = t && t->parent != t->root && t->parent != XCB_NONE;
    p.naRaiz = t && t->parent == t->root;
    p.retido = valor == 1 || valor == 3;
    p.desmapeada = a && a->map_state == XCB_MAP_STATE_UNMAPPED;
    return p;
}

// Let go by the window manager: out of any frame, unmapped, its WM_STATE
// neither normal nor iconic.
bool soltaNoServidor(xcb_connection_t *c, xcb_window_t w)
{
    const Posse p = posseDe(c, w, true);
    return p.naRaiz && p.desmapeada && !p.retido;
}

// Whether the window manager holds the window: still in its frame, its
// WM_STATE normal or iconic. Once it lets a window go it moves it back to
// the root.
bool retida(xcb_connection_t *c, xcb_window_t w)
{
    const Posse p = posseDe(c, w, false);
    return p.emMoldura && p.retido;
}

// The X events Qt reads, looked at for the windows watched: the frame's
// property, and the window manager letting a window go (its WM_STATE, its
// move out of the frame). Qt asks the X server for property changes and
// structure events of its windows.
class Vigia : public QAbstractNativeEventFilter {
public:
    struct Aviso {
        QPointer<QObject> dono;
        std::function<void()> fn;
    };
    // A shown window: whether mapped since it was watched.
    struct Visivel {
        QPointer<QObject> dono;
        QPointer<QWindow> janela;
        std::function<void()> fn;
        bool mapeada = false;
    };
    QHash<xcb_window_t, Aviso> avisos; // the frame stated
    QHash<xcb_window_t, Aviso> soltas; // let go
    QHash<xcb_window_t, Aviso> configuradas; // its geometry told
    QHash<xcb_window_t, Visivel> visiveis; // let go while shown
    // Framed again after standing on the root while shown.
    QPointer<QObject> donoDeNovo;
    std::function<void(QWindow *)> avisoDeNovo;
    QSet<xcb_window_t> naRaiz; // shown windows on the root, after a frame
    xcb_connection_t *conexao = nullptr;
    xcb_window_t raiz = XCB_NONE;
    xcb_atom_t extensoes = XCB_NONE;
    xcb_atom_t estadoIcccm = XCB_NONE;

    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (tipo != tipoDeEventoX
            || (avisos.isEmpty() && soltas.isEmpty() && configuradas.isEmpty() && visiveis.isEmpty() && !donoDeNovo))
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(mensagem);
        switch (ev->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(ev);
            if (p->atom == extensoes) {
                avisa(avisos, p->window);
            } else if (p->atom == estadoIcccm) {
                avisa(soltas, p->window);
                confereVisivel(p->window);
            }
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *r = reinterpret_cast<const xcb_reparent_notify_event_t *>(ev);
            avisa(soltas, r->window);
            confereVisivel(r->window);
            emolduraDeNovo(r->window, r->parent);
            break;
        }
        case XCB_MAP_NOTIFY:
            if (const auto it = visiveis.find(reinterpret_cast<const xcb_map_notify_event_t *>(ev)->window);
                it != visiveis.end())
                it->mapeada = true;
            break;
        case XCB_UNMAP_NOTIFY:
            confereVisivel(reinterpret_cast<const xcb_unmap_notify_event_t *>(ev)->window);
            break;
        case XCB_CONFIGURE_NOTIFY: // the X server's, or the window manager's own (ICCCM's)
            avisa(configuradas, reinterpret_cast<const xcb_configure_notify_event_t *>(ev)->window);
            break;
        }
        return false;
    }

    // After Qt has taken the event in, the X server asked whether the
    // window manager has let the shown window go; once per map.
    void confereVisivel(xcb_window_t w)
    {
        const auto it = visiveis.find(w);
        if (it == visiveis.end() || !it->mapeada)
            return;
        if (!it->dono || !it->janela) {
            visiveis.erase(it);
            return;
        }
        QTimer::singleShot(0, it->dono.data(), [this, w] {
            const auto v = visiveis.find(w);
            if (v == visiveis.end() || !v->mapeada || !v->janela || !v->janela->isVisible()
                || !v->janela->handle() || idDe(v->janela) != w || !soltaNoServidor(conexao, w))
                return;
            v->mapeada = false;
            const std::function<void()> fn = v->fn;
            fn();
        });
    }

    // A window the program hides is on the root only once Qt has it hidden;
    // one put there while Qt shows it lost its window manager.
    void emolduraDeNovo(xcb_window_t w, xcb_window_t pai)
    {
        if (!donoDeNovo)
            return;
        if (pai == raiz) {
            if (mostradaDe(w))
                naRaiz.insert(w);
            return;
        }
        if (!naRaiz.remove(w))
            return;
        QTimer::singleShot(0, donoDeNovo.data(), [this, w] {
            if (QWindow *j = mostradaDe(w); j && avisoDeNovo)
                avisoDeNovo(j);
        });
    }

    static void avisa(QHash<xcb_window_t, Aviso> &lista, xcb_window_t w)
    {
        const auto it = lista.find(w);
        if (it == lista.end())
            return;
        if (!it->dono) {
            lista.erase(it);
            return;
        }
        // After Qt has taken the event in.
        QTimer::singleShot(0, it->dono.data(), it->fn);
    }
};

Vigia *vigiaDe(xcb_connection_t *c)
{
    static Vigia *vigia = nullptr;
    if (!vigia) {
        vigia = new Vigia;
        vigia->conexao = c;
        vigia->raiz = raizDe(c);
        vigia->extensoes = atomos(c).extensoes;
        vigia->estadoIcccm = atomos(c).estadoIcccm;
        qApp->installNativeEventFilter(vigia);
    }
    return vigia;
}

} // namespace

void aoDeclarar(QWindow *janela, QObject *dono, std::function<void()> aviso)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return;
    Vigia *vigia = vigiaDe(c);
    for (auto it = vigia->avisos.begin(); it != vigia->avisos.end();)
        it = it->dono ? std::next(it) : vigia->avisos.erase(it);
    vigia->avisos.insert(idDe(janela), {dono, std::move(aviso)});
}

void aoEmoldurarDeNovo(QObject *dono, std::function<void(QWindow *)> aviso)
{
    xcb_connection_t *c = conexaoX();
    if (!c)
        return;
    Vigia *vigia = vigiaDe(c);
    vigia->donoDeNovo = dono;
    vigia->avisoDeNovo = std::move(aviso);
    vigia->naRaiz.clear();
}

void aoConfigurar(QWindow *janela, QObject *dono, std::function<void()> aviso)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return;
    Vigia *vigia = vigiaDe(c);
    // One window a watcher: an X window made anew replaces the old one's.
    for (auto it = vigia->configuradas.begin(); it != vigia->configuradas.end();)
        it = it->dono && it->dono != dono ? std::next(it) : vigia->configuradas.erase(it);
    vigia->configuradas.insert(idDe(janela), {dono, std::move(aviso)});
}

bool esperaSoltar(QWindow *janela, int prazoMs)
{
    xcb_connection_t *c = conexao(janela);
    if (!c || janela->isVisible())
        return false;
    Vigia *vigia = vigiaDe(c);
    const xcb_window_t w = idDe(janela);
    if (vigia->estadoIcccm == XCB_NONE || !retida(c, w))
        return false;
    QEventLoop laco;
    vigia->soltas.insert(w, {&laco, [&laco, c, w] {
                                 if (!retida(c, w))
                                     laco.quit();
                             }});
    QTimer::singleShot(prazoMs, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
    vigia->soltas.remove(w);
    return true;
}

void aoSoltarVisivel(QWindow *janela, QObject *dono, std::function<void()> aviso)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return;
    Vigia *vigia = vigiaDe(c);
    // One window a watcher: an X window made anew replaces the old one's.
    for (auto it = vigia->visiveis.begin(); it != vigia->visiveis.end();)
        it = it->dono && it->janela && it->dono != dono ? std::next(it) : vigia->visiveis.erase(it);
    vigia->visiveis.insert(idDe(janela), {dono, janela, std::move(aviso), false});
}

bool mapeiaDeNovo(const QWindow *janela, const std::optional<QRect> &cliente)
{
    xcb_connection_t *c = conexao(janela);
    if (!c)
        return false;
    const Vigia *vigia = vigiaDe(c);
    const xcb_window_t w = idDe(janela);
    if (vigia->estadoIcccm == XCB_NONE || !soltaNoServidor(c, w))
        return false;
    const Atomos &a = atomos(c);
    if (a.estado != XCB_NONE) {
        QList<xcb_atom_t> estados = itensDe<xcb_atom_t>(c, w, a.estado, XCB_ATOM_ATOM, 64);
        const auto poe = [&estados](xcb_atom_t atomo, bool sim) {
            if (sim && atomo != XCB_NONE && !estados.contains(atomo))
                estados << atomo;
        };
        const Qt::WindowStates s = janela->windowStates();
        poe(a.vertical, s & Qt::WindowMaximized);
        poe(a.horizontal, s & Qt::WindowMaximized);
        poe(a.cheia, s & Qt::WindowFullScreen);
        poe(a.modal, janela->modality() != Qt::NonModal);
        poe(a.acima, janela->flags() & Qt::WindowStaysOnTopHint);
        poe(a.abaixo, janela->flags() & Qt::WindowStaysOnBottomHint);
        escreve(c, w, a.estado, XCB_ATOM_ATOM, estados.constData(), estados.size());
    }
    if (cliente)
        pedeNoServidor(janela, *cliente);
    mapeia(c, w);
    return true;
}

std::optional<QPoint> cantoNoServidor(const QWindow *janela)
{
    xcb_connection_t *c = conexao(janela);
    if (!c || !janela->handle())
        return std::nullopt;
    const xcb_window_t raiz = raizDe(c);
    if (raiz == XCB_NONE)
        return std::nullopt;
    Resp<xcb_translate_coordinates_reply_t> r(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, idDe(janela), raiz, 0, 0), nullptr));
    if (!r)
        return std::nullopt;
    const qreal escala = janela->devicePixelRatio();
    return QPoint(qRound(r->dst_x / escala), qRound(r->dst_y / escala));
}

std::optional<NoServidor> estadoNoServidor(const QWindow *janela)
{
    xcb_connection_t *c = conexao(janela);
    if (!c || !janela->handle())
        return std::nullopt;
    const xcb_window_t w = idDe(janela);
    Resp<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!g)
        return std::nullopt;
    const Atomos &a = atomos(c);
    NoServidor r;
    const qreal escala = janela->devicePixelRatio();
    r.tamanho = QSize(qRound(g->width / escala), qRound(g->height / escala));
    const QList<xcb_atom_t> estados = itensDe<xcb_atom_t>(c, w, a.estado, XCB_ATOM_ATOM, 64);
    r.maximizada = estados.contains(a.vertical) || estados.contains(a.horizontal);
    return r;
}

void pedeNoServidor(const QWindow *janela, const QRect &cliente)
{
    xcb_connection_t *c = conexao(janela);
    if (!c || !janela->handle())
        return;
    const qreal escala = janela->devicePixelRatio();
    const uint32_t valores[] = {uint32_t(qRound(cliente.x() * escala)), uint32_t(qRound(cliente.y() * escala)),
                                uint32_t(qRound(cliente.width() * escala)), uint32_t(qRound(cliente.height() * escala))};
    xcb_configure_window(c, idDe(janela),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         valores);
    xcb_flush(c);
}

bool colocaAoCriar(const QWindow *janela)
{
    xcb_connection_t *c = janela ? conexaoX() : nullptr;
    if (!c)
        return false;
    const Atomos &a = atomos(c);
    const xcb_window_t gerenciador = janelaDoGerenciador(c);
    if (a.nome == XCB_NONE || gerenciador == XCB_NONE)
        return false;
    // The window manager named on its own window; asked again only when
    // another one has taken the screen.
    static xcb_window_t visto = XCB_NONE;
    static bool ehWeston = false;
    if (gerenciador != visto) {
        visto = gerenciador;
        ehWeston = propriedade(c, gerenciador, a.nome, a.utf8, 64, 8) == "Weston WM";
    }
    return ehWeston;
}

namespace {
// Whether the window manager now running made the window: it and the window
// it names itself on (_NET_SUPPORTING_WM_CHECK) share a client's id base.
bool feitaPeloGerenciador(xcb_connection_t *c, xcb_window_t w)
{
    const xcb_window_t gerenciador = janelaDoGerenciador(c);
    const uint32_t base = ~xcb_get_setup(c)->resource_id_mask;
    return gerenciador != XCB_NONE && (w & base) == (gerenciador & base);
}
} // namespace

Teclado tecladoNoServidor(const QWindow *janela)
{
    xcb_connection_t *c = conexao(janela);
    if (!c || !janela->handle())
        return Teclado::SemServidor;
    const auto foco = focoDoServidor(c);
    if (!foco)
        return Teclado::EmOutra;
    if (*foco == idDe(janela))
        return Teclado::NaJanela;
    if (*foco == XCB_NONE || *foco == XCB_INPUT_FOCUS_POINTER_ROOT || *foco == raizDe(c))
        return Teclado::EmNenhuma;
    return feitaPeloGerenciador(c, *foco) ? Teclado::NoGerenciador : Teclado::EmOutra;
}

QWindow *janelaComTeclado()
{
    xcb_connection_t *c = conexaoX();
    const auto foco = c ? focoDoServidor(c) : std::nullopt;
    return foco ? mostradaDe(*foco) : nullptr;
}

namespace {
// A focus event of the program's own to `janela`, as the X server sends one;
// to the program alone when `soPrograma` (the server gives an event sent
// with no mask to the window's maker only), else also to every client that
// watches the window's focus (a window manager).
bool enviaFoco(const QWindow *janela, uint8_t tipo, bool soPrograma)
{
    xcb_connection_t *c = conexao(janela);
    if (!c || !janela->handle())
        return false;
    xcb_focus_in_event_t f{};
    f.response_type = tipo;
    f.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    f.event = idDe(janela);
    f.mode = XCB_NOTIFY_MODE_NORMAL;
    envia(c, f.event, soPrograma ? XCB_EVENT_MASK_NO_EVENT : XCB_EVENT_MASK_FOCUS_CHANGE, &f, sizeof f);
    return true;
}

// The X server's key event (a press or a release), or nullptr for any other.
const xcb_key_press_event_t *eventoDeTecla(const void *eventoX)
{
    const auto *e = static_cast<const xcb_generic_event_t *>(eventoX);
    const int tipo = e->response_type & 0x7f;
    return tipo == XCB_KEY_PRESS || tipo == XCB_KEY_RELEASE ? reinterpret_cast<const xcb_key_press_event_t *>(e)
                                                            : nullptr;
}
} // namespace

void avisaTeclado(const QWindow *janela) { enviaFoco(janela, XCB_FOCUS_IN, false); }

// The window manager is not told: the keyboard has not moved.
bool avisaSemTeclado(const QWindow *janela) { return enviaFoco(janela, XCB_FOCUS_OUT, true); }

bool reenvia(const void *teclaX)
{
    xcb_connection_t *c = conexaoX();
    if (!c)
        return false;
    const auto *k = static_cast<const xcb_key_press_event_t *>(teclaX);
    envia(c, k->event, XCB_EVENT_MASK_NO_EVENT, k, sizeof *k);
    return true;
}

bool ehAvisoSemTeclado(const void *eventoX, const QWindow *janela)
{
    const auto *e = static_cast<const xcb_generic_event_t *>(eventoX);
    if (!janela || !janela->handle() || e->response_type != (XCB_FOCUS_OUT | 0x80))
        return false;
    const auto *f = reinterpret_cast<const xcb_focus_out_event_t *>(e);
    return f->event == idDe(janela) && f->mode == XCB_NOTIFY_MODE_NORMAL
           && f->detail == XCB_NOTIFY_DETAIL_NONLINEAR;
}

std::optional<Tecla> teclaDe(const void *eventoX)
{
    const xcb_key_press_event_t *k = eventoDeTecla(eventoX);
    if (!k)
        return std::nullopt;
    return Tecla{(k->response_type & 0x7f) == XCB_KEY_PRESS, (k->response_type & 0x80) != 0, k->time};
}

QWindow *janelaDaTecla(const void *eventoX)
{
    const xcb_key_press_event_t *k = eventoDeTecla(eventoX);
    if (!k)
        return nullptr;
    for (QWindow *j : QGuiApplication::allWindows())
        if (j->handle() && idDe(j) == k->event)
            return j;
    return nullptr;
}

bool redirecionaTecla(void *eventoX, const QWindow *janela)
{
    if (!eventoDeTecla(eventoX) || !janela || !janela->handle())
        return false;
    auto *k = static_cast<xcb_key_press_event_t *>(eventoX);
    k->event = idDe(janela);
    k->child = XCB_NONE;
    return true;
}

} // namespace moldura
