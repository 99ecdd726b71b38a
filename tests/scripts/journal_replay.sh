#!/usr/bin/env bash
# Every session script that ends with the run still open (no close, no
# failing host) runs again with a journal; the journal's replay (the last
# time-lapse frame) must equal the run's own final picture, bit for bit.
# Together they cover the four tools, the modes, the paper, undo, redo,
# Get image, the tablet, the stabiliser and pressure curve, zoom and pan.
set -u
tavik=$1 scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_STATE_HOME=$work/state
fail=0 ran=0
cd "$scripts"
for script in *.tavik; do
  name=$(basename "$script" .tavik)
  base=${script%.tavik}
  [ -f "$base.status" ] || [ -f "$base.err" ] && continue
  grep -qE '^(close|host fail|host resize)' "$script" && continue
  rm -rf "$XDG_STATE_HOME" "$work/frames"
  { cat "$script"; echo; echo "save $work/want.png"; } >"$work/$name.tavik"
  if ! (cd "$(dirname "$script")" && "$tavik" --script "$work/$name.tavik" --journal >/dev/null 2>"$work/err"); then
    echo "$name: the journalled run failed"; cat "$work/err"; fail=1; continue
  fi
  folder=$(ls -d "$XDG_STATE_HOME"/tavik/sessions/*/ 2>/dev/null | head -1)
  if [ -z "$folder" ]; then echo "$name: no session folder"; fail=1; continue; fi
  if ! "$tavik" --timelapse "$folder" "$work/frames" --frames >"$work/out" 2>&1 || grep -q damaged "$work/out"; then
    echo "$name: the replay failed"; cat "$work/out"; fail=1; continue
  fi
  last=$(ls "$work/frames"/frame-*.png | tail -1)
  if ! cmp -s "$last" "$work/want.png"; then
    echo "$name: the replay differs from the run"; cp "$folder/journal.tavik" "/tmp/journal-$name.tavik"
    echo "  (journal kept in /tmp/journal-$name.tavik)"; fail=1
  fi
  ran=$((ran + 1))
done
echo "$ran scripts replayed"
[ "$ran" -ge 20 ] || { echo "too few scripts replayed"; fail=1; }
exit $fail
