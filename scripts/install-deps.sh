#!/bin/sh
# Installs what a job needs on Debian 12, by set:
#   install-deps.sh [running|testing|page|packaging]...   (none: every set)
#   install-deps.sh --list SET...                          prints the packages
# running builds and starts the programs; testing adds what the tests, the
# benchmarks and the fuzzing harnesses use (clang 16 for the harnesses:
# Debian's clang 14 cannot compile <source_location> with libstdc++ 12),
# the page's and the package's tools among them, since the tests build
# both; page builds, serves and tests the web page; packaging builds and
# checks the Debian package. The README gives each set's size on a fresh
# system.
set -eu
RUNNING="g++ cmake ninja-build pkg-config libpng-dev libsdl2-dev"
PAGE="$RUNNING emscripten chromium python3"
PACKAGING="$RUNNING git dpkg-dev lintian desktop-file-utils appstream"
TESTING="$PAGE $PACKAGING clang-format ca-certificates \
  libgtest-dev libgmock-dev libbenchmark-dev \
  netpbm imagemagick libsdl2-image-dev openmpt123 libopenmpt-dev sox \
  xvfb xauth xdotool x11-apps x11-xkb-utils x11-utils openbox \
  pulseaudio pulseaudio-utils \
  clang-16 libclang-rt-16-dev"

list=""
if [ "${1:-}" = "--list" ]; then list=1; shift; fi
if [ $# -eq 0 ]; then set -- testing; fi  # every other set is part of it
PACKAGES=""
for set in "$@"; do
  case "$set" in
    running) PACKAGES="$PACKAGES $RUNNING" ;;
    testing) PACKAGES="$PACKAGES $TESTING" ;;
    page) PACKAGES="$PACKAGES $PAGE" ;;
    packaging) PACKAGES="$PACKAGES $PACKAGING" ;;
    *) echo "install-deps: no set '$set' (running, testing, page, packaging)" >&2; exit 2 ;;
  esac
done
PACKAGES=$(printf '%s\n' $PACKAGES | sort -u | tr '\n' ' ')
if [ -n "$list" ]; then
  echo "$PACKAGES"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "install-deps: installing$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
