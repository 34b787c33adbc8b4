#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need (only the
# missing ones). Runs as root, or through sudo when it is there.
set -euo pipefail

packages=(cmake make g++ pkg-config ccache
          qt6-base-dev qt6-l10n-tools qt6-translations-l10n qt6-tools-dev-tools libgl-dev
          libusb-1.0-0-dev
          libsndfile1-dev libfftw3-dev libsoxr-dev qt6-multimedia-dev
          appstream desktop-file-utils shared-mime-info
          xvfb xauth chromium
          clang libclang-rt-14-dev binutils)
[ "$#" -gt 0 ] && packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
