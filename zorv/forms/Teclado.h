#pragma once
// Key filters of the boxes that accept only some characters. A filter sees
// every key before the box; keys that only move the focus, press the default
// or cancel button or move the caret pass untouched.

#include <QString>
#include <QStringView>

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
class QPlainTextEdit;
class QWidget;

// Characters as the database counts them (code points): a pictograph
// outside the basic plane is one, though QString holds it in two halves.
qsizetype caracteres(QStringView texto);

// Typing limits, in characters as the database counts them; a cut falls
// between whole characters only (a letter keeps its combining accents).
// Nothing the user puts into a limited box (typed, pasted by
// key or menu, dropped, brought back by undo) makes its text longer than the
// limit: what goes in is cut to the room left once what it replaces is
// gone, so a paste over a whole text longer than the limit keeps only the
// limit. A stored value longer than its box is still shown whole and kept
// whole while the user leaves it alone; it can be shortened, and undo may
// bring it back as it was shown.
// A line edit's designed maximum length is its limit. QLineEdit's own
// maximum counts UTF-16 units (half a pictograph) and cuts before anyone
// can see what came in, so once the window first frees or restores its
// limits (liberaLimites, restauraLimites; every window's load ends with
// restauraLimites, a new record's as a stored one's) the box takes any
// length and a validator on it (chained to one it already has) holds the
// limit. What the program writes into it is its own business.
// The box's typing limit (its designed maximum length); 0: none.
int limiteDigitacao(const QLineEdit *caixa);
// A multi-line box has no maximum of its own: this gives it one, held the
// same way (what the user adds is cut, a stored longer text stays whole).
void limitaTexto(QPlainTextEdit *caixa, int limite);
int limiteDigitacao(const QPlainTextEdit *caixa);
void liberaLimites(QWidget *janela);
void restauraLimites(QWidget *janela);
// Every line box of the window shows the start of its text (setText leaves
// the caret, and so the view, at the end of a text longer than the box), and
// goes on showing it after each later write of the program's.
void mostraInicios(QWidget *janela);
// The same at a show, for the boxes the user is not in whose text is wider
// than they are (a shorter one is seen whole, and its caret stays): what an
// opener or a rule wrote, before or after the window's load, shows its start.
// Every window's show calls it (Form).
void acompanhaInicios(QWidget *janela);

// Appends text at the end of the box, whatever the caret or selection, and
// puts the caret after the last character; the box's limit cuts it.
void acrescentaNoFim(QLineEdit *caixa, const QString &texto);
// Boxes with a key filter take no context-menu paste and no drops.
void preparaCaixaFiltrada(QLineEdit *caixa);
// A size box: digits, "," (the "." key types one) and Backspace; anything
// else is dropped without a word. Delete and the caret keys act as usual.
void filtraTamanho(QLineEdit *caixa);
// A box that reads the decimal rule (lerDecimal): the "." key types ","
// (through the box's other key filters, which see a "," key), also when it
// comes with other keys in one event (keys that piled up while the program
// was busy) or through an input method's commit; every other key, paste
// included, is left to the box and its filters. Installed once per box,
// however often asked.
void filtraDecimal(QLineEdit *caixa);

