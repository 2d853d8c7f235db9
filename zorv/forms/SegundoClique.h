#pragma once
// The second half of a double click whose first half closed or changed a
// window never reaches what is under the pointer now: a double click on an
// editor's "&Sair" would otherwise open the row of the hub below, or answer
// "Selecione um item no grid." over an empty grid. A press that Qt would
// count as the second of a double click (the same button, within the
// double-click interval by the events' own times, within the double-click
// distance) is dropped, with its double-click event and its release, when
// it comes to another window than the press before it, or that window was
// hidden or blocked since, or another control of it is under the pointer
// now (a button that took the first one's place: LugarCompartilhado holds
// the same rule for clicks given to those buttons directly).

class QEvent;
class QMouseEvent;

void instalaSegundoClique();

// The event as a press, double click or release of a mouse button; nullptr
// for any other event.
const QMouseEvent *cliqueDoMouse(const QEvent *e);
