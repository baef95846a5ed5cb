#!/usr/bin/env bash
# Installs the Debian packages Ledgerly needs to build, run and test, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libxcb1-dev qt6-multimedia-dev qt6-serialport-dev
    libgtest-dev libgmock-dev
    clang libclang-rt-14-dev
    libsqlite3-dev
    python3 python3-dbfread python3-vobject gdal-bin mscompress poppler-utils
    desktop-file-utils dpkg-dev lintian appstream shared-mime-info libglib2.0-bin python3-gi
    xdg-utils glabels-data
    fonts-liberation2
    xvfb openbox xdotool imagemagick x11-utils dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run=()
[ "$(id -u)" -ne 0 ] && run=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -q
"${run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
