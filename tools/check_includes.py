#!/usr/bin/env python3
"""Checks that includes run one way.

Each source folder may include only the folders its row allows (itself
always).  The bench's rooms follow front -> output -> host -> sim -> base:
a room includes those after it, never one before it.  The modules include
only the shared contracts (framework/, navmath/, platform/), never the
tools that build their resources nor the bench that runs them.  Beside the rows, no
two files may reach each other: a cycle between components (a header and
its source file count as one) is reported among the folders of CYCLES.

usage: check_includes.py [SOURCE_ROOT]   exit 1 and a line per fault
"""

import os
import re
import sys

# Folder: the folders its files may include besides their own.  A folder
# not listed here is not checked by rows (tests, examples), only for
# cycles.  The longest matching folder wins.
SHARED = ["framework", "navmath", "platform"]
RULES = {
    "bench/base": [],
    "bench/sim": ["bench/base"] + SHARED,
    "bench/host": ["bench/sim", "bench/base"] + SHARED,
    "bench/output": ["bench/host", "bench/sim", "bench/base"] + SHARED,
    "bench/front": ["bench/output", "bench/host", "bench/sim", "bench/base"] + SHARED,
    # The modules: each its own folder and the shared contracts; their
    # resource lists are written in the resource vocabulary of framework/.
    "avionics": SHARED,
    "instruments": SHARED,
    "switches": SHARED,
    # The shared contracts below both the modules and the bench.
    "navmath": [],
    "platform": ["framework"],
    "framework": ["platform", "navmath"],
}

# Where two components may not reach each other, even within one folder.
CYCLES = ["bench"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".c")


def folder_rule(path):
    """The row for a file's folder: (folder, allowed) or None."""
    best = None
    for folder in RULES:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def sources(root):
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top == "build" or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def component(path):
    return os.path.splitext(path)[0]


def check(root):
    faults = []
    edges = {}
    files = list(sources(root))
    known = set(files)
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        includes = [i for i in INCLUDE.findall(text) if i in known]
        rule = folder_rule(path)
        for inc in includes:
            if rule is not None and not inc.startswith(rule + "/"):
                if not any(inc.startswith(a + "/") for a in RULES[rule]):
                    faults.append(f"{path}: includes {inc}, against the direction ({rule} may include "
                                  f"{', '.join(RULES[rule]) or 'nothing outside itself'})")
            if component(inc) != component(path) and any(path.startswith(c + "/") for c in CYCLES):
                edges.setdefault(component(path), set()).add(component(inc))

    # Cycles between components, each reported once by its smallest member.
    state = {}
    stack = []
    reported = set()

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                cycle = stack[stack.index(nxt):]
                key = frozenset(cycle)
                if key not in reported:
                    reported.add(key)
                    faults.append("include cycle: " + " -> ".join(cycle + [nxt]))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = "done"

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in state:
            visit(node)
    return faults, len(files)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults, count = check(root)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include faults in {count} files")
        return 1
    print(f"includes run one way in {count} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
