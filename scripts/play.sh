#!/usr/bin/env bash
# Installs what is missing, builds the game and its web-services server, and starts
# the game in a window. The world-time server (build/skyway-server, loopback port
# 48213, the game's default address) is started beside the game unless one already
# answers there, and stopped again when the game ends if this script started it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYWAY_BENCH=OFF
cmake --build build -j "$(nproc)" --target skyway skyway-server

SERVER_PORT=48213
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
if ! (exec 3<>"/dev/tcp/127.0.0.1/$SERVER_PORT") 2>/dev/null; then
  ./build/skyway-server --port "$SERVER_PORT" >> build/skyway-server.log 2>&1 &
  server_pid=$!
  trap stop_server EXIT
  echo "play: skyway-server started on 127.0.0.1:$SERVER_PORT (log: build/skyway-server.log)"
fi

status=0
./build/skyway "$@" || status=$?
exit "$status"
