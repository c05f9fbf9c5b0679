#!/usr/bin/env bash
# 60 s of flight with no input, then steering, in the real race scene.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

cat > "$WORK/flight.script" <<'S'
frames 1
dump
seconds 60
dump
S
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/flight.script" > "$WORK/out.jsonl"
check "$WORK/out.jsonl" 'abs(d[1]["player"]["position"][2] - 600) < 1.0' "car at about z = 600 after 60 s"
check "$WORK/out.jsonl" 'abs(d[1]["player"]["velocity"][2] - 10) < 1e-3 and abs(d[1]["player"]["velocity"][0]) < 1e-3' "flying at 10 units per second along +z"
check "$WORK/out.jsonl" 'all(abs(((a + 180) % 360) - 180) < 0.01 for a in d[1]["player"]["euler"])' "level and heading +z"
check "$WORK/out.jsonl" 'd[1]["race"]["lastChunkEnd"] > d[1]["player"]["position"][2] + 50' "chunks laid ahead of the car"
check "$WORK/out.jsonl" 'all(c["z"] == 0.0 and not c["active"] for c in d[0]["race"]["pooledChunks"][:-1])' "pooled chunks wait inactive at start"
check "$WORK/out.jsonl" 'all(c["active"] for c in d[1]["race"]["pooledChunks"]) and min(c["z"] for c in d[1]["race"]["pooledChunks"]) > 300' "the oldest pooled chunks were moved ahead"
check "$WORK/out.jsonl" 'd[1]["race"]["camera"][2] < d[1]["player"]["position"][2]' "camera trails the car"

# A bad script line is refused with exit code 2 and a message naming it.
printf 'frames 1\nfly away\n' > "$WORK/bad.script"
set +e
"$SKYWAY" --headless --quiet --scene 2 --script "$WORK/bad.script" > /dev/null 2> "$WORK/err.txt"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "bad script line gave exit code $rc"
grep -q 'line 2' "$WORK/err.txt" || fail "message does not name the line: $(cat "$WORK/err.txt")"
set +e
"$SKYWAY" --headless --bogus > /dev/null 2> "$WORK/err2.txt"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "bad option gave exit code $rc"
grep -q -- '--bogus' "$WORK/err2.txt" || fail "message does not name the option"
"$SKYWAY" --version | grep -q '^skyway ' || fail "--version"
"$SKYWAY" --help | grep -q -- '--script' || fail "--help"
echo "race_flight: all checks passed"
