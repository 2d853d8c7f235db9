#pragma once
// A control that took another's place under the pointer during a wait (the
// "&Novo" that came where "&Confirmar" was while the save waited for another
// user's lock) acts on a press only once the pointer has left it, however
// long the user waited: a press there, before the pointer moved, was aimed
// at what stood there. The control the user saw under the pointer is never
// held, nor is the keyboard. No clock decides it: the user may have read the
// screen or not, only the pointer's way tells.

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QEvent;
class QObject;

class ControleTrocado {
public:
    // Every event the application gets, before anything else looks at it;
    // true when it is a press (or its double click or release) on the held
    // control.
    bool filtra(QObject *o, QEvent *e);
    // A step begins to wait: what stands under the pointer now is what the
    // user aims at, until the pointer moves.
    void esperaComeca();
    // The step that waited is over: the control now under the pointer, when
    // another, is held until the pointer leaves it.
    void passoTermina();
    QWidget *retido() const { return m_retido; }

private:
    void ponteiroEm(const QPoint &global);

    bool m_acompanha = false;
    QPointer<QWidget> m_visto;  // under the pointer as the user last moved it during the step
    QPointer<QWidget> m_retido; // takes no press until the pointer leaves it
    QPoint m_onde;              // the pointer's place by the last event that told it
};
