#!/usr/bin/env bash
# Times the GIMP plug-in inside a real GIMP (gimp-console, offscreen) on RGB
# layers of 1024², 2048² and 4096² pixels, each round trip timed from GIMP's
# side (a message before and after the call, stamped as it arrives):
#   start      a run that starts, takes the layer, shows the canvas, sends nothing
#   own        GIMP's own C plug-in reading and writing the whole layer, on the
#              same layer (plug-in-max-rgb in 2.10, plug-in-destripe in both)
#   stroke     two short strokes, each sent (the program's own timings too,
#              and each call into GIMP's: gimp:CALL)
#   16-bit     the same strokes on a 16-bit layer
# GIMP 3 runs in the Debian 13 root: scripts/test-gimp3 builds tavik-gimp3
# there, then   scripts/debian13-root run /srv/tavik/src/bench/gimp_plugin_bench.sh 3
#   bench/gimp_plugin_bench.sh [VERSION [PATH/TO/PLUGIN]]   (VERSION 2 or 3; default 2)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/gimp_bench_plugin.sh"
trap 'rm -rf "$work"' EXIT
cat > "$work/stroke.tavik" <<'SCRIPT'
start
slider HProp1 6
down 10 10
move 60 40
move 120 60
move 200 90
up 260 100
click zk_button4
down 300 10
move 340 40
move 380 60
move 420 90
up 460 100
click zk_button4
SCRIPT
printf 'start\n' > "$work/start.tavik"
if [ "$version" = 3 ]; then
  layers="(vector layer)" u16=PRECISION-U16-NON-LINEAR
  own_calls='(timed "own destripe" (lambda () (plug-in-destripe RUN-NONINTERACTIVE image (vector layer) 36 0 0)))'
  options=(-i -n -d -f --quit --batch-interpreter=plug-in-script-fu-eval)
  export GIMP3_DIRECTORY=$work/gimp
else
  layers=layer u16=PRECISION-U16-GAMMA
  own_calls='(timed "own max-rgb" (lambda () (plug-in-max-rgb RUN-NONINTERACTIVE image layer 1)))'
  options=(-i -n -d -f)
  export GIMP2_DIRECTORY=$work/gimp
fi
# Each batch command defines the timer: GIMP 2.10 keeps nothing between them.
timed='(define (timed what thunk) (gimp-message (string-append "begin " what)) (thunk) (gimp-message (string-append "end " what)))'
batch=()
for size in 1024 2048 4096; do
  if [ "$version" = 3 ]; then
    new_layer="(gimp-layer-new image \"l\" $size $size RGB-IMAGE 100 LAYER-MODE-NORMAL)"
  else
    new_layer="(gimp-layer-new image $size $size RGB-IMAGE \"l\" 100 LAYER-MODE-NORMAL)"
  fi
  batch+=(-b "$timed (let* ((image (car (gimp-image-new $size $size RGB)))
       (layer (car $new_layer)))
  (gimp-image-insert-layer image layer 0 0)
  (gimp-context-set-foreground (list 90 120 150))
  (gimp-drawable-fill layer FILL-FOREGROUND)
  (timed \"$size start\" (lambda () (plug-in-tavik RUN-NONINTERACTIVE image $layers \"$work/start.tavik\")))
  $(echo "$own_calls" | sed "s/\"own /\"$size own /g")
  (timed \"$size stroke\" (lambda () (plug-in-tavik RUN-NONINTERACTIVE image $layers \"$work/stroke.tavik\")))
  (gimp-image-convert-precision image $u16)
  (timed \"$size 16-bit stroke\" (lambda () (plug-in-tavik RUN-NONINTERACTIVE image $layers \"$work/stroke.tavik\")))
  (gimp-image-delete image))")
done
[ "$version" = 3 ] || batch+=(-b '(gimp-quit 0)')
# Each line stamped as it arrives; a round trip is its end less its begin.
QT_QPA_PLATFORM=offscreen TAVIK_GIMP_BENCH=1 "$console" "${options[@]}" "${batch[@]}" 2>&1 |
  while IFS= read -r line; do printf '%s %s\n' "$(date +%s.%N)" "$line"; done > "$work/log" ||
  true  # GIMP's own status says little; the log says what ran
grep -q ' script-fu-Warning: end ' "$work/log" || { echo "GIMP timed nothing:"; tail -30 "$work/log"; exit 1; }
awk '
    / script-fu-Warning: begin / { what = $0; sub(/.* begin /, "", what); t0[what] = $1 }
    / script-fu-Warning: end / { what = $0; sub(/.* end /, "", what);
                                 printf "%-22s %7.3f s\n", what, $1 - t0[what] }
    / bench [a-zA-Z:]+ count=/ { line = $0; sub(/^[0-9.]+ /, "", line); print "    " line }' "$work/log"
