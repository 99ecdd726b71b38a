#!/usr/bin/env bash
# "cmake --install" of a build puts the program, its launcher and its icon
# where a desktop finds them under the prefix.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
fail=0
for f in bin/tavik share/applications/tavik.desktop share/icons/hicolor/scalable/apps/tavik.svg; do
  [ -f "$prefix/$f" ] || { echo "missing $f"; fail=1; }
done
[ -x "$prefix/bin/tavik" ] || { echo "bin/tavik is not executable"; fail=1; }
exit $fail
