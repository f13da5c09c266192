#!/usr/bin/env bash
# Builds in Release in a folder of its own and runs the benchmarks (the tests labelled
# "benchmark"), printing their tables.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DORVANTA_SANITIZE=OFF >/dev/null
cmake --build build-bench -j"${JOBS:-3}"
ctest --test-dir build-bench -L benchmark --output-on-failure -V "$@"
