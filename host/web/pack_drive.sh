#!/bin/sh
# The page's drive: pack_drive.sh ISSUE_DIR DRIVE_DIR. Exactly the files the
# issue's list names (kv8files.lst, which the content build writes): its
# data files as they are, and for each program file an empty stand-in of
# the same name, since the module carries every program's code and a
# program starts only while its file is on the drive. Anything else lying
# in the issue folder (a charts result written while trying the window, a
# screenshot) stays out of the page.
set -eu
issue="$1"
drive="$2"
rm -rf "$drive"
mkdir -p "$drive"
while read -r kind name; do
  case "$kind" in
    program) : > "$drive/$name" ;;
    data) cp "$issue/$name" "$drive/$name" ;;
  esac
done < "$issue/kv8files.lst"
cp "$issue/kv8files.lst" "$drive/"
