"""Windows programs run under Wine by the tests: a batch of runs in one boot
of the guest (scripts/wine.sh), each run's standard output, error output
and exit code written beside the batch file, in a folder of the project
(the share the guest sees)."""
import os
import subprocess
import sys


def windows_path(path, root):
    """The path as the program in the guest names it: relative to the root."""
    return os.path.relpath(path, root).replace("/", "\\")


class WineBatch:
    """Runs, added by name, made in one boot:

        batch = WineBatch(root, out, "runs")
        batch.add("first", [exe, "run", scenario])
        batch.start(timeout)     # the guest boots; work here goes on
        if batch.finish(): rc, out, err = batch.result("first")
    """

    def __init__(self, root, out, name):
        self.root, self.out = root, out
        self.batch_file = os.path.join(out, name + ".bat")
        self.log_file = os.path.join(out, name + ".wine.log")
        self.lines = []
        self.run = None

    def _stem(self, name):
        return os.path.join(self.out, name)

    def add(self, name, command):
        """A run of `command`: its first word a program's path (the others
        are given as they stand; paths in them as windows_path gives them)."""
        for ext in ("out", "err", "rc"):
            try:
                os.remove(f"{self._stem(name)}.{ext}")
            except FileNotFoundError:
                pass
        stem = windows_path(self._stem(name), self.root)
        self.lines.append(" ".join([windows_path(command[0], self.root), *command[1:]]) +
                          f" > {stem}.out 2> {stem}.err")
        self.lines.append(f"echo %ERRORLEVEL% > {stem}.rc")

    def start(self, timeout):
        """Boots the guest on the batch; what Wine says goes to the log. The
        batch ends with exit code 0 whatever the runs exit with, which each
        one writes down itself."""
        with open(self.batch_file, "w", newline="\r\n") as f:
            f.write("\n".join(["@echo off", *self.lines, "exit /b 0"]) + "\n")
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


def outside(root, paths):
    """The first of the paths that lies outside the root, or None."""
    for path in paths:
        if not os.path.realpath(path).startswith(root + os.sep):
            return path
    return None
