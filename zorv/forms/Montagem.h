#pragma once
// Building blocks of the windows' layouts: picture-bar buttons, framed input
// groups and header boxes, each named so code and tests find it by name.

#include <QString>

class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A bar button (1200 x 825 twips) with its caption and tool tip.
QPushButton *botaoBarra(QWidget *pai, const QString &nome, const QString &texto, const QString &dica);
// Sizes a bar button for its caption (after a caption change).
void ajustaBotaoBarra(QPushButton *b);
// A frame with a bold title and a form layout for label/input rows.
QFormLayout *quadro(QWidget *pai, const QString &titulo, QGroupBox **caixa = nullptr);
// A text box named nome with an optional length limit.
QLineEdit *caixaTexto(QWidget *pai, const QString &nome, int maximo = 0);
// A header box: a text box that stays disabled.
QLineEdit *caixaCabecalho(QWidget *pai, const QString &nome, int maximo = 0);
