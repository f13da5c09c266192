#!/usr/bin/env bash
# Installs what is missing, builds in Release in a folder of its own and runs the benchmarks (the
# tests labelled "benchmark"), printing their tables. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DORVANTA_SANITIZE=OFF -DORVANTA_FULL_BENCHMARKS=ON >/dev/null
cmake --build build-bench -j"${JOBS:-$(nproc)}"
ctest --test-dir build-bench -L benchmark --output-on-failure -V "$@"
