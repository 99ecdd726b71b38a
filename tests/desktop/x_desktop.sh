# What the desktop tests share, sourced after `tavik=$1`: a work folder, the
# run's own settings and state folders in it, Xvfb + openbox on a free
# display (1600 x 900), and helpers to find windows. Skips the test (77)
# when a tool is missing.
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export TMPDIR=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state
mkdir -m 700 "$work/runtime"
fail=0
say() { echo "$*"; fail=1; }
xvfb= openbox=
trap 'kill $openbox $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# Starts an X server with a window manager on a display the server finds
# free itself (-displayfd): a lock file is not enough, as a test in a chroot
# with its own /tmp would take a display whose socket another server holds.
desktop() {
  Xvfb -displayfd 3 -screen 0 1600x900x24 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  openbox >/dev/null 2>&1 &
  openbox=$!
  sleep 1
}

# A grey picture file of W x H pixels.
picture() { { printf 'P5\n%d %d\n255\n' "$2" "$3"; head -c $(($2 * $3)) /dev/zero | tr '\0' '\200'; } >"$1"; }

# Waits up to 20 s for a visible window whose name matches; prints its id.
find_window() {
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to 30 s for the run PID to end; sets status to its exit status.
wait_for_end() {
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; status=$?; return; }
    sleep 0.1
  done
  kill -9 "$pid"
  status="hung"
}

# A stroke across the window $canvas at height Y, in 12 moves of STEP
# pixels (default 15).
stroke() {
  local step=${2:-15}
  xdotool mousemove --window "$canvas" 20 "$1" mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove --window "$canvas" $((20 + i * step)) $(($1 + i % 5))
    sleep 0.03
  done
  xdotool mouseup 1
  sleep 0.3
}

# A picture written again by `save`, so that two PNGs compare byte for byte.
normalised() {
  printf 'host picture %s\nstart\nsave %s\n' "$1" "$2" >"$work/norm.tavik"
  QT_QPA_PLATFORM=offscreen "$tavik" --script "$work/norm.tavik" >/dev/null 2>&1
}
