#!/bin/sh
# The Debian package as a person gets it: built from this build folder,
# its file list, lintian, the desktop entry and the metainfo checked, then
# unpacked into a temporary root and started from another folder with a
# home of its own: the charts' result lands in the user's folder with the
# bytes the headless host writes on a writable drive, the unpacked issue
# stays as it was, the user's charts.txt is the one shown, and a user's
# folder that cannot be made answers as DOS did.
#   package_test.sh SOURCE_DIR BUILD_DIR OUT_DIR
set -eu
src="$1"; build="$2"; out="$3"
for tool in dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "package_test: SKIPPED: $tool is missing (scripts/install-deps.sh packaging installs it)"
    exit 77
  fi
done
fail() { echo "package_test: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
"$src/scripts/package.sh" "$build" "$out"
deb=$(ls "$out"/kv8_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The file list: the programs, the issue as its list names it (programs as
# empty stand-ins), and what a desktop and Debian want beside them.
issue="usr/share/kv8/issue"
{
  for p in kv8 kv8demo kv8play kv8run kv8view; do echo "usr/bin/$p"; echo "usr/share/man/man1/$p.1.gz"; done
  echo "$issue/kv8files.lst"
  sed 's|^[a-z]* |'"$issue"'/|' "$build/issue/kv8files.lst"
  for size in 16 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/kv8.png"; done
  echo usr/share/applications/de.korvalind.kv8.desktop
  echo usr/share/metainfo/de.korvalind.kv8.metainfo.xml
  echo usr/share/doc/kv8/copyright
  echo usr/share/doc/kv8/changelog.gz
} | LC_ALL=C sort > "$work/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort > "$work/listed"
diff -u "$work/expected" "$work/listed" || fail "the package's files are not the expected ones"
dpkg-deb -c "$deb" | awk -v issue="./$issue/" '$6 ~ /\/kv8(run|demo|play|view)?$/ && index($6, issue) == 1 && $3 != 0 {
  print "a program stand-in is not empty: " $6; bad = 1 } END { exit bad }' || fail "stand-ins"

# lintian: no error and no warning (an override in the package would need a reason).
if ! lintian --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1; then
  grep -v 'running with root privileges' "$work/lintian.txt" >&2
  fail "lintian finds errors or warnings"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/de.korvalind.kv8.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/de.korvalind.kv8.metainfo.xml" || fail "metainfo"
grep -q '^StartupWMClass=kv8$' "$root/usr/share/applications/de.korvalind.kv8.desktop" || fail "window class"
checksums() { (cd "$root/$issue" && find . -type f | LC_ALL=C sort | xargs sha256sum); }
checksums > "$work/issue.before"
issue_unchanged() { checksums | cmp -s - "$work/issue.before" || fail "the unpacked issue changed"; }

# One charts vote saved under a new name, from the start screen: key 2, the
# menu's charts button, place 1 of the first category, save, name, voter.
cat > "$work/vote.script" <<'SCRIPT'
wait 500
key 2
wait 2000
mouse 400 195
click left
wait 1500
text dialog.txt
mouse 20 36
click left
wait 100
mouse 196 52
click left
wait 100
mouse 316 68
click left
wait 100
mouse 316 68
click right
wait 100
mouse 108 20
click left
wait 100
type "wahl.txt"
key Enter
wait 100
type "Anna"
key Enter
wait 300
text saved.txt
close
SCRIPT

# run FOLDER HOME [XDG_DATA_HOME]: the unpacked kv8, started from FOLDER.
run() {
  folder="$1"; home="$2"; data="${3:-}"
  mkdir -p "$folder"
  (cd "$folder" && env -u XDG_DATA_HOME -u KV8_DRIVE -u KV8_USER_DRIVE HOME="$home" ${data:+XDG_DATA_HOME="$data"} \
    "$root/usr/bin/kv8" --host=headless --max-time=120 --script="$work/vote.script" >/dev/null 2>"$folder/stderr") ||
    { cat "$folder/stderr" >&2; fail "kv8 failed in $folder"; }
}

# What the headless host writes today, on a writable copy of the built issue.
cp -r "$build/issue" "$work/reference"
(cd "$work" && "$build/issue/kv8" --host=headless --max-time=120 --drive="$work/reference" \
  --script="$work/vote.script" >/dev/null) || fail "the reference run failed"
[ -s "$work/reference/wahl.txt" ] || fail "the reference run saved nothing"

home="$work/home"
user="$home/.local/share/kv8"
run "$work/elsewhere" "$home"
cmp "$work/reference/wahl.txt" "$user/wahl.txt" || fail "the result in the user's folder differs from the headless host's"
[ "$(ls "$user")" = "wahl.txt" ] || fail "the user's folder holds more than the result: $(ls "$user")"
issue_unchanged

# The layers read through: the user's charts.txt is the one the dialog shows.
printf '>Eigene Kategorie\r\nErster Eintrag\r\n' > "$user/charts.txt"
run "$work/again" "$home"
grep -q 'Eigene Kategorie' "$work/again/dialog.txt" || fail "the user's charts.txt is not the one shown"

# A user's folder below a regular file cannot be made, even by root: the
# save answers with the DOS error and asks for the name again.
: > "$work/plain"
run "$work/refused" "$home" "$work/plain/data"
grep -q 'Fehler 5: Zugriff verweigert' "$work/refused/saved.txt" || fail "no DOS error for an unwritable user's folder"
grep -q "Und 'nen netten Dateinamen:" "$work/refused/saved.txt" || fail "the dialog does not ask again"
issue_unchanged
echo "package_test: $deb ($(stat -c %s "$deb") bytes) passes"
