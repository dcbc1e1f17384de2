#!/usr/bin/env python3
"""Which module files gaugebench.exe takes and which it refuses, under Wine
(scripts/wine.sh), all in one boot of the guest (shared with the other
Windows checks when tools/wine_guest.py runs them together).

Refused: module files that are not sound, each placed by a one-line
scenario: a missing file, a truncated one, random bytes, a DLL that does
not export Linkage and ImportTable, and one whose DllMain answers FALSE
(the last two made from a shipped DLL).  Each run must end with exit 1 and
one message naming the file and the reason, the system's where the system
refused it; none may fault (exit 3) or hang.

Taken: the release package, opened and one of its modules taken out, its
Tools/gaugebench.exe checking its Panel/panel.cfg with no --gauges: the
modules come from the package's Gauges folder, so the check finds the
other two and names that folder where the third is missing (exit 0).

  wine_module_files.py --root DIR --exe FILE --dll FILE --package ZIP --out DIR

Exit 0 when every case goes as it should, 1 otherwise, 2 when the runs
could not be made.
"""
import argparse
import os
import random
import shutil
import struct
import sys
import zipfile

sys.dont_write_bytecode = True  # the source tree is never written
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_runs import check_alone, windows_path  # noqa: E402


def entry_point_offset(dll):
    """The file offset of a PE image's entry point."""
    pe = struct.unpack_from("<I", dll, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H", dll, pe + 6)[0], struct.unpack_from("<H", dll, pe + 20)[0]
    entry = struct.unpack_from("<I", dll, pe + 24 + 16)[0]
    table = pe + 24 + optional_size
    for i in range(sections):
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from("<IIII", dll, table + 40 * i + 8)
        if virtual_address <= entry < virtual_address + max(virtual_size, raw_size):
            return raw_offset + entry - virtual_address
    raise ValueError("entry point in no section")


def arguments(argv=None):
    p = argparse.ArgumentParser(prog="wine_module_files.py")
    p.add_argument("--root", required=True)
    p.add_argument("--exe", required=True)
    p.add_argument("--dll", required=True)
    p.add_argument("--package", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--timeout", type=int, default=600)
    return p.parse_args(argv)


def check(a, wine):
    """The check, on a batch it shares (see wine_runs.run_checks)."""
    root = os.path.realpath(a.root)
    out = os.path.realpath(a.out)
    gauges = os.path.join(out, "gauges")
    os.makedirs(gauges, exist_ok=True)
    for f in os.listdir(gauges):
        os.remove(os.path.join(gauges, f))
    with open(a.dll, "rb") as f:
        dll = f.read()

    def module(name, data):
        with open(os.path.join(gauges, name + ".gau"), "wb") as f:
            f.write(data)

    module("Truncated", dll[:1000])
    module("Noise", random.Random(7).randbytes(64 * 1024))
    if dll.count(b"Linkage\0") != 1:
        print("wine_module_files: the DLL names Linkage other than once", file=sys.stderr)
        return 2
    module("NoExports", dll.replace(b"Linkage\0", b"Linkagf\0"))
    refusing = bytearray(dll)
    at = entry_point_offset(dll)
    refusing[at:at + 5] = b"\x31\xc0\xc2\x0c\x00"  # xor eax, eax; ret 12: DllMain answering FALSE
    module("Refusing", bytes(refusing))

    # Each case: the module, and what its message must hold.
    cases = [
        ("Missing", ["Missing.gau", "no such module file"]),
        ("Truncated", ["Truncated.gau", "not a gauge module", "Windows says:"]),
        ("Noise", ["Noise.gau", "not a gauge module", "Windows says:"]),
        ("NoExports", ["NoExports.gau", "it does not export Linkage and ImportTable"]),
        ("Refusing", ["Refusing.gau", "cannot load:", "(error 1114)"]),
    ]
    for name, _ in cases:
        scenario = os.path.join(out, name + ".scn")
        with open(scenario, "w") as f:
            f.write(f"place {name}!Clock\n")
        wine.add(name, [a.exe, "run", "--gauges", windows_path(gauges, root), windows_path(scenario, root)])
    # The package as a designer opens it.
    opened = os.path.join(out, "package")
    shutil.rmtree(opened, ignore_errors=True)
    with zipfile.ZipFile(a.package) as z:
        z.extractall(opened)
    os.remove(os.path.join(opened, "Gauges", "Wendal_Switches.gau"))
    wine.add("Packaged", [os.path.join(opened, "Tools", "gaugebench.exe"), "check",
                          windows_path(os.path.join(opened, "Panel", "panel.cfg"), root)])
    yield
    yield

    failed = False
    for name, expected in cases:
        rc, _, message = wine.result(name)
        message = message.strip()
        if rc is None:
            print(f"{name}: no run")
            failed = True
            continue
        missing = [e for e in expected if e not in message]
        if rc != 1 or missing or message.count("\n") != 0:
            print(f"{name}: exit {rc}, message {message!r}" + (f", without {missing}" if missing else ""))
            failed = True
        else:
            print(f"{name}: refused: {message}")
    rc, said, _ = wine.result("Packaged")
    if rc is None:
        print("the packaged bench: no run")
        return 1
    said = said.strip()
    lines = said.splitlines()
    missing = [line for line in lines if "no such module file" in line]
    folder = "\\package\\Gauges"
    if rc != 0 or not missing or not all('"Wendal_Switches.gau"' in m and folder in m for m in missing):
        print(f"the packaged bench: exit {rc}, {said[-2000:]!r}")
        failed = True
    else:
        print(f"the packaged bench took the package's modules: {len(missing)} placements of the module taken out "
              f"missing, e.g. {missing[0]}")
    return 1 if failed else 0


def main():
    a = arguments()
    return check_alone(check, a, os.path.realpath(a.out), "module_files")


if __name__ == "__main__":
    sys.exit(main())
