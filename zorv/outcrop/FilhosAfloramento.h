#pragma once
// The outcrop's own lists (contacts, structures, illustrations) and their
// editors share one shape: the list hangs from the outcrop window and opens
// its editor modally; the editor reads and writes the current outcrop's rows.

#include "ListWindow.h"
#include "RecordWindow.h"

// The outcrop window, when loaded (found by name: these windows are built
// apart from it).
Form *janelaAfloramento();

// A list of the outcrop's rows: modal editor, "Selecione um item no grid."
// without a row, header copied from and to the outcrop's key and toponymy,
// outcrop window shown again at unload.
ListWindow::Declaracao declaracaoListaAfloramento();

// The lists' common window: fixed size, the outcrop's key and toponymy in
// the header.
class ListaDoAfloramento : public ListWindow {
    Q_OBJECT
public:
    QLineEdit *txtCodBrelvo = nullptr;
    QLineEdit *txtToponimia = nullptr;

protected:
    using ListWindow::ListWindow;
    // Declares the list and builds its header boxes.
    void declaraLista(const Declaracao &d);
};

// The outcrop window's button for list F (see abreListaDoAfloramentoAtual).
template <class F> void abreListaAfloramento()
{
    abreListaDoAfloramentoAtual([]() -> Form & { return Forms::get<F>(); }, janelaAfloramento);
}

// An editor of the outcrop's rows: only the current outcrop's rows are read
// and updated; a negative pk starts a new row; after a delete it stays
// emptied; "A&pagar" hidden in edit mode; focus on the first input.
RecordWindow::Ficha fichaEditorAfloramento();
