#!/usr/bin/env bash
# A race started before the menu (--scene 2) on a Russian system: the race settles the language
# before it reads its first text, so its win pop-up is Russian, the choice is stored, and the
# menu that the won race returns to shows Russian captions (its texts follow the race's in the
# same language). The same with an English system for contrast.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

{ for i in $(seq 1 800); do echo "seconds 0.25"; echo dump; done; } > "$WORK/race.script"
for lang in ru_RU.UTF-8 en_GB.UTF-8; do
  LC_ALL= LC_MESSAGES= LANG=$lang "$SKYWAY" --headless --quiet --autopilot --seed 9 --scene 2 \
    --data-dir "$WORK/$lang" --script "$WORK/race.script" > "$WORK/$lang.jsonl" &
done
wait

TEXTS="json.load(open('$SRC/assets/languages.json'))"
WON='[x for x in d if x["scene"] == 2 and x.get("survival", {}).get("won")]'
MENU='[x for x in d if x["scene"] == 1 and "GarageTab" in x["ui"]]'
check "$WORK/ru_RU.UTF-8.jsonl" "len($WON) > 0 and $WON[0]['ui']['WinDieInfo']['text'] == $TEXTS['RU'][22]" "the race's win pop-up speaks Russian"
check "$WORK/ru_RU.UTF-8.jsonl" "len($MENU) > 0 and $MENU[-1]['settings']['_language'] == 'RU' and $MENU[-1]['ui']['GarageTab']['text'] == $TEXTS['RU'][7] and $MENU[-1]['ui']['ShopTab']['text'] == $TEXTS['RU'][8]" "the menu after the race shows Russian captions"
grep -q '"RU"' "$WORK/ru_RU.UTF-8/prefs.json" || fail "the language chosen by the race was not stored"
check "$WORK/en_GB.UTF-8.jsonl" "len($WON) > 0 and $WON[0]['ui']['WinDieInfo']['text'] == $TEXTS['EN'][22] and $MENU[-1]['ui']['GarageTab']['text'] == $TEXTS['EN'][7]" "an English system gets English in both"
echo "race_first_texts: all checks passed"
