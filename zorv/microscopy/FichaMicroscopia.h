#pragma once
// The thin section's part of the microscopy hub's editors: every row
// belongs to the section the register shows (NULL when none is stored, so a
// save without a section is refused by the database), written again by
// every save; any row is found by its key alone; the hub is the parent.
// Each editor adds what is its own.

#include "FamiliaDeLista.h"

EditorDoHub::Declaracao daLamina(EditorDoHub::Declaracao d);

// A description that is one lookup entry per row (a microscopic structure,
// a texture): the same entry may be stored any number of times; "A&pagar"
// stays in sight in edit mode.
EditorDoHub::Declaracao itemDaLamina(EditorDoHub::Declaracao d);

// A microscope descriptor of the section (fragments, matrix, sediment,
// deformation, metamorphism, hydrothermal alteration): "Sedimento" tool
// tips, inputs emptied before a load, "A&pagar" hidden in edit mode, "&Novo"
// only by Alt+N while editing (a further row is started from the hub);
// combos 5490 twips wide.
EditorDoHub::Declaracao descritorDaLamina(EditorDoHub::Declaracao d);

// A register-like editor of the section (classification, minerals):
// "Microscopia"'s own sentences, "&Novo" hidden once a row is shown.
EditorDoHub::Declaracao registroDaLamina(EditorDoHub::Declaracao d);

// The lists of a description's rows (minerals, cements) and their editors.
// The description's key as a value to store: NULL when none is stored, so
// the table refuses the row.
db::Value chaveParaGravar(qint64 descricao);
// An editor of a description's row: "Microscopia", the petrography
// database, the description's list as parent (daLista).
EditorDoHub::Declaracao daDescricao(const QString &lista, EditorDoHub::Declaracao d);
// A list of a description's rows: modal, the thin section's header, its
// editor R opened for a row.
ListWindow::Declaracao listaDaDescricaoBase();
template <class R> ListWindow::Declaracao listaDaDescricaoDe()
{
    ListWindow::Declaracao d = listaDaDescricaoBase();
    d.registro = abridorDe<R>();
    return d;
}
