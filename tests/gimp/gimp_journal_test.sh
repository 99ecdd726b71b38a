#!/usr/bin/env bash
# The plug-in's session journal in a real GIMP (gimp-console, the plug-in's
# windows in Xvfb, painted with xdotool), on a layer with alpha:
#  - the plug-in killed (SIGKILL) mid-stroke, an ellipse selected: the next
#    interactive run on the image, the selection gone meanwhile, asks
#    "Recover / Discard / Later"; Recover, then closing the canvas sends to
#    the layer exactly the painting of the finished strokes, alpha included,
#    as the journal's own replay gives it, clipped to the ellipse the run
#    clipped to (the journal keeps it), and says the selection changed;
#  - GIMP killed mid-stroke: the plug-in ends at once with the painting
#    kept as rescue.png beside its journal, says where on standard error,
#    and the rescue copy is the journal's replay exactly.
#   gimp_journal_test.sh TAVIK TAVIK_GIMP GIMP_CONSOLE VERSION (2 or 3)
# Skipped (77) without Xvfb, openbox or xdotool.
set -u
tavik=$1 plugin=$2 console=$3 version=$4
. "$(dirname "$0")/../desktop/x_desktop.sh"

. "$(dirname "$0")/gimp_versions.sh"
gimp_version "$version" "300 200" RGBA-IMAGE
install_plugin "$plugin"

# A layer with alpha and no wholly transparent pixel (an export may drop the
# colour of those): the left half blue at alpha 60, the right half opaque.
image="(let* ((image (car (gimp-image-new 300 200 RGB))) (layer $new_layer))
  (gimp-image-insert-layer image layer 0 0)
  (gimp-context-set-foreground (list 200 180 40))
  (gimp-drawable-fill layer FILL-FOREGROUND)
  (gimp-image-select-rectangle image CHANNEL-OP-REPLACE 0 0 150 200)
  (gimp-drawable-edit-clear layer)
  (gimp-context-set-foreground (list 40 120 200))
  (gimp-context-set-opacity 23.5)
  (gimp-drawable-edit-fill layer FILL-FOREGROUND)
  (gimp-context-set-opacity 100)
  (gimp-selection-none image)
  (gimp-image-clean-all image)"

# Starts GIMP with a batch; its output (the plug-in's too) in $work/NAME.log.
gimp_batch() {
  local name=$1 batch=$2
  local extra=()
  [ "$version" = 3 ] || extra=(-b "(gimp-quit 0)")
  "$console" "${options[@]}" -b "$batch" "${extra[@]}" >"$work/$name.log" 2>&1 &
  gimp=$!
}

# Two finished strokes, then one pressed and moving when the end comes.
paint() {
  xdotool windowactivate --sync "$canvas"
  for _ in 1 2 3 4 5 6; do xdotool key bracketright; done
  stroke 40 20
  stroke 80 20
  xdotool mousemove --window "$canvas" 20 130 mousedown 1 mousemove --window "$canvas" 200 135
  sleep 0.3
}

# The painting the journal in FOLDER gives, normalised, in OUT; its strokes in $strokes.
replayed() {
  rm -rf "$work/frames"
  QT_QPA_PLATFORM=offscreen "$tavik" --timelapse "$1" "$work/frames" --frames >"$work/tl" 2>&1
  strokes=$(sed -n 's/.* frames of \([0-9]*\) strokes.*/\1/p' "$work/tl")
  normalised "$(ls "$work/frames"/frame-*.png | tail -1)" "$2"
}

# GIMP's first start in a fresh folder asks every plug-in what it offers:
# the canvas of its first run may take a minute and more to come.
find_first_canvas() {
  for _ in 1 2 3 4 5 6 7 8 9; do find_window "^Tavik 1.1 for " && return 0; done
  return 1
}

wait_gone() {
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

sessions=$XDG_STATE_HOME/tavik/sessions
desktop

# --- Killed, then recovered on the next run --------------------------------
gimp_batch killed "$image
  (gimp-image-select-ellipse image CHANNEL-OP-REPLACE 30 10 180 150)
  (catch \"failed\" (begin (plug-in-tavik RUN-INTERACTIVE image $layer_arg \"\") \"ran\"))
  (gimp-selection-none image)
  (plug-in-tavik RUN-INTERACTIVE image $layer_arg \"\")
  $(printf "$save" "$work/recovered.png")
  (gimp-message \"case recovered\"))"
canvas=$(find_first_canvas) || { say "no canvas window"; cat "$work/killed.log"; exit 1; }
sleep 0.5
paint
pid=$(xdotool getwindowpid "$canvas")
kill -KILL "$pid"
wait_gone "$pid" 50 || say "the plug-in outlived SIGKILL"
session=$(ls -d "$sessions"/*/ 2>/dev/null | head -1)
[ -n "$session" ] && grep -q "^# gimp: image [0-9]* layer [0-9]*" "$session/journal.tavik" ||
  { say "no journal naming the GIMP image and layer"; ls -lR "$sessions"; head -5 "$sessions"/*/journal.tavik; cat "$work/killed.log"; exit 1; }
cp -r "$session" "$work/killed-session"
replayed "$work/killed-session" "$work/want.png"
[ "$strokes" = 2 ] || say "the journal holds $strokes finished strokes, not 2"
# The same journal without its selection (as older runs wrote them) paints
# past the ellipse: the kept selection is what clips the replay.
grep -q "^host selection selection" "$work/killed-session/journal.tavik" ||
  say "the journal keeps no selection"
cp -r "$work/killed-session" "$work/unclipped-session"
grep -v "^host selection " "$work/killed-session/journal.tavik" > "$work/unclipped-session/journal.tavik"
replayed "$work/unclipped-session" "$work/unclipped.png"
cmp -s "$work/unclipped.png" "$work/want.png" && say "the strokes were not clipped to the ellipse"

question=$(find_window "^Tavik$") || { say "no recovery question on the next run"; cat "$work/killed.log"; exit 1; }
xdotool windowactivate --sync "$question" key Return
canvas=$(find_window "^Tavik 1.1 for ") || { say "no canvas after Recover"; cat "$work/killed.log"; exit 1; }
sleep 1
xdotool windowactivate --sync "$canvas" key --clearmodifiers alt+F4
wait_gone "$gimp" 600 || { say "GIMP did not end"; kill -KILL "$gimp"; }
grep -q "recovered 2 strokes of " "$work/killed.log" || say "no line about the recovery"
grep -q "The selection in GIMP changed since this painting was made" "$work/killed.log" ||
  say "no line about the selection that changed"
grep -q "case recovered" "$work/killed.log" || { say "the recovered run did not send:"; cat "$work/killed.log"; }
normalised "$work/recovered.png" "$work/got.png"
cmp -s "$work/got.png" "$work/want.png" || say "the layer is not the painting of the finished strokes"
normalised "$work/killed-session/start.png" "$work/start.png"
cmp -s "$work/got.png" "$work/start.png" && say "the layer is as it started: nothing recovered"
[ -z "$(ls "$sessions")" ] || say "a session is left after the recovered run sent: $(ls "$sessions")"

# --- GIMP ended under the plug-in -------------------------------------------
gimp_batch ended "$image (plug-in-tavik RUN-INTERACTIVE image $layer_arg \"\"))"
canvas=$(find_first_canvas) || { say "no canvas window"; cat "$work/ended.log"; exit 1; }
sleep 0.5
paint
pid=$(xdotool getwindowpid "$canvas")
{ kill -KILL "$gimp"; wait "$gimp"; } 2>/dev/null
wait_gone "$pid" 30 || { say "the plug-in still runs 3 s after GIMP ended"; kill -KILL "$pid"; }
session=$(ls -d "$sessions"/*/ 2>/dev/null | head -1)
session=${session%/}
grep -q "GIMP ended while Tavik ran; the painting is kept in $session/rescue.png" "$work/ended.log" ||
  { say "no line about the rescue copy:"; cat "$work/ended.log"; }
replayed "$session" "$work/want2.png"
normalised "$session/rescue.png" "$work/rescue.png"
cmp -s "$work/rescue.png" "$work/want2.png" || say "the rescue copy is not the journal's painting"
[ "$strokes" = 2 ] || say "the journal holds $strokes finished strokes, not 2"
exit $fail
