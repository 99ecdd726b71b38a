#!/usr/bin/env bash
# A user who may not write the picture's folder (the picture root's, the run
# the user "nobody"'s): Send image says what failed and the run goes on;
# closing keeps the painting in a rescue file, says where, and ends with
# status 1; the picture is left as it was. Skipped (77) unless the tests run
# as root and "nobody" can run the program.
set -u
tavik=$1
[ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null || exit 77
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
as_nobody "$tavik" --help >/dev/null 2>&1 || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 755 "$work/pictures"
mkdir -m 1777 "$work/tmp"
picture=$work/pictures/white.png
printf 'host new 30 20\nstart\nsave %s\n' "$picture" >"$work/make.tavik"
QT_QPA_PLATFORM=offscreen "$tavik" --script "$work/make.tavik" 2>/dev/null || { echo "cannot make the picture"; exit 1; }
chmod 644 "$picture"
cp "$picture" "$work/before.png"
printf 'host image %s\nstart\ndown 5 10\nmove 10 10\nmove 15 10\nmove 20 10\nup 25 10\nclick zk_button4\nexpect Running 1\nexpect UndoRecords 1\nclose\n' \
  "$picture" >"$work/paint.tavik"
chmod 644 "$work/paint.tavik"
XDG_STATE_HOME=$work/tmp/state QT_QPA_PLATFORM=offscreen as_nobody "$tavik" --script "$work/paint.tavik" 2>"$work/err"
status=$?
fail=0
[ "$status" = 1 ] || { echo "exit status $status, expected 1"; fail=1; }
grep -q "could not be sent" "$work/err" || { echo "the failed send was not told"; fail=1; }
grep -q "Your painting is kept in $work/tmp/state/tavik/tavik-rescue-" "$work/err" || { echo "no rescue file named"; fail=1; }
ls "$work/tmp/state/tavik"/tavik-rescue-*.png >/dev/null 2>&1 || { echo "no rescue file"; fail=1; }
[ "$(stat -c %a "$work/tmp/state/tavik")" = 700 ] || { echo "the state folder is open to others"; fail=1; }
for f in "$work/tmp/state/tavik"/tavik-rescue-*.png; do
  [ "$(stat -c %a "$f")" = 600 ] || { echo "$f is readable by others"; fail=1; }
done
cmp -s "$picture" "$work/before.png" || { echo "the picture changed"; fail=1; }
# Another user's picture in a folder anyone may write: replacing it would
# change its owner, so the write is refused, and nothing is left behind.
mkdir -m 1777 "$work/shared"
cp "$work/before.png" "$work/shared/theirs.png"
chmod 666 "$work/shared/theirs.png"
sed "s|$picture|$work/shared/theirs.png|" "$work/paint.tavik" >"$work/paint-shared.tavik"
chmod 644 "$work/paint-shared.tavik"
XDG_STATE_HOME=$work/tmp/state QT_QPA_PLATFORM=offscreen as_nobody "$tavik" --script "$work/paint-shared.tavik" 2>"$work/err-shared"
[ "$(ls -A "$work/shared")" = theirs.png ] || { echo "a refused write left: $(ls -A "$work/shared")"; fail=1; }
cmp -s "$work/shared/theirs.png" "$work/before.png" || { echo "another user's picture changed"; fail=1; }
[ "$fail" = 0 ] || cat "$work/err" "$work/err-shared"
exit $fail
