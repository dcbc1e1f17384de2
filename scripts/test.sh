#!/usr/bin/env bash
# Builds all three builds (native with sanitizers, i386 under qemu, win32
# DLLs) plus the benchmarks, and runs every test; the i386 tests run the
# win32 DLLs too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset bench
cmake --build --preset bench

# The Windows DLLs first: the i386 tests run them, and the native build's
# loader fuzzing starts from them.
cmake --preset win32
cmake --build --preset win32
# The release package: the DLLs, the example panel and the gauge reference,
# which the optimised bench draws from its own build of the modules.
build/bench/bench/gaugebench catalogue build/bench/reference
cpack --preset win32

passed=0
failed=0
status=0
for preset in native i386 win32; do
  echo "== ${preset} =="
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  log=$(mktemp)
  # Independent tests side by side, one for each core this command may use.
  ctest --preset "$preset" -j "$(nproc)" 2>&1 | tee "$log" || status=1
  summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [ -z "$summary" ]; then
    echo "no test summary from the ${preset} build"
    status=1
    continue
  fi
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  bad=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
done
echo
echo "all builds: ${passed} passed, ${failed} failed"
[ "$failed" -eq 0 ] && exit "$status"
exit 1
