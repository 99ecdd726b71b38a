#!/usr/bin/env bash
# Runs one session script; NAME.out beside it must equal the standard output,
# NAME.trace the trace, NAME.status (default 0) the exit status, and NAME.err
# the standard error (the run's folder written WORK, a rescue copy's time TIME),
# which a run of status 0 without one leaves empty.
set -u
tavik=$1 script=$2
base=${script%.tavik}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work  # rescue copies land here, not in the system's folder
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
cd "$(dirname "$script")"
"$tavik" --script "$script" --trace "$work/trace" --host-log "$work/host" >"$work/out" 2>"$work/err"
status=$?
want=0
[ -f "$base.status" ] && want=$(cat "$base.status")
fail=0
if [ "$status" != "$want" ]; then
  echo "exit status $status, expected $want"; cat "$work/err"; fail=1
fi
for kind in out trace host; do
  if [ -f "$base.$kind" ] && ! diff -u "$base.$kind" "$work/$kind"; then
    echo "$kind differs from $base.$kind"; fail=1
  fi
done
# Where a message names a rescue copy, its folder and time vary from run to run.
sed -i -e "s|$work|WORK|g" -e 's|tavik-rescue-[0-9-]*|tavik-rescue-TIME|g' "$work/err"
if [ -f "$base.err" ]; then
  ! diff -u "$base.err" "$work/err" && { echo "stderr differs"; fail=1; }
elif [ "$want" = 0 ] && [ -s "$work/err" ]; then
  # A run that the script did not ask to fail says nothing on stderr.
  echo "unasked-for standard error:"; cat "$work/err"; fail=1
fi
exit $fail
