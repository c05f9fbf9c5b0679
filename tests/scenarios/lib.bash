# Shared helpers of the headless scenario scripts (sourced by them; ctest runs only *.sh).
SKYWAY="$1"
SRC="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# jq-free JSON checks through python3.
check() {
  # check FILE 'python expression over d (list of dumps)' 'message'
  python3 - "$1" "$2" "$3" <<'PY' || fail "$3"
import json, sys
d = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
ok = eval(sys.argv[2])
if not ok:
    print("dumps:", json.dumps(d)[:4000], file=sys.stderr)
    sys.exit(1)
print("ok:", sys.argv[3])
PY
}

# Window scenarios: skip when no window may be opened (the sanitizer pass), else draw with
# Mesa's software renderer; run_window runs the game on the display, or under Xvfb without one.
skip_without_window() {
  if [ -n "${SKYWAY_NO_WINDOW:-}" ]; then
    echo "$1: skipped (SKYWAY_NO_WINDOW)"
    exit 0
  fi
  export LIBGL_ALWAYS_SOFTWARE=1
}
run_window() {
  if [ -n "${DISPLAY:-}" ]; then "$SKYWAY" "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$SKYWAY" "$@"; fi
}
