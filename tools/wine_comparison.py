#!/usr/bin/env python3
"""The same scenarios on the shipped DLLs, twice: by the 32-bit bench under
qemu-i386-static (our own PE loader and stand-in DLLs) and by gaugebench.exe
under Wine (the system's loader, USER32 and DirectSound), all of Wine's runs
in one boot of the guest (scripts/wine.sh).  Each pair must exit alike and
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


def windows_path(path, root):
    """The path as the program in the guest names it: relative to the root."""
    return os.path.relpath(path, root).replace("/", "\\")


def start_in_wine(root, batch_file, out, timeout):
    """Boots the guest on a batch file of the root (scripts/wine.sh); what
    Wine says goes to OUT/wine.log."""
    log = open(os.path.join(out, "wine.log"), "w")
    run = subprocess.Popen([os.path.join(root, "scripts", "wine.sh"), "--share", root, "--timeout", str(timeout),
                            "--", "cmd", "/c", windows_path(batch_file, root)],
                           cwd=root, stdout=log, stderr=subprocess.STDOUT)
    run.log = log
    return run


def finish_in_wine(run, out):
    """Waits for the guest; False, saying why, when it did not finish."""
    run.wait()
    run.log.close()
    if run.returncode == 0:
        return True
    with open(os.path.join(out, "wine.log"), encoding="utf-8", errors="replace") as f:
        tail = f.read()[-2000:]
    print(f"the Wine runs did not finish (scripts/wine.sh exited {run.returncode}):\n{tail}", file=sys.stderr)
    return False


def write_batch(path, lines):
    """A batch file of the runs; it ends with exit code 0 whatever they exit
    with, which each run writes down itself."""
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(["@echo off", *lines, "exit /b 0"]) + "\n")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--i386-bench", required=True)
    p.add_argument("--exe", required=True)
    p.add_argument("--dlls", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--timeout", type=int, default=1800)
    p.add_argument("scenarios", nargs="+")
    a = p.parse_args()
    root = os.path.realpath(a.root)
    out = os.path.realpath(a.out)
    os.makedirs(out, exist_ok=True)
    for path in (a.exe, a.dlls, out, *a.scenarios):
        if not os.path.realpath(path).startswith(root + os.sep):
            print(f"wine_comparison: {path} lies outside {root}, which the guest sees", file=sys.stderr)
            return 2

    names = [os.path.splitext(os.path.basename(s))[0] for s in a.scenarios]
    # Every Wine run in one batch, one boot.
    batch = []
    for name, scenario in zip(names, a.scenarios):
        stem = windows_path(os.path.join(out, name), root)
        batch.append(f"{windows_path(a.exe, root)} run --gauges {windows_path(a.dlls, root)} "
                     f"{windows_path(scenario, root)} > {stem}.wine.out 2> {stem}.wine.err")
        batch.append(f"echo %ERRORLEVEL% > {stem}.wine.rc")
    batch_file = os.path.join(out, "runs.bat")
    write_batch(batch_file, batch)
    for name in names:
        for ext in ("out", "err", "rc"):
            try:
                os.remove(os.path.join(out, f"{name}.wine.{ext}"))
            except FileNotFoundError:
                pass
    # Wine's runs in the guest while the 32-bit bench runs here.
    wine = start_in_wine(root, batch_file, out, a.timeout)
    benches = {}
    for name, scenario in zip(names, a.scenarios):
        work = os.path.join(out, name + ".i386")
        os.makedirs(work, exist_ok=True)
        benches[name] = subprocess.run(["qemu-i386-static", os.path.realpath(a.i386_bench), "run", "--gauges",
                                        os.path.realpath(a.dlls), os.path.realpath(scenario)],
                                       cwd=work, capture_output=True, text=True)
    if not finish_in_wine(wine, out):
        return 2

    failed = False
    for name, scenario in zip(names, a.scenarios):
        bench = benches[name]
        try:
            with open(os.path.join(out, f"{name}.wine.out"), encoding="utf-8", errors="replace") as f:
                wine_out = f.read()
            with open(os.path.join(out, f"{name}.wine.rc")) as f:
                wine_rc = int(f.read().strip() or "-1")
        except (OSError, ValueError) as e:
            print(f"{name}: no Wine run ({e})")
            failed = True
            continue
        if bench.returncode != wine_rc:
            print(f"{name}: the 32-bit bench exited {bench.returncode}, Wine {wine_rc}")
            with open(os.path.join(out, f"{name}.wine.err"), encoding="utf-8", errors="replace") as f:
                print("  Wine's error output ends: " + f.read()[-1000:])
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


if __name__ == "__main__":
    sys.exit(main())
