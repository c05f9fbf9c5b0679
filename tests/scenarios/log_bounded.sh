#!/usr/bin/env bash
# The log of a long race stays small: per-frame diagnostics are kept off the console and out of
# the file, repeats are counted instead of written, and the file is rotated at its limit.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# Ten minutes of race with nobody steering, the default log.
"$SKYWAY" --headless --scene 2 --seconds 600 --data-dir "$WORK/quiet" > /dev/null 2> "$WORK/quiet.err"
grep -q "уйти" "$WORK/quiet.err" && fail "a per-frame steering line reached stderr"
grep -q "уйти" "$WORK/quiet/skyway.log" && fail "a per-frame steering line reached the log file"
lines=$(wc -l < "$WORK/quiet/skyway.log")
[ "$lines" -lt 2000 ] || fail "the log of a 10-minute race has $lines lines"
echo "ok: 10-minute race, default log: $lines lines, $(wc -l < "$WORK/quiet.err") on stderr"

# The same race verbose: the steering lines are there, counted rather than repeated.
"$SKYWAY" --headless --verbose --scene 2 --seconds 600 --data-dir "$WORK/verbose" > /dev/null 2> "$WORK/verbose.err"
log="$WORK/verbose/skyway.log"
written=$(cat "$log" "$log.1" 2> /dev/null | grep -c "^уйти в лево$" || true)
counted=$(cat "$log" "$log.1" 2> /dev/null | grep -c "^(repeated [0-9]* times: уйти в лево)$" || true)
[ "$counted" -gt 0 ] || fail "the steering line is not counted"
[ "$written" -lt "$counted" ] || fail "the steering line is written $written times and counted $counted times"
size=$(stat -c %s "$log")
[ "$size" -le 1048576 ] || fail "the log file grew to $size bytes"
[ ! -e "$log.2" ] || fail "more than one previous log file kept"
python3 - "$log" "$log.1" <<'PY' || fail "the counts do not add up to a steering line every frame or so"
import re, sys
total = 0
for path in sys.argv[1:]:
    try:
        for line in open(path, encoding="utf-8"):
            m = re.match(r"^\(repeated (\d+) times: уйти (в лево|вправо)\)$", line)
            if m: total += int(m.group(1))
            elif line.startswith("уйти"): total += 1
    except FileNotFoundError:
        pass
# 600 s at 50 physics steps a second, the boss and the enemy cars each steering.
print("steering lines represented:", total)
sys.exit(0 if total > 20000 else 1)
PY
echo "ok: verbose: $written steering lines written, $counted counts, file $size bytes"
echo "log_bounded: all checks passed"
