"""The map of which test reaches which line of src/, for scripts/mutate: each CTest test run
alone in the coverage preset's build (gcc's --coverage), its counts read back with gcov.

A map is made for one state of the tree, named by its commit and a hash of its files, and kept
under build/coverage-map/ of the repository. It holds, for each file of src/, the lines each test
ran and the lines that can run but none did, and the file's text, so that the lines of a later
state of the tree can be matched to it.
"""
import datetime
import difflib
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

PRESET = "coverage"
FOLDER = os.path.join("build", "coverage-map")
KEPT = 4  # maps kept; older ones are removed
# Files that neither the build nor the tests read: a change to them keeps the map.
UNREAD = ("scripts/", "docs/", ".ci/")


def state_of(root, files):
    """(commit, hash of the files' names and bytes): the state a map is made for."""
    commit = subprocess.run(["git", "rev-parse", "HEAD"], cwd=root, capture_output=True,
                            text=True, check=True).stdout.strip()
    digest = hashlib.sha256()
    for name in sorted(f for f in files if not f.startswith(UNREAD) and not f.endswith(".md")):
        with open(os.path.join(root, name), "rb") as f:
            data = f.read()
        digest.update(f"{name}\0{len(data)}\0".encode())
        digest.update(data)
    return commit, digest.hexdigest()


def map_path(root, commit, sources):
    return os.path.join(root, FOLDER, f"{commit[:12]}-{sources[:12]}.json")


def load(root, sources, allow_older):
    """The map of these sources, whatever commit it was made at (a commit that changes only
    files the build does not read keeps it); with allow_older, the newest map of any state when
    there is none (its lines are then matched to today's through a diff). None when there is no
    map."""
    folder = os.path.join(root, FOLDER)
    maps = []
    if os.path.isdir(folder):
        maps = sorted((os.path.join(folder, n) for n in os.listdir(folder)
                       if n.endswith(".json")), key=os.path.getmtime, reverse=True)
    candidates = [p for p in maps if p.endswith(f"-{sources[:12]}.json")]
    if allow_older:
        candidates += maps
    for path in candidates:
        with open(path, encoding="utf-8") as f:
            return CoverageMap(json.load(f), path)
    return None


def listed_tests(tree):
    """Name, labels and programs (the build's own executables it runs) of each CTest test."""
    build = os.path.join(tree, "build", PRESET)
    listing = json.loads(subprocess.run(
        ["ctest", "--preset", PRESET, "--show-only=json-v1"], cwd=tree, capture_output=True,
        text=True, check=True).stdout)
    tests = []
    for test in listing["tests"]:
        labels = []
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels = prop["value"]
        programs = sorted({os.path.basename(part) for part in test.get("command", [])
                           if part.startswith(build + os.sep)})
        tests.append({"name": test["name"], "labels": labels, "programs": programs})
    return tests


def exact_name(name):
    """A ctest -R expression that matches this test's name only."""
    return "^" + re.sub(r"([][.*+?^$(){}|\\])", r"\\\1", name) + "$"


def run_one(tree, test, scratch, log):
    """Runs one test with its counts written under scratch; gives (passed, seconds, counts),
    counts being repository file -> {line: count} for the files of src/."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    environment = dict(os.environ, GCOV_PREFIX=scratch, GCOV_PREFIX_STRIP="0")
    started = time.monotonic()
    with open(log, "a", encoding="utf-8") as out:
        out.write(f"\n=== {test['name']}\n")
        out.flush()
        passed = subprocess.run(
            ["ctest", "--preset", PRESET, "-R", exact_name(test["name"]), "--timeout", "1800"],
            cwd=tree, env=environment, stdout=out, stderr=subprocess.STDOUT).returncode == 0
    seconds = time.monotonic() - started
    data_files = []
    for folder, _, names in os.walk(scratch):
        for name in names:
            if name.endswith(".gcda"):
                data = os.path.join(folder, name)
                # gcov wants the notes file that the compiler wrote beside the object.
                notes = "/" + os.path.relpath(data, scratch)[:-len(".gcda")] + ".gcno"
                if os.path.isfile(notes):
                    os.symlink(notes, data[:-len(".gcda")] + ".gcno")
                    data_files.append(data)
    counts = {}
    if data_files:
        output = subprocess.run(["gcov", "--json-format", "--stdout", *data_files], cwd=scratch,
                                capture_output=True, text=True).stdout
        source_root = os.path.join(tree, "src") + os.sep
        for line in output.splitlines():
            if not line.strip():
                continue
            for entry in json.loads(line)["files"]:
                path = os.path.normpath(os.path.join(tree, entry["file"]))
                if not path.startswith(source_root):
                    continue
                lines = counts.setdefault(os.path.relpath(path, tree), {})
                for record in entry["lines"]:
                    number = record["line_number"]
                    lines[number] = lines.get(number, 0) + record["count"]
    shutil.rmtree(scratch, ignore_errors=True)
    return passed, seconds, counts


def build(tree, root, commit, sources, jobs, log):
    """Builds the coverage preset in tree (a copy of the working tree), runs each test alone,
    `jobs` at a time, and writes the map; gives it."""
    started = time.monotonic()
    for command in (["cmake", "--preset", PRESET],
                    ["cmake", "--build", "--preset", PRESET, "-j", str(jobs)]):
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"$ {' '.join(command)}\n")
            out.flush()
            if subprocess.run(command, cwd=tree, stdout=out, stderr=subprocess.STDOUT).returncode:
                sys.exit(f"the coverage build failed; see {log}")
    tests = listed_tests(tree)
    print(f"Coverage map: running {len(tests)} tests one at a time, {jobs} at once ...",
          flush=True)
    runs = os.path.join(tree, "build", PRESET + "-runs")
    with ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(
            lambda i: run_one(tree, tests[i], os.path.join(runs, str(i)), log),
            range(len(tests))))
    files = {}
    for index, (test, (passed, seconds, counts)) in enumerate(zip(tests, results)):
        test["passed"], test["seconds"] = passed, round(seconds, 2)
        for name, lines in counts.items():
            entry = files.setdefault(name, {"reached": {}, "lines": set()})
            entry["lines"].update(lines)
            for number, count in lines.items():
                if count:
                    entry["reached"].setdefault(str(number), []).append(index)
    for name, entry in files.items():
        with open(os.path.join(tree, name), encoding="utf-8", errors="replace") as f:
            entry["text"] = f.read().splitlines()
        entry["unreached"] = sorted(n for n in entry.pop("lines") if str(n) not in entry["reached"])
    failed = [t["name"] for t in tests if not t["passed"]]
    data = {"commit": commit, "sources": sources,
            "made": datetime.datetime.now(datetime.timezone.utc).isoformat(timespec="seconds"),
            "seconds": round(time.monotonic() - started), "tests": tests, "files": files}
    path = map_path(root, commit, sources)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".part", "w", encoding="utf-8") as f:
        json.dump(data, f)
    os.replace(path + ".part", path)
    folder = os.path.dirname(path)
    maps = sorted((os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".json")),
                  key=os.path.getmtime, reverse=True)
    for old in maps[KEPT:]:
        os.remove(old)
    print(f"Coverage map of {len(tests)} tests and {len(files)} files made in "
          f"{data['seconds'] / 60:.1f} minutes: {os.path.relpath(path, root)}"
          + (f"; failing in the coverage build: {', '.join(failed)}" if failed else ""),
          flush=True)
    return CoverageMap(data, path)


class CoverageMap:
    def __init__(self, data, path):
        self.data, self.path = data, path
        self.tests = data["tests"]
        self.by_name = {t["name"]: t for t in self.tests}
        # A test that left no counts may still reach any line: a program killed by a signal, as
        # in the test of what a kill leaves behind, writes none. Such a test judges every line
        # (the others that leave none, tests of the reference model or of plain data, are quick).
        counted = {i for entry in data["files"].values() for tests in entry["reached"].values()
                   for i in tests}
        self.blind = {t["name"] for i, t in enumerate(self.tests) if i not in counted}
        self.matched = {}  # file -> (today's line -> the tests that reach it, or None)

    def describe(self, root):
        return f"{os.path.relpath(self.path, root)} (commit {self.data['commit'][:12]})"

    def lines_of(self, root, name):
        """Today's line number -> names of the tests that reach it; a line that can run and no
        test ran maps to an empty set, a line the map cannot tell is absent. A line changed since
        the map was made is reached by the tests of the lines it replaced and of its two
        neighbours."""
        if name in self.matched:
            return self.matched[name]
        entry = self.data["files"].get(name)
        result = {}
        if entry is not None:
            names = [t["name"] for t in self.tests]
            old = {int(n): {names[i] for i in tests} for n, tests in entry["reached"].items()}
            old.update({n: set() for n in entry["unreached"]})
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                today = f.read().splitlines()
            matcher = difflib.SequenceMatcher(None, entry["text"], today, autojunk=False)
            for tag, i1, i2, j1, j2 in matcher.get_opcodes():
                if tag == "equal":
                    for offset in range(i2 - i1):
                        if i1 + offset + 1 in old:
                            result[j1 + offset + 1] = old[i1 + offset + 1]
                    continue
                near = set()
                for number in range(i1, i2 + 2):  # the old lines i1+1..i2 and both neighbours
                    near |= old.get(number, set())
                for number in range(j1 + 1, j2 + 1):
                    result[number] = set(near) if near else None
            result = {n: t for n, t in result.items() if t is not None}
        self.matched[name] = result
        return result

    def tests_of(self, root, name, line):
        """The names of the tests that reach this line, the blind ones among them: an empty set
        when none does, None when the map cannot tell (a line that holds no code of its own,
        such as a row of a table, or a file the map does not know)."""
        lines = self.lines_of(root, name)
        if line in lines:
            return lines[line] | self.blind
        reaching = set().union(*lines.values()) if lines else set()
        return reaching | self.blind if reaching else None
