#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYWAY_BENCH=OFF
cmake --build build -j "$(nproc)" --target skyway
exec ./build/skyway "$@"
