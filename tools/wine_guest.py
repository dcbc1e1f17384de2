#!/usr/bin/env python3
"""The Windows checks in one boot of the guest (scripts/wine.sh): each
check's Wine runs go into one batch, in two streams side by side, and each
check does its own work here while the guest runs; then each judges its
runs.  What each check says and its exit code are written down for the
test that reports it, so that every check stays a test of its own while
the guest boots once.

  wine_guest.py --out DIR [--timeout SECONDS] --check SCRIPT ARGUMENTS... [--check SCRIPT ARGUMENTS...]
      SCRIPT is wine_comparison, wine_windows or wine_module_files, with
      its own arguments; writes DIR/SCRIPT.verdict and DIR/SCRIPT.rc.
      Exit 0 once the checks are written down, whatever they found.
  wine_guest.py --verdict DIR SCRIPT
      Prints what the check said and exits with its code (2 when the check
      was never made).
"""
import importlib
import os
import sys

# The checks' scripts are imported from the source tree, which the tests never write.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_runs import run_checks  # noqa: E402

CHECKS = ("wine_comparison", "wine_windows", "wine_module_files")


def usage():
    print("usage: " + __doc__[__doc__.index("  wine_guest.py"):].strip(), file=sys.stderr)
    return 2


def verdict(folder, name):
    try:
        with open(os.path.join(folder, name + ".verdict"), encoding="utf-8") as f:
            said = f.read()
        with open(os.path.join(folder, name + ".rc")) as f:
            rc = int(f.read().strip())
    except (OSError, ValueError):
        print(f"{name}: no verdict in {folder}: the guest's runs were not made (see wine_guest_runs)")
        return 2
    sys.stdout.write(said)
    return rc


def main(argv):
    if len(argv) == 3 and argv[0] == "--verdict":
        return verdict(argv[1], argv[2])
    out, timeout = None, 0
    while argv and argv[0] != "--check":
        if argv[0] == "--out" and len(argv) >= 2:
            out, argv = argv[1], argv[2:]
        elif argv[0] == "--timeout" and len(argv) >= 2 and argv[1].isdigit():
            timeout, argv = int(argv[1]), argv[2:]
        else:
            return usage()
    if out is None or not argv:
        return usage()
    checks = {}
    while argv:
        if argv[0] != "--check" or len(argv) < 2 or argv[1] not in CHECKS or argv[1] in checks:
            return usage()
        name, argv = argv[1], argv[2:]
        rest = argv.index("--check") if "--check" in argv else len(argv)
        module = importlib.import_module(name)
        arguments = module.arguments(argv[:rest])
        argv = argv[rest:]
        checks[name] = (module.check, arguments, os.path.realpath(arguments.out))
    roots = {os.path.realpath(a.root) for _, a, _ in checks.values()}
    if len(roots) != 1:
        print("wine_guest: the checks name different roots", file=sys.stderr)
        return 2
    out = os.path.realpath(out)
    os.makedirs(out, exist_ok=True)
    for name in CHECKS:
        for ext in (".verdict", ".rc"):
            try:
                os.remove(os.path.join(out, name + ext))
            except FileNotFoundError:
                pass
    # The guest's time is the checks' together unless given.
    timeout = timeout or sum(a.timeout for _, a, _ in checks.values())
    results = run_checks(roots.pop(), out, "guest", checks, timeout)
    for name, (rc, said) in results.items():
        with open(os.path.join(out, name + ".verdict"), "w", encoding="utf-8") as f:
            f.write(said)
        with open(os.path.join(out, name + ".rc"), "w") as f:
            f.write(f"{rc}\n")
        print(f"{name}: exit {rc}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
