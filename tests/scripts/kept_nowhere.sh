#!/usr/bin/env bash
# A painting that can be kept nowhere: the host fails as it is sent back,
# and Tavik's own folder cannot be made. Whatever the script answers at
# closing, it ends saying so, with status 1: never status 0 and no word.
set -u
tavik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_STATE_HOME=/dev/null/state
fail=0
# ANSWER TOLD: the closing line, and what the end says.
cases="close|kept nowhere
close no|kept nowhere
close yes|The painting is lost, as you chose"
while IFS='|' read -r answer told; do
  printf 'host new 20 10\nhost fail Qrv_SetGbuffer\nstart\ndown 2 2\nmove 8 8\nup 12 6\n%s\n' "$answer" >"$work/s.tavik"
  "$tavik" --script "$work/s.tavik" >/dev/null 2>"$work/err"
  status=$?
  if [ "$status" != 1 ] || ! grep -q "$told" "$work/err"; then
    echo "'$answer': status $status:"; cat "$work/err"; fail=1
  fi
done <<<"$cases"
exit $fail
