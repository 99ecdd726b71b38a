#!/usr/bin/env bash
# Kill tests: a long journalled session is killed at random points, between
# strokes and within one, many times. Each time the journal's replay must
# give exactly the pixels the session had after its last finished stroke
# before the kill. SIGTERM must also leave a rescue copy of those pixels and
# a line saying where, with status 143.
set -u
tavik=$1
kills=${2:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
fail=0

# 120 strokes of 12 moves, changing tool and colour as they go.
script=$work/long.tavik
{
  echo "host new 240 160 230 230 230"
  echo "start"
  echo "slider HProp1 6"
  tools=(zk_button8 zk_button9 zk_button6 zk_button7)
  for s in $(seq 0 119); do
    echo "press ${tools[$((s % 4))]}"
    echo "slider HProp2 $(((s * 37) % 256))"
    y=$((5 + (s * 7) % 150))
    echo "down 5 $y"
    for m in $(seq 1 12); do echo "move $((5 + m * 18)) $((y + (m * s) % 9))"; done
    echo "up 230 $y"
  done
} >"$script"

# The session after its first N strokes, as a PNG written by `save`.
expected() {
  local n=$1 out=$2
  awk -v n="$n" '{ print } /^up / { if (++ups == n) exit } /^start/ { if (n == 0) exit }' "$script" >"$work/prefix.tavik"
  echo "save $out" >>"$work/prefix.tavik"
  "$tavik" --script "$work/prefix.tavik" >/dev/null 2>&1
}

# A picture written again by `save`, so that two PNGs compare byte for byte.
normalised() {
  printf 'host picture %s\nstart\nsave %s\n' "$1" "$2" >"$work/norm.tavik"
  "$tavik" --script "$work/norm.tavik" >/dev/null 2>&1
}

start=$(date +%s%N)
XDG_STATE_HOME=$work/state-whole "$tavik" --script "$script" --journal >/dev/null 2>&1
whole_ms=$((($(date +%s%N) - start) / 1000000))
echo "an uninterrupted journalled run takes $whole_ms ms"

# Replays the killed session's journal; sets $strokes and $frame.
replay() {
  local folder=$1
  rm -rf "$work/frames"
  "$tavik" --timelapse "$folder" "$work/frames" --frames >"$work/tl" 2>&1
  strokes=$(sed -n 's/.* frames of \([0-9]*\) strokes.*/\1/p' "$work/tl")
  frame=$(ls "$work/frames"/frame-*.png 2>/dev/null | tail -1)
}

attempt() {
  local signal=$1 i=$2
  export XDG_STATE_HOME=$work/state-$i
  local delay_ms=$((RANDOM % (whole_ms + 1)))
  "$tavik" --script "$script" --journal >/dev/null 2>"$work/err-$i" &
  local pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -"$signal" "$pid" 2>/dev/null
  { wait "$pid"; } 2>/dev/null
  local status=$?
  local folder
  folder=$(ls -d "$XDG_STATE_HOME"/tavik/sessions/*/ 2>/dev/null | head -1)
  # The first press waits for the start's picture: without it nothing was painted.
  if [ -z "$folder" ] || [ ! -f "$folder/start.png" ]; then
    echo "kill $i ($signal at $delay_ms ms): before the start, nothing to recover"; return
  fi
  replay "$folder"
  if [ -z "$strokes" ] || [ -z "$frame" ]; then
    echo "kill $i: the replay failed"; cat "$work/tl"; fail=1; return
  fi
  expected "$strokes" "$work/want.png"
  if ! cmp -s "$frame" "$work/want.png"; then
    echo "kill $i ($signal at $delay_ms ms): the replay of $strokes strokes differs"; fail=1; return
  fi
  echo "kill $i ($signal at $delay_ms ms, status $status): $strokes strokes recovered exactly"
  [ "$signal" = TERM ] || return
  if [ "$status" = 0 ]; then return; fi  # the run ended before the signal came
  if [ "$status" != 143 ]; then echo "kill $i: SIGTERM gave status $status"; fail=1; fi
  if ! grep -q "ended by SIGTERM; the painting is kept in ${folder%/}/rescue.png" "$work/err-$i"; then
    echo "kill $i: no line about the rescue copy:"; cat "$work/err-$i"; fail=1; return
  fi
  normalised "${folder%/}/rescue.png" "$work/rescue.png"
  cmp -s "$work/rescue.png" "$frame" || { echo "kill $i: the rescue copy differs"; fail=1; }
}

for i in $(seq 1 "$kills"); do attempt KILL "$i"; done
for i in $(seq 1 3); do attempt TERM "t$i"; done
exit $fail
