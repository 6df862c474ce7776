#!/usr/bin/env bash
# Installs what is missing, configures, builds and starts the game; arguments go to fuelhub.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target fuelhub
exec "$BUILD_DIR/fuelhub" "$@"
