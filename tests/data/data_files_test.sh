#!/usr/bin/env bash
# The files a desktop and a package take from data/: the launcher and the
# AppStream metainfo validate, the manual page formats without a warning,
# and every hicolor icon is a PNG of its folder's size.
set -u
data=$1
fail=0
desktop-file-validate "$data/tavik.desktop" || fail=1
appstreamcli validate --no-net "$data"/*.metainfo.xml >/dev/null || {
  appstreamcli validate --no-net "$data"/*.metainfo.xml; fail=1; }
warnings=$(MANWIDTH=80 man --warnings -l "$data/tavik.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "tavik.1: $warnings"; fail=1; }
for side in 16 22 24 32 48 64 128 256; do
  icon="$data/icons/${side}x${side}/tavik.png"
  # The PNG header holds the width and height as big-endian words at 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "${side}x${side}" ] || { echo "$icon: $size, not ${side}x${side}"; fail=1; }
done
exit $fail
