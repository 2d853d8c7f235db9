#pragma once
// What the descriptions of a thin section opened by the microscopy hub
// share: caption and "Sedimento" tool tips, inputs emptied before a load,
// the single-row variant, the hub as the parent; and the thin section's part
// of the hub's editors.

#include "EditorDoHub.h"

RecordWindow::Ficha fichaDescritor(const QString &titulo, const QString &tabela, const QString &chave);

// A description that is one lookup entry per row (a microscopic structure,
// a texture): the row belongs to the thin section the register shows,
// written again by every save; the same entry may be stored any number of
// times; "A&pagar" stays in sight in edit mode.
EditorDoHub::Declaracao itemDaLamina(EditorDoHub::Declaracao d);

// A microscope descriptor of fragments, deformation, metamorphism or
// hydrothermal alteration: the row belongs to the thin section on screen in
// the register, written again by every save; any row is found by its key
// alone; "&Novo" only by Alt+N while editing (a further row is started from
// the hub); combos 5490 twips wide.
EditorDoHub::Declaracao descritorDaLamina(EditorDoHub::Declaracao d);
