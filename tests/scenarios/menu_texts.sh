#!/usr/bin/env bash
# The menu speaks the system's language on first start, keeps the choice in the preference
# store, and a stored choice wins over the system language later.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

printf 'frames 2\ndump\n' > "$WORK/menu.script"
LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 "$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/ru" --script "$WORK/menu.script" > "$WORK/ru.jsonl"
check "$WORK/ru.jsonl" 'd[0]["settings"]["_language"] == "RU" and d[0]["ui"]["GarageTab"]["text"] == "Гараж"' "Russian system language gives Russian captions"
grep -q '"RU"' "$WORK/ru/prefs.json" || fail "language not written back to the preference store"

# The stored choice wins over an English system language.
LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 "$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/ru" --script "$WORK/menu.script" > "$WORK/ru2.jsonl"
check "$WORK/ru2.jsonl" 'd[0]["settings"]["_language"] == "RU"' "stored language kept"

LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8 "$SKYWAY" --headless --quiet --scene 1 --data-dir "$WORK/de" --script "$WORK/menu.script" > "$WORK/de.jsonl"
check "$WORK/de.jsonl" 'd[0]["settings"]["_language"] == "EN" and d[0]["ui"]["GarageTab"]["text"] == "Garage"' "other languages give English"
echo "menu_texts: all checks passed"
