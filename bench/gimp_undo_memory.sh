#!/usr/bin/env bash
# GIMP's memory growth for each send of a 40 x 20-pixel stroke, on layers of
# 1200 x 800 and 4096 x 4096, with and without an elliptic selection: the
# resident memory of GIMP's own process (gimp-console, offscreen) sampled
# as the batch runs. One plug-in call with one send, then one with $sends
# sends; the growth a send is the second call's growth over $sends. GIMP's
# undo history is let grow (gimprc: 1000 steps, 8 GB), so nothing is freed
# for room.
#   bench/gimp_undo_memory.sh [VERSION [PATH/TO/PLUGIN]]   (VERSION 2 or 3; default 2)
# KEEP=FOLDER keeps the samples (rss) and the stamped lines (log) there.
# GIMP 3 runs in the Debian 13 root, as bench/gimp_plugin_bench.sh says.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sends=24
. "$top/bench/gimp_bench_plugin.sh"
trap 'rm -rf "$work"; [ -z "${poller:-}" ] || kill "$poller" 2>/dev/null || true' EXIT
printf '(undo-levels 1000)\n(undo-size 8G)\n' > "$work/gimp/gimprc"

# One 40 x 20 stroke at 1:1, sent; the n-th a little further along.
stroke() {
  local x=$((200 + $1 % 12 * 50)) y=$((200 + $1 / 12 * 24 + $1 % 12 * 20))
  printf 'down %d %d\nmove %d %d\nmove %d %d\nup %d %d\nclick zk_button4\n' \
    "$x" "$y" $((x + 12)) $((y + 6)) $((x + 26)) $((y + 13)) $((x + 38)) $((y + 18))
}
{ printf 'start\nclient 900 800\nview 1 0 0\nslider HProp1 1\n'; stroke 0; } > "$work/one.tavik"
{ printf 'start\nclient 900 800\nview 1 0 0\nslider HProp1 1\n'
  for n in $(seq 1 $sends); do stroke "$n"; done; } > "$work/many.tavik"

if [ "$version" = 3 ]; then
  layers="(vector layer)"
  options=(-i -n -d -f --quit --batch-interpreter=plug-in-script-fu-eval)
  export GIMP3_DIRECTORY=$work/gimp
else
  layers=layer
  options=(-i -n -d -f)
  export GIMP2_DIRECTORY=$work/gimp
fi
batch=()
for size in "1200 800" "4096 4096"; do
  set -- $size
  for selection in none ellipse; do
    if [ "$version" = 3 ]; then
      new_layer="(gimp-layer-new image \"l\" $1 $2 RGB-IMAGE 100 LAYER-MODE-NORMAL)"
    else
      new_layer="(gimp-layer-new image $1 $2 RGB-IMAGE \"l\" 100 LAYER-MODE-NORMAL)"
    fi
    select=""
    [ "$selection" = none ] ||
      select="(gimp-image-select-ellipse image CHANNEL-OP-REPLACE 100 100 $(($1 - 200)) $(($2 - 200)))"
    what="$1x$2 $selection"
    batch+=(-b "(let* ((image (car (gimp-image-new $1 $2 RGB)))
       (layer (car $new_layer)))
  (gimp-image-insert-layer image layer 0 0)
  (gimp-context-set-foreground (list 90 120 150))
  (gimp-drawable-fill layer FILL-FOREGROUND)
  $select
  (plug-in-tavik RUN-NONINTERACTIVE image $layers \"$work/one.tavik\")
  (gimp-message \"mark $what one\")
  (plug-in-tavik RUN-NONINTERACTIVE image $layers \"$work/many.tavik\")
  (gimp-message \"mark $what many\")
  (gimp-image-delete image))")
  done
done
[ "$version" = 3 ] || batch+=(-b '(gimp-quit 0)')

# GIMP's resident memory every 10 ms, stamped; each output line stamped too.
# GIMP's lines unbuffered, so that each is stamped as GIMP says it.
QT_QPA_PLATFORM=offscreen stdbuf -oL -eL "$console" "${options[@]}" "${batch[@]}" > "$work/out" 2>&1 &
gimp=$!
# No process started for a sample: statm's pages, bash's own clock.
while read -r _ pages _ 2>/dev/null < "/proc/$gimp/statm"; do
  printf '%s %d\n' "$EPOCHREALTIME" $((pages * 4))
  sleep 0.005
done > "$work/rss" &
poller=$!
tail -n +1 -f --pid="$gimp" "$work/out" 2>/dev/null |
  while IFS= read -r line; do printf '%s %s\n' "$(date +%s.%N)" "$line"; done > "$work/log" || true
wait "$poller" || true
[ -z "${KEEP:-}" ] || cp "$work/rss" "$work/log" "$KEEP"
grep -q 'mark .* many' "$work/log" || { echo "GIMP marked nothing:"; tail -30 "$work/log"; exit 1; }
# From the mark after the one-send call: the most the many-send call took
# while it ran (its shadows and undo steps, the plug-in's transfers), and
# what stayed once it ended, each over the sends.
awk -v sends="$sends" '
  FNR == NR { t[NR] = $1; kb[NR] = $2; n = NR; next }
  / mark / { what = $0; sub(/.* mark /, "", what); stamp = $1
             for (i = 1; i <= n && t[i] < stamp; i++) {}
             if (i > n) i = n
             if (what ~ / one$/) { from = i; next }
             key = what; sub(/ many$/, "", key)
             peak = kb[from]
             for (j = from; j < i; j++) if (kb[j] > peak) peak = kb[j]
             printf "%-20s while running %7.0f KiB a send, after %7.0f KiB a send\n", key,
                    (peak - kb[from]) / sends, (kb[i] - kb[from]) / sends }
' "$work/rss" "$work/log"
