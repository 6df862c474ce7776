#!/usr/bin/env bash
# Builds in release mode and runs the Google Benchmark suite; arguments go to the benchmark binary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
./scripts/setup-peers.sh
BUILD_DIR=${BUILD_DIR:-build-release}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DFUELHUB_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target fuelhub_bench
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
exec "$BUILD_DIR/fuelhub_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
