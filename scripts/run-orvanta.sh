#!/usr/bin/env bash
# Installs what is missing, builds the programs (Orvanta, Gaugewick, the module simulator and the demo
# maker; no tests) and starts Orvanta. Without arguments it opens the demo project,
# copied first to the user's data folder (the program never writes into this source tree); files
# already there are kept, so changes made to the demo survive the next run.
set -euo pipefail
args=()
for arg in "$@"; do args+=("$(realpath -m -- "$arg")"); done
set -- "${args[@]+"${args[@]}"}"
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ "$#" -eq 0 ]; then
    demo="${XDG_DATA_HOME:-$HOME/.local/share}/Orvanta/Demo"
    mkdir -p "$demo"
    for file in Demo.prj Demo.db Demo.prx DemoRelay.icd; do
        [ -e "$demo/$file" ] || cp "demo/$file" "$demo/$file"
    done
    set -- "$demo/Demo.prj"
fi
exec build/bin/Orvanta "$@"
