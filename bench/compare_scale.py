#!/usr/bin/python3
"""kerfwise-scale beside a pandas script and a script on Python's csv module that do the same
arithmetic on the same sawlog load, timed in one run; prints each time and the ratios.

usage: compare_scale.py [--rows=N] [--runs=N] KERFWISE_SCALE_PROGRAM

pandas is Debian's python3-pandas; when it is missing its script is left out. The scripts work
out the rows as the window does (the same formulas, halves of the per-log counts to even) and
write them as CSV, but make none of the tool's checks.
"""
import csv
import os
import subprocess
import sys
import tempfile
import time
import random

RULES = ("doyle", "international", "scribner")


def write_load(path, rows):
    rng = random.Random(12)
    with open(path, "w", newline="") as out:
        out.write("tag,diameter,length,form_class,weight,quantity,price,rule\n")
        for i in range(rows):
            fraction = ".5" if rng.randint(0, 9) == 0 else ""
            out.write(f"L{i},{rng.randint(4, 48)}{fraction},{rng.randint(1, 40)},"
                      f"{rng.randint(66, 100)},{rng.randint(10, 75)},{rng.randint(1, 25)},"
                      f"{rng.randint(1, 80) * 25},{RULES[rng.randint(0, 2)]}\n")


def csv_module(source, target):
    with open(source, newline="") as inp, open(target, "w", newline="") as out:
        reader = csv.reader(inp)
        writer = csv.writer(out, lineterminator="\n")
        header = next(reader)
        writer.writerow(header + ["total_weight", "doyle", "international", "scribner", "cost"])
        for row in reader:
            d, l, f, u, q, p = (float(x) for x in row[1:7])
            radius = ((d / 2) / f) * 100
            weight = q * (u * ((l * ((radius * radius) * 3.14)) / 144))
            scribner = round(((l * (((0.79 * (d * d)) - (2 * d)) - 4)) / 16) / 10) * 10 * q
            international = round(((l * (((0.796 * (d * d)) - (1.375 * d)) - 1.23)) / 16) / 5) * 5 * q
            doyle = q * ((l * ((d - 4) * (d - 4))) / 16)
            board_feet = {"doyle": round(doyle), "international": international,
                          "scribner": scribner}[row[7]]
            cost = (board_feet * p) / 1000
            writer.writerow(row + [f"{weight:,.0f}", f"{doyle:,.0f}", f"{international:,.0f}",
                                   f"{scribner:,.0f}", f"{cost:,.2f}"])


def pandas_script(source, target):
    import numpy as np
    import pandas as pd
    load = pd.read_csv(source)
    d, l, f = load["diameter"], load["length"], load["form_class"]
    u, q, p = load["weight"], load["quantity"], load["price"]
    radius = ((d / 2) / f) * 100
    weight = q * (u * ((l * ((radius * radius) * 3.14)) / 144))
    scribner = np.round(((l * (((0.79 * (d * d)) - (2 * d)) - 4)) / 16) / 10) * 10 * q
    international = np.round(((l * (((0.796 * (d * d)) - (1.375 * d)) - 1.23)) / 16) / 5) * 5 * q
    doyle = q * ((l * ((d - 4) * (d - 4))) / 16)
    board_feet = np.select([load["rule"] == "doyle", load["rule"] == "international"],
                           [np.round(doyle), international], scribner)
    cost = (board_feet * p) / 1000
    for name, values, places in (("total_weight", weight, 0), ("doyle", doyle, 0),
                                 ("international", international, 0), ("scribner", scribner, 0),
                                 ("cost", cost, 2)):
        load[name] = values.map(("{:,.%df}" % places).format)
    load.to_csv(target, index=False)


def timed(work, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return sorted(times)[len(times) // 2]


def main(argv):
    rows, runs, args = 200_000, 3, []
    for arg in argv[1:]:
        if arg in ("-h", "--help"):
            print(__doc__.strip())
            return 0
        if arg.startswith("--rows="):
            rows = int(arg.split("=", 1)[1])
        elif arg.startswith("--runs="):
            runs = int(arg.split("=", 1)[1])
        else:
            args.append(arg)
    if len(args) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    program = args[0]
    with tempfile.TemporaryDirectory() as folder:
        load, out = os.path.join(folder, "load.csv"), os.path.join(folder, "out.csv")
        write_load(load, rows)

        def tool(*options):
            return lambda: subprocess.run([program, *options, "sawlog", load, "-o", out],
                                          check=True, stderr=subprocess.DEVNULL)

        times = {"kerfwise-scale --jobs=1": timed(tool("--jobs=1"), runs),
                 "kerfwise-scale": timed(tool(), runs),
                 "Python csv module": timed(lambda: csv_module(load, out), runs)}
        try:
            import pandas  # noqa: F401
            times["pandas"] = timed(lambda: pandas_script(load, out), runs)
        except ImportError:
            print("pandas is not installed (python3-pandas): left out")
    print(f"{rows:,} sawlog rows, median of {runs} runs:")
    for name, seconds in times.items():
        print(f"  {name:<26} {seconds:8.3f} s")
    for tool_name in ("kerfwise-scale --jobs=1", "kerfwise-scale"):
        for other in ("pandas", "Python csv module"):
            if other in times:
                print(f"  {other} / {tool_name}: {times[other] / times[tool_name]:.1f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
