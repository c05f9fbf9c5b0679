#!/usr/bin/env bash
# Checks the game's save files against the .NET binary formatter (Mono):
#  1. Mono writes every case; skyway-save reads each (dump) and writes it back
#     from the JSON; the two files must be byte for byte equal.
#  2. Mono reads every file skyway-save wrote and finds the same values.
#  3. A damaged file makes skyway-save dump fail with exit code 1.
# usage: run_save_peer.sh SKYWAY_SAVE_BINARY SOURCE_DIR
set -euo pipefail
tool=$1
source_dir=$2
for command in mcs mono; do
  if ! command -v "$command" >/dev/null; then
    echo "FAIL: $command not installed (apt-get install mono-mcs mono-runtime)"
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/Assembly-CSharp.exe" "$source_dir/tests/peers/SavePeer.cs" >/dev/null
mono "$work/Assembly-CSharp.exe" write "$work/mono"
mkdir -p "$work/ours"
failures=0
while read -r name kind; do
  if ! "$tool" dump "$work/mono/$name.bin" >"$work/$name.json" 2>"$work/$name.err"; then
    echo "FAIL $name: skyway-save cannot read the Mono file: $(cat "$work/$name.err")"
    failures=$((failures + 1))
    continue
  fi
  "$tool" write "$kind" "$work/ours/$name.bin" <"$work/$name.json"
  if cmp -s "$work/mono/$name.bin" "$work/ours/$name.bin"; then
    echo "ok   $name ($kind): $(stat -c %s "$work/ours/$name.bin") bytes equal to Mono's"
  else
    echo "FAIL $name ($kind): bytes differ from Mono's"
    cmp "$work/mono/$name.bin" "$work/ours/$name.bin" || true
    failures=$((failures + 1))
  fi
done <"$work/mono/cases.txt"

if mono "$work/Assembly-CSharp.exe" check "$work/ours" >"$work/check.txt"; then
  echo "ok   Mono reads every file skyway-save wrote, with the same values ($(wc -l <"$work/check.txt") files)"
else
  grep FAIL "$work/check.txt" || true
  failures=$((failures + 1))
fi

head -c 40 "$work/mono/owned_0_7_2.bin" >"$work/damaged.bin"
set +e
"$tool" dump "$work/damaged.bin" >/dev/null 2>"$work/damaged.err"
code=$?
set -e
if [ "$code" -eq 1 ] && grep -q "damaged save file" "$work/damaged.err"; then
  echo "ok   a damaged file gives: $(cat "$work/damaged.err")"
else
  echo "FAIL damaged file: exit code $code, message: $(cat "$work/damaged.err")"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all save-file peer checks passed"
