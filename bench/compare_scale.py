#!/usr/bin/python3
"""kerfwise-scale beside DuckDB, a pandas script and a script on Python's csv module that do the
same arithmetic on the same sawlog load, run in turn (each run of each tool before the next run
of any), so that a drift of a shared machine's speed spreads over all of them; prints each
tool's median wall time with its spread (the fastest and slowest run), its peak memory, and the
ratios.

usage: compare_scale.py [--rows=N] [--runs=N] [--without=NAME,...] [--duckdb=DIR]
                        KERFWISE_SCALE_PROGRAM

--without leaves tools out: csv, pandas, duckdb. DuckDB runs through the npm package
@duckdb/node-api, which the bench alone uses: DIR is a node_modules folder that holds it (by
default build/duckdb/node_modules beside the program, which the target duckdb_for_bench
installs: cmake --build --preset release --target duckdb_for_bench). pandas is Debian's
python3-pandas. A tool that is missing is left out, and said so.

The scripts and the SQL work out the rows as the window does (the same formulas, halves of the
per-log counts to even) and write them as CSV, but make none of the tool's checks; DuckDB and
the csv module write no display texts.
"""
import csv
import os
import subprocess
import sys
import tempfile
import time
import random
import shutil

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


def measured(command):
    """The wall time and peak memory (KiB) of a command run to its end. The memory is read by
    GNU time, where it is installed: a child's own figure would count the pages of this process,
    from which it was started."""
    gnu_time = shutil.which("time") if os.path.exists("/usr/bin/time") else None
    with tempfile.NamedTemporaryFile("r") as report:
        if gnu_time:
            command = ["/usr/bin/time", "-o", report.name, "-f", "%M", *command]
        start = time.perf_counter()
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
        if done.returncode not in (0, 1):
            raise RuntimeError(f"{' '.join(command)} failed")
        peak = report.read().split()
    return seconds, int(peak[-1]) if peak else None


def in_process(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start, None


def spread(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2], ordered[0], ordered[-1]


def main(argv):
    rows, runs, args, without, duckdb = 200_000, 3, [], set(), None
    for arg in argv[1:]:
        if arg in ("-h", "--help"):
            print(__doc__.strip())
            return 0
        if arg.startswith("--rows="):
            rows = int(arg.split("=", 1)[1])
        elif arg.startswith("--runs="):
            runs = int(arg.split("=", 1)[1])
        elif arg.startswith("--without="):
            without = set(arg.split("=", 1)[1].split(","))
        elif arg.startswith("--duckdb="):
            duckdb = arg.split("=", 1)[1]
        else:
            args.append(arg)
    if len(args) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    program = os.path.abspath(args[0])
    duckdb = duckdb or os.path.join(os.path.dirname(program), "duckdb", "node_modules")
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as folder:
        load, out = os.path.join(folder, "load.csv"), os.path.join(folder, "out.csv")
        write_load(load, rows)

        def tool(*options):
            return lambda: measured([program, *options, "sawlog", load, "-o", out])

        tools = {"kerfwise-scale --jobs=1": tool("--jobs=1"),
                 "kerfwise-scale --jobs=8": tool("--jobs=8"),
                 "kerfwise-scale": tool()}
        if "duckdb" not in without:
            node = shutil.which("node")
            if node and os.path.isdir(os.path.join(duckdb, "@duckdb", "node-api")):
                os.environ["NODE_PATH"] = duckdb
                script = os.path.join(here, "duckdb_scale.cjs")
                threads = os.cpu_count() or 1
                tools["DuckDB, 1 thread"] = lambda: measured([node, script, load, out, "1"])
                tools[f"DuckDB, {threads} threads"] = lambda: measured(
                    [node, script, load, out, str(threads)])
            else:
                print(f"DuckDB (node and @duckdb/node-api in {duckdb}) is not there: left out")
        if "csv" not in without:
            tools["Python csv module"] = lambda: in_process(lambda: csv_module(load, out))
        if "pandas" not in without:
            try:
                import pandas  # noqa: F401
                tools["pandas"] = lambda: in_process(lambda: pandas_script(load, out))
            except ImportError:
                print("pandas is not installed (python3-pandas): left out")
        times = {name: [] for name in tools}
        memory = {name: 0 for name in tools}
        for _ in range(runs):
            for name, run in tools.items():
                seconds, peak = run()
                times[name].append(seconds)
                memory[name] = max(memory[name], peak or 0)
    print(f"{rows:,} sawlog rows, median of {runs} runs in turn (fastest to slowest), peak memory:")
    medians = {}
    for name, values in times.items():
        medians[name], fastest, slowest = spread(values)
        peak = f"{memory[name] / 1024:8.1f} MiB" if memory[name] else "   (in this process)"
        print(f"  {name:<26} {medians[name]:8.3f} s  ({fastest:.3f} to {slowest:.3f})  {peak}")
    for mine in ("kerfwise-scale --jobs=1", "kerfwise-scale --jobs=8", "kerfwise-scale"):
        for other in medians:
            if not other.startswith("kerfwise-scale"):
                print(f"  {other} / {mine}: {medians[other] / medians[mine]:.2f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
