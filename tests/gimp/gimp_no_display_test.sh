#!/usr/bin/env bash
# The plug-in in a GIMP batch with no display (DISPLAY, WAYLAND_DISPLAY and
# QT_QPA_PLATFORM unset), as a server runs GIMP:
#  - a non-interactive run with a session script paints the layer offscreen;
#  - an interactive run fails with GIMP's error naming the missing screen,
#    and nothing crashes.
#   gimp_no_display_test.sh TAVIK_GIMP GIMP_CONSOLE VERSION (2 or 3)
set -u
plugin=$1 console=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export TMPDIR=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
fail=0
say() { echo "$*"; fail=1; }

. "$(dirname "$0")/gimp_versions.sh"
gimp_version "$version" "60 40" RGB-IMAGE
install_plugin "$plugin"
printf 'start\nslider HProp1 6\ndown 5 20\nmove 25 22\nmove 45 20\nup 55 20\nclick zk_button4\n' \
  >"$work/stroke.tavik"

image="(let* ((image (car (gimp-image-new 60 40 RGB))) (layer $new_layer))
  (gimp-image-insert-layer image layer 0 0)
  (gimp-context-set-foreground (list 250 250 250))
  (gimp-drawable-fill layer FILL-FOREGROUND)"
batch=("$image
  $(printf "$save" "$work/before.png")
  (plug-in-tavik RUN-NONINTERACTIVE image $layer_arg \"$work/stroke.tavik\")
  $(printf "$save" "$work/painted.png")
  (gimp-message (catch \"case interactive failed\"
    (plug-in-tavik RUN-INTERACTIVE image $layer_arg \"\") \"case interactive ran\")))")
[ "$version" = 3 ] || batch+=("(gimp-quit 0)")
args=()
for b in "${batch[@]}"; do args+=(-b "$b"); done
timeout 600 "$console" "${options[@]}" "${args[@]}" >"$work/gimp.log" 2>&1

[ -s "$work/painted.png" ] && [ -s "$work/before.png" ] || say "the batch saved no picture"
cmp -s "$work/before.png" "$work/painted.png" && say "the non-interactive run painted nothing"
grep -q "case interactive failed" "$work/gimp.log" || say "the interactive run did not fail"
grep -q "needs a screen to paint on" "$work/gimp.log" || say "no message naming the missing screen"
grep -qiE "crashed|could not load the Qt platform plugin|core dumped" "$work/gimp.log" &&
  say "the plug-in crashed"
[ $fail = 0 ] || cat "$work/gimp.log"
exit $fail
