# Installs the Debian packages the build and the tests need (sourced by the
# run and test commands). Uses sudo when not root. mutter: GNOME's compositor,
# the program on its Xwayland as on a GNOME session; KWin, KDE's, on X11
# and on Wayland (kwin-x11, kwin-wayland, with kwin-style-breeze for its
# frames), so that the window tests run under every desktop they name.
brelvo_deps() {
    local pkgs="cmake g++ make qt6-base-dev qt6-translations-l10n libsqlite3-dev libxcb1-dev xdg-utils libcurl4-openssl-dev libssl-dev python3-pyftpdlib curl xvfb xauth openbox metacity icewm xfwm4 dbus-daemon weston xwayland mutter kwin-x11 kwin-wayland kwin-style-breeze qt6-wayland gdal-bin sqlite3 fonts-dejavu-core fonts-noto-core fonts-cantarell"
    local missing=""
    for p in $pkgs; do
        dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Instalando:$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}
