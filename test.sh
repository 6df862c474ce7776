#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test through ctest.
# In CI (CI=true) on a machine with at least 4 cores the suite runs once more under
# AddressSanitizer and UndefinedBehaviorSanitizer; FUELHUB_SANITIZE_RUN=1 asks for it anywhere,
# FUELHUB_SANITIZE_RUN=0 skips it. A 2-core machine would spend most of CI's time on the second
# build.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
./scripts/setup-peers.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
# Headless: the tests never open a window or an audio device.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUELHUB_WERROR=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" "$@"

SANITIZE=${FUELHUB_SANITIZE_RUN:-}
if [ -z "$SANITIZE" ]; then
  SANITIZE=0
  if [ "${CI:-}" = "true" ] && [ "$(nproc)" -ge 4 ]; then SANITIZE=1; fi
fi
if [ "$SANITIZE" = "1" ]; then
  # Leaks inside the system's video and font libraries are not ours to fix.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  cmake -S . -B "$BUILD_DIR-asan" -DCMAKE_BUILD_TYPE=Debug -DFUELHUB_WERROR=ON \
    -DFUELHUB_SANITIZE=ON -DFUELHUB_BENCH=OFF >/dev/null
  cmake --build "$BUILD_DIR-asan" -j "$JOBS"
  ctest --test-dir "$BUILD_DIR-asan" --output-on-failure -j "$JOBS" "$@"
fi
