#pragma once
// Where a window goes on its screen. Every rectangle here is a window's
// frame (title bar and borders included), never its client area: a title
// bar above the screen's top cannot be grabbed, so the frame is what must
// stay inside the area the desktop leaves to windows.

#include <QRect>
#include <QSize>

namespace posicao {

// The frame moved the least so that it lies inside the area. A frame
// larger than the area keeps its top left at the area's (title bar and
// the window's first controls in sight).
QRect dentroDa(const QRect &area, QRect quadro);

// The frame's size cut down to the area's.
QSize cabeNa(const QRect &area, QSize quadro);

// A frame of that size in the middle of the area (and inside it).
QRect centrado(const QRect &area, QSize quadro);

// A frame of that size centred over the opener's frame (and inside the
// area), as a dialog stands over the window it was opened from.
QRect centradoSobre(const QRect &area, const QRect &abridor, QSize quadro);

// A window shown beside its opener (an opener partly off the area comes
// inside it first): to its right, else to its left, both at
// the opener's top. When neither side has room but the two fit side by side,
// the opener moves the least that lets the window stand beside it. When they
// cannot fit side by side, the window goes to the side with more room and
// overlaps the opener as little as the area allows.
struct Lado {
    QRect abridor;
    QRect janela;
};
Lado aoLado(const QRect &area, const QRect &abridor, QSize janela);

} // namespace posicao
