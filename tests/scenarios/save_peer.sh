#!/usr/bin/env bash
# Save files against the real .NET binary formatter (Mono): byte equality both
# ways and a damaged file refused. usage: save_peer.sh PATH_TO_SKYWAY SOURCE_DIR
set -euo pipefail
skyway=$1
source_dir=$2
tool="$(dirname "$skyway")/skyway-save"
if [ ! -x "$tool" ]; then
  echo "FAIL: $tool not built"
  exit 1
fi
exec bash "$source_dir/tests/peers/run_save_peer.sh" "$tool" "$source_dir"
