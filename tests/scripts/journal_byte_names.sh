#!/usr/bin/env bash
# A picture whose name is not UTF-8: its session journal keeps the name
# byte for byte, so --recover lists it as it is and paints on that very
# file, not on a new one beside it.
set -u
tavik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_STATE_HOME=$work/state
fail=0
picture=$work/$'caf\xe9\xff.png'
printf 'host new 30 20\nstart\nsave %s\n' "$work/made.png" >"$work/make.tavik"
"$tavik" --script "$work/make.tavik" >/dev/null 2>&1 && mv "$work/made.png" "$picture" || { echo "cannot make the picture"; exit 1; }
printf 'host image %s\nstart\ndown 2 2\nmove 10 10\nup 20 15\n' "$picture" >"$work/run.tavik"
"$tavik" --script "$work/run.tavik" --journal >/dev/null 2>"$work/err" || { echo "the run failed:"; cat "$work/err"; fail=1; }
"$tavik" --recover >"$work/list" 2>&1
grep -qF "$picture" "$work/list" || { echo "the list names another picture:"; cat "$work/list"; fail=1; }
id=$(ls "$XDG_STATE_HOME/tavik/sessions")
# The recovered run stays open: it is ended once it says what it recovered.
(cd "$work" && exec "$tavik" --recover "$id" >/dev/null 2>"$work/err") &
pid=$!
for _ in $(seq 1 600); do grep -q "recovered" "$work/err" && break; sleep 0.1; done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -q "recovered 1 strokes" "$work/err" || { echo "nothing recovered:"; cat "$work/err"; fail=1; }
if grep -q "is gone" "$work/err" || ls "$work"/tavik-*.png >/dev/null 2>&1; then
  echo "the painting went to a new picture:"; cat "$work/err"; fail=1
fi
exit $fail
