# Starts build/skyway-server for a scenario on a free loopback port (sourced after lib.bash).
#   start_server LOG     -> sets SERVER_PID and SERVER_URL; the server is killed at exit
#   stop_server          -> SIGTERM and wait
SERVER_BIN="$(dirname "$SKYWAY")/skyway-server"
SERVER_PID=""
SERVER_URL=""
trap '[ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null; rm -rf "$WORK"' EXIT

start_server() {
  local log="$1" port=""
  shift
  touch "$log"
  "$SERVER_BIN" --port "${SERVER_PORT:-0}" --db "$WORK/accounts.db" "$@" >> "$log" 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 1 200); do
    port=$(sed -n 's/^skyway-server listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log" | tail -1)
    [ -n "$port" ] && break
    sleep 0.02
  done
  [ -n "$port" ] || fail "skyway-server did not start: $(cat "$log")"
  SERVER_PORT="$port"
  SERVER_URL="http://127.0.0.1:$port"
}

stop_server() {
  [ -n "$SERVER_PID" ] || return 0
  kill -TERM "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
  SERVER_PID=""
}
