#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the peers and the window need.
# Idempotent: packages already present are skipped by apt. Runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libbullet-dev
  libsdl2-dev libepoxy-dev libopenal-dev
  libfreetype-dev fonts-dejavu-core libstb-dev
  nlohmann-json3-dev libcpp-httplib-dev libpcre2-dev libsqlite3-dev
  libpq-dev postgresql
  mono-mcs mono-runtime
  xvfb xauth libgl1-mesa-dri mesa-utils
  clang libclang-rt-14-dev
  imagemagick
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
