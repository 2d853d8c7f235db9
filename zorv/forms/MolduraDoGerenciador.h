#pragma once
// The frame a window manager drew around a window, as the window manager
// itself states it on an X11 display (_NET_FRAME_EXTENTS). Qt's own reading
// measures the frame window against the size Qt last asked for and keeps
// the result until the next configure event: while the window manager is
// still framing the window, or answering requests made before the last one,
// that gives margins hundreds of pixels off. The window manager's statement
// does not depend on the window's size.

#include <QMargins>

#include <optional>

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

// The frame the window manager will draw around a window not shown yet, so
// that it is placed once, frame included: the one it states on the window
// (from an earlier show or request), else asked for
// (_NET_REQUEST_FRAME_EXTENTS) and waited for at most `esperaMs`. Nothing
// where the window manager does not answer that (not X11, none running, one
// held up).
std::optional<QMargins> prevista(const QWindow *janela, int esperaMs);

} // namespace moldura
