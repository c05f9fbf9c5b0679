#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and headless scenarios).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
JOBS="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYWAY_WERROR="${SKYWAY_WERROR:-OFF}"
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 900
