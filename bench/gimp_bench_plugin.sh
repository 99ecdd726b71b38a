# What the GIMP benchmarks share, sourced after `top` and `set -euo
# pipefail`, with the benchmark's arguments: VERSION ($1: 2, the default, or
# 3) and PATH/TO/PLUGIN ($2; else the Release build's, built here where it is
# missing). Sets name and console (the plug-in's and GIMP's programs) and
# work, a new folder holding the plug-in installed in GIMP's folder
# $work/gimp; the benchmark removes work when it ends.
version=${1:-2}
if [ "$version" = 3 ]; then
  name=tavik-gimp3 console=gimp-console-3.0 default=/srv/tavik/build/tavik-gimp3
else
  name=tavik-gimp console=gimp-console-2.10 default=$top/build/release/tavik-gimp
fi
plugin=${2:-$default}
if [ ! -x "$plugin" ]; then
  cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVIK_TESTS=OFF >/dev/null
  cmake --build "$top/build/release" --target "$name"
  plugin=$top/build/release/$name
fi
work=$(mktemp -d)
mkdir -p "$work/gimp/plug-ins/$name"
cp "$plugin" "$work/gimp/plug-ins/$name/$name"
