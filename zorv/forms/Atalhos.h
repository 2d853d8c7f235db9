#pragma once
// Access keys. Every control of a window that draws one (a button's
// caption, a group's title, a label's for its input) draws a letter no
// other control in sight draws, so Alt+letter presses exactly the control
// it is drawn under. Where two captions ask for one letter, as a desktop's
// accelerator manager does, one keeps it and the other takes another letter
// of its own caption: "&Sair" keeps its letter first (leaving is always the
// same key), then the controls in reading order, and a delete button last:
// it never holds a letter another control shows. The letters are handed out
// again whenever the window is shown, a control in it is shown or hidden,
// and before each Alt+key reaches the window's shortcuts, so the letters
// drawn are always the ones that work. Letters the window's own shortcuts
// (QShortcut) hold are never handed out.

#include <QList>
#include <QString>

class QWidget;

namespace atalhos {

// A control whose access key never takes a letter another control asked
// for (a delete button).
void marcaExclusao(QWidget *controle);
bool ehExclusao(const QWidget *controle);

// The controls of the window in sight that draw an access key, in the
// order they were given their letters.
QList<QWidget *> controlesComLetra(QWidget *janela);
// The caption the control shows now ("S&ubstância"), and the one its
// window gave it ("&Substância").
QString legenda(const QWidget *controle);
QString legendaDeclarada(const QWidget *controle);
// The uppercase letter a caption marks ("&Sair" -> 'S'), or a null QChar.
QChar letraDe(const QString &legenda);

// Hands the window's letters out now.
void distribui(QWidget *janela);

} // namespace atalhos

// The application's rule for every window, installed by the first window
// built.
void instalaAtalhosDasJanelas();
