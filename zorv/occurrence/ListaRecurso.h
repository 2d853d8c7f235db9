#pragma once
// The shape the five lists of a mineral resource share (substances, ore
// bodies, gangue, metallogeny, processes): the resource and outcrop keys in
// two header boxes filled at load from the resource on screen, the rows of
// that resource under "Nº" in column 1 after a narrow empty column, the
// record window opened modeless beside the list (which stays usable), and
// the resource window shown again when the list closes.

#include "ListWindow.h"

class QLineEdit;

class ListaRecurso : public ListWindow {
    Q_OBJECT
public:
    QLineEdit *txtCodRecMin, *txtCodAflo;

protected:
    // `d` gives the caption, the list frame, the grid and add button, the
    // columns after column 0, the query (?1 = the resource) and the record
    // window; the rest is the shape's.
    ListaRecurso(const QString &nome, ListWindow::Declaracao d);
    void preencheCabecalho() override;
};

// A list button of the resource window: the list (its load fills it) shown
// modeless in the resource window's place.
void mostraListaRecurso(Form &lista);
