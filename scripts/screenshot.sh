#!/usr/bin/env bash
# Starts a program under a private X server, waits, and saves a screenshot of the screen.
#   scripts/screenshot.sh OUT.png SECONDS PROGRAM [ARGS...]
set -euo pipefail
out=$1; wait_s=$2; shift 2
exec xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  openbox >/dev/null 2>&1 & wm=$!
  sleep 0.5
  "$@" & pid=$!
  sleep '"$wait_s"'
  import -window root "'"$out"'"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  kill $wm 2>/dev/null || true
' _ "$@"
