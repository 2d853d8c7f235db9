#pragma once
// Where the program's windows go on a Wayland desktop. On GNOME's mutter
// and KDE's KWin the program runs on the desktop's Xwayland (Qt's "xcb"),
// where it places its windows, keeps a window that grows inside the screen
// and every key lands as on X11; as a Wayland client the compositor alone
// places windows, and a window that grew ran off the screen's bottom
// (docs/janelas.md, "Wayland desktops"). The user's own choice
// (QT_QPA_PLATFORM, or -platform) always wins.

#include <QByteArray>
#include <QProcessEnvironment>

// The platform the windows take on the session `amb` describes: "xcb" on a
// Wayland session (XDG_SESSION_TYPE, or a Wayland socket) that also offers
// an X display, when the user named no platform; otherwise empty (Qt's own
// choice).
QByteArray plataformaDaSessao(const QProcessEnvironment &amb);

// For the life of the object, around the QApplication's construction: the
// session's platform set for Qt to read, and taken back afterwards, so that
// programs started from here (a PDF reader) make their own choice.
class PlataformaDaSessao {
public:
    PlataformaDaSessao();
    ~PlataformaDaSessao();
    PlataformaDaSessao(const PlataformaDaSessao &) = delete;
    PlataformaDaSessao &operator=(const PlataformaDaSessao &) = delete;

private:
    bool m_escolhida = false;
};
