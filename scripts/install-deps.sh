#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent, non-interactive.
set -euo pipefail

packages=(
  build-essential g++ cmake pkg-config
  libwxgtk3.2-dev
  libpugixml-dev libexpat1-dev
  libsqlite3-dev sqlite3
  zlib1g-dev libminizip-dev
  liblzma-dev xz-utils xxd
  libb64-dev uuid-dev
  libgtest-dev libgmock-dev googletest
  xvfb xauth x11-utils imagemagick openbox wmctrl
  unzip zip libxml2-utils xdg-utils python3
  enscript ghostscript
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
