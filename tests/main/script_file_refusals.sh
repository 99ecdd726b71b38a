#!/usr/bin/env bash
# A --script that cannot be a script is refused in one line naming it, with
# status 2, before anything runs; one table row a case:
#   ARGUMENTS (after --script) | part of the line on standard error
set -u
tavik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir folder.tavik
head -c 70000 /dev/zero | tr '\0' x >long_line.tavik
export QT_QPA_PLATFORM=offscreen TMPDIR=$work XDG_STATE_HOME=$work/state
fail=0
while IFS='|' read -r file says; do
  file=${file% } says=${says# }
  "$tavik" --script "$file" >out 2>err
  status=$?
  [ "$status" = 2 ] || { echo "$file: status $status, expected 2"; fail=1; }
  [ "$(wc -l <err)" = 1 ] && grep -qF -- "$says" err && grep -qF -- "$file" err ||
    { echo "$file: expected one line with '$says', got:"; cat err; fail=1; }
  [ ! -s out ] || { echo "$file: something ran:"; cat out; fail=1; }
done <<'TABLE'
folder.tavik | is a folder
/dev/zero | line 1 is longer than 64 KiB
long_line.tavik | line 1 is longer than 64 KiB
missing.tavik | cannot read
TABLE
exit $fail
