#!/usr/bin/env bash
# A journal's time-lapse as a painter gets it, read back by ffprobe: an MP4
# of H.264 in 4:2:0 at a level phones and sites take, its index first,
# fitted into the size asked for, a frame per stroke that shows (undone
# and invisible ones left out) and the finished painting held; WebM and GIF
# by OUT's suffix; a folder as OUT holds timelapse.mp4; a FIFO as OUT is
# refused. Without ffmpeg on the PATH: the line that says how to get it,
# and --frames still works.
set -u
tavik=$1
command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null ||
  { echo "ffmpeg and ffprobe are needed (scripts/setup installs them)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_STATE_HOME=$work/state
fail=0
say() { echo "$*"; fail=1; }

# Three black strokes that show, a white one on white that does not, and
# one undone: three frames.
stroke() { printf 'down 10 %s\n' "$1"; for x in 20 30 40 50 60 70 80; do printf 'move %s %s\n' $x "$1"; done; printf 'up 90 %s\n' "$1"; }
{
  printf 'host new 100 80\nstart\nslider HProp1 6\n'
  stroke 10; stroke 30
  printf 'slider HProp2 255\nslider HProp3 255\nslider HProp4 255\n'; stroke 50
  printf 'slider HProp2 0\nslider HProp3 0\nslider HProp4 0\n'; stroke 60
  stroke 70; printf 'keypress u\n'
} >"$work/session.tavik"
"$tavik" --script "$work/session.tavik" --journal >/dev/null 2>"$work/err" ||
  { echo "the journalled run failed"; cat "$work/err"; exit 1; }
journal=$(ls -d "$XDG_STATE_HOME"/tavik/sessions/*/ | head -1)

probe() {  # FILE: the video stream's fields, one NAME=VALUE a line
  ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=codec_name,pix_fmt,level,width,height,nb_read_frames,r_frame_rate \
    -of default=noprint_wrappers=1 "$1"
}
field() { sed -n "s/^$1=//p" "$work/probe"; }

# The MP4, fitted into 50 x 40, held 1 s: 3 frames and 29 more of the last.
"$tavik" --timelapse "$journal" "$work/film.mp4" --size 50x40 --hold 1 >"$work/out" 2>"$work/err" ||
  { say "the MP4 was not made:"; cat "$work/out" "$work/err"; }
probe "$work/film.mp4" >"$work/probe"
[ "$(field codec_name)" = h264 ] || say "codec $(field codec_name)"
[ "$(field pix_fmt)" = yuv420p ] || say "pixel format $(field pix_fmt)"
level=$(field level)
[ -n "$level" ] && [ "$level" -le 42 ] || say "level $level above 4.2"
[ "$(field width)x$(field height)" = 50x40 ] || say "size $(field width)x$(field height)"
[ "$(field r_frame_rate)" = 30/1 ] || say "rate $(field r_frame_rate)"
[ "$(field nb_read_frames)" = 32 ] || say "$(field nb_read_frames) frames, not 3 + 29 held"
head -c 256 "$work/film.mp4" | grep -aq moov || say "the MP4's index is not at its start"
grep -q "3 frames of 4 strokes" "$work/out" || { say "the report:"; cat "$work/out"; }

# With the undone stroke, and the default hold of 3 s: its frame, and the
# finished painting without it after.
"$tavik" --timelapse "$journal" "$work/all.mp4" --with-undone >/dev/null 2>&1
probe "$work/all.mp4" >"$work/probe"
[ "$(field nb_read_frames)" = $((5 + 89)) ] || say "--with-undone: $(field nb_read_frames) frames"
[ "$(field width)x$(field height)" = 100x80 ] || say "a small picture was resized"

# WebM and GIF, chosen by the name.
for format in webm:vp9 gif:gif; do
  "$tavik" --timelapse "$journal" "$work/film.${format%%:*}" --hold 0.5 >/dev/null 2>"$work/err" ||
    { say "${format%%:*} was not made:"; cat "$work/err"; continue; }
  probe "$work/film.${format%%:*}" >"$work/probe"
  [ "$(field codec_name)" = "${format##*:}" ] || say "${format%%:*}: codec $(field codec_name)"
done

# A folder as OUT holds timelapse.mp4.
mkdir "$work/folder"
"$tavik" --timelapse "$journal" "$work/folder" >/dev/null 2>&1
[ -f "$work/folder/timelapse.mp4" ] || say "no timelapse.mp4 in the folder"

# A FIFO is refused before anything is made, and left as it was.
mkfifo "$work/fifo.mp4"
timeout 60 "$tavik" --timelapse "$journal" "$work/fifo.mp4" >/dev/null 2>"$work/err"
status=$?
[ "$status" = 1 ] && grep -q "not a regular file" "$work/err" || { say "FIFO: status $status"; cat "$work/err"; }
[ -p "$work/fifo.mp4" ] || say "the FIFO was replaced"

# Without ffmpeg on the PATH.
mkdir "$work/bin"
PATH=$work/bin "$tavik" --timelapse "$journal" "$work/none.mp4" >/dev/null 2>"$work/err"
status=$?
[ "$status" = 1 ] && grep -q "apt install ffmpeg" "$work/err" || { say "no ffmpeg: status $status"; cat "$work/err"; }
[ ! -e "$work/none.mp4" ] || say "no ffmpeg, yet a video"
PATH=$work/bin "$tavik" --timelapse "$journal" "$work/frames" --frames --size 50x40 >/dev/null 2>"$work/err" ||
  { say "--frames without ffmpeg failed:"; cat "$work/err"; }
[ "$(ls "$work/frames" | wc -l)" = 3 ] || say "--frames wrote $(ls "$work/frames" | wc -l) frames"
probe "$work/frames/frame-00003.png" >"$work/probe"
[ "$(field width)x$(field height)" = 50x40 ] || say "PNG frames of $(field width)x$(field height)"
exit $fail
