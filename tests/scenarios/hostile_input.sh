#!/usr/bin/env bash
# Bad input never crashes or hangs the game: a damaged copy of each authored file ends the run
# with exit code 1 and one message naming the file, the entry and the rule (never an abort);
# bad options and script lines are refused with exit code 2 and a message naming the value.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

# ---- damaged assets ----
python3 - "$SRC/assets" "$WORK/damaged" <<'PY'
import json, os, re, shutil, sys
src, out = sys.argv[1], sys.argv[2]
files = sorted(f for f in os.listdir(src) if f.endswith(".json"))
number = re.compile(r'(:\s*\[?\s*)(-?\d+(\.\d+)?)')
cases = []
def add(name, file, text, expect):
    folder = os.path.join(out, name + "-" + file)
    shutil.copytree(src, folder)
    open(os.path.join(folder, file), "w").write(text)
    cases.append((folder, file, expect))
# targeted numbers out of their type's range: (file, key, bad value)
ranged = [("cars.json", "_id", "4294967296"), ("events.json", "_id", "2147483648"), ("music.json", "_ID", "-2147483649"),
          ("player.json", "_kills", "4294967296"), ("prices.json", "_index", "9223372036854775808"),
          ("screens.json", "_ID", "4294967296"), ("textures.json", "_skinId", "2147483648"),
          ("quality.json", "msaa", "4294967296"), ("cars.json", "_HP", "1e39"), ("player.json", "_cm", "-1e300"),
          ("materials.json", "color", "[1e39")]
for f in files:
    text = open(os.path.join(src, f)).read()
    add("truncated", f, text[: len(text) // 2], "")
    add("notobject", f, "[1]", "")
    if number.search(text):
        add("overflow", f, number.sub(lambda m: m.group(1) + "1e400", text, count=1), "1e400")
        add("wrongtype", f, number.sub(lambda m: m.group(1) + '"7"', text, count=1), "")
    else:
        add("wrongtype", f, re.sub(r'\[\s*"[^"]*"', "[7", text, count=1), "")
    for file, key, bad in ranged:
        if file == f:
            pattern = r'("%s"\s*:\s*)%s' % (key, r"\[\s*-?[\d.]+" if bad.startswith("[") else r"-?[\d.]+")
            changed = re.sub(pattern, lambda m: m.group(1) + bad, text, count=1)
            assert changed != text, (file, key)
            add("range_" + key, f, changed, key)
with open(os.path.join(out, "cases.txt"), "w") as m:
    for folder, file, expect in cases:
        m.write("%s %s %s\n" % (folder, file, expect or "-"))
print(len(cases), "damaged asset folders")
PY
count=0
while read -r folder file expect; do
  set +e
  timeout 20 "$SKYWAY" --headless --quiet --scene 1 --frames 1 --assets-dir "$folder" --data-dir "$WORK/data" \
    > "$WORK/out.txt" 2> "$WORK/err.txt"
  code=$?
  set -e
  name="$(basename "$folder")"
  [ "$code" -eq 1 ] || fail "$name: exit code $code (want 1): $(head -c 300 "$WORK/err.txt")"
  [ "$(wc -l < "$WORK/err.txt")" -eq 1 ] || fail "$name: want one message, got: $(cat "$WORK/err.txt")"
  grep -q "^skyway: $file[:.]" "$WORK/err.txt" || fail "$name: the message does not name $file: $(cat "$WORK/err.txt")"
  if [ "$expect" != "-" ]; then
    grep -qF -- "$expect" "$WORK/err.txt" || fail "$name: the message does not name $expect: $(cat "$WORK/err.txt")"
  fi
  count=$((count + 1))
done < "$WORK/damaged/cases.txt"
echo "ok: $count damaged asset files each refused with one message and exit code 1, e.g.:"
echo "    $(cat "$WORK/err.txt")"

# ---- bad options and script lines ----
mkdir -p "$WORK/folder"
while IFS='|' read -r args expect; do
  set +e
  # shellcheck disable=SC2086
  timeout 20 "$SKYWAY" --headless --quiet --data-dir "$WORK/data" $args > /dev/null 2> "$WORK/err.txt"
  code=$?
  set -e
  [ "$code" -eq 2 ] || fail "'$args': exit code $code (want 2): $(cat "$WORK/err.txt")"
  grep -qF -- "$expect" "$WORK/err.txt" || fail "'$args': the message does not name $expect: $(cat "$WORK/err.txt")"
  echo "ok: '$args' refused: $(head -n 1 "$WORK/err.txt")"
done <<EOF
--frame-dt nan|"nan"
--frame-dt 1e-300|"1e-300"
--frame-dt inf|"inf"
--frame-dt 0|"0"
--seconds inf|"inf"
--seconds nan|"nan"
--seconds -1|"-1"
--seconds 0|"0"
--seconds 1e400|"1e400"
--frames 99999999999999999999|"99999999999999999999"
--frames 0|"0"
--frames -5|"-5"
--script $WORK/folder|"$WORK/folder"
--script $WORK/missing.script|"$WORK/missing.script"
EOF
while IFS='|' read -r line; do
  printf '%s\n' "$line" > "$WORK/bad.script"
  set +e
  timeout 20 "$SKYWAY" --headless --quiet --data-dir "$WORK/data" --script "$WORK/bad.script" > /dev/null 2> "$WORK/err.txt"
  code=$?
  set -e
  [ "$code" -eq 2 ] || fail "script line '$line': exit code $code (want 2)"
  grep -qF -- "$line" "$WORK/err.txt" || fail "script line '$line': not named: $(cat "$WORK/err.txt")"
  echo "ok: script line '$line' refused"
done <<EOF
frames 99999999999999999999
frames 0
seconds nan
seconds inf
seconds -0.5
seconds 0
seconds 100000
hold TurnLeft 0
hold TurnLeft nan
touch begin 0 nan 10
touch begin 99999999999 1 1
sdl axis LeftX nan
EOF
# ---- skyway-save write refuses numbers its record cannot hold ----
TOOL="$(dirname "$SKYWAY")/skyway-save"
while IFS='|' read -r kind json expect; do
  set +e
  printf '%s' "$json" | "$TOOL" write "$kind" "$WORK/written.bin" 2> "$WORK/err.txt"
  code=$?
  set -e
  [ "$code" -eq 1 ] || fail "skyway-save write $kind '$json': exit code $code (want 1)"
  grep -qF -- "$expect" "$WORK/err.txt" || fail "skyway-save write $kind '$json': $(cat "$WORK/err.txt")"
  [ ! -e "$WORK/written.bin" ] || fail "skyway-save write $kind '$json' wrote a file"
  echo "ok: skyway-save refuses $json: $(cat "$WORK/err.txt")"
done <<'EOF'
bat.mv|{"index": [0, 4294967296]}|found 4294967296
as/sgi.cvg|{"_params": [1, 1e300]}|found 1e+300
settings.cfg|{"_enablePPs": true, "_enableFPS": true, "_QualityParam": 2147483648, "_SoundVol": 0.5, "_FXVol": 0.5, "_screen": true}|found 2147483648
ev/evopt.cvg|[{"_isActive": true, "_id": -2147483649}]|found -2147483649
bs/opt.cvg|[{"id": 1e400, "_isRecieve": true}]|1e400
EOF
echo "hostile_input: all checks passed"
