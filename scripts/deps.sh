# Installs the Debian packages the build and the tests need (sourced by the
# run and test commands). Uses sudo when not root. mutter: GNOME's compositor,
# the program on its Xwayland as on a GNOME session; KDE's (kwin-wayland,
# kwin-x11, kwin-style-breeze) stays optional, its runs skipped without it.
brelvo_deps() {
    local pkgs="cmake g++ make qt6-base-dev qt6-translations-l10n libsqlite3-dev libxcb1-dev xdg-utils libcurl4-openssl-dev libssl-dev python3-pyftpdlib curl xvfb xauth openbox metacity icewm xfwm4 dbus-daemon weston xwayland mutter qt6-wayland gdal-bin sqlite3 fonts-dejavu-core fonts-noto-core fonts-cantarell"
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
