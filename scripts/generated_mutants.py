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
import signal
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import coverage_map
import mutation_points

MAX_WORKERS = 6  # the machine is shared: a mutation run leaves the rest of it to others
BUILD_JOBS_IN_ALL = 8
DEFAULT_FOLDERS = ("src/engine/", "src/scale/", "src/tally/")
EQUIVALENT_LIST = "tests/equivalent_mutants.txt"


class Suite:
    """The tests of some labels: the first suite of a file's that fails a mutant kills it."""

    def __init__(self, name, labels, timeout, parallel):
        self.name, self.labels = name, labels
        self.timeout, self.parallel = timeout, parallel

    def takes(self, test):
        return any(label in self.labels for label in test["labels"])


# The engine's, the load tool's and the tally's suites judge their own files (the tally reads
# and totals through the load tool's code); everything else is the window layer's. The per-test
# timeout turns a mutant that loops for ever into a kill; the suite's limit is the slowest test's
# own (the million-row sheet), so that a loaded machine's slow test is no kill.
ENGINE_SUITE = Suite("engine, scale and tally", ("engine", "scale", "tally"), 900, 2)
# The offscreen window tests first, with the tests of the program run as a user runs it (from a
# shell script: the scale ticket's PDF, the command line), whose program writes its counts like
# any other; the slower ones on a real X server only for a mutant that they let pass.
WINDOW_SUITE = Suite("offscreen windows and the program", ("gui", "texts", "program"), 300, 1)
X11_SUITE = Suite("windows on X11", ("x11",), 900, 1)
# An engine header that the windows include is judged by the offscreen window suite as well,
# when the engine's and the load tool's suites let its mutant pass.
WINDOW_FOLDERS = ("src/mainwindow/", "src/toolkit/", "src/dialog/", "src/tallywindow/",
                  "src/main.cpp")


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
    """Runs cmd in a session of its own; past the timeout, ends the whole session (a test's X
    server and bus included) and gives -1."""
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"$ {' '.join(cmd)}\n")
        out.flush()
        process = subprocess.Popen(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            out.write("timed out\n")
            return -1


def working_files():
    """The working tree's files: tracked and untracked ones, not ignored ones."""
    return [f for f in git("ls-files", "-z", "--cached", "--others",
                           "--exclude-standard").split("\0")
            if f and os.path.isfile(os.path.join(ROOT, f))]


def sync_tree(scratch):
    """Makes scratch hold the working tree. Only files whose bytes differ are written, so the
    build folder beside them stays valid and rebuilds only what changed."""
    wanted = set()
    for name in working_files():
        source = os.path.join(ROOT, name)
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


class Group:
    """Tests of one suite that run the same programs: built together, run together."""

    def __init__(self, suite, programs, tests):
        self.suite, self.programs = suite, programs
        self.names = [t["name"] for t in tests]
        self.seconds = sum(t["seconds"] for t in tests)
        # Ten times the test's time in the coverage run, within the suite's limit.
        self.timeout = min(suite.timeout, max(60, 10 * max(t["seconds"] for t in tests)))


def groups_of(tests, suites):
    """The tests of the given suites among these, in groups by program: each suite's in turn,
    the quickest group first."""
    groups = []
    for suite in suites:
        by_program = {}
        for test in tests:
            if suite.takes(test):
                by_program.setdefault(tuple(test["programs"]), []).append(test)
        groups += sorted((Group(suite, list(p), t) for p, t in by_program.items()),
                         key=lambda g: g.seconds)
    return groups


class Worker:
    def __init__(self, index, base, build_jobs):
        self.scratch = os.path.join(base, f"worker{index}")
        self.log = os.path.join(base, f"worker{index}.log")
        self.build_jobs = build_jobs

    def build(self, targets, log_timeout=900):
        command = ["cmake", "--build", "--preset", "ci", "-j", str(self.build_jobs)]
        if targets:
            command += ["--target", *targets]
        return run(command, self.scratch, self.log, log_timeout)

    def prepare(self):
        """The working tree's copy, configured; each mutant then builds what its tests run."""
        os.makedirs(self.scratch, exist_ok=True)
        open(self.log, "w").close()
        sync_tree(self.scratch)
        # Configured each time, so that a change of the preset reaches the build folder.
        if run(["cmake", "--preset", "ci"], self.scratch, self.log) != 0:
            sys.exit(f"the unchanged tree does not configure; see {self.log}")

    def run_group(self, group):
        """Builds the group's programs and runs its tests, until the first that fails: gives
        None when its programs do not build, else the names of the tests that ran and of those
        that failed."""
        if self.build(group.programs) != 0:
            return None
        before = os.path.getsize(self.log)
        pattern = "^(" + "|".join(re.escape(n) for n in group.names) + ")$"
        command = ["ctest", "--preset", "ci", "-R", pattern, "--timeout", str(group.timeout),
                   "-j", str(group.suite.parallel), "--stop-on-failure"]
        # A test's own TIMEOUT outweighs ctest's --timeout: the group's time is bounded here.
        status = run(command, self.scratch, self.log, group.timeout * len(group.names))
        if status == -1:
            return [], [f"{group.names[0]} (timed out)"]
        passed = status == 0
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(before)
            text = f.read()
        ran = [n for n in re.findall(r"Test +#\d+: (\S+) ", text) if n in group.names]
        if passed:
            return ran, []
        failed = re.findall(r"^\s*\d+ - (\S+) \(", text.split("The following tests FAILED:")[-1],
                            re.MULTILINE)
        return ran, failed or ["(ctest)"]

    def judge(self, mutant, groups):
        """(outcome, the tests that ran, the tests that failed, the group that failed it)."""
        path = os.path.join(self.scratch, mutant["file"])
        with open(path, "rb") as f:
            original = f.read()
        ran = []
        try:
            with open(path, "wb") as f:
                f.write(original[:mutant["start"]] + mutant["replacement"].encode() +
                        original[mutant["end"]:])
            with open(self.log, "a") as out:
                out.write(f"\n=== {mutant['key']} (line {mutant['line']})\n")
            for group in groups:
                outcome = self.run_group(group)
                if outcome is None:
                    return "does not build", ran, [], None
                ran += outcome[0]
                failed = outcome[1]
                if failed:
                    return "killed", ran, failed, group
            return "survived", ran, [], None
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
            for folder, dirs, names in os.walk(full):
                dirs.sort()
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
    return list(dict.fromkeys(files)), ranges  # in the order given: judged in that order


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
            # The change itself may hold " | " (a mask of flags), the reason may not.
            if not separator or not reason.strip() or key.count(" | ") < 3:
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
    parser.add_argument("--resume", action="store_true",
                        help="keep the judgements of the last run of the same sources")
    parser.add_argument("--new-map", action="store_true",
                        help="make the coverage map again, even when one fits")
    parser.add_argument("--map-only", action="store_true",
                        help="make the coverage map if none fits, and stop")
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
    first = Worker(0, base_folder, max(1, BUILD_JOBS_IN_ALL // jobs))
    first.prepare()

    # The map of the working tree as it is; --changed makes do with an older one, its lines
    # matched to today's, rather than run every test again for a change of a few lines.
    commit, sources = coverage_map.state_of(ROOT, working_files())
    coverage = coverage_map.load(ROOT, sources, allow_older=options.changed is not None)
    if coverage is None or options.new_map:
        coverage = coverage_map.build(first.scratch, ROOT, commit, sources, jobs, first.log)
    print(f"Coverage map: {coverage.describe(ROOT)}", flush=True)
    if options.map_only:
        return 0

    # Mutants are found in worker 0's copy, whose bytes are the working tree's.
    mutants = mutation_points.find(first.scratch, os.path.join(first.scratch, "build/ci"), files)
    mutants = [m for m in mutants if m["file"] in whole or m["line"] in ranges[m["file"]]]
    mutants.sort(key=lambda m: files.index(m["file"]))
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

    # An older map may name tests that are no more (renamed, or their program gone): only the
    # tests of today's build judge.
    listing = json.loads(subprocess.run(["ctest", "--preset", "ci", "--show-only=json-v1"],
                                        cwd=first.scratch, capture_output=True, text=True,
                                        check=True).stdout)
    today = {test["name"] for test in listing["tests"]}
    # A test program not built yet (a worker's first run) lists itself as PROGRAM_NOT_BUILT in
    # place of its tests: the map's tests of that program stand for them, since each program is
    # built before its tests run.
    unbuilt = {n.removesuffix("_NOT_BUILT") for n in today if n.endswith("_NOT_BUILT")}
    today |= {test["name"] for test in coverage.tests if set(test["programs"]) & unbuilt}
    plans = {}
    for m in mutants:
        reaching = coverage.tests_of(first.scratch, m["file"], m["line"])
        tests = [t for t in coverage.tests if (reaching is None or t["name"] in reaching)
                 and t["name"] in today]
        plans[m["key"]] = groups_of(tests, suites_of(m["file"]))
    reached = [m for m in mutants if plans[m["key"]]]

    jobs = max(1, min(jobs, len(reached)))
    workers = [first] + [Worker(i, base_folder, max(1, BUILD_JOBS_IN_ALL // jobs))
                         for i in range(1, jobs)]
    print(f"{generated} mutants generated; judging {len(mutants)}, of which {len(reached)} are "
          f"reached by a test, with {jobs} workers", flush=True)
    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(Worker.prepare, workers[1:]))
    for worker in workers:
        worker.build_jobs = 2

    results = {m["key"]: ("not reached", [], []) for m in mutants if not plans[m["key"]]}
    # Each judgement is written down as it is made, so that a run cut short can go on.
    # --changed keeps a journal of its own, so that it never writes over a long run's.
    journal_path = os.path.join(base_folder, "journal-changed.jsonl"
                                if options.changed is not None else "journal.jsonl")
    if options.resume and os.path.isfile(journal_path):
        with open(journal_path, encoding="utf-8") as f:
            for line in f:
                entry = json.loads(line)
                if entry["sources"] == sources and entry["key"] in plans:
                    results[entry["key"]] = (entry["outcome"], entry["ran"], entry["failed"])
        print(f"Resuming: {len(results)} mutants judged already", flush=True)
    journal = open(journal_path, "a" if options.resume else "w", encoding="utf-8")
    lock = threading.Lock()
    queue = [m for m in reached if m["key"] not in results]
    unchanged_fails = []
    # A kill counts only if the unchanged tree passes the test that made it: that test is run
    # once more without the mutant, by the worker that saw the kill, whose copy is the unchanged
    # tree again. The tests that kill are mostly the quickest, so this costs far less than
    # running the unchanged tree under every test that judges a mutant.
    checked = set()

    def check_unchanged(worker, group, failed):
        name = failed[0].removesuffix(" (timed out)")
        names = [name] if name in group.names else group.names
        with lock:
            if tuple(names) in checked:
                return True
            checked.add(tuple(names))
        again = Group(group.suite, group.programs, [coverage.by_name[n] for n in names])
        outcome = worker.run_group(again)
        if outcome is not None and not outcome[1]:
            return True
        with lock:
            unchanged_fails.append(names[0] if outcome is None else ", ".join(outcome[1]))
        return False

    def work(worker):
        while True:
            with lock:
                if not queue or unchanged_fails:
                    return
                mutant = queue.pop(0)
            begun = time.monotonic()
            *outcome, killer = worker.judge(mutant, plans[mutant["key"]])
            outcome = tuple(outcome)
            with lock:
                results[mutant["key"]] = outcome
                journal.write(json.dumps({
                    "sources": sources, "key": mutant["key"], "outcome": outcome[0],
                    "ran": outcome[1], "failed": outcome[2],
                    "seconds": round(time.monotonic() - begun, 1)}) + "\n")
                journal.flush()
                done = len(results)
                if outcome[0] == "survived" or done % 50 == 0:
                    print(f"[{done}/{len(mutants)}] {outcome[0]}: {mutant['file']}:"
                          f"{mutant['line']} {mutant['key']}", flush=True)
            if killer is not None and not check_unchanged(worker, killer, outcome[2]):
                return

    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(work, workers))
    # The worker copies end as the working tree is.
    for worker in workers:
        sync_tree(worker.scratch)
    if unchanged_fails:
        sys.exit(f"the unchanged tree fails {unchanged_fails[0]} (or does not build it); see "
                 f"{first.log}")

    return report(mutants, results, generated, whole, files, jobs, time.monotonic() - started,
                  bool(options.sample or options.keys), coverage)


def report(mutants, results, generated, whole, files, jobs, seconds, sampled, coverage):
    """A mutant that no test reaches counts as a survivor."""
    listed = read_equivalents(os.path.join(ROOT, EQUIVALENT_LIST))
    outcome = {key: result[0] for key, result in results.items()}
    built = [m for m in mutants if outcome[m["key"]] != "does not build"]
    killed = [m for m in built if outcome[m["key"]] == "killed"]
    passed = [m for m in built if outcome[m["key"]] in ("survived", "not reached")]
    survived = [m for m in passed if m["key"] not in listed]
    equivalent = [m for m in passed if m["key"] in listed]
    unreached = [m for m in survived if outcome[m["key"]] == "not reached"]
    killed_listed = [m for m in killed if m["key"] in listed]
    keys = {m["key"] for m in mutants}
    stale = [] if sampled else [k for k in listed if k.split(" | ", 1)[0] in whole
                                and k not in keys]

    lines = []
    for m in survived:
        how = " (no test reaches it)" if outcome[m["key"]] == "not reached" else ""
        lines += ["", f"SURVIVED{how} {m['file']}:{m['line']}: {m['operator']}: "
                  f"{m['original']} => {' '.join(m['replacement'].split())}",
                  f"  key: {m['key']}", excerpt(m)]
    for m in killed_listed:
        lines += ["", f"LISTED AS EQUIVALENT BUT KILLED {m['file']}:{m['line']}",
                  f"  key: {m['key']}"]
    for k in stale:
        lines += ["", f"LISTED AS EQUIVALENT BUT NO LONGER GENERATED: {k}"]
    judged_by, killed_by = {}, {}
    for _, ran, failed in results.values():
        for name in ran:
            judged_by[name] = judged_by.get(name, 0) + 1
        for name in failed[:1]:
            killed_by[name] = killed_by.get(name, 0) + 1
    lines += ["", "Mutants each test judged (and killed first):"]
    lines += [f"  {judged_by[n]:>5} ({killed_by.get(n, 0):>4})  {n}"
              for n in sorted(judged_by, key=lambda n: (-judged_by[n], n))]
    judged = len(killed) + len(survived)
    rate = 100.0 * len(killed) / judged if judged else 100.0
    lines += ["", f"Files: {', '.join(files) if len(files) <= 6 else f'{len(files)} files'}",
              f"Coverage map: {coverage.describe(ROOT)}",
              f"Generated {generated}, judged {len(mutants)}, built {len(built)}, killed "
              f"{len(killed)}, equivalent {len(equivalent)} (listed), survived {len(survived)}"
              f" ({len(unreached)} of them reached by no test)",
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
