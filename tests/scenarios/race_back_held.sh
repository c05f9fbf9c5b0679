#!/usr/bin/env bash
# Escape held in a race leaves for the menu; held on across the scene change it does not quit
# the game from the menu (that press began in the race). A press that begins in the menu
# closes the game a second later, after saving the statistics.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

cat > "$WORK/back.script" <<'S'
seconds 2
dump
key down Escape
frames 10
dump
seconds 3
dump
key up Escape
frames 5
dump
key down Escape
frames 3
key up Escape
seconds 2
dump
S
status=0
"$SKYWAY" --headless --quiet --scene 2 --data-dir "$WORK/data" --script "$WORK/back.script" > "$WORK/out.jsonl" || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"
OUT="$WORK/out.jsonl"
check "$OUT" 'len(d) >= 4 and d[0]["scene"] == 2' "racing before the key"
check "$OUT" 'd[1]["scene"] == 1' "the held Escape left the race for the menu"
check "$OUT" 'd[2]["scene"] == 1 and d[2]["time"] > d[1]["time"] + 2.9' "still running in the menu 3 s later with the key held"
check "$OUT" 'd[3]["scene"] == 1' "still running once the key is let go"
check "$OUT" 'len(d) == 4' "a press that began in the menu closed the game"
[ -e "$WORK/data/gamesettings/as/sgi.cvg" ] || fail "the statistics were not saved before closing"
echo "race_back_held: all checks passed"
