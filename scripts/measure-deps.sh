#!/bin/sh
# What each set of install-deps.sh pulls onto a fresh Debian 12: packages
# and download, counted by apt in a minimal system of its own.
#   measure-deps.sh DIR   (as root; makes DIR with debootstrap when empty)
# The README's figures come from here.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
if [ ! -x "$dir/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$dir" http://deb.debian.org/debian >/dev/null
fi
cp /etc/resolv.conf "$dir/etc/resolv.conf"
chroot "$dir" apt-get update -qq
printf '%-10s %9s %9s\n' set packages download
for set in running testing page packaging; do
  packages="$("$root/scripts/install-deps.sh" --list "$set")"
  # shellcheck disable=SC2086
  count=$(chroot "$dir" apt-get install -s --no-install-recommends $packages | grep -c '^Inst ')
  # shellcheck disable=SC2086
  mb=$(chroot "$dir" apt-get install -qq --print-uris --no-install-recommends $packages |
    awk '{ sum += $3 } END { printf "%.0f", sum / 1000000 }')
  printf '%-10s %9s %6s MB\n' "$set" "$count" "$mb"
done
