// The X server's key events as the keyboard rules read and readdress them
// in their native event filters: events laid out in memory as the server
// sends them, asked what they are, for which window, and sent elsewhere.
#include "MolduraDoGerenciador.h"

#include <QWindow>
#include <QtTest>

#include <cstring>
#include <xcb/xcb.h>

namespace {

// A key event as the X server lays it out; `enviado` sets the flag the
// server puts on an event a client sent.
xcb_key_press_event_t teclaX(uint8_t tipo, bool enviado, uint32_t tempo, xcb_window_t janela)
{
    xcb_key_press_event_t k{};
    k.response_type = uint8_t(tipo | (enviado ? 0x80 : 0));
    k.detail = 38; // a keycode
    k.sequence = 0x1234;
    k.time = tempo;
    k.root = 0x1ab;
    k.event = janela;
    k.child = 0x3cd;
    k.root_x = 512;
    k.root_y = 300;
    k.event_x = 12;
    k.event_y = 7;
    k.state = XCB_MOD_MASK_SHIFT;
    k.same_screen = 1;
    return k;
}

} // namespace

class TstMolduraTeclas : public QObject {
    Q_OBJECT
private slots:
    void leTecla_data();
    void leTecla();
    void redireciona_data();
    void redireciona();
};

void TstMolduraTeclas::leTecla_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("enviado");
    QTest::addColumn<uint>("tempo");
    QTest::addColumn<bool>("ehTecla");
    QTest::addColumn<bool>("apertada");
    QTest::newRow("apertada") << int(XCB_KEY_PRESS) << false << 81234u << true << true;
    QTest::newRow("solta") << int(XCB_KEY_RELEASE) << false << 81240u << true << false;
    QTest::newRow("apertada, reenviada") << int(XCB_KEY_PRESS) << true << 81234u << true << true;
    QTest::newRow("solta, reenviada") << int(XCB_KEY_RELEASE) << true << 81240u << true << false;
    // The server's clock wraps after some 49 days: its top bit is time too.
    QTest::newRow("hora alta") << int(XCB_KEY_PRESS) << false << 0xfffffff0u << true << true;
    QTest::newRow("botão") << int(XCB_BUTTON_PRESS) << false << 5u << false << false;
    QTest::newRow("movimento") << int(XCB_MOTION_NOTIFY) << false << 5u << false << false;
    QTest::newRow("foco perdido, enviado") << int(XCB_FOCUS_OUT) << true << 0u << false << false;
    QTest::newRow("mensagem de cliente") << int(XCB_CLIENT_MESSAGE) << true << 0u << false << false;
    // XInput 2's events come as generic events, never read as core keys.
    QTest::newRow("evento genérico") << int(XCB_GE_GENERIC) << false << 5u << false << false;
}

void TstMolduraTeclas::leTecla()
{
    QFETCH(int, tipo);
    QFETCH(bool, enviado);
    QFETCH(uint, tempo);
    QFETCH(bool, ehTecla);
    QFETCH(bool, apertada);
    const xcb_key_press_event_t k = teclaX(uint8_t(tipo), enviado, tempo, 0x400007);
    const std::optional<moldura::Tecla> t = moldura::teclaDe(&k);
    QCOMPARE(t.has_value(), ehTecla);
    if (!t)
        return;
    QCOMPARE(t->apertada, apertada);
    QCOMPARE(t->enviada, enviado);
    QCOMPARE(t->tempo, quint32(tempo));
}

void TstMolduraTeclas::redireciona_data()
{
    // The window the event names: 0 the blocked top-level window, 1 a child
    // of it, 2 a window not the program's. The destination: 0 the modal
    // window, 1 a window with no native window yet.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("origem");
    QTest::addColumn<int>("destino");
    QTest::addColumn<bool>("redirecionada");
    QTest::newRow("apertada na bloqueada") << int(XCB_KEY_PRESS) << 0 << 0 << true;
    QTest::newRow("solta na bloqueada") << int(XCB_KEY_RELEASE) << 0 << 0 << true;
    QTest::newRow("apertada numa filha") << int(XCB_KEY_PRESS) << 1 << 0 << true;
    QTest::newRow("apertada noutro programa") << int(XCB_KEY_PRESS) << 2 << 0 << true;
    QTest::newRow("destino sem janela nativa") << int(XCB_KEY_PRESS) << 0 << 1 << false;
    QTest::newRow("não é tecla") << int(XCB_BUTTON_PRESS) << 0 << 0 << false;
}

void TstMolduraTeclas::redireciona()
{
    QFETCH(int, tipo);
    QFETCH(int, origem);
    QFETCH(int, destino);
    QFETCH(bool, redirecionada);
    QWindow bloqueada;
    bloqueada.create();
    QWindow filha(&bloqueada);
    filha.create();
    QWindow modal;
    modal.create();
    QWindow semNativa;
    QVERIFY(bloqueada.winId() != modal.winId() && filha.winId() != bloqueada.winId());
    QWindow *origens[] = {&bloqueada, &filha, nullptr};
    QWindow *destinos[] = {&modal, &semNativa};
    const xcb_window_t alheia = xcb_window_t(modal.winId() + 1000);
    const xcb_window_t de = origens[origem] ? xcb_window_t(origens[origem]->winId()) : alheia;

    xcb_key_press_event_t k = teclaX(uint8_t(tipo), false, 81234, de);
    const bool ehTecla = tipo == XCB_KEY_PRESS || tipo == XCB_KEY_RELEASE;
    QCOMPARE(moldura::janelaDaTecla(&k), ehTecla ? origens[origem] : nullptr);

    const xcb_key_press_event_t antes = k;
    QCOMPARE(moldura::redirecionaTecla(&k, destinos[destino]), redirecionada);
    xcb_key_press_event_t esperado = antes;
    if (redirecionada) {
        esperado.event = xcb_window_t(destinos[destino]->winId());
        esperado.child = XCB_NONE;
        QCOMPARE(moldura::janelaDaTecla(&k), destinos[destino]);
    }
    // Only the window and its child change: the key, its time, state and
    // place stay as typed.
    QCOMPARE(k.event, esperado.event);
    QCOMPARE(k.child, esperado.child);
    QVERIFY(std::memcmp(&k, &esperado, sizeof k) == 0);
}

QTEST_MAIN(TstMolduraTeclas)
#include "tst_moldura_teclas.moc"
