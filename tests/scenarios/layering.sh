#!/usr/bin/env bash
# The layers hold: every #include of the game's sources points to its own layer or one below.
# The order (bottom up) is the one written in docs/engine.md; a folder missing from the table is
# an error too, so a new folder has to be placed in it.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
python3 - "$SRC/src" <<'PY' || fail "an include runs up the layers"
import os, re, sys

# (rank, unit): lower ranks are lower layers. Units of one rank never include each other;
# within a unit (a folder, or the whole race) anything goes.
LAYERS = {
    "platform/math": (0, "math"), "platform/log": (0, "log"),
    "platform/io": (1, "io"), "platform/nrbf": (1, "nrbf"), "platform/text": (1, "text"),
    "platform/input": (2, "input"),
    "platform/engine": (3, "engine"),
    "platform/physics": (4, "physics"), "platform/audio": (4, "audio"), "platform/ui": (4, "ui"),
    "platform/services": (4, "services"),
    "platform/render": (5, "render"), "platform/net": (5, "net"),
    "core": (6, "core"),
    "race": (7, "race"), "menu": (7, "menu"),
    "app": (8, "app"),
    "tools": (9, "tools"),
}

def layer_of(path):
    parts = path.split("/")
    for n in (2, 1):
        key = "/".join(parts[:n])
        if key in LAYERS:
            return key
    return None

root = sys.argv[1]
bad = []
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
for folder, _, files in os.walk(root):
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        path = os.path.relpath(os.path.join(folder, name), root)
        own = layer_of(path)
        if own is None:
            bad.append(f"{path}: its folder is in no layer")
            continue
        for number, line in enumerate(open(os.path.join(folder, name), encoding="utf-8"), 1):
            m = include.match(line)
            if not m or "/" not in m.group(1):
                continue
            target = layer_of(m.group(1))
            if target is None:
                bad.append(f"{path}:{number}: includes {m.group(1)}, which is in no layer")
                continue
            (r1, u1), (r2, u2) = LAYERS[own], LAYERS[target]
            if r2 > r1 or (r2 == r1 and u1 != u2):
                bad.append(f"{path}:{number}: {own} includes {m.group(1)} ({target} is not below it)")
for b in bad:
    print(b)
print(f"layering: {len(bad)} upward includes")
sys.exit(1 if bad else 0)
PY
echo "layering: all includes point down"
