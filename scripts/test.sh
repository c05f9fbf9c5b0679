#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit tests, headless scenarios and,
# under a virtual X server, the window tests (screenshots checked by pixels).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
JOBS="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYWAY_WERROR="${SKYWAY_WERROR:-OFF}"
cmake --build build -j "$JOBS"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 900
else
  ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 900
fi
