#pragma once
// What the keyboard tests through the X server share: where the program
// says the keyboard is, a window settled on screen with the keyboard, and
// the user's click on a button made by the X server.

#include "EntradaX.h"
#include "PasseioJanelas.h"
#include "QuadroX.h"
#include "TelaVirtual.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWindow>

#include <cstdlib>

namespace percurso_teste {

inline QString nomeDe(const QWidget *w)
{
    return w ? w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className())
             : QStringLiteral("nenhum");
}

// The keyboard's window and control as the program has them.
inline QString ondeEsta()
{
    const QWindow *j = QGuiApplication::focusWindow();
    return QStringLiteral("janela %1, controle %2")
        .arg(j ? j->title() : QStringLiteral("nenhuma"), nomeDe(QApplication::focusWidget()));
}

// Whether the X server's keyboard is on the window or its frame.
inline bool tecladoDoServidorEm(const QWidget *w)
{
    const QString onde = quadro_x::tecladoNoServidor();
    return onde == w->objectName() || onde == QStringLiteral("moldura de ") + w->objectName();
}

// Framed by the window manager, its frame still for a moment, and given the
// keyboard: where a user's click lands on it. Empty when so (or when the
// window is gone); else what the X server and Qt had at the end (a failure
// seen once under heavy load showed a window Qt believed shown and focused,
// with no frame). Under weston's Xwayland the X server's keyboard too: on a
// busy machine weston gave it to the window well after Qt had settled on
// it, and keys typed meanwhile went to no window, never to the program
// (the user types once the window shows itself active).
inline QString comoAssentou(QWidget *w)
{
    QPointer<QWidget> p(w);
    QRect antes;
    bool emQuadro = false;
    QElapsedTimer parada;
    parada.start();
    const bool ok = passeio::espera(
        [&] {
            if (!p)
                return true;
            emQuadro = false;
            const QRect q = quadroNoServidor(p->windowHandle(), &emQuadro);
            if (q != antes) {
                antes = q;
                parada.restart();
            }
            return (emQuadro || na_tela::semGerenciador()) && parada.elapsed() >= 300
                   && QGuiApplication::focusWindow() == p->windowHandle()
                   && (!na_tela::noXwayland() || tecladoDoServidorEm(p));
        },
        15000);
    if (ok || !p)
        return {};
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    int mapa = -1;
    if (c && p->windowHandle() && p->windowHandle()->handle()) {
        xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(
            c, xcb_get_window_attributes(c, xcb_window_t(p->winId())), nullptr);
        mapa = a ? a->map_state : -1;
        std::free(a);
    }
    const QWindow *foco = QGuiApplication::focusWindow();
    return QStringLiteral("%1: quadro %2,%3 %4x%5%6, parado há %7 ms, mapa no servidor %8, teclado em %9, no servidor em %10")
        .arg(p->objectName())
        .arg(antes.x()).arg(antes.y()).arg(antes.width()).arg(antes.height())
        .arg(emQuadro ? QString() : QStringLiteral(" sem moldura"))
        .arg(parada.elapsed())
        .arg(mapa)
        .arg(foco ? foco->objectName() : QStringLiteral("nenhuma"), quadro_x::tecladoNoServidor());
}

inline bool assentada(QWidget *w) { return comoAssentou(w).isEmpty(); }

// The user's click on a button of the window, through the X server.
inline bool clicaNoServidor(QAbstractButton *b)
{
    if (!b || !b->isVisible() || !b->isEnabled())
        return false;
    // The pointer comes from elsewhere: a button that took the place of the
    // one just clicked acts once the pointer has left it.
    entrada_x::move(b->mapToGlobal(QPoint(b->width() / 2, -b->height())));
    QTest::qWait(100);
    return entrada_x::clique(b->mapToGlobal(b->rect().center()));
}

} // namespace percurso_teste
