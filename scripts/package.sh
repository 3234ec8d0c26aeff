#!/bin/sh
# Builds the Debian package: package.sh [BUILD_DIR [OUT_DIR]] writes
# OUT_DIR/kv8_VERSION_ARCH.deb (default build-package/) from the install
# rules of BUILD_DIR (default build-package/cmake, configured and built
# here when new; an existing build folder is reused as it is).
#
# dpkg-deb on an install tree rather than CPack: it is Debian's own
# builder, takes SOURCE_DATE_EPOCH and the owner without fakeroot, and the
# few steps around it (man pages compressed, copyright and changelog,
# md5sums, dependencies from dpkg-shlibdeps) stay in plain sight here. The
# same commit gives the same bytes: SOURCE_DATE_EPOCH is the last commit's
# time, every file's time and mode are set, and the build leaves the
# checkout's place out of the programs (cmake/Kv8.cmake).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package/cmake}"
out="${2:-$root/build-package}"
"$root/scripts/install-deps.sh" packaging
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"
export SOURCE_DATE_EPOCH
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$root/scripts/build.sh" "$build" -DKV8_TESTS=OFF -DKV8_BENCH=OFF
else
  cmake --build "$build" -j "$(nproc)"
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$out/work"
stage="$work/kv8"
rm -rf "$work"
mkdir -p "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null

doc="$stage/usr/share/doc/kv8"
mkdir -p "$doc"
cp "$root/packaging/copyright" "$doc/copyright"
{
  printf 'kv8 (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * This version of the issue, packaged from its own sources.\n\n'
  printf ' -- %s  %s\n' "The KORVALIND 8 project <kv8@korvalind.invalid>" \
    "$(LC_ALL=C date -u -d "@$SOURCE_DATE_EPOCH" -R)"
} | gzip -9n > "$doc/changelog.gz"
gzip -9n "$stage"/usr/share/man/man1/*.1

# What the programs link, as Debian names it, and nothing else.
mkdir -p "$work/shlibs/debian"
printf 'Source: kv8\n\nPackage: kv8\nArchitecture: any\n' > "$work/shlibs/debian/control"
shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$stage"/usr/bin/*)
depends=$(echo "$shlibs" | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage"/usr/bin/*
mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) > "$stage/DEBIAN/md5sums"
size=$(find "$stage/usr" \( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
  awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
cat > "$stage/DEBIAN/control" <<CONTROL
Package: kv8
Version: $version
Architecture: $arch
Maintainer: The KORVALIND 8 project <kv8@korvalind.invalid>
Installed-Size: $size
Depends: $depends
Section: misc
Priority: optional
Description: mid-1990s disk magazine issue on a modelled DOS PC
 KORVALIND 8 is issue 8 of a German disk magazine, rebuilt for a
 present-day desktop: a start screen (kv8), an intro with music and a
 landscape flight (kv8demo) and the magazine itself (kv8run), with
 articles, pictures, music while reading and the readers' charts. Two
 tools play the issue's music (kv8play) and show its pictures (kv8view).
 .
 The programs run on a modelled PC of the time (VGA, EGA or monochrome
 card, Sound Blaster, PC speaker, a DAC on the printer port), in a window
 or headless. The installed issue is only read; what the programs write
 goes to ~/.local/share/kv8.
CONTROL
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
deb="$out/kv8_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
rm -rf "$work"
echo "package: $deb ($(stat -c %s "$deb") bytes)"
