#!/usr/bin/env bash
# The event reached (a statistics file holding the targets), its prize claimed in the menu,
# then a restart: the skin, the decal and the music stay received and the event stays closed.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/server.bash"
SAVE="$(dirname "$SKYWAY")/skyway-save"
start_server "$WORK/server.log"
DATA="$WORK/data"
mkdir -p "$DATA/gamesettings/as"
# money, rating, kills, damage, distance, event distance, event damage, event kills (targets 8000, 3000, 10)
echo '{"_params":[100,5,10,6000,30000,20000,5000,10]}' | "$SAVE" write as/sgi.cvg "$DATA/gamesettings/as/sgi.cvg"

run() {  # run NAME SCRIPT...
  local name="$1"
  shift
  printf '%s\n' "$@" > "$WORK/$name.script"
  "$SKYWAY" --headless --quiet --scene 1 --data-dir "$DATA" --world-time-url "$SERVER_URL" \
    --script "$WORK/$name.script" > "$WORK/$name.jsonl"
}

run claim "seconds 1.5" dump "click RewardButton" "frames 1" dump "seconds 0.5" dump "seconds 0.3" dump quit
check "$WORK/claim.jsonl" 'd[0]["ui"]["RewardButton"]["usable"] is True' "every task done: the reward button is usable"
check "$WORK/claim.jsonl" 'd[0]["ui"]["TaskPercent"]["text"] == "100%"' "the task rows read 100%"
check "$WORK/claim.jsonl" 'd[0]["events"]["rows"] == ["Current event", "SPECTER X", "Decal for Raptor", "Skin for Viper", "Theme race"]' "the prize rows list the car, the decal, the skin and the music"
check "$WORK/claim.jsonl" 'd[1]["ui"]["RewardButton"]["usable"] is False' "the press makes the button unusable"
check "$WORK/claim.jsonl" '"EventsPlaceholder" not in d[2]["ui"] and d[3]["ui"]["EventsPlaceholder"]["text"].startswith("No event")' "the panel closes to its placeholder 0.7 s after the claim"
check "$WORK/claim.jsonl" '[s["_isRecieved"] for s in d[3]["events"]["skins"]] == [True] and [s["_isRecieved"] for s in d[3]["events"]["decals"]] == [True]' "the skin and the decal are received"

"$SAVE" dump "$DATA/gamesettings/ev/evopt.cvg" | grep -q '"_isActive": false' || fail "evopt.cvg records the event as closed"
"$SAVE" dump "$DATA/gamesettings/bs/opt.cvg" > "$WORK/music.json"
python3 -c "import json,sys; v=json.load(open(sys.argv[1]))['value']; assert [r['id'] for r in v]==[0] and v[0]['_isRecieve'], v" "$WORK/music.json" || fail "bs/opt.cvg holds the track"
"$SAVE" dump "$DATA/gamesettings/bs/odbs.cvg" | grep -q '"_skinID": 1' || fail "bs/odbs.cvg holds the skin"
"$SAVE" dump "$DATA/gamesettings/df/odf.cvg" | grep -q '"_skinID": 1' || fail "df/odf.cvg holds the decal"
echo "ok: the four event files are written"
"$SAVE" dump "$DATA/data/bat.mv" > "$WORK/cars.json"
python3 -c "import json,sys; v=json.load(open(sys.argv[1]))['value']; assert v['index']==[4], v" "$WORK/cars.json" || fail "the event's car joins the owned cars"

run restart "seconds 1.5" dump quit
check "$WORK/restart.jsonl" 'd[0]["events"]["events"][0]["IsActive"] is False and "RewardButton" not in d[0]["ui"]' "after a restart the event stays closed"
check "$WORK/restart.jsonl" 'd[0]["ui"]["EventsPlaceholder"]["text"].startswith("No event")' "after a restart the panel shows its placeholder"
check "$WORK/restart.jsonl" 'all(s["_isRecieved"] for s in d[0]["events"]["skins"] + d[0]["events"]["decals"] if s["_eventId"] == 1)' "after a restart the skin and the decal are still received"
check "$WORK/restart.jsonl" '[m["_isRecieved"] for m in d[0]["events"]["music"] if m["_EventID"] == 1] == [True]' "after a restart the music is still received"
echo "events_claim: all checks passed"
