#pragma once
// A control that took another's place under the pointer during a wait (the
// "&Novo" that came where "&Confirmar" was while the save waited for another
// user's lock) acts on a press only once the pointer has left it, however
// long the user waited: a press there, before the pointer moved, was aimed
// at what stood there. The control the user saw under the pointer is never
// held, nor is the keyboard. No clock decides it: the user may have read the
// screen or not, only the pointer's way tells.
//
// The pointer's way is read from where it is (QCursor::pos()), not only from
// the moves the windows are sent: behind the wait's modal box the window
// system's moves never reach the program. The box itself is nothing the
// user aims at: the pointer on it aims at what it stands over, so the list
// under a box given up takes the next click.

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
    // Each slice of a wait, and whenever the pointer's place matters: where
    // the pointer is now, moved behind a modal box or not.
    void olha();
    // The box of the wait while it is shown (nullptr once gone), and whether
    // the windows shown from now on are the step's last word on its wait (the
    // box at the bound): both stand over what the user aims at.
    void caixa(QWidget *caixa);
    void caixasDaEspera(bool sim) { m_caixasDaEspera = sim; }
    // The step that waited is over: the control now under the pointer, when
    // another, is held until the pointer leaves it.
    void passoTermina();
    QWidget *retido() const { return m_retido; }

private:
    void ponteiroEm(const QPoint &global);
    QWidget *alvo(const QPoint &global) const;

    bool m_acompanha = false;
    bool m_caixasDaEspera = false;
    QPointer<QWidget> m_visto;  // under the pointer as the user last moved it during the step
    QPointer<QWidget> m_retido; // takes no press until the pointer leaves it
    QPointer<QWidget> m_caixa;  // a box of the wait: what it stands over counts
    QPointer<QWidget> m_janela; // the window the wait's box was shown over
    QPoint m_onde;              // the pointer's place when last seen
};
