#!/usr/bin/env bash
# Runs one case of hostile_lines.txt: the script's lines joined by " | ", a
# line ending in " *N" standing for N copies; the run must end with STATUS.
#   hostile_line.sh TAVIK STATUS SCRIPT
set -u
tavik=$1 want=$2 body=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_STATE_HOME=$work/state  # rescue copies land in the state folder
while IFS= read -r line; do
  copies=1
  if [[ $line =~ ^(.*)\ \*([0-9]+)$ ]]; then line=${BASH_REMATCH[1]} copies=${BASH_REMATCH[2]}; fi
  for ((i = 0; i < copies; i++)); do printf '%s\n' "$line"; done
done <<<"${body// | /$'\n'}" >"$work/case.tavik"
"$tavik" --script "$work/case.tavik" >"$work/out" 2>"$work/err"
status=$?
# Status 1 must come with the program's own error report, not just any failure.
if [ "$status" = "$want" ] && { [ "$want" != 1 ] || grep -q 'run-time error' "$work/err"; }; then
  exit 0
fi
echo "exit status $status, expected $want (1: with a run-time error report)"
cat "$work/case.tavik" "$work/err"
exit 1
