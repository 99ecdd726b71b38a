#!/usr/bin/env bash
# A painting in a real X server whose server goes away mid-stroke: the run
# keeps the finished strokes as rescue.png beside its journal and says
# where; the journal's replay gives those pixels exactly; started again,
# `tavik --recover` lists the painting, and a run that closes after a
# recovery sends it back and leaves no session. Skipped (77) without Xvfb.
set -u
tavik=$1
. "$(dirname "$0")/x_desktop.sh"

picture "$work/pic.pgm" 300 200
desktop
"$tavik" "$work/pic.pgm" >"$work/out" 2>"$work/err" &
pid=$!
canvas=$(find_window "^Tavik 1.1 for pic.pgm") || { say "no canvas window"; cat "$work/err"; exit 1; }
sleep 0.5
xdotool windowactivate --sync "$canvas"
for _ in 1 2 3 4 5 6; do xdotool key bracketright; done
stroke 60
stroke 110
# A stroke under way when the server goes.
xdotool mousemove --window "$canvas" 20 160 mousedown 1 mousemove --window "$canvas" 120 165
sleep 0.3
kill "$xvfb" "$openbox"
wait "$xvfb" "$openbox" 2>/dev/null
wait_for_end
[ "$status" = 1 ] || say "a broken display ended the run with status $status"
folder=$(ls -d "$XDG_STATE_HOME"/tavik/sessions/*/ 2>/dev/null | head -1)
folder=${folder%/}
grep -q "the display connection broke.*the painting is kept in $folder/rescue.png" "$work/err" ||
  { say "no line about the rescue copy:"; cat "$work/err"; }
[ -f "$folder/rescue.png" ] || say "no rescue copy"

QT_QPA_PLATFORM=offscreen "$tavik" --timelapse "$folder" "$work/frames" --frames >"$work/tl" 2>&1
grep -q "of 2 strokes" "$work/tl" || { say "the journal does not hold the two finished strokes:"; cat "$work/tl"; }
normalised "$folder/rescue.png" "$work/rescue.png"
last=$(ls "$work/frames"/frame-*.png 2>/dev/null | tail -1)
cmp -s "$work/rescue.png" "$last" || say "the journal's replay differs from the rescue copy"

QT_QPA_PLATFORM=offscreen "$tavik" --recover >"$work/list" 2>&1
grep -q "$(basename "$folder").*pic.pgm" "$work/list" || { say "--recover does not list it:"; cat "$work/list"; }

# Started again: the question is offered; Recover, then close, which sends.
desktop
"$tavik" "$work/pic.pgm" >"$work/out2" 2>"$work/err2" &
pid=$!
question=$(find_window "^Tavik$") || { say "no recovery question"; cat "$work/err2"; exit 1; }
xdotool windowactivate --sync "$question" key Return
canvas=$(find_window "^Tavik 1.1 for pic.pgm") || { say "no canvas after Recover"; cat "$work/err2"; exit 1; }
sleep 1
grep -q "recovered 2 strokes" "$work/err2" || { say "the recovery says:"; cat "$work/err2"; }
xdotool windowactivate --sync "$canvas" key --clearmodifiers alt+F4
wait_for_end
[ "$status" = 0 ] || { say "closing the recovered run gave status $status"; cat "$work/err2"; }
[ -z "$(ls "$XDG_STATE_HOME"/tavik/sessions/)" ] || say "a session is left after a clean end: $(ls "$XDG_STATE_HOME"/tavik/sessions/)"
normalised "$work/pic.pgm" "$work/sent.png"
cmp -s "$work/sent.png" "$last" || say "the picture sent back is not the recovered painting"
exit $fail
