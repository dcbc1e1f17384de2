#!/usr/bin/env python3
"""What only a Windows implementation shows about the shipped modules, under
Wine (scripts/wine.sh), all in one boot of the guest (shared with the other
Windows checks when tools/wine_guest.py runs them together):

  - sound: the modules' sound player on the system's DirectSound, on the
    guest's dummy sound card (windows_sound_check.exe): the device with its
    cooperative level on the FS98MAIN window; every WAVE resource the
    system finds in each module (the same ids and sizes as our own reader,
    gaucheck, lists) loaded into a buffer, its volume set, played, reported
    playing and then stopped after about its length, released; the
    player's module-wide silence never on;
  - real time: gaugebench.exe --real-time with the autopilot head in
    heading mode for ten seconds: the head's 55 ms timer is the system's,
    its routine called about 18 times a second, the aircraft turned toward
    the bug; removing the head kills the timer, and so does the host
    window going;
  - the host main window's two class names: a bench named as the other
    host kind (Cbench.exe) under each class, the modules finding with
    FindWindowA the class each looks for and no other; the runs print what
    the 32-bit bench prints for them;
  - relocation: each module twice, under two file names, in one panel, so
    that the system loads at least one of them away from its preferred
    base; each gauge and its copy show the same values after a flight.

  wine_windows.py --root DIR --exe FILE --sound-check FILE --dlls DIR
                  --gaucheck FILE --i386-bench FILE --out DIR

Exit 0 when every case goes as it should, 1 otherwise, 2 when the runs
could not be made.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # the source tree is never written
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_comparison import compare_outputs  # noqa: E402
from wine_runs import check_alone, outside, windows_path  # noqa: E402

MODULES = ("TARVEK_Avionics", "Q918_Instr", "Wendal_Switches")
# The relocation panel: each gauge, its element count, and where a click
# switches it on (None: not clicked).
RELOCATED = [
    ("TARVEK_Avionics", "HSI", "0, 0, 160", 13, None),
    ("TARVEK_Avionics", "Nav Comm 1", "0, 170, 350", 24, (45, 97)),
    ("Q918_Instr", "Airspeed", "370, 0, 160", 4, None),
    ("Q918_Instr", "Clock", "540, 0, 120", 3, None),
    ("Q918_Instr", "Tachometer", "670, 0, 160", 9, None),
    ("Q918_Instr", "Avionics_Switch", "840, 0, 59", 2, (33, 36)),
]
COPIES = {"TARVEK_Avionics": "TARVEK_Copy", "Q918_Instr": "Q918_Copy"}


def json_lines(text):
    """The JSON objects of a run's output, one a line."""
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]


class Verdicts:
    def __init__(self):
        self.failed = False

    def check(self, name, ok, said):
        print(f"{name}: {'ok' if ok else 'FAILED'}: {said}")
        self.failed |= not ok


def gaucheck_sounds(gaucheck, dlls):
    """Each module's sounds as our own reader lists them: {module: {id: bytes}}."""
    listed = subprocess.run([gaucheck, dlls, *MODULES], capture_output=True, text=True)
    sounds, module = {}, None
    for line in listed.stdout.splitlines():
        found = re.match(r"ok +.*[\\/](\w+)\.gau:", line)
        if found:
            module = found.group(1)
            sounds[module] = {}
        elif line.strip().startswith("sounds:") and module:
            for id_, size in re.findall(r"(\d+) (\d+) B", line):
                sounds[module][int(id_)] = int(size)
    return sounds


def judge_sound(v, rc, out, expected):
    lines = json_lines(out)
    if rc != 0 or len(lines) < 3:
        v.check("sound", False, f"exit {rc}, {out[-500:]!r}")
        return
    windows, device, released = lines[0], lines[1], lines[-1]
    v.check("sound: windows", windows == {"windows": {"FS98MAIN": True, "MSCFSMAIN": True}, "host_window": "FS98MAIN"},
            json.dumps(windows))
    v.check("sound: device", device == {"device": True, "enabled": True}, json.dumps(device))
    found = {}
    for s in lines[2:-1]:
        module = re.split(r"[\\/]", s["module"])[-1].removesuffix(".gau")
        found.setdefault(module, {})[s["resource"]] = s["size"]
        played = (s["samples"] > 0 and s["volume"] and s["play"] and s["playing"] and s["stopped"] and s["released"]
                  and s["enabled"])
        # The dummy card plays in real time: stopped after about the
        # sound's length, never long before it.
        timely = 0.5 * s["seconds"] - 0.05 <= s["after"] <= s["seconds"] + 1.5
        v.check(f"sound {module} {s['resource']}", played and timely,
                f"{s['samples']} bytes of samples, {s['seconds']:.3f} s, reported stopped after {s['after']:.3f} s"
                + ("" if played else f": {json.dumps(s)}"))
    wanted = {m: ids for m, ids in expected.items() if ids}
    v.check("sound: the resources Windows finds are those gaucheck lists", found == wanted,
            f"{ {m: sorted(ids) for m, ids in found.items()} }")
    v.check("sound: released", released == {"device_released": True, "enabled": True}, json.dumps(released))


def judge_real_time(v, rc, out, err):
    lines = json_lines(out)
    if rc != 0 or len(lines) != 9:
        v.check("real time", False, f"exit {rc}, {len(lines)} lines, {err[-800:]!r}")
        return
    first, t1, second, t2, aircraft, after, t3, placed, remade = lines
    timers = first["timers"]
    v.check("real time: the head's timer is the system's", len(timers) == 1 and timers[0]["period"] == 55
            and timers[0]["window"] != 0 and timers[0]["id"] == 100, json.dumps(timers))
    if len(timers) == 1 and len(second["timers"]) == 1:
        rate = (second["timers"][0]["fired"] - timers[0]["fired"]) / (t2["time"] - t1["time"])
        v.check("real time: calls a second", 15 <= rate <= 19.5,
                f"{rate:.2f} over {t2['time'] - t1['time']:.2f} s ({second['timers'][0]['fired']} in all)")
    v.check("real time: the aircraft turned toward the bug", aircraft["heading"] > 20 and aircraft["bank"] > 5,
            f"heading {aircraft['heading']:.1f}, bank {aircraft['bank']:.1f}")
    v.check("real time: removing the head killed its timer", after["timers"] == [] and t3["time"] > t2["time"],
            json.dumps(after))
    v.check("real time: a timer ends with its window", len(placed["timers"]) == 1 and remade["timers"] == [],
            f"{len(placed['timers'])} timer on the head placed again, {len(remade['timers'])} once the host window "
            "was made again")


def judge_relocated(v, rc, out, err):
    lines = json_lines(out)
    if rc != 0:
        v.check("relocation", False, f"exit {rc}, {err[-800:]!r}")
        return
    values = {}
    for line in lines:
        if line.get("show") in ("value", "text"):
            values[(line["placement"], line["element"], line["show"])] = {
                k: x for k, x in line.items() if k != "placement"}
    half = len(RELOCATED)
    differing = [key for key, x in values.items() if key[0] < half and values.get((key[0] + half, *key[1:])) != x]
    v.check("relocation: every gauge and its copy alike", not differing and len(values) == 2 * (sum(
        g[3] for g in RELOCATED) + 2), f"{len(values)} values" + (f", differing at {differing[:5]}" if differing
                                                                 else ""))
    moving = [x for key, x in values.items() if key[0] < half and x.get("kind") == "needle" and x.get("value")]
    v.check("relocation: the needles moved", len(moving) >= 3, f"{len(moving)} needles off zero")


def arguments(argv=None):
    p = argparse.ArgumentParser(prog="wine_windows.py")
    p.add_argument("--root", required=True)
    p.add_argument("--exe", required=True)
    p.add_argument("--sound-check", required=True)
    p.add_argument("--dlls", required=True)
    p.add_argument("--gaucheck", required=True)
    p.add_argument("--i386-bench", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--timeout", type=int, default=900)
    return p.parse_args(argv)


def check(a, wine):
    """The check, on a batch it shares (see wine_runs.run_checks)."""
    root = os.path.realpath(a.root)
    out = os.path.realpath(a.out)
    os.makedirs(out, exist_ok=True)
    far = outside(root, (a.exe, a.sound_check, a.dlls, out))
    if far:
        print(f"wine_windows: {far} lies outside {root}, which the guest sees", file=sys.stderr)
        return 2
    examples = os.path.join(root, "examples")

    def scenario(name, text):
        path = os.path.join(out, name + ".scn")
        with open(path, "w") as f:
            f.write(text)
        return path

    def w(path):
        return windows_path(path, root)

    dlls = [os.path.join(a.dlls, m + ".gau") for m in MODULES]
    # Sounds played and stopped in real time: with the guest to itself.
    wine.add("sound", [a.sound_check, *[w(d) for d in dlls]], alone=True)

    panel = os.path.relpath(os.path.join(examples, "panel.cfg"), out)
    world = os.path.relpath(os.path.join(examples, "default.world"), out)
    # Its timers' rate is measured: with the guest to itself.
    wine.add("real_time", alone=True, command=[a.exe, "run", "--real-time", "--gauges", w(a.dlls), w(scenario("real_time", f"""\
panel {panel}
world {world}
model flight
aircraft 47.0 8.0 3000 2 110
set HsiHeadingMarker 0
click 38 205 30
click 38 129 66
click 38 129 66
update 18
show timers
show time
set HsiHeadingMarker 60
update 180
show timers
show time
show aircraft
remove 38
show timers
update 18
show time
place TARVEK_Avionics!STEERWELL 3B
show timers
hostwindow FS98MAIN
show timers
"""))])

    # The other host kind: a bench whose file name starts with C.
    other_kind = os.path.join(out, "Cbench.exe")
    shutil.copyfile(a.exe, other_kind)
    window_runs = {}
    for window in ("MSCFSMAIN", "FS98MAIN"):
        name = f"other_kind_{window}"
        window_runs[name] = scenario(name, f"""\
executable C:\\sim\\Cbench.exe
hostwindow {window}
panel {panel}
click 44 33 36
update 18
show timers
show audio
show sounds
""")
        wine.add(name, [other_kind, "run", "--gauges", w(a.dlls), w(window_runs[name])], alone=True)

    relocated = os.path.join(out, "relocated")
    shutil.rmtree(relocated, ignore_errors=True)
    os.makedirs(relocated)
    for module, copy in COPIES.items():
        shutil.copyfile(os.path.join(a.dlls, module + ".gau"), os.path.join(relocated, module + ".gau"))
        shutil.copyfile(os.path.join(a.dlls, module + ".gau"), os.path.join(relocated, copy + ".gau"))
    lines = ["[Window00]", "ident=MAIN_PANEL", "size_mm=1000,700", "visible=1"]
    for n, (module, gauge, spot, _, _) in enumerate(RELOCATED):
        lines.append(f"gauge{n:02}={module}!{gauge}, {spot}")
    for n, (module, gauge, spot, _, _) in enumerate(RELOCATED):
        x, y, size = (int(s) for s in spot.split(","))
        lines.append(f"gauge{n + len(RELOCATED):02}={COPIES[module]}!{gauge}, {x}, {y + 350}, {size}")
    with open(os.path.join(out, "relocated.cfg"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    shows = ["panel relocated.cfg", f"world {world}", "model flight", "aircraft 46.98 8.0245 3000 332 110",
             "set PanelLights 1"]
    for half in (0, len(RELOCATED)):
        shows += [f"click {half + n} {g[4][0]} {g[4][1]}" for n, g in enumerate(RELOCATED) if g[4]]
    shows.append("update 90")
    for half in (0, len(RELOCATED)):
        for n, g in enumerate(RELOCATED):
            shows += [f"show value {half + n} {e}" for e in range(g[3])]
        shows += [f"show text {half + 1} 7", f"show text {half + 1} 5"]
    wine.add("relocated", [a.exe, "run", "--gauges", w(relocated), w(scenario("relocated", "\n".join(shows) + "\n"))],
             cost=20)

    yield
    # Meanwhile the 32-bit bench runs the two host kinds' scenarios here.
    benches = {name: subprocess.run(["qemu-i386-static", os.path.realpath(a.i386_bench), "run", "--gauges",
                                     os.path.realpath(a.dlls), path], cwd=out, capture_output=True, text=True)
               for name, path in window_runs.items()}
    expected_sounds = gaucheck_sounds(a.gaucheck, a.dlls)
    yield

    v = Verdicts()
    rc, said, _ = wine.result("sound")
    judge_sound(v, rc, said, expected_sounds)
    judge_real_time(v, *wine.result("real_time"))
    for name, bench in benches.items():
        rc, said, err = wine.result(name)
        found = json_lines(said)
        if rc != 0 or bench.returncode != 0 or len(found) != 3:
            v.check(name, False, f"exit {rc} (32-bit bench {bench.returncode}): {err[-500:]!r}")
            continue
        timer_window = found[0]["timers"][0]["window"] if found[0]["timers"] else 0
        cooperative = [c["result"] for c in found[1]["audio"] if c["call"] == "cooperative level"]
        if name.endswith("MSCFSMAIN"):
            # The sound gauges of this host kind look for MSCFSMAIN and find
            # it; the autopilot head looks for FS98MAIN alone and runs its
            # timer on no window.
            difference = compare_outputs(bench.stdout, said)
            ok = cooperative and all(r == "done" for r in cooperative) and found[2]["sounds"] and timer_window == 0
        else:
            # The head finds FS98MAIN; the sound gauges find no window.  The
            # system's DirectSound answers for a device on no window, where
            # the bench's stand-in refuses one: only the timers compare.
            difference = compare_outputs(bench.stdout.splitlines()[0], said.splitlines()[0])
            ok = cooperative and timer_window != 0
        v.check(f"{name}: as on the 32-bit bench", difference is None, difference or f"{len(found)} lines")
        v.check(f"{name}: each module found its class", bool(ok),
                f"cooperative levels {cooperative}, {len(found[2]['sounds'])} sounds, timer window {timer_window}")
    judge_relocated(v, *wine.result("relocated"))
    return 1 if v.failed else 0


def main():
    a = arguments()
    return check_alone(check, a, os.path.realpath(a.out), "windows")


if __name__ == "__main__":
    sys.exit(main())
