#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
# GUI tests start an X server of their own (testsupport/own-display.sh).
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
