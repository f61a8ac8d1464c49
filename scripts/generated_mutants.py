"""scripts/mutate --generated / --changed: runs the mutants of scripts/mutation_points.py.
See scripts/mutate for what it does."""
import argparse
import difflib
import fcntl
import json
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import mutation_points

MAX_WORKERS = 6  # the machine is shared: a mutation run leaves the rest of it to others
BUILD_JOBS_IN_ALL = 8
DEFAULT_FOLDERS = ("src/engine/", "src/scale/")
EQUIVALENT_LIST = "tests/equivalent_mutants.txt"


class Suite:
    """The tests of some labels, and the build targets they run: the programs of the tests,
    or everything (targets None)."""

    def __init__(self, name, labels, timeout, parallel, whole_build):
        self.name, self.labels = name, labels
        self.timeout, self.parallel, self.whole_build = timeout, parallel, whole_build
        self.targets = ["all"] if whole_build else None

    def find_targets(self, scratch):
        if self.targets is not None:
            return
        build = os.path.join(scratch, "build/ci")
        listing = json.loads(subprocess.run(
            ["ctest", "--preset", "ci", "-L", self.labels, "--show-only=json-v1"], cwd=scratch,
            capture_output=True, text=True, check=True).stdout)
        programs = {os.path.basename(t["command"][0]) for t in listing["tests"]
                    if t.get("command") and t["command"][0].startswith(build)}
        self.targets = sorted(programs)


# The engine's and the load tool's suites judge their own files; everything else is the
# window layer's. The per-test timeout turns a mutant that loops for ever into a kill.
ENGINE_SUITE = Suite("engine and scale", "^(engine|scale)$", 20, 2, whole_build=False)
# The offscreen window tests first; the slower ones on a real X server only for a mutant that
# they let pass.
WINDOW_SUITE = Suite("offscreen windows", "^(gui|texts)$", 300, 1, whole_build=True)
X11_SUITE = Suite("windows on X11", "^x11$", 900, 1, whole_build=True)
# An engine header that the windows include is judged by the offscreen window suite as well,
# when the engine's and the load tool's suites let its mutant pass.
WINDOW_FOLDERS = ("src/mainwindow/", "src/toolkit/", "src/dialog/", "src/main.cpp")


def suites_of(path):
    """The suites that judge a mutant of path, in order: the first to fail it kills it."""
    if not path.startswith(DEFAULT_FOLDERS):
        return [WINDOW_SUITE, X11_SUITE]
    return [ENGINE_SUITE, WINDOW_SUITE] if path in window_headers() else [ENGINE_SUITE]


_window_headers = None


def window_headers():
    """The engine's headers that a file of the window layer includes."""
    global _window_headers
    if _window_headers is None:
        included = set()
        for name in git("ls-files", *WINDOW_FOLDERS).splitlines():
            with open(os.path.join(ROOT, name), encoding="utf-8", errors="replace") as f:
                included.update(re.findall(r'#include "(engine/[^"]+)"', f.read()))
        _window_headers = {"src/" + h for h in included}
    return _window_headers


def git(*args):
    return subprocess.run(["git", *args], cwd=ROOT, capture_output=True, text=True,
                          check=True).stdout


def run(cmd, cwd, log, timeout=None):
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"$ {' '.join(cmd)}\n")
        out.flush()
        try:
            return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                  timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            out.write("timed out\n")
            return -1


def sync_tree(scratch):
    """Makes scratch hold the working tree (tracked and untracked files, not ignored ones).
    Only files whose bytes differ are written, so the build folder beside them stays valid and
    rebuilds only what changed."""
    files = [f for f in git("ls-files", "-z", "--cached", "--others",
                            "--exclude-standard").split("\0") if f]
    wanted = set()
    for name in files:
        source = os.path.join(ROOT, name)
        if not os.path.isfile(source):
            continue
        wanted.add(name)
        target = os.path.join(scratch, name)
        with open(source, "rb") as f:
            data = f.read()
        try:
            with open(target, "rb") as f:
                if f.read() == data:
                    continue
        except OSError:
            os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        shutil.copymode(source, target)
    for folder, dirs, names in os.walk(scratch):
        relative = os.path.relpath(folder, scratch)
        if relative == "build" or relative.startswith("build" + os.sep):
            dirs[:] = []
            continue
        for name in names:
            path = os.path.normpath(os.path.join(relative, name))
            if path not in wanted:
                os.remove(os.path.join(folder, name))


class Worker:
    def __init__(self, index, base, build_jobs):
        self.scratch = os.path.join(base, f"worker{index}")
        self.log = os.path.join(base, f"worker{index}.log")
        self.build_jobs = build_jobs

    def build(self, targets, log_timeout=900):
        command = ["cmake", "--build", "--preset", "ci", "-j", str(self.build_jobs)]
        if targets != ["all"]:
            command += ["--target", *targets]
        return run(command, self.scratch, self.log, log_timeout)

    def prepare(self, suites):
        os.makedirs(self.scratch, exist_ok=True)
        open(self.log, "w").close()
        sync_tree(self.scratch)
        # Configured each time, so that a change of the preset reaches the build folder.
        if run(["cmake", "--preset", "ci"], self.scratch, self.log) != 0:
            sys.exit(f"the unchanged tree does not configure; see {self.log}")
        # The whole tree, so that every test has its program and each suite can name the
        # targets it needs.
        if self.build(["all"]) != 0:
            sys.exit(f"the unchanged tree does not build; see {self.log}")
        for suite in suites:
            suite.find_targets(self.scratch)

    def tests_pass(self, suite):
        command = ["ctest", "--preset", "ci", "-L", suite.labels, "--timeout",
                   str(suite.timeout), "-j", str(suite.parallel), "--stop-on-failure"]
        return run(command, self.scratch, self.log, 3600) == 0

    def judge(self, mutant):
        path = os.path.join(self.scratch, mutant["file"])
        with open(path, "rb") as f:
            original = f.read()
        try:
            with open(path, "wb") as f:
                f.write(original[:mutant["start"]] + mutant["replacement"].encode() +
                        original[mutant["end"]:])
            with open(self.log, "a") as out:
                out.write(f"\n=== {mutant['key']} (line {mutant['line']})\n")
            for suite in suites_of(mutant["file"]):
                if self.build(suite.targets) != 0:
                    return "does not build"
                if not self.tests_pass(suite):
                    return "killed"
            return "survived"
        finally:
            with open(path, "wb") as f:
                f.write(original)


def free_cores():
    cores = len(os.sched_getaffinity(0))
    return max(1, int(cores - os.getloadavg()[0]))


def changed_lines(base):
    """Repository file -> set of its lines changed since base, in the working tree."""
    lines = {}
    current = None
    for line in git("diff", "-U0", "--no-color", base, "--", "src").splitlines():
        if line.startswith("+++ "):
            name = line[4:]
            current = name[2:] if name.startswith("b/") else None
        elif line.startswith("@@") and current:
            match = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", line)
            first, count = int(match.group(1)), int(match.group(2) or 1)
            lines.setdefault(current, set()).update(range(first, first + count))
    return {f: l for f, l in lines.items() if f.endswith((".cpp", ".h")) and l}


def files_of(arguments):
    """Repository files and their line ranges (None: every line) of the given arguments."""
    files, ranges = [], {}
    for argument in arguments or DEFAULT_FOLDERS:
        name, _, span = argument.partition(":")
        full = os.path.join(ROOT, name)
        if os.path.isdir(full):
            for folder, _, names in os.walk(full):
                for n in sorted(names):
                    if n.endswith((".cpp", ".h")):
                        files.append(os.path.relpath(os.path.join(folder, n), ROOT))
        elif os.path.isfile(full):
            files.append(os.path.relpath(full, ROOT))
            if span:
                first, _, last = span.partition("-")
                ranges.setdefault(files[-1], set()).update(
                    range(int(first), int(last or first) + 1))
        else:
            sys.exit(f"no such file or folder: {name}")
    return sorted(set(files)), ranges


def read_equivalents(path):
    """Key -> reason."""
    listed = {}
    if not os.path.isfile(path):
        return listed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            key, separator, reason = line.rstrip("\n").rpartition(" | ")
            if not separator or not reason.strip() or key.count(" | ") != 3:
                sys.exit(f"{path}:{number}: want 'file | function | operator | change #n "
                         "| reason'")
            listed[key] = reason.strip()
    return listed


def excerpt(mutant, context=2):
    source = mutant["source"]  # as it was when the mutant was found
    changed = source[:mutant["start"]] + mutant["replacement"].encode() + source[mutant["end"]:]
    before = source.decode().splitlines(keepends=True)
    after = changed.decode().splitlines(keepends=True)
    lines = difflib.unified_diff(before, after, f"a/{mutant['file']}", f"b/{mutant['file']}",
                                 n=context)
    return "".join(lines).rstrip("\n")


def main(root, argv):
    global ROOT
    ROOT = root
    parser = argparse.ArgumentParser(prog="scripts/mutate")
    parser.add_argument("--generated", nargs="*", metavar="FILE[:FROM-TO]")
    parser.add_argument("--changed", nargs="?", const="", metavar="BASE")
    parser.add_argument("--jobs", type=int, help="workers (default: one per free core, at "
                        f"most {MAX_WORKERS})")
    parser.add_argument("--sample", type=int, help="judge only this many mutants, drawn at "
                        "random (reproducibly) from those generated")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keys", metavar="FILE", help="judge only the mutants whose keys "
                        "stand in FILE (a report, for instance)")
    parser.add_argument("--list-only", action="store_true",
                        help="print the mutants' keys and lines without building any")
    options = parser.parse_args(argv)
    started = time.monotonic()

    if options.changed is not None:
        base = options.changed or git("merge-base", "HEAD", "main").strip()
        ranges = changed_lines(base)
        files = sorted(ranges)
        print(f"Mutating the lines changed since {base[:12]}: "
              f"{sum(len(l) for l in ranges.values())} lines in {len(files)} files")
        whole = set()
    else:
        files, ranges = files_of(options.generated)
        whole = {f for f in files if f not in ranges}
    if not files:
        print("Nothing to mutate.")
        return 0

    jobs = options.jobs or min(MAX_WORKERS, free_cores())
    base_folder = os.path.join(os.environ.get("KERFWISE_MUTATE_DIR", "/tmp/kerfwise-mutate"),
                               "generated")
    # One run at a time in these folders: two would build and mutate the same copies.
    os.makedirs(base_folder, exist_ok=True)
    lock = open(os.path.join(base_folder, "lock"), "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        sys.exit(f"another scripts/mutate run is using {base_folder}; set KERFWISE_MUTATE_DIR "
                 "to run beside it")
    suites = list({s.name: s for f in files for s in suites_of(f)}.values())
    workers = [Worker(i, base_folder, max(1, BUILD_JOBS_IN_ALL // jobs)) for i in range(jobs)]
    print(f"Preparing {jobs} workers under {base_folder} ...", flush=True)
    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(lambda w: w.prepare(suites), workers))
    for suite in suites:
        if not workers[0].tests_pass(suite):
            sys.exit(f"the unchanged tree fails the {suite.name} suite; see {workers[0].log}")

    # Mutants are found in worker 0's copy, whose bytes are the working tree's.
    mutants = mutation_points.find(workers[0].scratch,
                                   os.path.join(workers[0].scratch, "build/ci"), files)
    mutants = [m for m in mutants if m["file"] in whole or m["line"] in ranges[m["file"]]]
    generated = len(mutants)
    if options.keys:
        with open(options.keys, encoding="utf-8") as f:
            wanted = [line.strip() for line in f]
        mutants = [m for m in mutants
                   if any(w == m["key"] or w.endswith(" " + m["key"]) for w in wanted)]
    if options.list_only:
        for m in mutants:
            print(f"{m['file']}:{m['line']}: {m['key']}")
        return 0
    if options.sample and options.sample < len(mutants):
        mutants = sorted(random.Random(options.seed).sample(mutants, options.sample),
                         key=lambda m: (m["file"], m["start"]))
    print(f"{generated} mutants generated; judging {len(mutants)} with {jobs} workers",
          flush=True)
    for worker in workers:
        worker.build_jobs = 2

    results = {}
    lock = threading.Lock()
    queue = list(mutants)

    def work(worker):
        while True:
            with lock:
                if not queue:
                    return
                mutant = queue.pop(0)
            outcome = worker.judge(mutant)
            with lock:
                results[mutant["key"]] = outcome
                done = len(results)
                if outcome == "survived" or done % 50 == 0:
                    print(f"[{done}/{len(mutants)}] {outcome}: {mutant['file']}:{mutant['line']}"
                          f" {mutant['key']}", flush=True)

    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(work, workers))
    # The worker copies end as the working tree is.
    for worker in workers:
        sync_tree(worker.scratch)

    return report(mutants, results, generated, whole, files, jobs,
                  time.monotonic() - started, bool(options.sample or options.keys))


def report(mutants, results, generated, whole, files, jobs, seconds, sampled):
    listed = read_equivalents(os.path.join(ROOT, EQUIVALENT_LIST))
    built = [m for m in mutants if results[m["key"]] != "does not build"]
    killed = [m for m in built if results[m["key"]] == "killed"]
    survived = [m for m in built if results[m["key"]] == "survived" and m["key"] not in listed]
    equivalent = [m for m in built if results[m["key"]] == "survived" and m["key"] in listed]
    killed_listed = [m for m in killed if m["key"] in listed]
    keys = {m["key"] for m in mutants}
    stale = [] if sampled else [k for k in listed if k.split(" | ", 1)[0] in whole
                                and k not in keys]

    lines = []
    for m in survived:
        lines += ["", f"SURVIVED {m['file']}:{m['line']}: {m['operator']}: {m['original']} => "
                  f"{' '.join(m['replacement'].split())}", f"  key: {m['key']}", excerpt(m)]
    for m in killed_listed:
        lines += ["", f"LISTED AS EQUIVALENT BUT KILLED {m['file']}:{m['line']}",
                  f"  key: {m['key']}"]
    for k in stale:
        lines += ["", f"LISTED AS EQUIVALENT BUT NO LONGER GENERATED: {k}"]
    judged = len(killed) + len(survived)
    rate = 100.0 * len(killed) / judged if judged else 100.0
    lines += ["", f"Files: {', '.join(files) if len(files) <= 6 else f'{len(files)} files'}",
              f"Generated {generated}, judged {len(mutants)}, built {len(built)}, killed "
              f"{len(killed)}, equivalent {len(equivalent)} (listed), survived {len(survived)}",
              f"Killed {rate:.1f}% of the non-equivalent mutants, in {seconds / 60:.1f} minutes "
              f"with {jobs} workers"]
    text = "\n".join(lines).lstrip("\n")
    print(text)
    folder = os.path.join(os.environ.get("KERFWISE_MUTATE_DIR", "/tmp/kerfwise-mutate"),
                          "generated")
    with open(os.path.join(folder, "report.txt"), "w", encoding="utf-8") as f:
        f.write(text + "\n")
    print(f"(report in {os.path.join(folder, 'report.txt')})")
    return 0 if not survived and not killed_listed and not stale else 1


ROOT = None
