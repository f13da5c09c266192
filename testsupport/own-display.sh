#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: an Xvfb started for it alone, which ends with
# it. GUI tests run through this, so that they run side by side without sharing a screen.
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/own-display.XXXXXX") || exit 1
mkfifo "$dir/number"
# -displayfd picks a free display and writes its number once the server accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -terminate 3>"$dir/number" 2>"$dir/log" &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
trap 'exit 143' TERM INT
if ! read -r -t 30 number <"$dir/number" || [ -z "$number" ]; then
    echo "own-display.sh: Xvfb did not start" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
