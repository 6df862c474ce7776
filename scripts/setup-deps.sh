#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
# `apt-get update` runs once, and only when something must be installed.
set -euo pipefail

PACKAGES=(
  cmake g++ pkg-config make
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libgmp-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libssl-dev
  librecast-dev libbullet-dev libtweeny-dev libglm-dev
  libimgui-dev libstb-dev libcli11-dev libnotify-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "setup-deps: installing ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
