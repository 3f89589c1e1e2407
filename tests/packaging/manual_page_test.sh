#!/usr/bin/env bash
# Every command `ztv --help` lists is described in the manual page, under its own tag, and
# the page formats without a warning.
set -euo pipefail
ztv=$1
page=$2
fail() { echo "FAIL: $*"; exit 1; }

# A command is the lower-case words a usage line starts with ("report yearly", "local").
# Usage lines start with two spaces; the description follows after a run of spaces.
commands=$("$ztv" --help | sed -n 's/^  \([a-z]\)/\1/p' | sed 's/  .*//' |
           awk '{s = $1; for (i = 2; i <= NF && $i ~ /^[a-z]+$/; i++) s = s " " $i; print s}' |
           sort -u)
[ -n "$commands" ] || fail "no commands in ztv --help"
count=0
while IFS= read -r command; do
  grep -Eq "^\.BI? \"?${command}( |\"|$)" "$page" || fail "the manual page lacks: $command"
  count=$((count + 1))
done <<< "$commands"

warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
[ -z "$warnings" ] || fail "manual page: $warnings"
echo "$count commands of ztv --help in the manual page"
