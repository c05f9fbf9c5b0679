#!/usr/bin/env bash
# The world-time server away: the menu works, the requests back off (1, 2, 4 ... s), and the
# first answer once the server answers again sets the day; then no more requests.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
source "$(dirname "$0")/server.bash"

# A port where the server ran and is stopped now.
start_server "$WORK/gone.log"
stop_server
DATA="$WORK/data"
script=("seconds 0.5" dump "click ShopTab" "frames 1" "click EventsTab" "frames 1" "click MoneyAdvertButton" "seconds 1" dump "seconds 2" dump "seconds 4" dump
        "seconds 8" dump "seconds 16" dump "seconds 32" dump "seconds 60" dump quit)
printf '%s\n' "${script[@]}" > "$WORK/away.script"
"$SKYWAY" --headless --quiet --scene 1 --data-dir "$DATA" --world-time-url "$SERVER_URL" \
  --script "$WORK/away.script" > "$WORK/away.jsonl"
check "$WORK/away.jsonl" '[x["events"]["ads"]["failedTimeRequests"] for x in d] == [1, 2, 3, 4, 5, 6, 7, 8]' "failed requests after 1, 2, 4, 8, 16, 32 s, then every 60 s"
check "$WORK/away.jsonl" 'all(x["events"]["ads"]["currentDate"] == 0 for x in d) and d[-1]["scene"] == 1' "no day without an answer; the menu keeps running"
check "$WORK/away.jsonl" 'd[2]["statistics"]["_cm"] == d[0]["statistics"]["_cm"] + 10' "a money advert still pays while the service is away"
[ "$(grep -c 'world time request' "$DATA/skyway.log")" = 8 ] || fail "one log line per failure: $(grep 'world time' "$DATA/skyway.log")"
echo "ok: one log line per failed request"

# The server back on the same port, refusing the first three requests (503): the log shows
# the requests spaced out, and the fourth, answered, sets the day.
start_server "$WORK/back.log" --refuse-first 3
printf '%s\n' "seconds 0.5" dump "seconds 1" dump "seconds 2" dump "seconds 4" dump "seconds 60" dump quit > "$WORK/back.script"
"$SKYWAY" --headless --quiet --scene 1 --data-dir "$DATA" --world-time-url "$SERVER_URL" \
  --script "$WORK/back.script" > "$WORK/back.jsonl"
check "$WORK/back.jsonl" '[x["events"]["ads"]["failedTimeRequests"] for x in d] == [1, 2, 3, 3, 3]' "refused requests back off too"
REFUSED=$(grep -c 'GET /api/timezone/Europe/Moscow 503' "$WORK/back.log")
ANSWERED=$(grep -c 'GET /api/timezone/Europe/Moscow 200' "$WORK/back.log")
[ "$REFUSED" = 3 ] && [ "$ANSWERED" = 1 ] || fail "server log: $REFUSED refused, $ANSWERED answered: $(cat "$WORK/back.log")"
echo "ok: the server log holds 3 refused requests and 1 answer, none after it"
TODAY=$(python3 -c "import json,sys,urllib.request as u; print(int(json.load(u.urlopen(sys.argv[1] + '/api/timezone/Europe/Moscow'))['datetime'][8:10]))" "$SERVER_URL")
check "$WORK/back.jsonl" "[x['events']['ads']['currentDate'] for x in d] == [0, 0, 0, $TODAY, $TODAY]" "the first answer sets the day"
echo "events_outage: all checks passed"
