// The main list answers a user's double click on a row whatever window it
// opened and the user left before: the outcrop ("Geólogo" over it), a new
// outcrop, "Exporta", the manual. The double click is made by the X server
// (XTEST), so it reaches the program as the user's does, through the X
// window under the pointer: once "Exporta" had been shown, four controls of
// the main window had X windows of their own and the second press of every
// double click was dropped as one for another window. A control of the
// main window given a native window of its own must not change that either.
// And the main window is back on the screen first, also where the window
// manager reads its hide late (it took the window in after the hide, and let
// it go after the program had shown it again: the main list was gone while
// the program believed it shown), also where it takes the window in only
// after the program has looked whether it holds it; with the keyboard, also
// where the window manager lets it go once it had the keyboard.
//
// The executable runs itself once per screen size on a display of its own
// (Xvfb and the window manager BRELVO_DESKTOP names).

#include "ApoioPercurso.h"
#include "ApoioTeclado.h"
#include "EntradaX.h"
#include "Inicio.h"
#include "PastaPrograma.h"
#include "QuadroX.h"
#include "RegistroExportacao.h"
#include "TelaVirtual.h"
#include "frmExporta.h"
#include "frmLogin.h"
#include "frmMain.h"

#include <QAbstractNativeEventFilter>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

using namespace percurso_teste;

namespace {

const QString kGeologo = QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte");

// "Geólogo" confirmed as it comes, over the outcrop a row or "Novo" opens.
void confirmaGeologo(bool *feito)
{
    quandoAberta<frmGeologo>(
        [](frmGeologo *g) {
            escolhe(g->cbGeologo, kGeologo);
            clica(g->cmdOK);
            if (Forms::isLoaded<frmGeologo>())
                g->cmdCancel_Click();
        },
        feito);
}

// The outcrop window that came up, left by its "&Sair".
bool deixaAfloramento()
{
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    if (!a || !passeio::espera([a] { return a->isVisible(); }, 10000))
        return false;
    passeio::fecha(a);
    return passeio::espera([] { return !Forms::isLoaded<frmAfloramento>(); }, 10000);
}

// The main window's controls that are X windows of their own.
QStringList nativos(const QWidget *w)
{
    QStringList l;
    for (const QWidget *c : w->findChildren<QWidget *>())
        if (c->internalWinId())
            l << c->objectName() + QLatin1Char(' ') + QString::fromLatin1(c->metaObject()->className());
    return l;
}


// A window manager played by the test on a display that has none, on a
// connection of its own: it frames each window mapped (a 20 px title bar),
// and lets a window go when the window is unmapped or withdrawn. It reads
// its events only once told to, and may keep one window's withdrawal
// unread until told: as openbox did under load, when it took the main list
// in from a show the program had already withdrawn (the window hidden
// before openbox got to it), and read that withdrawal only after the
// program had shown the window again.
class GerenciadorDeTeste : public QObject {
public:
    ~GerenciadorDeTeste() override
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    // Empty once it manages the screen; else why not.
    QString inicia()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return QStringLiteral("sem conexão com o servidor X");
        m_raiz = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        m_estado = quadro_x::atomo(m_c, "WM_STATE");
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *e =
            xcb_request_check(m_c, xcb_change_window_attributes_checked(m_c, m_raiz, XCB_CW_EVENT_MASK, &mascara));
        std::free(e);
        return e ? QStringLiteral("outro gerenciador de janelas na tela") : QString();
    }
    // Reads from now on, as events come.
    void le()
    {
        if (!m_aviso) {
            m_aviso = new QSocketNotifier(xcb_get_file_descriptor(m_c), QSocketNotifier::Read, this);
            connect(m_aviso, &QSocketNotifier::activated, this, [this] { leTudo(); });
        }
        QTimer::singleShot(0, this, [this] { leTudo(); });
    }
    // The withdrawal of `w`, when it comes, is kept unread until leSaida().
    void retemSaida(xcb_window_t w) { m_retida = w; }
    bool saidaRetida() const { return m_saidaRetida; }
    // Done on the X server on return.
    void leSaida()
    {
        if (m_saidaRetida)
            solta(m_retida);
        m_saidaRetida = false;
        m_retida = XCB_NONE;
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    bool emoldurada(xcb_window_t w) const { return m_quadros.contains(w); }
    // The map request and the withdrawal of `w` are kept unread until
    // tomaAdiada(), as openbox under load read a show 42 ms before its hide
    // only as the program showed the window once more.
    void adia(xcb_window_t w) { m_adiada = w; }
    bool mapaAdiado() const { return m_mapaAdiado; }
    bool saidaAdiada() const { return m_saidaAdiada; }
    // Reads what came, takes the window it kept in (framed and mapped), and
    // keeps its withdrawal for leSaida(); done on the X server on return.
    void tomaAdiada()
    {
        leTudo();
        const xcb_window_t w = std::exchange(m_adiada, XCB_NONE);
        if (std::exchange(m_mapaAdiado, false))
            emoldura(w);
        if (std::exchange(m_saidaAdiada, false)) {
            m_retida = w;
            m_saidaRetida = true;
        }
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

private:
    static constexpr int kTitulo = 20;

    void leTudo()
    {
        while (xcb_generic_event_t *ev = xcb_poll_for_event(m_c)) {
            trata(ev);
            std::free(ev);
        }
        xcb_flush(m_c);
    }
    void trata(const xcb_generic_event_t *ev)
    {
        switch (ev->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t w = reinterpret_cast<const xcb_map_request_event_t *>(ev)->window;
            if (w == m_adiada)
                m_mapaAdiado = true;
            else if (m_quadros.contains(w))
                xcb_map_window(m_c, w);
            else
                emoldura(w);
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto *u = reinterpret_cast<const xcb_unmap_notify_event_t *>(ev);
            const bool sintetico = ev->response_type & 0x80;
            if (sintetico && u->window == m_adiada && m_adiada != XCB_NONE) {
                m_saidaAdiada = true;
                break;
            }
            if (!m_quadros.contains(u->window) || (!sintetico && u->event != m_quadros.value(u->window)))
                break;
            if (sintetico && u->window == m_retida) {
                m_saidaRetida = true;
                break;
            }
            solta(u->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t w = reinterpret_cast<const xcb_destroy_notify_event_t *>(ev)->window;
            if (m_quadros.contains(w))
                xcb_destroy_window(m_c, m_quadros.take(w));
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto *r = reinterpret_cast<const xcb_configure_request_event_t *>(ev);
            const uint16_t m = r->value_mask;
            if (const xcb_window_t q = m_quadros.value(r->window)) {
                // The frame moves; the window takes the size.
                QList<uint32_t> quadro;
                uint16_t mq = 0;
                if (m & XCB_CONFIG_WINDOW_X) { mq |= XCB_CONFIG_WINDOW_X; quadro << uint32_t(r->x); }
                if (m & XCB_CONFIG_WINDOW_Y) { mq |= XCB_CONFIG_WINDOW_Y; quadro << uint32_t(r->y - kTitulo); }
                if (m & XCB_CONFIG_WINDOW_WIDTH) { mq |= XCB_CONFIG_WINDOW_WIDTH; quadro << r->width; }
                if (m & XCB_CONFIG_WINDOW_HEIGHT) { mq |= XCB_CONFIG_WINDOW_HEIGHT; quadro << uint32_t(r->height + kTitulo); }
                xcb_configure_window(m_c, q, mq, quadro.constData());
                const uint32_t tamanho[] = {r->width, r->height};
                xcb_configure_window(m_c, r->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, tamanho);
            } else {
                QList<uint32_t> v;
                uint16_t mv = 0;
                if (m & XCB_CONFIG_WINDOW_X) { mv |= XCB_CONFIG_WINDOW_X; v << uint32_t(r->x); }
                if (m & XCB_CONFIG_WINDOW_Y) { mv |= XCB_CONFIG_WINDOW_Y; v << uint32_t(r->y); }
                if (m & XCB_CONFIG_WINDOW_WIDTH) { mv |= XCB_CONFIG_WINDOW_WIDTH; v << r->width; }
                if (m & XCB_CONFIG_WINDOW_HEIGHT) { mv |= XCB_CONFIG_WINDOW_HEIGHT; v << r->height; }
                xcb_configure_window(m_c, r->window, mv, v.constData());
            }
            break;
        }
        }
    }
    void emoldura(xcb_window_t w)
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        if (!g)
            return;
        const xcb_window_t q = xcb_generate_id(m_c);
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, q, m_raiz, g->x, int16_t(g->y - kTitulo), g->width,
                          uint16_t(g->height + kTitulo), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &mascara);
        std::free(g);
        xcb_change_save_set(m_c, XCB_SET_MODE_INSERT, w);
        xcb_reparent_window(m_c, w, q, 0, kTitulo);
        const uint32_t normal[] = {1, XCB_NONE};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, m_estado, m_estado, 32, 2, normal);
        xcb_map_window(m_c, w);
        xcb_map_window(m_c, q);
        m_quadros.insert(w, q);
        xcb_flush(m_c);
    }
    void solta(xcb_window_t w)
    {
        const xcb_window_t q = m_quadros.take(w);
        if (!q)
            return;
        xcb_unmap_window(m_c, w);
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, q), nullptr);
        xcb_reparent_window(m_c, w, m_raiz, g ? g->x : 0, int16_t(g ? g->y + kTitulo : 0));
        std::free(g);
        xcb_delete_property(m_c, w, m_estado);
        xcb_change_save_set(m_c, XCB_SET_MODE_DELETE, w);
        xcb_destroy_window(m_c, q);
        xcb_flush(m_c);
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_raiz = XCB_NONE;
    xcb_atom_t m_estado = XCB_NONE;
    QHash<xcb_window_t, xcb_window_t> m_quadros; // window, its frame
    xcb_window_t m_retida = XCB_NONE;
    bool m_saidaRetida = false;
    xcb_window_t m_adiada = XCB_NONE;
    bool m_mapaAdiado = false;
    bool m_saidaAdiada = false;
    QSocketNotifier *m_aviso = nullptr;
};

// The keyboard's way as the program read it (the X server's focus events
// and Qt's focus window), told when the main list does not get it back.
class RastroDoTeclado : public QObject, public QAbstractNativeEventFilter {
public:
    RastroDoTeclado()
    {
        m_tempo.start();
        qApp->installNativeEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow *j) { anota(QStringLiteral("Qt: ") + (j ? j->objectName() : QStringLiteral("nenhuma"))); });
    }
    ~RastroDoTeclado() override { qApp->removeNativeEventFilter(this); }
    QString texto() const { return m_linhas.join(QStringLiteral("; ")); }
    // The FocusIn events the program read for the X window `w`.
    int focosEm(xcb_window_t w) const { return m_focos.value(w); }
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (tipo != QByteArrayLiteral("xcb_generic_event_t"))
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(mensagem);
        const int t = ev->response_type & 0x7f;
        if (t == XCB_GE_GENERIC) {
            // XInput 2's device events, as Qt reads the pointer: evtype,
            // deviceid, time, detail, root, event.
            const auto *b = reinterpret_cast<const uint8_t *>(ev);
            uint16_t tipoXi = 0, aparelho = 0, fonte = 0;
            uint32_t tempo = 0, botao = 0, janela = 0;
            std::memcpy(&tipoXi, b + 8, 2);
            std::memcpy(&aparelho, b + 10, 2);
            std::memcpy(&fonte, b + 52, 2);
            std::memcpy(&tempo, b + 12, 4);
            std::memcpy(&botao, b + 16, 4);
            std::memcpy(&janela, b + 24, 4);
            if (tipoXi == 4 || tipoXi == 5) // XI_ButtonPress, XI_ButtonRelease
                anota(QStringLiteral("XI %1 %2 (aparelho %5 de %6) em %3 t=%4")
                          .arg(tipoXi == 4 ? QStringLiteral("press") : QStringLiteral("release"))
                          .arg(botao)
                          .arg(nomeDe(janela))
                          .arg(tempo)
                          .arg(aparelho)
                          .arg(fonte));
            return false;
        }
        if (t == XCB_BUTTON_PRESS || t == XCB_BUTTON_RELEASE) {
            const auto *b = reinterpret_cast<const xcb_button_press_event_t *>(ev);
            anota(QStringLiteral("X %1 %2 em %3 t=%4")
                      .arg(t == XCB_BUTTON_PRESS ? QStringLiteral("press") : QStringLiteral("release"))
                      .arg(b->detail)
                      .arg(nomeDe(b->event))
                      .arg(b->time));
            return false;
        }
        if (t != XCB_FOCUS_IN && t != XCB_FOCUS_OUT)
            return false;
        const auto *f = reinterpret_cast<const xcb_focus_in_event_t *>(ev);
        if (t == XCB_FOCUS_IN)
            ++m_focos[f->event];
        anota(QStringLiteral("%1 %2 modo %3 detalhe %4%5")
                  .arg(t == XCB_FOCUS_IN ? QStringLiteral("FocusIn") : QStringLiteral("FocusOut"), nomeDe(f->event))
                  .arg(f->mode)
                  .arg(f->detail)
                  .arg(ev->response_type & 0x80 ? QStringLiteral(" sintético") : QString()));
        return false;
    }

    // The clicks as Qt hands them out: to a window (before the program's
    // filters) and to the list's viewport (after them).
    void seguePonteiro(QObject *viewport)
    {
        m_viewport = viewport;
        qApp->installEventFilter(this);
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        if (alvo->isWindowType() || alvo == m_viewport)
            anota(QStringLiteral("Qt %1 em %2 t=%3")
                      .arg(t == QEvent::MouseButtonPress     ? QStringLiteral("press")
                           : t == QEvent::MouseButtonRelease ? QStringLiteral("release")
                                                             : QStringLiteral("duplo"))
                      .arg(alvo == m_viewport ? QStringLiteral("viewport") : alvo->objectName())
                      .arg(static_cast<const QMouseEvent *>(e)->timestamp()));
        return false;
    }
    void anota(const QString &l)
    {
        m_linhas << QStringLiteral("%1 ms %2").arg(m_tempo.elapsed()).arg(l);
        if (m_linhas.size() > 40)
            m_linhas.removeFirst();
    }

private:
    static QString nomeDe(xcb_window_t w)
    {
        for (const QWindow *j : QGuiApplication::allWindows())
            if (j->handle() && xcb_window_t(j->winId()) == w)
                return j->objectName();
        return QStringLiteral("0x%1").arg(w, 0, 16);
    }
    QObject *m_viewport = nullptr;
    QElapsedTimer m_tempo;
    QStringList m_linhas;
    QHash<xcb_window_t, int> m_focos;
};

// Where a double click that opened nothing stopped: the clicks' way, and
// the outcrop and "Geólogo" as they stand.
QString estadoDepoisDoClique(const RastroDoTeclado &rastro)
{
    const frmAfloramento *a = Forms::loaded<frmAfloramento>();
    return QStringLiteral("; afloramento %1; geólogo %2; caminho: %3")
        .arg(!a                ? QStringLiteral("não carregado")
             : a->naoLida()    ? QStringLiteral("não lido")
             : a->isVisible()  ? QStringLiteral("à vista")
                               : QStringLiteral("escondido"))
        .arg(Forms::isLoaded<frmGeologo>() ? QStringLiteral("carregado") : QStringLiteral("não carregado"))
        .arg(rastro.texto());
}

// Calls `fn` once, as `w` is shown: after the program's own look at the
// window before its show, before Qt maps it.
class AoMostrar : public QObject {
public:
    AoMostrar(QWidget *w, std::function<void()> fn) : m_fn(std::move(fn)) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show && m_fn)
            std::exchange(m_fn, {})();
        return false;
    }

private:
    std::function<void()> m_fn;
};

} // namespace

class TstListaPrincipal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString erro = esperaGerenciadorSeHouver(30000);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    void cleanup() { encerraPercurso(); }
    void duploCliqueDepoisDe_data();
    void duploCliqueDepoisDe();
};

void TstListaPrincipal::duploCliqueDepoisDe_data()
{
    QTest::addColumn<QString>("antes");
    QTest::newRow("nada") << QStringLiteral("nada");
    QTest::newRow("afloramento") << QStringLiteral("afloramento");
    QTest::newRow("afloramento novo") << QStringLiteral("novo");
    // Only where the test can play the window manager (none on the display).
    if (na_tela::semGerenciador())
        QTest::newRow("afloramento novo, saída da principal lida tarde") << QStringLiteral("novo, lida tarde");
    if (na_tela::semGerenciador())
        QTest::newRow("afloramento novo, principal tomada antes do mapa") << QStringLiteral("novo, tomada");
    // ... and whose hide it reads only once the main list has the keyboard.
    if (na_tela::semGerenciador())
        QTest::newRow("afloramento novo, principal solta com o teclado") << QStringLiteral("novo, tomada, teclado");
    QTest::newRow("exporta, regional diferente") << QStringLiteral("exporta");
    QTest::newRow("exporta, exportando") << QStringLiteral("exportando");
    // The X server's keyboard taken from "Exporta" until Qt takes it for
    // none, then given to the main list "Exporta" blocks (Qt does not take
    // that), "Exporta" unmapped and its activation unanswered: a window
    // manager of the test's that reads nothing. Where the test can play it.
    if (na_tela::semGerenciador())
        QTest::newRow("exporta, teclado na principal bloqueada") << QStringLiteral("exporta, bloqueada");
    // "Exporta" closed as the X server gave it the keyboard, before the
    // program heard of it: the keyboard falls to no window, and with no
    // window manager nothing else gives it back.
    if (na_tela::semGerenciador())
        QTest::newRow("exporta, fechada ao receber o teclado") << QStringLiteral("exporta, fechada");
    QTest::newRow("ajuda") << QStringLiteral("ajuda");
    QTest::newRow("todas") << QStringLiteral("todas");
    QTest::newRow("controle nativo") << QStringLiteral("nativo");
}

void TstListaPrincipal::duploCliqueDepoisDe()
{
    QFETCH(QString, antes);
    PastaTeste pasta(true, true);
    PlataformaFalsa plataforma;
    plataforma.processos = {nomeArquivoZorv()};
    plataforma.regional.pais = QStringLiteral("Portugal");
    MessageRecorder rec;
    RastroDoTeclado rastro;
    iniciaPercurso();
    registraJanelasExportacao();

    Main();
    frmLogin *login = Forms::loaded<frmLogin>();
    QVERIFY(login && login->isVisible());
    {
        const QString e = comoAssentou(login);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    // The window manager starts reading after the main window's show and
    // hide were sent, and reads the hide only as the main window is shown
    // again: it first takes the window in and maps it.
    const bool lidaTarde = antes == QLatin1String("novo, lida tarde");
    const bool comTeclado = antes == QLatin1String("novo, tomada, teclado");
    const bool tomada = antes == QLatin1String("novo, tomada") || comTeclado;
    std::unique_ptr<GerenciadorDeTeste> gerenciador;
    if (lidaTarde || tomada) {
        gerenciador = std::make_unique<GerenciadorDeTeste>();
        const QString e = gerenciador->inicia();
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
    QTest::keyClicks(login->txtUserName, QStringLiteral("demo"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("demo"));
    clica(login->cmdOK);
    QPointer<frmMain> principal = Forms::loaded<frmMain>();
    QVERIFY(principal && principal->isVisible());
    Grid *g = principal->MSF_Afloramento;
    const int linha = linhaCom(g, 1, QStringLiteral("AR-0001")) > 0 ? linhaCom(g, 1, QStringLiteral("AR-0001"))
                                                                      : g->rows() - 1;
    QVERIFY(linha > 0);
    // The main list's first show is read only as the program shows it once
    // more, after an outcrop (below); every other window as it comes.
    if (tomada) {
        gerenciador->adia(xcb_window_t(principal->winId()));
        gerenciador->le();
    }

    const auto passo = [&](const QString &qual) {
        bool feito = false;
        if (qual == QLatin1String("afloramento")) {
            confirmaGeologo(&feito);
            duploClique(g, linha);
            QVERIFY(feito);
            QVERIFY(deixaAfloramento());
        } else if (qual == QLatin1String("novo") || qual == QLatin1String("novo, lida tarde") || tomada) {
            if (lidaTarde)
                gerenciador->retemSaida(xcb_window_t(principal->winId()));
            confirmaGeologo(&feito);
            clica(principal->cmdCadastrarAfloramento);
            QVERIFY(feito);
            if (lidaTarde) {
                gerenciador->le();
                QVERIFY(passeio::espera(
                    [&] { return gerenciador->emoldurada(xcb_window_t(principal->winId())) && gerenciador->saidaRetida(); },
                    10000));
                // Read once the program is at work again, showing the window.
                QTimer::singleShot(0, gerenciador.get(), [&] { gerenciador->leSaida(); });
            }
            std::unique_ptr<AoMostrar> aoMostrar;
            if (tomada) {
                QVERIFY(passeio::espera([&] { return gerenciador->mapaAdiado() && gerenciador->saidaAdiada(); }, 10000));
                // The main list taken in once the program has looked (nothing
                // held it) and before Qt's map, which then changes nothing;
                // its hide read once that map is done.
                aoMostrar = std::make_unique<AoMostrar>(principal, [&] {
                    gerenciador->tomaAdiada();
                    if (comTeclado)
                        return;
                    QTimer::singleShot(0, gerenciador.get(), [&] {
                        xcb_connection_t *c = entrada_x::conexao();
                        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                        gerenciador->leSaida();
                    });
                });
            }
            QVERIFY(deixaAfloramento());
            if (comTeclado) {
                // The keyboard on the main list first (the program's checks
                // of its return done); then the window manager lets the
                // list go: only the program gives the keyboard to the list
                // it maps again.
                const QString e = comoAssentou(principal);
                QVERIFY2(e.isEmpty(), qPrintable(e));
                QVERIFY(gerenciador->saidaRetida());
                gerenciador->leSaida();
                // The X server's keyboard itself (Qt takes its loss in only
                // a while later).
                QVERIFY2(passeio::espera(
                             [&] { return principal && quadro_x::tecladoNoServidor() == principal->objectName(); },
                             10000),
                         qPrintable(QStringLiteral("o teclado não voltou à principal: no servidor em ")
                                    + quadro_x::tecladoNoServidor() + QStringLiteral("; teclado até aqui: ")
                                    + rastro.texto()));
            }
        } else if (qual == QLatin1String("exporta") || qual == QLatin1String("exportando")
                   || qual == QLatin1String("exporta, bloqueada") || qual == QLatin1String("exporta, fechada")) {
            const bool exporta = qual == QLatin1String("exportando");
            const bool bloqueada = qual == QLatin1String("exporta, bloqueada");
            const bool fechada = qual == QLatin1String("exporta, fechada");
            if (bloqueada) {
                gerenciador = std::make_unique<GerenciadorDeTeste>();
                const QString e = gerenciador->inicia();
                QVERIFY2(e.isEmpty(), qPrintable(e));
            }
            const xcb_window_t janelaPrincipal = xcb_window_t(principal->winId());
            bool preparada = true;
            quandoAberta<frmExporta>(
                [&, exporta, bloqueada, fechada](frmExporta *e) {
                    if (fechada) {
                        // The keyboard first on no window, as Qt hears;
                        // then the server gives it to "Exporta" and the
                        // program closes it before reading a thing.
                        xcb_connection_t *c = entrada_x::conexao();
                        const auto exportaX = xcb_window_t(e->winId());
                        preparada = passeio::espera([&] { return cantoVisivel(e->windowHandle()).has_value(); }, 10000);
                        xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
                        xcb_flush(c);
                        preparada = preparada && passeio::espera([] { return !QGuiApplication::focusWindow(); }, 10000);
                        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, exportaX, XCB_CURRENT_TIME);
                        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                        e->cmdSair->click();
                        return;
                    }
                    if (bloqueada) {
                        xcb_connection_t *c = entrada_x::conexao();
                        xcb_set_input_focus(c, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
                        xcb_flush(c);
                        const bool nenhuma = passeio::espera([] { return !QGuiApplication::focusWindow(); }, 10000);
                        const int antes = rastro.focosEm(janelaPrincipal);
                        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, janelaPrincipal, XCB_CURRENT_TIME);
                        xcb_flush(c);
                        preparada = nenhuma
                                    && passeio::espera([&] { return rastro.focosEm(janelaPrincipal) > antes; }, 10000);
                    }
                    if (exporta) {
                        e->chk[0]->setChecked(true);
                        clica(e->cmdExporta);
                    }
                    clica(e->cmdSair);
                },
                &feito);
            clica(principal->cmdExporta);
            QVERIFY(feito);
            QVERIFY2(preparada, qPrintable(QStringLiteral("o teclado não passou por nenhuma janela até a principal: ")
                                           + rastro.texto()));
            QVERIFY(!Forms::isLoaded<frmExporta>());
        } else if (qual == QLatin1String("ajuda")) {
            clica(principal->cmdAjuda);
        } else if (qual == QLatin1String("nativo")) {
            // The list's own X window, and its parents'.
            g->winId();
        }
    };
    if (antes == QLatin1String("todas")) {
        for (const char *qual : {"afloramento", "novo", "exporta", "ajuda"}) {
            passo(QString::fromLatin1(qual));
            if (QTest::currentTestFailed())
                return;
        }
    } else {
        passo(antes);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(passeio::espera([&] { return principal && principal->isVisible(); }, 10000));
    // The main window as the user left it: no control of it with an X
    // window of its own (checked after the double click, the user's fault).
    const QStringList n = antes == QLatin1String("nativo") ? QStringList() : nativos(principal);
    {
        const QString e = comoAssentou(principal);
        if (!e.isEmpty()) // the whole way, past the length a failure's message keeps
            qInfo("%s", qPrintable(rastro.texto()));
        QVERIFY2(e.isEmpty(), qPrintable(QStringLiteral("a janela principal não voltou à frente: ") + e
                                         + QStringLiteral(", no servidor em ") + quadro_x::tecladoNoServidor()
                                         + QStringLiteral("; teclado até aqui: ") + rastro.texto()));
    }
    QVERIFY2(passeio::espera([&] { return principal && cantoVisivel(principal->windowHandle()).has_value(); }, 10000),
             "a janela principal não está à vista no servidor X");

    // The user's double click on the row: the outcrop's "Geólogo" comes.
    rec.limpa();
    bool veio = false;
    quandoAberta<frmGeologo>([](frmGeologo *geo) { geo->cmdCancel_Click(); }, &veio);
    rastro.seguePonteiro(g->viewport());
    rastro.anota(QStringLiteral("linha atual %1").arg(g->row()));
    db::liga(g, &Grid::duploClique, g, [&rastro, g] { rastro.anota(QStringLiteral("duploClique, linha %1").arg(g->row())); });
    const QModelIndex i = g->model()->index(linha - 1, 1);
    g->scrollTo(i);
    const QPoint ponto = g->viewport()->mapToGlobal(g->visualRect(i).center());
    QVERIFY2(entrada_x::duploCliqueRecebido(ponto, principal),
             qPrintable(QStringLiteral("o duplo clique não chegou inteiro à janela principal; caminho: ") + rastro.texto()));
    const bool chegou = passeio::espera([&] { return veio; }, 8000);
    if (!chegou) // the whole way, past the length a failure's message keeps
        qInfo("%s", qPrintable(estadoDepoisDoClique(rastro)));
    const QWidget *sob = QApplication::widgetAt(ponto);
    QVERIFY2(chegou, qPrintable(QStringLiteral("o duplo clique na linha %1 (%2,%3, sob ele %4) não abriu nada%5")
                                    .arg(linha)
                                    .arg(ponto.x()).arg(ponto.y())
                                    .arg(sob ? sob->objectName() + QLatin1Char(' ') + QString::fromLatin1(sob->metaObject()->className())
                                             : QStringLiteral("nada do programa"))
                                    .arg((rec.caixas.isEmpty() ? QString()
                                                               : QStringLiteral("; caixas: ") + rec.textos().join(QStringLiteral(" | ")))
                                         + estadoDepoisDoClique(rastro))));
    // Its "Cancelar" leaves the outcrop unopened: the main list back.
    QVERIFY(passeio::espera([&] { return principal && principal->isVisible(); }, 10000));
    QVERIFY2(n.isEmpty(), qPrintable(QStringLiteral("controles com janela X própria: ") + n.join(QStringLiteral(", "))));
}

int main(int argc, char **argv) { return na_tela::principal<TstListaPrincipal>(argc, argv, 300000, "Totals"); }

#include "tst_lista_principal_xvfb.moc"
