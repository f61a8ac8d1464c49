#!/usr/bin/python3
"""kerfwise-scale against another build of it, for a change that must not change what it writes:
random loads with damaged records, worked out by both with several --jobs, and the output, the
messages and the exit status compared byte for byte.

usage: same_output.py [--rows=N] OLD_PROGRAM NEW_PROGRAM

OLD_PROGRAM is a build of the tool before the change (built from main in a scratch folder).
The loads hold N rows (1,000,000 by default): sizes in and out of the sliders' ranges,
fractions, grouped numbers, negative and zero values, numbers that are not numbers, quoted
cells, cells over two lines, stray and unclosed quotes, rows with a field too many or too
few, NUL bytes, bytes that are not UTF-8, blank lines and huge values. Exits 1 on the first
difference, naming it.
"""
import os
import random
import subprocess
import sys
import tempfile

JOBS = (1, 2, 8, 15)


def number(rng, low, high):
    """A cell that is nearly always a number within or near the range, now and then not."""
    pick = rng.random()
    if pick < 0.90:
        value = rng.randint(low, high)
        return f"{value}.5" if rng.random() < 0.1 else str(value)
    return rng.choice(["", " ", "0", "-3", "abc", "24a", "1,000", "1,00", ".5", "5.",
                       "1e5", "99999999999", "-0", "  12  ", "1,234.5", "+4", "12.345678",
                       "\"16\"", "\"1,000\"", "9" * 20])


def damaged(rng, line):
    """A record's line spoilt in one of the ways a file gets spoilt."""
    kind = rng.randint(0, 9)
    if kind == 0:
        return line + ",extra"
    if kind == 1:
        return line.rsplit(",", 1)[0]
    if kind == 2:
        return line.replace(",", ",\"", 1)  # a quote left open
    if kind == 3:
        return line.replace(",", ",x\"y", 1)  # a stray quote
    if kind == 4:
        return line.replace(",", ",\"two\nlines\",", 1)
    if kind == 5:
        return line + "\x00"
    if kind == 6:
        return line.replace(",", ",\xff", 1)
    if kind == 7:
        return "\n" + line
    if kind == 8:
        return line.replace(",", ",\"quoted \"\"cell\"\"\",", 1).replace(",", "", 1)
    return line + "\r"


def sawlog_load(rng, rows):
    lines = ["tag,diameter,length,form_class,weight,quantity,price,rule"]
    rules = ("doyle", "international", "scribner", "Doyle", " scribner ", "", "board")
    for i in range(rows):
        line = (f"L{i},{number(rng, 4, 48)},{number(rng, 1, 40)},{number(rng, 66, 100)},"
                f"{number(rng, 10, 75)},{number(rng, 1, 25)},{number(rng, 0, 2000)},"
                f"{rng.choice(rules) if rng.random() < 0.05 else rules[rng.randint(0, 2)]}")
        lines.append(damaged(rng, line) if rng.random() < 0.01 else line)
    return "\n".join(lines) + "\n"


def lumber_load(rng, rows):
    lines = ["tag,thickness,width,length,weight,quantity,price"]
    for i in range(rows):
        line = (f"B{i},{number(rng, 1, 36)},{number(rng, 2, 36)},{number(rng, 1, 40)},"
                f"{number(rng, 10, 75)},{number(rng, 1, 25)},{number(rng, 25, 2000)}")
        lines.append(damaged(rng, line) if rng.random() < 0.01 else line)
    return "\n".join(lines) + "\n"


def mixed_load(rng, rows):
    """Logs and boards in one load, each row's mode in a column of its own."""
    lines = ["mode,tag,diameter,thickness,width,length,form_class,weight,quantity,price,rule"]
    for i in range(rows):
        mode = rng.choice(("sawlog", "lumber", "", "Lumber ", "boards"))
        line = (f"{mode},M{i},{number(rng, 4, 48)},{number(rng, 1, 36)},{number(rng, 2, 36)},"
                f"{number(rng, 1, 40)},{number(rng, 66, 100)},{number(rng, 10, 75)},"
                f"{number(rng, 1, 25)},{number(rng, 25, 2000)},"
                f"{rng.choice(('doyle', 'international', 'scribner', ''))}")
        lines.append(damaged(rng, line) if rng.random() < 0.01 else line)
    return "\n".join(lines) + "\n"


def run(program, args):
    done = subprocess.run([program, *args], capture_output=True)
    return done.returncode, done.stdout, done.stderr


def main(argv):
    rows, programs = 1_000_000, []
    for arg in argv[1:]:
        if arg in ("-h", "--help"):
            print(__doc__.strip())
            return 0
        if arg.startswith("--rows="):
            rows = int(arg.split("=", 1)[1])
        else:
            programs.append(arg)
    if len(programs) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    old, new = programs
    rng = random.Random(23)
    with tempfile.TemporaryDirectory() as folder:
        cases = []
        for mode, make in (("sawlog", sawlog_load), ("lumber", lumber_load)):
            path = os.path.join(folder, mode + ".csv")
            with open(path, "w", encoding="latin-1", newline="") as out:
                out.write(make(rng, rows))
            for jobs in JOBS:
                cases.append([f"--jobs={jobs}", mode, path])
            small = os.path.join(folder, mode + "-small.csv")
            with open(small, "w", encoding="latin-1", newline="") as out:
                out.write(make(rng, 5000))
            for options in (["--format=json"], ["--format=tsv"], ["--no-range-check"],
                            ["-v"], ["--decimal-comma", "--delimiter=,"]):
                for jobs in (1, 8):
                    cases.append([*options, f"--jobs={jobs}", mode, small])
        mixed = os.path.join(folder, "mixed.csv")
        with open(mixed, "w", encoding="latin-1", newline="") as out:
            out.write(mixed_load(rng, 20000))
        for jobs in (1, 8):
            cases.append([f"--jobs={jobs}", "sawlog", mixed])
        for case in cases:
            expected, got = run(old, case), run(new, case)
            what = " ".join(case)
            for name, a, b in zip(("exit status", "output", "messages"), expected, got):
                if a != b:
                    print(f"differs: {name} of {what}", file=sys.stderr)
                    return 1
            print(f"same: {what} ({len(got[1]):,} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
