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
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The German locale the export date test switches to. Enabled in /etc/locale.gen, so that a later
# locale-gen keeps it.
has_german_locale() { locale -a 2>/dev/null | grep -iE '^de_DE\.utf-?8$' >/dev/null; }
if ! has_german_locale; then
  if [ -f /etc/locale.gen ]; then
    if grep -qE '^[[:space:]]*#[[:space:]]*de_DE\.UTF-8 UTF-8[[:space:]]*$' /etc/locale.gen; then
      $SUDO sed -i -E 's/^[[:space:]]*#[[:space:]]*(de_DE\.UTF-8 UTF-8)[[:space:]]*$/\1/' /etc/locale.gen
    elif ! grep -qE '^[[:space:]]*de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
      echo "de_DE.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen --keep-existing >/dev/null
  else
    $SUDO locale-gen de_DE.UTF-8 >/dev/null
  fi
  has_german_locale || { echo "install-deps.sh: the locale de_DE.UTF-8 could not be generated" >&2; exit 1; }
fi
