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

// Framed, its frame still for a moment, and given the keyboard.
inline bool assentada(QWidget *w)
{
    QPointer<QWidget> p(w);
    QRect antes;
    QElapsedTimer parada;
    parada.start();
    return passeio::espera(
        [&] {
            if (!p)
                return true;
            bool emQuadro = false;
            const QRect q = quadroNoServidor(p->windowHandle(), &emQuadro);
            if (q != antes) {
                antes = q;
                parada.restart();
            }
            return (emQuadro || na_tela::semGerenciador()) && parada.elapsed() >= 300
                   && QGuiApplication::focusWindow() == p->windowHandle();
        },
        15000);
}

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
