#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and any named as arguments;
# quiet when all are present.
set -euo pipefail
PKGS=(cmake ninja-build g++ ccache pkg-config qt6-base-dev libxcb1-dev libxcb-randr0-dev libxcb-shm0-dev
  libxcb-keysyms1-dev libxcb-ewmh-dev libxcb-icccm4-dev libxcb-composite0-dev zlib1g-dev libdeflate-dev
  libgtest-dev libgmock-dev xvfb xauth openbox xdotool x11-utils x11-xserver-utils dbus pngcheck
  fonts-wine python3 python3-xlib libreoffice-impress libreoffice-dev python3-uno python3-pyatspi at-spi2-core
  dpkg-dev appstream desktop-file-utils groff-base xdg-utils alsa-utils "$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
