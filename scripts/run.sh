#!/usr/bin/env bash
# The main job: builds only what it runs (the optimised bench with its own
# build of the three modules, and the three Windows .gau files), then flies
# the example panel's default scenario on the bench, writes its pictures
# and the gauge reference into out/, and says how to open the live panel.
# The full three-way build with every test is scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

modules=(TARVEK_Avionics Q918_Instr Wendal_Switches)
cmake --preset bench >/dev/null
cmake --build --preset bench --target gaugebench "${modules[@]}" >/dev/null
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target "${modules[@]}" >/dev/null

build/bench/bench/gaugebench
build/bench/bench/gaugebench catalogue out/reference
echo
echo "The .gau files for the simulator: build/win32/gauges/"
echo "The gauge reference: out/reference/index.html"
echo "The live panel: build/bench/bench/gaugebench serve examples/panel.cfg"
echo "  then open http://127.0.0.1:8018/ in a browser (Ctrl-C stops it)"
