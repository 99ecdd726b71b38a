#!/usr/bin/env bash
# A journal from someone else is data, as a picture is. Its recording names
# no folder of theirs; and whatever line is slipped into it (a file written,
# a picture written back, a settings file, a file read from elsewhere),
# --replay, --timelapse and --recover refuse the whole of it before any of
# it runs: "line N: ..." and status 2, and nothing is written.
set -u
tavik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
fail=0

# Their run on their picture, recorded to share; it ends unfinished, so its
# session folder stays in their state folder too.
mkdir -p "$work/theirs" "$work/shared"
printf 'host new 40 30\nstart\nsave %s\n' "$work/theirs/pic.png" >"$work/make.tavik"
"$tavik" --script "$work/make.tavik" >/dev/null 2>&1
printf 'host image %s\nstart\nslider HProp1 4\ndown 2 2\nmove 20 20\nup 30 25\n' "$work/theirs/pic.png" >"$work/run.tavik"
XDG_STATE_HOME=$work/theirs/state "$tavik" --script "$work/run.tavik" --journal --record "$work/shared/bug.tavik" >/dev/null 2>&1
if grep -q "$work" "$work/shared/bug.tavik"; then
  echo "the recording names their folders:"; grep "$work" "$work/shared/bug.tavik"; fail=1
fi
session=$(ls -d "$work"/theirs/state/tavik/sessions/*/ | head -1)
id=$(basename "$session")

# The one a replay would harm: my picture, and the files a line could make.
printf 'host new 20 20 1 2 3\nstart\nsave %s\n' "$work/mine.png" >"$work/mine.tavik"
"$tavik" --script "$work/mine.tavik" >/dev/null 2>&1
cp "$work/mine.png" "$work/mine-before.png"

# NAME WHERE LINE: the line slipped in before the start or at the end.
cases="save end save $work/made.png
save_over_mine end save $work/mine.png
host_image setup host image $work/mine.png
remember setup remember $work/made.conf
wallpaper setup host wallpaper $work/mine.png
picture_of_mine end host picture $work/mine.png
paper_of_mine setup host paper ../../mine.png
print end print Pixel:1:1"

slip() {  # WHERE LINE FILE
  if [ "$1" = setup ]; then sed -i "0,/^start\$/s||$2\\nstart|" "$3"; else printf '%s\n' "$2" >>"$3"; fi
}

while read -r name where line; do
  rm -rf "$work/copy" "$work/state" "$work/here"
  cp -r "$work/shared" "$work/copy"
  slip "$where" "$line" "$work/copy/bug.tavik"
  mkdir -p "$work/state/tavik/sessions" "$work/here"
  cp -r "$session" "$work/state/tavik/sessions/"
  slip "$where" "$line" "$work/state/tavik/sessions/$id/journal.tavik"
  for mode in replay timelapse recover; do
    case $mode in
      replay) args=(--replay "$work/copy/bug.tavik" --speed 0) ;;
      timelapse) args=(--timelapse "$work/copy/bug.tavik" "$work/frames") ;;
      recover) args=(--recover "$id") ;;
    esac
    (cd "$work/here" && XDG_STATE_HOME=$work/state timeout 120 "$tavik" "${args[@]}" >"$work/out" 2>"$work/err")
    status=$?
    if [ "$status" != 2 ] || ! grep -q "line [0-9]*: " "$work/err"; then
      echo "$name: --$mode gave status $status:"; cat "$work/err"; fail=1
    fi
    for made in "$work/made.png" "$work/made.conf" "$work/frames"; do
      [ ! -e "$made" ] || { echo "$name: --$mode wrote $made"; rm -rf "$made"; fail=1; }
    done
    [ -z "$(ls "$work/here")" ] || { echo "$name: --$mode left $(ls "$work/here")"; fail=1; }
    cmp -s "$work/mine.png" "$work/mine-before.png" || { echo "$name: --$mode changed my picture"; fail=1; }
  done
done <<<"$cases"

# The recording as shared, untouched, replays.
"$tavik" --timelapse "$work/shared/bug.tavik" "$work/frames" --frames >"$work/out" 2>&1 && grep -q "1 frames of 1 strokes" "$work/out" ||
  { echo "the recording does not replay:"; cat "$work/out"; fail=1; }
exit $fail
