#!/bin/sh
# Makes one manual page: make_manpage.sh PROGRAM TEMPLATE COMMON OUT. The
# template's @HOST_OPTIONS@ becomes the options the program's --help lists
# (its host options: so that the page and the program never disagree), @COMMON@ the sections
# every program shares, @VERSION@ the project's version.
set -eu
program="$1"; template="$2"; common="$3"; out="$4"; version="$5"
# The options as the program itself lists them; the builder's own KV8_
# settings stay out of it, and a program that cannot list them stops the
# build rather than leave the page without its options.
options="$(mktemp)"
help="$(mktemp)"
trap 'rm -f "$options" "$help"' EXIT
env $(env | sed -n 's/^\(KV8_[A-Z_]*\)=.*/-u \1/p') "$program" --help > "$help"
[ -s "$help" ] || { echo "make_manpage: $program --help said nothing" >&2; exit 1; }
awk '
  /^Runs / { host = 1 }
  host && /^  --/ {
    flag = $1; sub(/^  --[^ ]+ +/, ""); text = $0
    env = ""
    if (match(text, / \[KV8_[A-Z_]+\]$/)) { env = substr(text, RSTART + 2, RLENGTH - 3); text = substr(text, 1, RSTART - 1) }
    gsub(/\\/, "\\e", text); gsub(/-/, "\\-", text); gsub(/-/, "\\-", flag)
    sub(/=VALUE$/, "=\\fIVALUE\\fR", flag)
    print ".TP"; print "\\fB" flag "\\fR"
    if (env != "") text = text " (\\fB" env "\\fR)"
    print text
  }' "$help" > "$options"
sed -e "/@HOST_OPTIONS@/{r $options" -e 'd}' -e "/@COMMON@/{r $common" -e 'd}' -e "s/@VERSION@/$version/g" \
  "$template" > "$out"
