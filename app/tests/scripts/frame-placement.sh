#!/usr/bin/env bash
# Runs Orvanta twice under openbox in a private X server: the first time its frame is moved and the
# program is closed through the window manager; prints "moved X Y" and "restarted X Y", the
# frame's position after the move and after the restart.
#   frame-placement.sh PROGRAM SCRATCH_FOLDER
set -euo pipefail
program=$1 scratch=$2
mkdir -p "$scratch/config" "$scratch/data" "$scratch/run"
chmod 700 "$scratch/run"
exec xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  set -u
  program=$1 scratch=$2
  export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/run
  export ASAN_OPTIONS=detect_leaks=0
  title="Configuration Manager"
  openbox >/dev/null 2>&1 & wm=$!
  trap "kill \$wm 2>/dev/null" EXIT

  # Waits (up to 60 s) until the frame is managed, then prints its position.
  frame() {
    for _ in $(seq 600); do
      line=$(wmctrl -lG 2>/dev/null | grep -F "$title" || true)
      [ -n "$line" ] && { echo "$line" | awk "{print \$3, \$4}"; return 0; }
      sleep 0.1
    done
    return 1
  }
  # Waits (up to 10 s) until the frame stands at (or, with "not", away from) a position; prints
  # where it stands.
  settle() {
    local at
    for _ in $(seq 100); do
      at=$(frame)
      if [ "$1" = not ]; then [ "$at" != "$2" ] && break; else [ "$at" = "$1" ] && break; fi
      sleep 0.1
    done
    echo "$at"
  }

  "$program" >/dev/null 2>&1 & pid=$!
  first=$(frame)
  # Somewhere else than where the window manager put it.
  set -- $first
  wmctrl -r "$title" -e "0,$(( $1 + 137 )),$(( $2 + 71 )),-1,-1"
  moved=$(settle not "$first")
  wmctrl -c "$title"
  wait $pid || true

  "$program" >/dev/null 2>&1 & pid=$!
  frame >/dev/null
  restarted=$(settle "$moved")
  echo "moved $moved"
  echo "restarted $restarted"
  wmctrl -c "$title"
  wait $pid || true
' _ "$program" "$scratch"
