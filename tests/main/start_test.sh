#!/usr/bin/env bash
# The program's start from a shell: --version, --help naming the gestures,
# and a display that cannot be opened ending in one clear line and status 2.
set -u
tavik=$1
fail=0
out=$("$tavik" --version) || { echo "--version failed"; fail=1; }
[[ $out =~ ^tavik\ [0-9]+\.[0-9]+$ ]] || { echo "--version printed: $out"; fail=1; }
help=$("$tavik" --help)
for word in "Ctrl+Z" "Ctrl+wheel" "middle drag" "Space"; do
  [[ $help == *"$word"* ]] || { echo "--help does not name $word"; fail=1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:4711 "$tavik" picture.png >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 2 ] || { echo "status $status with no display, expected 2"; fail=1; }
lines=$(wc -l <"$work/err")
[ "$lines" = 1 ] || { echo "expected one line, got:"; cat "$work/err"; fail=1; }
grep -q ':4711' "$work/err" || { echo "the line does not name the display"; fail=1; }
[ -z "$(ls -A "$work" | grep -v '^out$\|^err$')" ] || { echo "files were made"; ls "$work"; fail=1; }
exit $fail
