#!/usr/bin/env bash
# Nothing the player saved is lost: a race started directly adds its win to the saved
# statistics (stale temporary files of a dead process in the folder block nothing and are
# removed); a statistics file of 5 values keeps them through the menu's save; a damaged
# statistics or preferences file is kept beside the original before it is replaced; a
# settings file that is a device is refused, not read without end.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
TOOL="$(dirname "$SKYWAY")/skyway-save"
[ -x "$TOOL" ] || fail "$TOOL not built"

params() {  # params FILE: the statistics file's values, one line
  "$TOOL" dump "$1" | python3 -c 'import json,sys; print(json.load(sys.stdin)["value"]["_params"])'
}

# ---- a race started directly adds to the saved 5000 money and 10 kills ----
D="$WORK/race"
mkdir -p "$D/gamesettings/as" "$D/data"
echo '{"_params": [5000, 3.5, 10, 800, 12000, 0, 0, 0]}' | "$TOOL" write as/sgi.cvg "$D/gamesettings/as/sgi.cvg"
dead=$(sh -c 'echo $$')  # a process id that no longer exists
for n in $(seq 0 20); do
  echo stale > "$D/gamesettings/as/sgi.cvg.tmp.$dead.$n"
  echo stale > "$D/prefs.json.tmp.$dead.$n"
done
echo keep > "$D/gamesettings/as/notes.tmp.txt"
{ for i in $(seq 1 180); do echo "seconds 1"; echo dump; done; } > "$WORK/race.script"
"$SKYWAY" --headless --quiet --autopilot --scene 2 --seed 7 --data-dir "$D" --script "$WORK/race.script" > "$WORK/race.jsonl"
check "$WORK/race.jsonl" 'd[0]["statistics"]["_cm"] >= 5000 and d[0]["statistics"]["_kills"] == 10' "the race starts from the saved statistics"
check "$WORK/race.jsonl" 'any(x["scene"] == 1 for x in d)' "the race was won and the menu came back"
python3 - "$(params "$D/gamesettings/as/sgi.cvg")" <<'PY' || fail "the won race is added to the saved statistics"
import ast, sys
p = ast.literal_eval(sys.argv[1])
assert p[0] >= 5050 and p[2] == 11 and p[4] > 12000 and p[1] >= 3.5 and p[3] >= 800, p
print("ok: saved after the win:", p)
PY
left=$(find "$D" -name '*.tmp.*' -not -name 'notes.tmp.txt' | wc -l)
[ "$left" -eq 0 ] || fail "$left temporary files left: $(find "$D" -name '*.tmp.*')"
[ -f "$D/gamesettings/as/notes.tmp.txt" ] || fail "a file that is no temporary file of a save was removed"
grep -q "left by an interrupted save of process $dead" "$D/skyway.log" || fail "the removal of stale files is not logged"
echo "ok: 42 stale temporary files of process $dead removed, the save not blocked"

# ---- a statistics file of 5 values keeps them through the menu's save ----
D="$WORK/five"
mkdir -p "$D/gamesettings/as"
echo '{"_params": [5000, 2, 10, 4, 5]}' | "$TOOL" write as/sgi.cvg "$D/gamesettings/as/sgi.cvg"
"$SKYWAY" --headless --quiet --scene 1 --frames 10 --data-dir "$D" > /dev/null
python3 - "$(params "$D/gamesettings/as/sgi.cvg")" <<'PY' || fail "the 5 stored values survive the menu's save"
import ast, sys
p = ast.literal_eval(sys.argv[1])
assert len(p) == 8 and p[:5] == [5000, 2, 10, 4, 5], p
print("ok: after the menu saved:", p)
PY
[ ! -e "$D/gamesettings/as/sgi.cvg.damaged" ] || fail "a short file, all of it copied, needs no copy"

# ---- damaged statistics and preferences are kept aside before they are replaced ----
D="$WORK/damaged"
mkdir -p "$D/gamesettings/as"
echo '{"_params": [7777, 1, 2, 3, 4, 5, 6, 7]}' | "$TOOL" write as/sgi.cvg "$WORK/good.cvg"
head -c 120 "$WORK/good.cvg" > "$D/gamesettings/as/sgi.cvg"
printf '{"language": {"string": "EN"}, "FirstStep": {"int": 1}, "selectedCarId": {"int"' > "$D/prefs.json"
cp "$D/gamesettings/as/sgi.cvg" "$WORK/sgi.orig"
cp "$D/prefs.json" "$WORK/prefs.orig"
"$SKYWAY" --headless --quiet --scene 1 --frames 10 --data-dir "$D" > /dev/null
cmp -s "$WORK/sgi.orig" "$D/gamesettings/as/sgi.cvg.damaged" || fail "the damaged statistics file is not kept"
cmp -s "$WORK/prefs.orig" "$D/prefs.json.damaged" || fail "the damaged preferences file is not kept"
"$TOOL" dump "$D/gamesettings/as/sgi.cvg" > /dev/null || fail "the statistics file is not whole after the save"
grep -q "kept a copy of the damaged file $D/gamesettings/as/sgi.cvg as" "$D/skyway.log" || fail "copy not logged"
grep -q "kept a copy of the damaged file $D/prefs.json as" "$D/skyway.log" || fail "prefs copy not logged"
echo "ok: damaged statistics and preferences kept as sgi.cvg.damaged and prefs.json.damaged"

# ---- a settings file that is a device is refused at once ----
D="$WORK/device"
mkdir -p "$D/gamesettings"
ln -s /dev/zero "$D/gamesettings/settings.cfg"
timeout 60 "$SKYWAY" --headless --quiet --scene 1 --frames 90 --data-dir "$D" > /dev/null || fail "the game did not run on"
grep -q "settings.cfg.*not a regular file" "$D/skyway.log" || fail "the device is not refused: $(tail -n 5 "$D/skyway.log")"
echo "ok: a settings file linked to /dev/zero is refused"
echo "saved_progress: all checks passed"
