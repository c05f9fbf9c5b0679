#!/usr/bin/env bash
# The game keeps its files where the desktop's convention says: saves in the data folder,
# settings in the config folder, the log in the state folder. A preference file left in the data
# folder by an older version moves to the config folder and keeps its values. --data-dir puts
# everything under one folder.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

home="$WORK/home"
mkdir -p "$home/share/neon-skyway"
# An older version's preferences: Russian chosen, car 2 selected.
cat > "$home/share/neon-skyway/prefs.json" <<'J'
{
  "language": {"string": "RU"},
  "selectedCarId": {"int": 2},
  "selectedCarName": {"string": "Nova"}
}
J
cp "$home/share/neon-skyway/prefs.json" "$WORK/old-prefs.json"
run() {
  env -u SKYWAY_ASSETS_DIR HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
    XDG_STATE_HOME="$home/state" "$SKYWAY" --headless "$@"
}
printf 'seconds 4\ndump\n' > "$WORK/menu.script"
run --scene 1 --script "$WORK/menu.script" > "$WORK/out.jsonl"

[ ! -e "$home/share/neon-skyway/prefs.json" ] || fail "the old preference file is still in the data folder"
[ -f "$home/config/neon-skyway/prefs.json" ] || fail "no preference file in the config folder"
python3 - "$WORK/old-prefs.json" "$home/config/neon-skyway/prefs.json" <<'PY' || fail "a preference was lost in the move"
import json, sys
old, new = (json.load(open(p)) for p in sys.argv[1:])
missing = {k: v for k, v in old.items() if new.get(k) != v}
print("moved keys:", sorted(old), "missing:", missing)
sys.exit(1 if missing else 0)
PY
check "$WORK/out.jsonl" '"Гараж" in json.dumps(d[0], ensure_ascii=False)' "the moved language choice is in force"
[ -f "$home/state/neon-skyway/skyway.log" ] || fail "no log in the state folder"
[ ! -e "$home/share/neon-skyway/skyway.log" ] || fail "the log is still written to the data folder"
[ -d "$home/share/neon-skyway/gamesettings" ] || [ -d "$home/share/neon-skyway/data" ] \
  || fail "the saves are not in the data folder"
[ ! -e "$home/config/neon-skyway/gamesettings" ] || fail "saves were written to the config folder"
echo "ok: prefs moved to the config folder, log in the state folder, saves in the data folder"

# A second start reads the moved file and moves nothing back.
run --scene 1 --script "$WORK/menu.script" > "$WORK/out2.jsonl"
check "$WORK/out2.jsonl" '"Гараж" in json.dumps(d[0], ensure_ascii=False)' "the language survives a second start"
[ ! -e "$home/share/neon-skyway/prefs.json" ] || fail "a preference file came back to the data folder"

# One folder for everything, as the tests use it.
run --scene 1 --data-dir "$WORK/one" --script "$WORK/menu.script" > /dev/null
[ -f "$WORK/one/prefs.json" ] && [ -f "$WORK/one/skyway.log" ] || fail "--data-dir does not hold the settings and the log"
echo "desktop_folders: all checks passed"
