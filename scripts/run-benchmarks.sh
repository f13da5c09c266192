#!/usr/bin/env bash
# Builds in Release and runs the benchmarks (tests labelled "benchmark"); they print their tables.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)"
ctest --test-dir build-release -L benchmark --output-on-failure -V
