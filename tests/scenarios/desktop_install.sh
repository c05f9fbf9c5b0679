#!/usr/bin/env bash
# The game installs under a prefix, and the installed copy runs from wherever the prefix is
# moved: it finds its assets beside its own binary. The launcher passes desktop-file-validate.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
BUILD="$(dirname "$SKYWAY")"

cmake --install "$BUILD" --prefix "$WORK/prefix" > "$WORK/install.log" || fail "cmake --install failed"
for f in bin/skyway bin/skyway-save share/neon-skyway/assets/cars.json share/neon-skyway/assets/languages.json \
         share/applications/neon-skyway.desktop share/icons/hicolor/scalable/apps/neon-skyway.svg \
         share/icons/hicolor/48x48/apps/neon-skyway.png share/icons/hicolor/256x256/apps/neon-skyway.png; do
  [ -e "$WORK/prefix/$f" ] || fail "the install has no $f"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$WORK/prefix/share/applications/neon-skyway.desktop" || fail "the launcher does not validate"
  echo "ok: the launcher validates"
fi
grep -q "^Exec=skyway$" "$WORK/prefix/share/applications/neon-skyway.desktop" || fail "the launcher does not start skyway"

# Move the whole prefix: the copy must not depend on the build tree or the first prefix.
mv "$WORK/prefix" "$WORK/moved"
printf 'seconds 3\ndump\n' > "$WORK/race.script"
(cd / && env -u SKYWAY_ASSETS_DIR "$WORK/moved/bin/skyway" --headless --quiet --scene 2 --data-dir "$WORK/data" \
  --script "$WORK/race.script") > "$WORK/out.jsonl" || fail "the moved game did not run"
check "$WORK/out.jsonl" 'd[0]["combat"]["boss"]["fullHealth"] > 0 and d[0]["player"]["position"][2] > 10' \
  "the moved game races with its catalogues"

# The environment and the option point the game at another asset folder.
cp -r "$WORK/moved/share/neon-skyway/assets" "$WORK/other-assets"
rm -rf "$WORK/moved/share/neon-skyway/assets"
SKYWAY_ASSETS_DIR="$WORK/other-assets" "$WORK/moved/bin/skyway" --headless --quiet --scene 2 \
  --data-dir "$WORK/data" --script "$WORK/race.script" > "$WORK/env.jsonl" || fail "SKYWAY_ASSETS_DIR not used"
check "$WORK/env.jsonl" 'd[0]["combat"]["boss"]["fullHealth"] > 0' "assets from SKYWAY_ASSETS_DIR"
env -u SKYWAY_ASSETS_DIR "$WORK/moved/bin/skyway" --headless --quiet --scene 2 --data-dir "$WORK/data" \
  --assets-dir="$WORK/other-assets" --script "$WORK/race.script" > "$WORK/opt.jsonl" || fail "--assets-dir not used"
check "$WORK/opt.jsonl" 'd[0]["combat"]["boss"]["fullHealth"] > 0' "assets from --assets-dir"
echo "desktop_install: all checks passed"
