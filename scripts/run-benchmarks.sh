#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the benchmarks (tests labelled benchmark).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DORVANTA_SANITIZE=OFF >/dev/null
cmake --build build-bench -j"$(nproc)"
ctest --test-dir build-bench -L benchmark --output-on-failure -V | grep -v '^[0-9]*: Test command\|^[0-9]*: Working Directory\|^[0-9]*: Environment'
