#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments of a player's loop and checks, after every kill,
# that no save file is unreadable or lost: the eight save files read back whole, the
# leaderboard, the preferences and the application settings parse, every file present before
# the run is still there, and the wins and the leaderboard never shrink. Several lanes run at
# once, each with its own data folder that lives through all of its kills; the whole run is
# bounded by a time budget. SKYWAY_KILLS (default 300) and SKYWAY_KILL_SECONDS (default 90)
# set the target and the budget; the suite runs it in the plain and the sanitizer builds.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
SAVE="$(dirname "$SKYWAY")/skyway-save"
python3 - "$SKYWAY" "$SAVE" "$WORK" "${SKYWAY_KILLS:-300}" "${SKYWAY_KILL_SECONDS:-90}" <<'PY' || fail "a kill left a save file unreadable or lost"
import json, os, random, signal, subprocess, sys, threading, time

skyway, save_tool, work, target, budget = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])
lanes = max(1, min(4, os.cpu_count() or 1))
SAVES = ["data/bat.mv", "gamesettings/settings.cfg", "gamesettings/as/sgi.cvg", "gamesettings/gd/opt.cvg",
         "gamesettings/bs/opt.cvg", "gamesettings/bs/odbs.cvg", "gamesettings/df/odf.cvg", "gamesettings/ev/evopt.cvg"]
JSONS = ["gamesettings/as/leaders.json", "prefs.json", "settings/app.json"]

def dump(path):
    r = subprocess.run([save_tool, "dump", path], capture_output=True, text=True)
    return json.loads(r.stdout) if r.returncode == 0 else None

def script(folder):
    """A loop that fits the folder's state: the welcome window and the first car only once."""
    prefs = os.path.join(folder, "prefs.json")
    welcomed = os.path.exists(prefs) and "FirstStep" in open(prefs).read()
    owned = dump(os.path.join(folder, "data/bat.mv"))
    lines = ["seconds 3.6"]
    if not welcomed:
        lines.append("click WelcomeOk")
    if not owned or 0 not in owned["value"]["index"]:
        lines += ["click ShopTab", "frames 1", "click ShopCard0", "click BuyButton", "frames 1", "click Confirm",
                  "seconds 1.2"]
    lines += ["click RaceButton", "seconds 110", "key down Return", "frames 1", "key up Return", "frames 1",
              "click SettingsButton", "frames 1", "click MusicSlider", "click PostProcessingToggle",
              "click SaveSettingsButton", "frames 1", "key down Escape", "frames 1", "key up Escape", "seconds 2"]
    path = folder + ".script"
    open(path, "w").write("\n".join(lines) + "\n")
    return path

def state(folder):
    """What the folder holds; raises when a file is unreadable."""
    present = set()
    for name in SAVES:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        present.add(name)
        if name == "data/bat.mv" and os.path.getsize(path) == 0:
            continue  # the first start makes it empty
        if dump(path) is None:
            raise AssertionError("unreadable " + name)
    for name in JSONS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            present.add(name)
            json.load(open(path))  # raises when damaged
    stats = dump(os.path.join(folder, "gamesettings/as/sgi.cvg"))
    kills = stats["value"]["_params"][2] if stats else 0
    board = os.path.join(folder, JSONS[0])
    runs = len(json.load(open(board))["runs"]) if os.path.exists(board) else 0
    return present, kills, runs

deadline = time.monotonic() + budget
counts = [0] * lanes
errors = []

def lane(i):
    folder = os.path.join(work, "lane%d" % i)
    rng = random.Random(1000 + i)
    full = None
    present, kills, runs = set(), 0, 0
    while time.monotonic() < deadline and sum(counts) < target and not errors:
        started = time.monotonic()
        p = subprocess.Popen([skyway, "--headless", "--quiet", "--autopilot", "--seed", str(rng.randrange(1 << 30)),
                              "--scene", "0", "--data-dir", folder, "--script", script(folder)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if full is None:
            p.wait()  # the first loop of the lane runs whole: its length bounds the kill moments
            full = time.monotonic() - started
        else:
            try:
                p.wait(timeout=rng.uniform(0.0, full))
            except subprocess.TimeoutExpired:
                p.send_signal(signal.SIGKILL)
                p.wait()
                counts[i] += 1
        try:
            now, k, r = state(folder)
            lost = present - now
            if lost:
                raise AssertionError("lost " + ", ".join(sorted(lost)))
            if k < kills or r < runs:
                raise AssertionError("wins %d -> %d, leaderboard %d -> %d" % (kills, k, runs, r))
            present, kills, runs = now, k, r
        except Exception as e:  # noqa: BLE001 - every failure is the test's finding
            errors.append("lane %d after %d kills: %s" % (i, counts[i], e))

threads = [threading.Thread(target=lane, args=(i,)) for i in range(lanes)]
for t in threads: t.start()
for t in threads: t.join()
total = sum(counts)
print("kills: %d over %d lanes in %.0f s" % (total, lanes, budget - max(0.0, deadline - time.monotonic())))
if errors:
    print("\n".join(errors), file=sys.stderr)
    sys.exit(1)
if total < min(target, 50):
    print("too few kills in the budget: %d" % total, file=sys.stderr)
    sys.exit(1)
print("ok: no save file unreadable or lost after %d kills" % total)
PY
echo "save_kill: all checks passed"
