#pragma once
// Where the keyboard goes as windows open and close, on every desktop and
// where no window manager gives it (X11 without one, Xwayland):
// - a window that opens on a new record has it in its first input in Tab
//   order, so the user types at once (Form asks for it);
// - a window the program hides while it holds the keyboard gives it back to
//   the window it was opened from (its transient parent or parent: modal or
//   not, a message box too), else to the window the program showed last;
// - a window a modal one blocks that is given the keyboard anyway (a click
//   on it, the window manager's choice) hands it to the modal window, where
//   the user's keys are taken, also those that come before the window
//   manager has moved the keyboard (or if it never does);
// - keys typed ahead of a window (after the key or click that opens it,
//   before it has the keyboard; after a modal window closes, before its
//   opener has it back) are held, not acted on by the window left behind,
//   and handed to the window awaited once it has the keyboard, in order;
//   a window that does not get it within a bound lets them go to where the
//   keyboard is;
// - where Qt takes no window for the keyboard while the X server has it on
//   a shown window of the program, the program is told so.

class QWidget;
class QWindow;

// The program's top-level widget a window system's window belongs to (the
// one the window is the handle of, or lies inside: a native control's), or
// nullptr.
QWidget *widgetDe(const QWindow *janela);

// Whether the control takes typing now: a box, list, text area, tick or
// option, enabled and not read-only.
bool ehEntrada(const QWidget *w);

// The first input in the window's Tab order, or nullptr.
QWidget *primeiraEntrada(QWidget *janela);

// The keyboard into the window's first input, unless the window has put it
// in an input itself.
void tecladoNaPrimeiraEntrada(QWidget *janela);

// The keyboard, let go by a control of the window the program is about to
// disable or hide, to where Qt's own hand-on would have ended: the control
// itself while it still takes it, else the next in Tab order that does.
void tecladoDepoisDe(QWidget *janela, QWidget *largada);

// A modal window about to be shown: keys already on their way to its opener
// are taken now and wait for the modal window (once it blocks its opener,
// Qt drops the opener's keys before any filter sees them).
void antesDeBloquear(QWidget *modal);

// The application's rule for every window; installed once, by the first
// window built.
void instalaRetornoDoTeclado();
