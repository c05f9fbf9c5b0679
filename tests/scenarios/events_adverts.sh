#!/usr/bin/env bash
# Five money adverts in a day, then the money button is unusable, also after a restart on
# the same day once the world-time answer is in; the day comes from skyway-server.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/server.bash"
start_server "$WORK/server.log"
DATA="$WORK/data"
TODAY=$(python3 -c "import json,sys,urllib.request as u; print(int(json.load(u.urlopen(sys.argv[1] + '/api/timezone/Europe/Moscow'))['datetime'][8:10]))" "$SERVER_URL")

run() {  # run NAME SCRIPT...
  local name="$1"
  shift
  printf '%s\n' "$@" > "$WORK/$name.script"
  "$SKYWAY" --headless --quiet --scene 1 --data-dir "$DATA" --world-time-url "$SERVER_URL" \
    --script "$WORK/$name.script" > "$WORK/$name.jsonl"
}

watch=()
for i in 1 2 3 4 5; do watch+=("click MoneyAdvertButton" "seconds 2.5" dump); done
run day1 "seconds 1.5" dump "${watch[@]}" "click MoneyAdvertButton" "seconds 2.5" dump quit
check "$WORK/day1.jsonl" "d[0]['events']['ads']['currentDate'] == $TODAY and d[0]['ui']['MoneyAdvertButton']['usable']" "the day comes from the server; the money button is usable"
check "$WORK/day1.jsonl" '[x["statistics"]["_cm"] - d[0]["statistics"]["_cm"] for x in d[1:6]] == [10, 20, 30, 40, 50]' "each money advert pays 10"
check "$WORK/day1.jsonl" '[x["ui"]["Money"]["text"] for x in d[1:6]] == ["CM: %.2f" % x["statistics"]["_cm"] for x in d[1:6]]' "the money label follows"
check "$WORK/day1.jsonl" '[x["ui"]["MoneyAdvertButton"]["usable"] for x in d[1:6]] == [True, True, True, True, False]' "the fifth advert makes the money button unusable"
check "$WORK/day1.jsonl" 'd[6]["statistics"]["_cm"] == d[5]["statistics"]["_cm"]' "a sixth press pays nothing"
pref() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]]['int'])" "$DATA/prefs.json" "$1"; }
[ "$(pref _CurTryings)" = 5 ] && [ "$(pref GetCurrentData)" = "$TODAY" ] || fail "the count and the day are stored: $(cat "$DATA/prefs.json")"

run day1again "frames 1" dump "seconds 1" dump "click MoneyAdvertButton" "seconds 2.5" dump quit
check "$WORK/day1again.jsonl" 'd[0]["ui"]["MoneyAdvertButton"]["usable"] is True' "after a restart the button waits for the day"
check "$WORK/day1again.jsonl" "d[1]['events']['ads']['currentDate'] == $TODAY and d[1]['ui']['MoneyAdvertButton']['usable'] is False" "once the day is known (and 0.5 s) the button is unusable again"
check "$WORK/day1again.jsonl" 'd[2]["statistics"]["_cm"] == d[1]["statistics"]["_cm"]' "no more money that day"

# Another day: the stored day is moved back and the counter starts again.
python3 - "$DATA/prefs.json" "$TODAY" <<'PY'
import json, sys
p = json.load(open(sys.argv[1]))
p["GetCurrentData"] = {"int": int(sys.argv[2]) % 28 + 1}
json.dump(p, open(sys.argv[1], "w"))
PY
run day2 "seconds 1.5" dump quit
check "$WORK/day2.jsonl" 'd[0]["events"]["ads"]["count"] == 0 and d[0]["ui"]["MoneyAdvertButton"]["usable"] is True' "on another day the counter is reset"
[ "$(pref _CurTryings)" = 0 ] || fail "the reset count is stored: $(cat "$DATA/prefs.json")"
echo "events_adverts: all checks passed"
