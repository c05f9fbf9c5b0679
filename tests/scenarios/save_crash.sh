#!/usr/bin/env bash
# Writers of every kind of save are killed (SIGKILL) at random moments, over a thousand
# times within a time bound: skyway-save writing each of the eight files, and the game
# itself running through its scenes (start-up or race, a won race's save, the menu, its save
# on quit). After every kill each file must read back whole, hold the last content that was
# completely written or the one being written (never older), and the temporary files of the
# killed writers must not pile up: the next writer removes them.
# SKYWAY_CRASH_KILLS (default 1000) and SKYWAY_CRASH_SECONDS (default 300) change the bounds.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
TOOL="$(dirname "$SKYWAY")/skyway-save"
[ -x "$TOOL" ] || fail "$TOOL not built"

python3 - "$SKYWAY" "$TOOL" "$WORK" "${SKYWAY_CRASH_KILLS:-1000}" "${SKYWAY_CRASH_SECONDS:-300}" <<'PY' || fail "save crash test"
import glob, json, os, random, signal, subprocess, sys, time

skyway, tool, work, wanted, budget = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])
deadline = time.monotonic() + budget
rng = random.Random(11)

def dump(path):
    r = subprocess.run([tool, "dump", path], capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit("FAIL: %s is not readable after a kill: %s" % (path, r.stderr.strip()))
    return json.loads(r.stdout)["value"]

def temps(folder):
    return [p for p in glob.glob(folder + "/**/*.tmp.*", recursive=True)]

# ---- skyway-save killed while writing each of the eight files ----
A = os.path.join(work, "tool")
KINDS = [
    ("bat.mv", "data/bat.mv", lambda g: {"index": [g] * (1 + g % 5)}, lambda v: v["index"][0]),
    ("settings.cfg", "gamesettings/settings.cfg",
     lambda g: {"_enablePPs": True, "_enableFPS": False, "_QualityParam": g, "_SoundVol": 0.5, "_FXVol": 0.25, "_screen": True},
     lambda v: v["_QualityParam"]),
    ("as/sgi.cvg", "gamesettings/as/sgi.cvg", lambda g: {"_params": [g, g + 1, g + 2, g + 3, g + 4, 0, 0, g]},
     lambda v: int(v["_params"][0])),
    ("gd/opt.cvg", "gamesettings/gd/opt.cvg", lambda g: [{"_ID": g, "_dmageID": [1, 0, g % 2]}] * (1 + g % 3),
     lambda v: v[0]["_ID"]),
    ("bs/opt.cvg", "gamesettings/bs/opt.cvg", lambda g: [{"id": g, "_isRecieve": True}] * (1 + g % 4), lambda v: v[0]["id"]),
    ("bs/odbs.cvg", "gamesettings/bs/odbs.cvg", lambda g: {"_isRecieved": True, "_skinID": g}, lambda v: v["_skinID"]),
    ("df/odf.cvg", "gamesettings/df/odf.cvg", lambda g: {"_isRecieved": True, "_skinID": g}, lambda v: v["_skinID"]),
    ("ev/evopt.cvg", "gamesettings/ev/evopt.cvg", lambda g: [{"_isActive": False, "_id": g}], lambda v: v[0]["_id"]),
]
for sub in ("data", "gamesettings/as", "gamesettings/gd", "gamesettings/bs", "gamesettings/df", "gamesettings/ev"):
    os.makedirs(os.path.join(A, sub), exist_ok=True)

def write(kind, path, value):
    p = subprocess.Popen([tool, "write", kind, path], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    p.stdin.write(json.dumps(value).encode())
    p.stdin.close()
    return p

held = {}
for kind, rel, make, gen in KINDS:
    path = os.path.join(A, rel)
    if write(kind, path, make(0)).wait() != 0:
        raise SystemExit("FAIL: first write of " + kind)
    held[kind] = 0

game_share = max(40, wanted // 25)
tool_kills = 0
g = 0
while tool_kills < wanted - game_share and time.monotonic() < deadline:
    g += 1
    kind, rel, make, gen = KINDS[g % len(KINDS)]
    path = os.path.join(A, rel)
    p = write(kind, path, make(g))
    time.sleep(rng.uniform(0, 0.004))
    alive = p.poll() is None
    if alive:
        p.send_signal(signal.SIGKILL)
        tool_kills += 1
    code = p.wait()
    got = gen(dump(path))
    if code == 0:
        if got != g:
            raise SystemExit("FAIL: %s: a completed write of %d reads back as %d" % (kind, g, got))
    elif got not in (held[kind], g):
        raise SystemExit("FAIL: %s holds %d after a killed write of %d; %d was there before" % (kind, got, g, held[kind]))
    held[kind] = got
    left = [t for t in temps(A) if t.startswith(path + ".tmp.")]
    if len(left) > 1:
        raise SystemExit("FAIL: %d temporary files of %s pile up: %s" % (len(left), kind, left))
for kind, rel, make, gen in KINDS:  # one more whole write each removes what the last kills left
    g += 1
    if write(kind, os.path.join(A, rel), make(g)).wait() != 0:
        raise SystemExit("FAIL: final write of " + kind)
if temps(A):
    raise SystemExit("FAIL: temporary files left: %s" % temps(A))
print("ok: %d kills of skyway-save writing the eight files (%d writes); every file whole, none older than before, "
      "no temporary file left" % (tool_kills, g))

# ---- the game killed while it runs through its scenes ----
B = os.path.join(work, "game")
os.makedirs(os.path.join(B, "gamesettings/as"), exist_ok=True)
stats = os.path.join(B, "gamesettings/as/sgi.cvg")
if write("as/sgi.cvg", stats, {"_params": [5000, 3, 10, 800, 12000, 0, 0, 0]}).wait() != 0:
    raise SystemExit("FAIL: first statistics write")
floor = [5000.0, 10]
game_kills = 0
wins = 0
runs = 0
while (game_kills < game_share or tool_kills + game_kills < wanted) and time.monotonic() < deadline:
    runs += 1
    scene = "2" if runs % 3 else "0"
    p = subprocess.Popen([skyway, "--headless", "--quiet", "--autopilot", "--scene", scene, "--seed", str(runs % 9 + 1),
                          "--data-dir", B, "--seconds", "200", "--frame-dt", "0.033"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0.02, 1.0))
    if p.poll() is None:
        p.send_signal(signal.SIGKILL)
        game_kills += 1
    p.wait()
    v = dump(stats)["_params"]
    if v[0] < floor[0] or v[2] < floor[1]:
        raise SystemExit("FAIL: the statistics went back from %s to %s" % (floor, v))
    wins += 1 if v[2] > floor[1] else 0
    floor = [v[0], int(v[2])]
    prefs = os.path.join(B, "prefs.json")
    if os.path.exists(prefs):
        json.load(open(prefs))
    for other in ("data/bat.mv", "gamesettings/settings.cfg"):
        path = os.path.join(B, other)
        if os.path.exists(path) and os.path.getsize(path) > 0:
            dump(path)
    if len(temps(B)) > 3:
        raise SystemExit("FAIL: temporary files pile up: %s" % temps(B))
    if glob.glob(B + "/**/*.damaged*", recursive=True):
        raise SystemExit("FAIL: a kill damaged a file: %s" % glob.glob(B + "/**/*.damaged*", recursive=True))
subprocess.run([skyway, "--headless", "--quiet", "--scene", "1", "--frames", "2", "--data-dir", B], check=True)
if temps(B):
    raise SystemExit("FAIL: temporary files left after a whole run: %s" % temps(B))
total = tool_kills + game_kills
print("ok: %d kills of the game in %d runs (%d saved wins); statistics never went back (now %.2f money, %d kills), "
      "every file whole, no temporary file left" % (game_kills, runs, wins, floor[0], floor[1]))
if total < wanted:
    raise SystemExit("FAIL: only %d kills within %.0f s" % (total, budget))
print("ok: %d SIGKILLs in %.1f s" % (total, budget - (deadline - time.monotonic())))
PY
echo "save_crash: all checks passed"
