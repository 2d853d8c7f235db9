#pragma once
// The frame a window manager drew around a window, as the window manager
// itself states it on an X11 display (_NET_FRAME_EXTENTS). Qt's own reading
// measures the frame window against the size Qt last asked for and keeps
// the result until the next configure event: while the window manager is
// still framing the window, or answering requests made before the last one,
// that gives margins hundreds of pixels off. The window manager's statement
// does not depend on the window's size.

#include <QMargins>

class QWindow;

namespace moldura {

enum class Estado {
    SemResposta,   // not X11, or a window manager that states no frames: ask Qt
    NaoEmoldurada, // not framed yet (or framed again after a show)
    Emoldurada,
};

struct Resposta {
    Estado estado = Estado::SemResposta;
    QMargins margens; // in the window's own (device independent) pixels
};

Resposta doGerenciador(const QWindow *janela);

} // namespace moldura
