#!/usr/bin/env bash
# Times the GIMP plug-in inside a real GIMP (gimp-console-2.10, offscreen):
# the start (host calls, planes taken from the layer, canvas window shown)
# and sends into layers of 1024², 2048² and 4096² pixels: a stroke's send
# (a small changed rectangle) and a whole-layer send (Clear, then close).
#   bench/gimp_plugin_bench.sh [PATH/TO/tavik-gimp]   (default: build/release)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
plugin=${1:-$top/build/release/tavik-gimp}
if [ ! -x "$plugin" ]; then
  cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIK_TESTS=OFF >/dev/null
  cmake --build "$top/build/release" --target tavik-gimp
  plugin=$top/build/release/tavik-gimp
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/gimp/plug-ins/tavik-gimp"
cp "$plugin" "$work/gimp/plug-ins/tavik-gimp/tavik-gimp"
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
printf 'start\nclick zk_button2\nclose yes\n' > "$work/whole.tavik"
batch=()
for size in 1024 2048 4096; do
  for script in stroke whole; do
    batch+=(-b "(let* ((image (car (gimp-image-new $size $size RGB)))
       (layer (car (gimp-layer-new image $size $size RGB-IMAGE \"l\" 100 LAYER-MODE-NORMAL))))
  (gimp-image-insert-layer image layer 0 0)
  (gimp-context-set-foreground (list 90 120 150))
  (gimp-drawable-fill layer FILL-FOREGROUND)
  (gimp-message \"layer $size $script\")
  (plug-in-tavik RUN-NONINTERACTIVE image layer \"$work/$script.tavik\")
  (gimp-image-delete image))")
  done
done
GIMP2_DIRECTORY=$work/gimp QT_QPA_PLATFORM=offscreen TAVIK_GIMP_BENCH=1 \
  gimp-console-2.10 -i -n -d -f "${batch[@]}" -b '(gimp-quit 0)' 2>&1 |
  grep -E '^(script-fu-Warning: layer|bench (start|click|close))' |
  sed -e 's/^script-fu-Warning: //' -e 's/^bench click/  click (stroke: sends of a stroke; whole: Clear)/' \
      -e 's/^bench close/  whole-layer send (close)/' -e 's/^bench start/  start/'
