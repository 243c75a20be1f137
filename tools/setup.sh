#!/usr/bin/env bash
# Shared set-up of ./play and ./run-tests: installs the Debian packages the game needs
# (only those missing), then configures and builds one build directory.
#   tools/setup.sh BUILD_DIR BUILD_TYPE [extra cmake arguments...]
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev
  libcpp-httplib-dev libsqlite3-dev libssl-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth sox
  clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
  elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
  else
    echo "setup: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup: run this as root, or install sudo, or install them yourself with apt-get." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! "${SUDO[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null; then
    "${SUDO[@]}" apt-get update -qq && "${SUDO[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null || {
      echo "setup: apt-get could not install: ${missing[*]}" >&2
      exit 1
    }
  fi
fi

build_dir=$1; build_type=$2; shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# JOBS caps the build's parallel jobs on a machine shared with other builds.
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# Configured every time: a build folder made earlier keeps its cache, and options given now (a
# sanitizer, warnings as errors) must reach it all the same.
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
cmake --build "$build_dir" -j "$jobs"
