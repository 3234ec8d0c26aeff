#!/bin/sh
# The page's drive holds exactly the issue's own files: its data files as
# they are, an empty stand-in for each program file, and nothing else that
# lies in the folder (a result written while trying the window, a
# screenshot). pack_drive_test.sh SOURCE_DIR ISSUE_DIR
set -eu
src="$1"
issue="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$issue" "$work/issue"
printf 'a vote\r\n' > "$work/issue/meinwahl.txt"
: > "$work/issue/kv8-shot-0001.png"
"$src/host/web/pack_drive.sh" "$work/issue" "$work/drive"
expected="$( (echo kv8files.lst; cut -d' ' -f2 "$issue/kv8files.lst") | sort)"
packed="$(ls -A "$work/drive" | sort)"
if [ "$expected" != "$packed" ]; then
  echo "the drive holds other files than the list names:"
  echo "$expected" > "$work/expected"; echo "$packed" > "$work/packed"
  diff "$work/expected" "$work/packed" || true
  exit 1
fi
while read -r kind name; do
  case "$kind" in
    program) [ ! -s "$work/drive/$name" ] || { echo "$name: a program file is not an empty stand-in"; exit 1; } ;;
    data) cmp -s "$issue/$name" "$work/drive/$name" || { echo "$name: not as the issue has it"; exit 1; } ;;
  esac
done < "$issue/kv8files.lst"
echo "pack_drive: $(wc -l < "$issue/kv8files.lst") files, the extra ones left out"
