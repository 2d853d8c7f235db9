#pragma once
// Key filters of the boxes that accept only some characters. A filter sees
// every key before the box; keys that only move the focus, press the default
// or cancel button or move the caret pass untouched.

#include <QString>

class QEvent;

enum class TipoTecla {
    Livre,      // not an edit: Tab, Enter, Escape, arrows, modifiers, copy
    Retrocesso, // Backspace
    Texto,      // printable characters (in texto)
    Outra,      // any other edit: Delete, paste, cut, undo, control characters
};

// Classifies a KeyPress or InputMethod event; other events are Livre.
TipoTecla classificaTecla(QEvent *evento, QString *texto);

// A FocusOut that moves the focus to another control of the window: not the
// window losing the activation to a message box, another window or a popup.
// The leave-the-box checks run only then, so a box's own "Valor inválido"
// box never stacks a second message on it.
bool saiuDaCaixa(QEvent *evento);

class QLineEdit;
class QWidget;

// Typing limits. A line edit's maximum length also cuts what the program
// writes into it, so a stored value longer than its box would be shown cut
// and saved cut. While the program writes stored values into a window
// (between liberaLimites and restauraLimites) its boxes take any length;
// afterwards each box's maximum length is its typing limit or the length of
// what it shows, whichever is greater, and every later change of the text
// (typing, clearing, another row) brings it back that way: typing never
// makes a text longer than the limit allows nor lengthens a longer stored
// text, which stays whole until the user shortens it.
// The box's typing limit (its designed maximum length); 0: none.
int limiteDigitacao(const QLineEdit *caixa);
void liberaLimites(QWidget *janela);
void restauraLimites(QWidget *janela);

// Appends text at the end of the box, whatever the caret or selection, and
// puts the caret after the last character; the box's maximum length cuts it.
void acrescentaNoFim(QLineEdit *caixa, const QString &texto);
// Boxes with a key filter take no context-menu paste and no drops.
void preparaCaixaFiltrada(QLineEdit *caixa);
// A size box: digits, "," (the "." key types one) and Backspace; anything
// else is dropped without a word. Delete and the caret keys act as usual.
void filtraTamanho(QLineEdit *caixa);
// A box that reads the decimal rule (lerDecimal): the "." key types ","
// (through the box's other key filters, which see a "," key); every other
// key, paste included, is left to the box and its filters. Installed once
// per box, however often asked.
void filtraDecimal(QLineEdit *caixa);

