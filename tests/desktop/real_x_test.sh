#!/usr/bin/env bash
# The program under a real X server and window manager (Xvfb + openbox),
# driven by xdotool as a person would: the caption names the picture and
# the zoom from the first frame, zoom keys work in any release order, keys
# reach the canvas after clicks anywhere on the palette, the palette opens
# beside the canvas, and closing after the picture changed size ends the
# run with either answer to the question. Skipped (77) without Xvfb.
set -u
tavik=$1
. "$(dirname "$0")/x_desktop.sh"
desktop

# Waits up to 10 s for the canvas caption to contain TEXT.
caption_has() {
  for _ in $(seq 100); do
    [[ $(xdotool getwindowname "$canvas" 2>/dev/null) == *"$1"* ]] && return 0
    sleep 0.1
  done
  return 1
}

start() {
  picture "$work/pic.pgm" 300 200
  "$tavik" "$work/pic.pgm" >"$work/out" 2>"$work/err" &
  pid=$!
  canvas=$(find_window "^Tavik 1.1 for pic.pgm") || { say "no canvas window"; cat "$work/err"; exit 1; }
  palette=$(find_window "^Tavik Tools$") || { say "no palette window"; exit 1; }
  sleep 0.5
}

close_canvas() {
  xdotool windowactivate --sync "$canvas" 2>/dev/null
  xdotool key --clearmodifiers alt+F4
}

start
caption_has "zoom = 100" || say "the first caption shows no zoom: $(xdotool getwindowname "$canvas")"

# The palette stands beside the canvas, not over it.
eval "$(xdotool getwindowgeometry --shell "$canvas" | sed 's/^/C/')"
eval "$(xdotool getwindowgeometry --shell "$palette" | sed 's/^/P/')"
if ((PX < CX + CWIDTH && PX + PWIDTH > CX && PY < CY + CHEIGHT && PY + PHEIGHT > CY)); then
  say "the palette ($PX,$PY ${PWIDTH}x$PHEIGHT) covers the canvas ($CX,$CY ${CWIDTH}x$CHEIGHT)"
fi
# All of the palette is on the 1600 x 900 screen.
((PX >= 0 && PY >= 0 && PX + PWIDTH <= 1600 && PY + PHEIGHT <= 900)) ||
  say "the palette ($PX,$PY ${PWIDTH}x$PHEIGHT) runs off the screen"

# The palette asks for a title bar without minimise and maximise buttons,
# so that its narrow caption holds "Tavik Tools".
if command -v xprop >/dev/null; then
  [[ $(xprop -id "$palette" _MOTIF_WM_HINTS) == *"= 0x3, 0x6, 0xa"* ]] ||
    say "the palette's frame hints: $(xprop -id "$palette" _MOTIF_WM_HINTS)"
fi

xdotool windowactivate --sync "$canvas"
xdotool key ctrl+equal
caption_has "zoom = 125" || say "xdotool key ctrl+equal did not zoom"

# Ctrl comes up before "=".
xdotool keydown ctrl keydown equal keyup ctrl keyup equal
caption_has "zoom = 150" || say "Ctrl released first did not zoom"

# A click on the Blue slider, then on the palette's bottom edge: the keys
# still reach the canvas.
xdotool mousemove --window "$palette" 90 475 click 1
xdotool key ctrl+minus
caption_has "zoom = 125" || say "keys lost after a click on the Blue slider"
# The frame's bottom border is the row just below the client area.
xdotool mousemove --window "$palette" 70 "$PHEIGHT" click 1
sleep 0.3
xdotool key ctrl+minus
caption_has "zoom = 100" || say "keys lost after a click on the palette's edge"

# The picture changes size; closing asks. No keeps the run, Yes ends it
# with status 0 and a copy of the painting kept.
picture "$work/pic.pgm" 200 300
close_canvas
question=$(find_window "^Tavik$") || say "no closing question"
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key --clearmodifiers alt+n
sleep 1
kill -0 "$pid" 2>/dev/null || say "No ended the run"
xdotool search --onlyvisible --name "^Tavik Tools$" >/dev/null || say "No hid the palette"
close_canvas
question=$(find_window "^Tavik$") || say "no closing question the second time"
xdotool windowactivate --sync "$question" 2>/dev/null
xdotool key --clearmodifiers alt+y
# The copy's message box comes next, once the question has gone (writing
# the copy takes a moment).
sleep 1
if note=$(find_window "^Tavik$"); then xdotool windowactivate --sync "$note" 2>/dev/null; xdotool key Return; fi
wait_for_end
[ "$status" = 0 ] || { say "Yes ended the run with status $status"; cat "$work/err"; }
ls "$work"/state/tavik/tavik-rescue-*.png >/dev/null 2>&1 || say "no copy of the dropped painting"
grep -q "Lose all changes" "$work/err" 2>/dev/null && say "the question went to standard error"

# Settings are kept between runs in Tavik's own file.
[ -f "$work/config/tavik/tavik.conf" ] || say "no settings file after closing"
exit $fail
