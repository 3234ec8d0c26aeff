#!/bin/sh
# Installs what the build, the programs and the tests need on Debian 12
# (clang 16 for the fuzzing harnesses: Debian's clang 14 cannot compile
# <source_location> with libstdc++ 12).
set -eu
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES="g++ clang-format cmake ninja-build pkg-config git ca-certificates \
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libsdl2-dev \
  emscripten chromium python3 \
  netpbm imagemagick libsdl2-image-dev openmpt123 libopenmpt-dev sox \
  xvfb xauth xdotool x11-apps x11-xkb-utils x11-utils openbox \
  pulseaudio pulseaudio-utils \
  clang-16 libclang-rt-16-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "install-deps: installing$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
