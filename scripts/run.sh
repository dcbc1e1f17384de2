#!/usr/bin/env bash
# The main job: builds the gauge modules in every build and shows where each
# .gau is and what it exports.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

for preset in native i386 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" >/dev/null
done

for preset in native i386 win32; do
  echo "== ${preset} build =="
  for module in TARVEK_Avionics Q918_Instr Wendal_Switches; do
    file="build/${preset}/gauges/${module}.gau"
    if [ "$preset" = win32 ]; then
      exports=$(i686-w64-mingw32-objdump -p "$file" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/{/Name Pointer/d;p}' |
                sed -nE 's/.*\] (.+)$/\1/p' | tr '\n' ' ')
    else
      exports=$(nm -D --defined-only "$file" | awk '{print $3}' | tr '\n' ' ')
    fi
    printf '  %-60s %8d bytes  exports: %s\n' "$file" "$(stat -c %s "$file")" "$exports"
  done
done
echo "== win32 file check =="
build/win32/host-tools/gaucheck build/win32/gauges TARVEK_Avionics Q918_Instr Wendal_Switches
