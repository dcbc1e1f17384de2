"""Windows programs run under Wine by the tests: a batch of runs in one boot
of the guest (scripts/wine.sh), each run's standard output, error output
and exit code written beside the batch file (or in the folder its name
gives), in a folder of the project (the share the guest sees).

The guest has two processors: the runs go in two streams side by side,
each stream's runs one after another, but for runs that must have the
guest to themselves (a real-time run's timers, the system's sound
answers), which come after both, one after another."""
import contextlib
import io
import os
import subprocess
import sys

STREAMS = 2


def windows_path(path, root):
    """The path as the program in the guest names it: relative to the root."""
    return os.path.relpath(path, root).replace("/", "\\")


class WineBatch:
    """Runs, added by name, made in one boot:

        batch = WineBatch(root, out, "runs")
        batch.add("first", [exe, "run", scenario])
        batch.start(timeout)     # the guest boots; work here goes on
        if batch.finish(): rc, out, err = batch.result("first")

    A name may hold a folder ("../other/first"): the run's files go there.
    """

    def __init__(self, root, out, name):
        self.root, self.out, self.name = root, out, name
        self.batch_file = os.path.join(out, name + ".bat")
        self.log_file = os.path.join(out, name + ".wine.log")
        self.runs = []  # (lines, cost, alone)
        self.run = None

    def _stem(self, name):
        return os.path.normpath(os.path.join(self.out, name))

    def add(self, name, command, cost=10, alone=False):
        """A run of `command`: its first word a program's path (the others
        are given as they stand; paths in them as windows_path gives them).
        `cost`, rough seconds, shares the runs out between the streams;
        `alone` runs it after them, with the guest to itself."""
        for ext in ("out", "err", "rc"):
            try:
                os.remove(f"{self._stem(name)}.{ext}")
            except FileNotFoundError:
                pass
        stem = windows_path(self._stem(name), self.root)
        self.runs.append(([" ".join([windows_path(command[0], self.root), *command[1:]]) +
                           f" > {stem}.out 2> {stem}.err", f"echo %ERRORLEVEL% > {stem}.rc"], cost, alone))

    def part(self, out):
        """The batch as one of several checks sharing its boot sees it: the
        runs it adds and reads by name have their files in `out`."""
        return _Part(self, os.path.relpath(out, self.out))

    def _write(self, path, lines):
        with open(path, "w", newline="\r\n") as f:
            f.write("\n".join(["@echo off", *lines]) + "\n")

    def start(self, timeout):
        """Boots the guest on the batch; what Wine says goes to the log. The
        batch ends with exit code 0 whatever the runs exit with, which each
        one writes down itself."""
        streams = [([], 0) for _ in range(STREAMS)]
        # The costliest first, each to the stream with the least so far.
        for lines, cost, _ in sorted((r for r in self.runs if not r[2]), key=lambda r: -r[1]):
            i = min(range(STREAMS), key=lambda k: streams[k][1])
            streams[i] = (streams[i][0] + lines, streams[i][1] + cost)
        main = []
        done = []
        for i, (lines, _) in enumerate(streams[1:], start=1):
            stream_file = os.path.join(self.out, f"{self.name}.stream{i}.bat")
            mark = os.path.join(self.out, f"{self.name}.stream{i}.done")
            with contextlib.suppress(FileNotFoundError):
                os.remove(mark)
            self._write(stream_file, [*lines, f"echo done > {windows_path(mark, self.root)}", "exit /b 0"])
            main.append(f'start "" /b cmd /c {windows_path(stream_file, self.root)}')
            done.append(windows_path(mark, self.root))
        main += streams[0][0]
        for n, mark in enumerate(done):
            # Wine's cmd has no wait for another process: a second's pause at a time.
            main += [f":wait{n}", f"if exist {mark} goto waited{n}", "choice /t 1 /d y /n > nul", f"goto wait{n}",
                     f":waited{n}"]
        for lines, _, alone in self.runs:
            if alone:
                main += lines
        self._write(self.batch_file, [*main, "exit /b 0"])
        self.log = open(self.log_file, "w")
        self.run = subprocess.Popen([os.path.join(self.root, "scripts", "wine.sh"), "--share", self.root,
                                     "--timeout", str(timeout), "--", "cmd", "/c",
                                     windows_path(self.batch_file, self.root)],
                                    cwd=self.root, stdout=self.log, stderr=subprocess.STDOUT)

    def finish(self):
        """Waits for the guest; False, saying why, when it did not finish."""
        self.run.wait()
        self.log.close()
        if self.run.returncode == 0:
            return True
        with open(self.log_file, encoding="utf-8", errors="replace") as f:
            tail = f.read()[-2000:]
        print(f"the Wine runs did not finish (scripts/wine.sh exited {self.run.returncode}):\n{tail}",
              file=sys.stderr)
        return False

    def result(self, name):
        """(exit code, standard output, error output) of a run; the exit
        code None when the run left none."""
        def text(ext):
            try:
                with open(f"{self._stem(name)}.{ext}", encoding="utf-8", errors="replace") as f:
                    return f.read().replace("\r\n", "\n")
            except OSError:
                return ""
        rc = text("rc").strip()
        return (int(rc) if rc.lstrip("-").isdigit() else None), text("out"), text("err")


class _Part:
    def __init__(self, batch, folder):
        self.batch, self.folder = batch, folder

    def add(self, name, command, cost=10, alone=False):
        self.batch.add(os.path.join(self.folder, name), command, cost, alone)

    def result(self, name):
        return self.batch.result(os.path.join(self.folder, name))


def outside(root, paths):
    """The first of the paths that lies outside the root, or None."""
    for path in paths:
        if not os.path.realpath(path).startswith(root + os.sep):
            return path
    return None


def run_checks(root, out, name, checks, timeout):
    """Runs checks that share one boot.  Each check is a generator taking
    the batch as its own folder's part: it adds its runs and yields; the
    guest boots and it goes on with work here, then yields again; once the
    guest is done it judges and returns its exit code (0 passed, 1 failed,
    2 could not be made), or returns 2 before its first yield.  `checks`:
    {check name: (generator function, its arguments, its folder)}.  Returns
    {check name: (exit code, what it printed)}."""
    os.makedirs(out, exist_ok=True)
    batch = WineBatch(root, out, name)
    said = {c: io.StringIO() for c in checks}
    running, results = {}, {}

    def step(c):
        with contextlib.redirect_stdout(said[c]), contextlib.redirect_stderr(said[c]):
            try:
                next(running[c])
                return
            except StopIteration as stop:
                results[c] = stop.value if isinstance(stop.value, int) else 2
            except Exception as e:  # a check's own fault is its verdict, not the others'
                print(f"{c}: {type(e).__name__}: {e}")
                results[c] = 2
            running.pop(c, None)

    for c, (check, args, folder) in checks.items():
        os.makedirs(folder, exist_ok=True)
        running[c] = check(args, batch.part(folder))
        step(c)
    if running:
        batch.start(timeout)
        for c in list(running):
            step(c)
        if batch.finish():
            for c in list(running):
                step(c)
        else:
            for c in list(running):
                print(f"the guest's runs did not finish: see {batch.log_file}", file=said[c])
                results[c] = 2
    return {c: (results.get(c, 2), said[c].getvalue()) for c in checks}


def check_alone(check, args, folder, name):
    """A check's own boot, for its script run by itself: prints what it
    says and returns its exit code."""
    rc, said = run_checks(os.path.realpath(args.root), folder, name, {name: (check, args, folder)},
                          args.timeout)[name]
    sys.stdout.write(said)
    return rc
