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
