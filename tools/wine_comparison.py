#!/usr/bin/env python3
"""The same scenarios on the shipped DLLs, twice: by the 32-bit bench under
qemu-i386-static (our own PE loader and stand-in DLLs) and by gaugebench.exe
under Wine (the system's loader, USER32 and DirectSound), all of Wine's runs
in one boot of the guest (scripts/wine.sh), which the other Windows checks
share when tools/wine_guest.py runs them together.  Each pair must exit alike and
print the same JSON lines, but for what differs by nature:
  - numbers are equal within a relative 1e-9: the two C runtimes'
    mathematics differ in the last bit now and then, and a flight carries
    such a difference on;
  - a timer's window is the host main window's handle, a number of the
    bench's own on Linux and Windows's on Windows: both must name a window
    (not 0), or neither.

  wine_comparison.py --root DIR --i386-bench FILE --exe FILE --dlls DIR
                     --out DIR SCENARIO...

Paths are given as the build writes them; the root (the project) is the
share Wine's guest sees, so every path must lie inside it.  Exit 0 when
every pair agrees, 1 at the first that does not (each one's verdict is
printed), 2 when a run could not be made at all.
"""
import argparse
import json
import math
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # the source tree is never written
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_runs import check_alone, outside, windows_path  # noqa: E402

TOLERANCE = 1e-9


def mismatch(a, b, at):
    """Where two JSON values part, or None."""
    if at.startswith(".timers[") and at.endswith("].window") and isinstance(a, int) and isinstance(b, int):
        return None if (a == 0) == (b == 0) else f"{at}: {a} against {b}"
    if isinstance(a, bool) or isinstance(b, bool) or a is None or b is None:
        return None if a == b else f"{at}: {json.dumps(a)} against {json.dumps(b)}"
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if a == b or (math.isfinite(a) and math.isfinite(b) and
                      abs(a - b) <= TOLERANCE * max(abs(a), abs(b))):
            return None
        return f"{at}: {a!r} against {b!r}"
    if isinstance(a, dict) and isinstance(b, dict):
        if list(a) != list(b):
            return f"{at}: fields {list(a)} against {list(b)}"
        for key in a:
            found = mismatch(a[key], b[key], f"{at}.{key}")
            if found:
                return found
        return None
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return f"{at}: {len(a)} items against {len(b)}"
        for i, (x, y) in enumerate(zip(a, b)):
            found = mismatch(x, y, f"{at}[{i}]")
            if found:
                return found
        return None
    return None if a == b else f"{at}: {json.dumps(a)[:200]} against {json.dumps(b)[:200]}"


def compare_outputs(bench_text, wine_text):
    """The first line where the two runs' standard outputs part, or None."""
    bench_lines = bench_text.splitlines()
    wine_lines = wine_text.replace("\r\n", "\n").splitlines()
    for n, (x, y) in enumerate(zip(bench_lines, wine_lines), start=1):
        if x == y:
            continue
        try:
            found = mismatch(json.loads(x), json.loads(y), "")
        except ValueError:
            found = "not the same text"
        if found:
            return f"line {n}{found}\n  32-bit bench: {x[:300]}\n  Wine:         {y[:300]}"
    if len(bench_lines) != len(wine_lines):
        return f"{len(bench_lines)} lines against {len(wine_lines)}"
    return None


def arguments(argv=None):
    p = argparse.ArgumentParser(prog="wine_comparison.py")
    p.add_argument("--root", required=True)
    p.add_argument("--i386-bench", required=True)
    p.add_argument("--exe", required=True)
    p.add_argument("--dlls", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--timeout", type=int, default=1800)
    p.add_argument("scenarios", nargs="+")
    return p.parse_args(argv)


def hears_sounds(scenario):
    """Whether a scenario's output turns on the system's sound answers: what
    played, or a gauge that waits for its sound to end.  Wine answers in
    real time, from a mixer thread that a busy guest holds back, so such a
    run has the guest to itself (seen: the default scenario's rocker, its
    click found still playing, played none beside another stream)."""
    with open(scenario, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return "show sounds" in text or "show audio" in text


def check(a, wine):
    """The check, on a batch it shares (see wine_runs.run_checks)."""
    root = os.path.realpath(a.root)
    out = os.path.realpath(a.out)
    far = outside(root, (a.exe, a.dlls, out, *a.scenarios))
    if far:
        print(f"wine_comparison: {far} lies outside {root}, which the guest sees", file=sys.stderr)
        return 2

    names = [os.path.splitext(os.path.basename(s))[0] for s in a.scenarios]
    for name, scenario in zip(names, a.scenarios):
        wine.add(name + ".wine", [a.exe, "run", "--gauges", windows_path(a.dlls, root),
                                  windows_path(scenario, root)], alone=hears_sounds(scenario))
    yield
    # While the guest runs, the 32-bit bench runs the same scenarios here.
    benches = {}
    for name, scenario in zip(names, a.scenarios):
        work = os.path.join(out, name + ".i386")
        os.makedirs(work, exist_ok=True)
        benches[name] = subprocess.run(["qemu-i386-static", os.path.realpath(a.i386_bench), "run", "--gauges",
                                        os.path.realpath(a.dlls), os.path.realpath(scenario)],
                                       cwd=work, capture_output=True, text=True)
    yield

    failed = False
    for name, scenario in zip(names, a.scenarios):
        bench = benches[name]
        wine_rc, wine_out, wine_err = wine.result(name + ".wine")
        if wine_rc is None:
            print(f"{name}: no Wine run")
            failed = True
            continue
        if bench.returncode != wine_rc:
            print(f"{name}: the 32-bit bench exited {bench.returncode}, Wine {wine_rc}")
            print("  Wine's error output ends: " + wine_err[-1000:])
            failed = True
            continue
        difference = compare_outputs(bench.stdout, wine_out)
        lines = len(bench.stdout.splitlines())
        if difference:
            print(f"{name}: differs at {difference}")
            failed = True
        else:
            print(f"{name}: the same {lines} lines (exit {wine_rc})")
    return 1 if failed else 0


def main():
    a = arguments()
    return check_alone(check, a, os.path.realpath(a.out), "runs")


if __name__ == "__main__":
    sys.exit(main())
