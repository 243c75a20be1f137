#!/usr/bin/env bash
# Installs what the web build and its browser test need, all from Debian: Emscripten (with the
# acorn parser its optimiser needs), Chromium and node-ws for the browser test, and the source packages of the
# libraries the game links, through a deb-src entry this script adds beside the binary ones.
#   tools/web/setup.sh
set -euo pipefail

PACKAGES=(emscripten node-acorn binaryen chromium node-ws dpkg-dev python3)
SOURCES_FILE=/etc/apt/sources.list.d/bogie-drift-web-src.sources

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  SUDO=(false)
fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

need_update=0
# The source packages come from the same mirrors as the binary ones, so `apt-get source` gets the
# versions the native build links.
if [ ! -f "$SOURCES_FILE" ]; then
  echo "web setup: adding $SOURCES_FILE" >&2
  "${SUDO[@]}" tee "$SOURCES_FILE" >/dev/null <<'SRC' || { echo "web setup: cannot write $SOURCES_FILE (run as root or with sudo)" >&2; exit 1; }
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  need_update=1
fi

if ((${#missing[@]})) || ((need_update)); then
  ((${#missing[@]})) && echo "web setup: installing ${missing[*]}" >&2
  "${SUDO[@]}" apt-get update -qq || { echo "web setup: apt-get update failed" >&2; exit 1; }
  if ((${#missing[@]})); then
    "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "web setup: apt-get could not install: ${missing[*]}" >&2
      exit 1
    }
  fi
fi
