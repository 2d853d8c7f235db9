#pragma once
// Access keys. Where two buttons in sight and enabled in one window share a
// letter, Qt only moves the focus between them at Alt+letter and presses
// neither; the one the window's mode is about is pressed instead (in edit
// mode "&Confirmar" over the outcrop's "&Contatos"), and the other is still
// reached by Tab or a click. The application's rule for every window,
// installed by the first window built.

#include <QList>

class QAbstractButton;
class QKeySequence;
class QWidget;

// The window's buttons in sight and enabled whose access key is `tecla`,
// the one Alt+letter presses first: the window's choice for its mode
// (Form::pesoDoAtalho), then the first in reading order.
QList<QAbstractButton *> botoesDoAtalho(QWidget *janela, const QKeySequence &tecla);

void instalaAtalhosDasJanelas();
