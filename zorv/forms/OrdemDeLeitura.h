#pragma once
// Tab order. Tab walks a window in reading order, computed from where the
// controls stand whenever the window's layout changes (the window shown, a
// frame shown or hidden, a button bar swapped, a mode switch) and written
// into Qt's own focus chain, so Tab, Shift+Tab and the window's first focus
// all follow it, in every kind of window.

#include <QList>
#include <QObject>
#include <QPointer>

class QLayout;
class QWidget;

// The controls that take the focus in a window, in reading order: top to
// bottom, then left to right, a frame's controls together where the frame
// stands. Controls whose tops lie above the middle of a row's first one
// share its row. Hidden controls are left out; disabled ones, and those Tab
// passes over for now (a radio button while another of its group holds the
// group's stop), keep their place. A declared column (colunaDeLeitura) is
// read as a frame is: its controls together, top to bottom.
QList<QWidget *> ordemDeLeitura(QWidget *janela);

// Declares a layout's controls a column of their own: a record laid out in
// columns of fields side by side is filled down each column, so its
// controls are read together where the column stands, not row by row
// across the columns.
void colunaDeLeitura(QLayout *coluna);
// The outermost declared column a control stands in, or nullptr.
QLayout *colunaDe(const QWidget *w);

// The layout work a window still has queued (a list filled grows its combo,
// a frame shown), done now, innermost first as the event loop would: each
// layout done tells the one around it.
void fazLayoutsPendentes(QWidget *janela);

// Keeps one window's focus chain in reading order: written when the window
// is shown and after each layout change the window sees, or when asked.
class OrdemTab : public QObject {
public:
    explicit OrdemTab(QWidget *janela);

    // The window's own order where it departs from the reading order: these
    // controls, in this order, take the places the reading order gives them.
    void setPropria(const QList<QWidget *> &ordem);
    // Writes the order now, after the layout work the window still has
    // pending (a mode switch has just shown and hidden its buttons).
    void refaz();

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void escreve();
    QWidget *m_janela;
    QList<QPointer<QWidget>> m_propria;
    bool m_escrevendo = false;
};
