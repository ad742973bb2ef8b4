#!/usr/bin/env bash
# Installs what is missing (Debian 12), then configures and builds the runtime tree in build/.
# Sourced by run-editor.sh and run-tests.sh; safe to run again and again.
set -euo pipefail

ORV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORV_BUILD="${ORV_BUILD:-$ORV_ROOT/build}"

ORV_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libogre-1.12-dev qt6-base-dev fonts-liberation libbullet-dev
  libx11-dev libxtst-dev libsdl2-dev libpng-dev zlib1g-dev libzstd-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-xkb-utils libgl1-mesa-dri libglx-mesa0 openbox qt6-translations-l10n
  g++-multilib qemu-user mingw-w64
)

orv_install_missing() {
  local missing=()
  local p
  for p in "${ORV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

orv_build() {
  cmake -S "$ORV_ROOT" -B "$ORV_BUILD" -G Ninja "$@" >/dev/null
  cmake --build "$ORV_BUILD"
}

orv_install_missing
orv_build
