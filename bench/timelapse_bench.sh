#!/usr/bin/env bash
# Times `tavik --timelapse` against ffmpeg alone encoding as many frames of
# the same size, with the same encoder settings, from one still (the film's
# last frame), in the same run; the goal is at most 3 times as long:
#   photo     60 strokes of a large brush on a 4000 x 3000 photo
#   session   2,000 strokes on a 1920 x 1080 canvas (a frame per 2 strokes)
#   bench/timelapse_bench.sh [PATH/TO/TAVIK]   (default: the Release build in build/bench)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
tavik=$(realpath -m "${1:-$top/build/bench/tavik}")
if [ ! -x "$tavik" ]; then
  cmake -S "$top" -B "$top/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIK_TESTS=OFF \
    -DTAVIK_BENCH=ON >/dev/null
  cmake --build "$top/build/bench" --target tavik
  tavik=$top/build/bench/tavik
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TMPDIR=$work XDG_STATE_HOME=$work/state

# A session script of STROKES strokes of SIZE across a client area of
# 1000 x 750 showing the whole picture, each of 24 points.
strokes() {  # PICTURE_LINE STROKES SIZE
  printf '%s\nstart\nclient 1000 750\nslider HProp1 %s\n' "$1" "$3"
  awk -v n="$2" 'BEGIN {
    srand(7)
    for (s = 0; s < n; s++) {
      x = 50 + rand() * 700; y = 50 + rand() * 550; dx = rand() * 16 - 8; dy = rand() * 12 - 6
      printf "slider HProp2 %d\nslider HProp3 %d\nslider HProp4 %d\n", rand() * 255, rand() * 255, rand() * 255
      printf "down %.1f %.1f\n", x, y
      for (i = 1; i < 24; i++) printf "move %.1f %.1f\n", x + i * dx, y + i * dy
      printf "up %.1f %.1f\n", x + 24 * dx, y + 24 * dy
    }
  }'
}

# The journal of running SCRIPT, its folder printed.
journal_of() {
  rm -rf "$XDG_STATE_HOME"
  (cd "$work" && "$tavik" --script "$1" --journal >/dev/null)
  ls -d "$XDG_STATE_HOME"/tavik/sessions/*/
}

seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b - a) / 1e9 }'; }

bench() {  # NAME JOURNAL
  local name=$1 journal=$2 start end ours alone frames size
  start=$(date +%s%N)
  "$tavik" --timelapse "$journal" "$work/$name.mp4" >"$work/$name.out"
  end=$(date +%s%N)
  ours=$(seconds "$start" "$end")
  frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
    -of csv=p=0 "$work/$name.mp4")
  size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 \
    "$work/$name.mp4")
  ffmpeg -v error -sseof -1 -i "$work/$name.mp4" -update 1 -y "$work/$name-last.png"
  start=$(date +%s%N)
  ffmpeg -v error -nostats -i "$work/$name-last.png" -vf "loop=loop=$((frames - 1)):size=1:start=0" \
    -r 30 -frames:v "$frames" -c:v libx264 -preset veryfast -crf 20 -pix_fmt yuv420p \
    -movflags +faststart -f mp4 -y "$work/$name-still.mp4"
  end=$(date +%s%N)
  alone=$(seconds "$start" "$end")
  printf '%-8s %5d frames %-9s  tavik %7.2f s  ffmpeg alone %6.2f s  ratio %5.2f\n' "$name" \
    "$frames" "$size" "$ours" "$alone" "$(awk -v a="$ours" -v b="$alone" 'BEGIN { print a / b }')"
  sed 's/^/         /' "$work/$name.out"
}

ffmpeg -v error -f lavfi -i "mandelbrot=size=4000x3000:end_pts=1,noise=alls=20:allf=t" \
  -frames:v 1 -y "$work/photo.png"
strokes "host image $work/photo.png" 60 120 >"$work/photo.tavik"
bench photo "$(journal_of "$work/photo.tavik")"
strokes "host new 1920 1080" 2000 12 >"$work/session.tavik"
bench session "$(journal_of "$work/session.tavik")"
