#pragma once
// Building blocks of the windows' layouts: picture-bar buttons, framed input
// groups, labels and header boxes, each named so code and tests find it by
// name. Windows use these instead of defining their own.

#include <QString>
#include <QStyle>

class QFormLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Twips (the classic layouts' unit) to pixels.
int tw(int twips);

// A bar button: its picture above its caption, 1200 x 825 twips unless a
// width is given, widened when the caption does not fit. The picture follows
// the button's role (cmdAdd, cmdUpdate/cmdOK, cmdEdit, cmdCancel, cmdDelete,
// cmdSair, cmdIncluir...); other buttons get a general one unless given.
QPushButton *botaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica,
                        int larguraTwips = 1200);
QPushButton *botaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica,
                        QStyle::StandardPixmap figura, int larguraTwips = 1200);
// Sizes a bar button for its caption (after a caption change).
void ajustaBotaoBarra(QPushButton *b);
// The square picture button beside a list (375 twips, no caption): the add
// button ("Incluir") or the delete button ("Excluir"). Enter in the window's
// inputs never reaches it.
QPushButton *botaoDaLista(QWidget *pai, const QString &nome, bool incluir);

// A frame with a bold title and a form layout for label/input rows.
QFormLayout *quadro(QWidget *pai, const QString &titulo, QGroupBox **caixa = nullptr);
// A frame with a bold title around the given layout.
QGroupBox *grupo(QWidget *pai, const QString &titulo, QLayout *conteudo);
// A frame with a bold title and a grid of labels above their inputs (par).
QGroupBox *grupo(QWidget *pai, const QString &titulo, QGridLayout **grade);
// A label in the normal weight (inside a bold-titled frame).
QLabel *rotulo(QWidget *pai, const QString &texto);
// A label above its input in a frame's grid, as the classic forms lay them out.
void par(QGridLayout *g, int linha, int coluna, QWidget *pai, const QString &texto, QWidget *w, int span = 1);
// An input with its unit label ("%", "m") right after it.
QWidget *comUnidade(QWidget *pai, QWidget *caixa, QLabel *unidade);

// A text box named nome with an optional length limit.
QLineEdit *caixaTexto(QWidget *pai, const QString &nome, int maximo = 0);
// A header box: a text box that stays disabled.
QLineEdit *caixaCabecalho(QWidget *pai, const QString &nome, int maximo = 0);
