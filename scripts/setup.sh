#!/usr/bin/env bash
# Installs the Debian packages Gallop needs, when they are missing. As root it runs apt-get;
# otherwise it prints the apt-get line to run and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev fonts-dejavu-core
  libfreetype-dev libharfbuzz-dev
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libfmt-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
)
# Running the windowed game without a display, and its screenshots, use these.
if [ "${GALLOP_WITH_XVFB:-0}" = 1 ]; then packages+=(xvfb xauth libgl1-mesa-dri); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Gallop needs these Debian packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
