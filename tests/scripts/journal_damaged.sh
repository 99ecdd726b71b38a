#!/usr/bin/env bash
# Damaged session folders, as an unlucky disk leaves them: the start's
# picture or paper cut short, bit-flipped, empty or with a 100000 x 100000
# header, or gone. `--recover ID` says in one line which session is
# damaged and how, and ends with status 1; `--timelapse` the same. Neither
# crashes, and neither leaves a file: no new picture, no frames folder.
# A kept picture after the start that cannot be read is recovered up to it.
set -u
tavik=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
fail=0
huge_png='\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x02\x00\x00\x00\x27\x30\x9c\x9f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82'

# A run on no picture file (its recovery would make a new one), a stroke,
# a Get image and a stroke after it; left unfinished, its folder stays.
printf 'host paper 64 64 7\nstart\nslider HProp1 4\ndown 2 2\nmove 20 20\nup 40 30\nclick zk_button3\ndown 2 30\nmove 20 10\nup 40 2\n' >"$work/run.tavik"

session() {
  export XDG_STATE_HOME=$work/state-$1
  "$tavik" --script "$work/run.tavik" --journal >/dev/null 2>&1 || { echo "$1: the run failed"; fail=1; }
  folder=$(ls -d "$XDG_STATE_HOME"/tavik/sessions/*/ | head -1)
  folder=${folder%/}
  id=$(basename "$folder")
}

damage() {  # HOW FILE
  local size
  size=$(stat -c %s "$2")
  case $1 in
    cut) truncate -s $((size / 2)) "$2" ;;
    flip)
      local byte
      byte=$(od -An -tu1 -j $((size / 2)) -N1 "$2")
      printf "\\x$(printf %02x $((byte ^ 0x5a)))" | dd of="$2" bs=1 seek=$((size / 2)) conv=notrunc status=none ;;
    empty) : >"$2" ;;
    huge) printf "$huge_png" >"$2" ;;
    gone) rm -f "$2" ;;
  esac
}

# NAME FILE HOW: the file of the session's folder damaged so.
cases="start_cut start.png cut
start_flipped start.png flip
start_empty start.png empty
start_huge start.png huge
paper_cut paper-*.png cut
paper_flipped paper-*.png flip
paper_empty paper-*.png empty
paper_huge paper-*.png huge"

while read -r name file how; do
  session "$name"
  damage "$how" "$(ls "$folder"/$file)"
  mkdir -p "$work/here-$name"
  (cd "$work/here-$name" && QT_QPA_PLATFORM=offscreen "$tavik" --recover "$id" >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" != 1 ] || ! grep -q "Tavik: The unsaved painting $id .*cannot be recovered.*${file%%-*}" "$work/err"; then
    echo "$name: --recover gave status $status:"; cat "$work/err"; fail=1
  fi
  [ -z "$(ls "$work/here-$name")" ] || { echo "$name: --recover left $(ls "$work/here-$name")"; fail=1; }
  "$tavik" --timelapse "$folder" "$work/frames-$name" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" != 1 ] || ! grep -q "No time-lapse of $folder: .*${file%%-*}" "$work/err"; then
    echo "$name: --timelapse gave status $status:"; cat "$work/out" "$work/err"; fail=1
  fi
  [ ! -e "$work/frames-$name" ] || { echo "$name: --timelapse made its folder"; fail=1; }
done <<<"$cases"

# No start picture at all: the folder is not offered, and a time-lapse says why.
session start_gone
damage gone "$folder/start.png"
"$tavik" --timelapse "$folder" "$work/frames-gone" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] && grep -q "start.png" "$work/err" || { echo "start_gone: --timelapse gave status $status:"; cat "$work/err"; fail=1; }
QT_QPA_PLATFORM=offscreen "$tavik" --recover "$id" >/dev/null 2>"$work/err"
[ $? = 2 ] && grep -q "no unsaved painting $id" "$work/err" || { echo "start_gone: offered"; cat "$work/err"; fail=1; }

# The picture the Get took cannot be read: the first stroke comes back.
for how in cut flip empty huge; do
  session "get_$how"
  damage "$how" "$(ls "$folder"/get-*.png)"
  "$tavik" --timelapse "$folder" "$work/frames-get-$how" --frames >"$work/out" 2>"$work/err"
  status=$?
  if [ "$status" != 0 ] || ! grep -q "1 frames of 1 strokes.*damaged (line [0-9]*: .*get-" "$work/out"; then
    echo "get_$how: --timelapse gave status $status:"; cat "$work/out" "$work/err"; fail=1
  fi
done
exit $fail
