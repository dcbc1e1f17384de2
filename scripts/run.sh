#!/usr/bin/env bash
# The main job: builds everything and runs the example panel with its
# default scenario on the bench.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

for preset in native i386 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" >/dev/null
done
echo "Gauge modules: build/native/gauges, build/i386/gauges, build/win32/gauges (the .gau DLLs)"
build/native/bench/gaugebench
