#pragma once
// Buttons that take turns in one place of a bar ("&Confirmar" where "&Novo"
// was, "Cancela&r" where "&Alterar" was). The first click of a double click
// swaps them, and the second would press the button that has just come: a
// double click on "&Novo" would also confirm the empty row. Here a press on
// a button of the place that comes within the double-click interval of the
// place's previous press is dropped unless it lands on the button that took
// that press; a deliberate click after the interval goes through. The
// application's rule (SegundoClique) drops such a press before it reaches
// any control; this one holds it for presses given to the buttons directly.

#include <initializer_list>

class QAbstractButton;

void compartilhaLugar(std::initializer_list<QAbstractButton *> botoes);
