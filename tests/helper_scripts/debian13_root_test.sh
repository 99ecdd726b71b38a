#!/usr/bin/env bash
# scripts/debian13-root answers with the root's path alone on standard
# output, cold (root made, packages installed) and warm, however loudly apt
# and debootstrap speak; a command run inside keeps its own output. The
# stand-ins below take the place of root, debootstrap and the chroot, so no
# network or privilege is needed.
set -u
maker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin state=$work/state cache=$work/cache
mkdir -p "$bin" "$state"

cat >"$bin/id" <<'STUB'
#!/bin/sh
echo 0
STUB
# debootstrap SUITE-options… TARGET MIRROR: a root with apt-get, and chatter.
cat >"$bin/debootstrap" <<'STUB'
#!/bin/sh
echo "I: Retrieving InRelease"
mkdir -p "$3/usr/bin" && printf '#!/bin/sh\n' >"$3/usr/bin/apt-get" && chmod +x "$3/usr/bin/apt-get"
echo "I: Base system installed successfully."
STUB
# The chroot: dpkg-query knows every package once apt has installed them;
# apt talks on standard output as the real one does.
cat >"$bin/unshare" <<'STUB'
#!/bin/sh
case "$*" in
  *dpkg-query*) [ -f "$FAKE_STATE/installed" ] && for a in "$@"; do echo "$a installed"; done ;;
  *apt-get*) echo "Preconfiguring packages ..."; echo "Setting up gimp (3.0.4-3) ..."
             touch "$FAKE_STATE/installed" ;;
  *) echo "ran inside" ;;
esac
exit 0
STUB
cat >"$bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*"
STUB
chmod +x "$bin"/*

fail=0
expect() { # CASE EXPECTED ARGS…
  local case=$1 expected=$2; shift 2
  local said
  said=$(PATH="$bin:$PATH" FAKE_STATE="$state" TAVIK_CACHE="$cache" "$maker" "$@" 2>>"$work/err")
  if [ "$said" != "$expected" ]; then
    echo "$case: standard output was:"; echo "$said" | head -5
    echo "(standard error:)"; tail -5 "$work/err"; fail=1
  fi
}
expect "cold: root made and packages installed" "$cache/trixie"
expect "warm: every package there" "$cache/trixie"
rm "$state/installed"
expect "warm: packages to install" "$cache/trixie"
expect "run: the command's own output" "ran inside" run true
grep -q "Preconfiguring packages" "$work/err" || {
  echo "apt's output should still be seen, on standard error"; fail=1; }
exit $fail
