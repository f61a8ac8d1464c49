#!/usr/bin/env python3
"""kerfwise-scale on a spreadsheet of a million rows against the same rows as CSV.

Usage: sheet_stream.py [--rows=N] [--memory] KERFWISE_SCALE_PROGRAM

Writes one load of N sawlog rows (1,000,000 by default) twice from the same values: as an .xlsx
with openpyxl and as a CSV with Python's csv module, which is what a CSV export of that sheet
holds. The program's output for the sheet must be byte for byte its output for the CSV; exits 1
when it is not.

--memory also times one run of each (no goal: the sheet's XML is bigger than its CSV, and has
to be inflated and parsed) and measures the program's peak memory (VmHWM, read as it exits) on the N-row sheet
against a 1,000-row one, with one thread and with eight, and on a sheet whose every row has a
text tag of its own, whose shared strings are held in memory. Exits 1 when the N-row sheet takes
more than 1.2 times the memory of the 1,000-row one.
"""
import csv
import ctypes
import hashlib
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

import openpyxl

MEMORY_GOAL = 1.2
BASE_ROWS = 1000
HEADER = ["tag", "diameter", "length", "form_class", "weight", "quantity", "species", "price",
          "rule"]
SPECIES = ["\u00c9rable \u00e0 sucre", "\u00c9pinette noire", "Bouleau jaune", "Pin blanc",
           "M\u00e9l\u00e8ze laricin"]
RULES = ["doyle", "international", "scribner"]


def number(value):
    """A whole number as an int, so that both writers write it as "40", not "40.0"."""
    return int(value) if float(value).is_integer() else value


def rows(count, text_tags):
    for i in range(count):
        yield [f"L{i:07d}" if text_tags else 100000 + i,
               number(6 + (i % 300) / 10), 8 + i % 33, number(70 + (i % 17) / 2),
               number(35 + (i % 40) / 8), 1 + i % 3, SPECIES[i % len(SPECIES)],
               number(200 + (i % 900) / 4), RULES[i % len(RULES)]]


INLINE = re.compile(rb'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is><t>([^<]*)</t></is></c>')
SHARED_STRINGS = ("xl/sharedStrings.xml",
                  "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml")


def share_strings(written, path):
    """The workbook openpyxl wrote, with each text kept once in a shared table as Excel and
    LibreOffice keep it: openpyxl writes a sheet of its own a row at a time only with its texts
    inline in the cells."""
    strings = {}

    def shared(match):
        index = strings.setdefault(match.group(2), len(strings))
        return b'<c r="' + match.group(1) + b'" t="s"><v>' + str(index).encode() + b"</v></c>"

    name, relationship, content = SHARED_STRINGS
    with zipfile.ZipFile(written) as source, \
            zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for entry in source.namelist():
            data = source.read(entry)
            if entry.startswith("xl/worksheets/"):
                data = INLINE.sub(shared, data)
            elif entry == "xl/_rels/workbook.xml.rels":
                data = data.replace(b"</Relationships>", f'<Relationship Id="rIdStrings" '
                                    f'Type="{relationship}" Target="sharedStrings.xml"/>'
                                    "</Relationships>".encode())
            elif entry == "[Content_Types].xml":
                data = data.replace(b"</Types>", f'<Override PartName="/{name}" '
                                    f'ContentType="{content}"/></Types>'.encode())
            target.writestr(entry, data)
        items = b"".join(b"<si><t>" + text + b"</t></si>" for text in strings)
        target.writestr(name, b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
                        b'2006/main" uniqueCount="' + str(len(strings)).encode() + b'">' +
                        items + b"</sst>")


def write_sheet(path, count, text_tags=False):
    book = openpyxl.Workbook(write_only=True)
    sheet = book.create_sheet("Load")
    sheet.append(HEADER)
    for row in rows(count, text_tags):
        sheet.append(row)
    book.save(path + ".inline")
    share_strings(path + ".inline", path)
    os.remove(path + ".inline")


def write_csv(path, count):
    with open(path, "w", newline="", encoding="utf-8") as file:
        writer = csv.writer(file, lineterminator="\n")
        writer.writerow(HEADER)
        writer.writerows(rows(count, False))


def output_digest(program, args):
    """The SHA-256 of the program's standard output, its exit status and its messages."""
    digest = hashlib.sha256()
    with subprocess.Popen([program, *args], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE) as run:
        for piece in iter(lambda: run.stdout.read(1 << 16), b""):
            digest.update(piece)
        err = run.stderr.read().decode()
    return digest.hexdigest(), run.returncode, err


libc = ctypes.CDLL(None, use_errno=True)
PTRACE_TRACEME, PTRACE_CONT, PTRACE_SETOPTIONS = 0, 7, 0x4200
PTRACE_O_TRACEEXIT, PTRACE_EVENT_EXIT = 0x40, 6


def peak_kib(program, args):
    """The most memory the program held at once. It is read from /proc as the program exits,
    stopped there by ptrace: the rusage of a child started from this Python would count this
    process's memory too, which the child held until its exec."""
    def trace_me():
        libc.ptrace(PTRACE_TRACEME, 0, None, None)

    with open(os.devnull, "wb") as null:
        run = subprocess.Popen([program, *args], stdout=null, stderr=null, preexec_fn=trace_me)
    pid, peak = run.pid, None
    os.waitpid(pid, 0)  # stopped at its exec
    libc.ptrace(PTRACE_SETOPTIONS, pid, None, ctypes.c_void_p(PTRACE_O_TRACEEXIT))
    libc.ptrace(PTRACE_CONT, pid, None, None)
    while True:
        _, status = os.waitpid(pid, 0)
        if os.WIFEXITED(status) or os.WIFSIGNALED(status):
            run.returncode = os.waitstatus_to_exitcode(status)
            break
        forwarded = 0
        if status >> 8 == signal.SIGTRAP | PTRACE_EVENT_EXIT << 8:
            with open(f"/proc/{pid}/status", encoding="ascii") as file:
                for line in file:
                    if line.startswith("VmHWM:"):
                        peak = int(line.split()[1])
        elif os.WIFSTOPPED(status):
            forwarded = os.WSTOPSIG(status)
        libc.ptrace(PTRACE_CONT, pid, None, ctypes.c_void_p(forwarded))
    if run.returncode not in (0, 1) or peak is None:
        sys.exit(f"{program} {' '.join(args)} failed: status {run.returncode}")
    return peak


def main(argv):
    count, memory, program = 1_000_000, False, None
    for arg in argv[1:]:
        if arg.startswith("--rows="):
            count = int(arg.split("=", 1)[1])
        elif arg == "--memory":
            memory = True
        elif program is None and not arg.startswith("-"):
            program = arg
        else:
            sys.exit(__doc__)
    if program is None:
        sys.exit(__doc__)
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        sheet, text = os.path.join(folder, "load.xlsx"), os.path.join(folder, "load.csv")
        write_sheet(sheet, count)
        write_csv(text, count)
        from_sheet = output_digest(program, ["--jobs=1", "sawlog", sheet])
        from_text = output_digest(program, ["--jobs=1", "sawlog", text])
        same = from_sheet[:2] == from_text[:2]
        print(f"{count:,} rows from the sheet and from its CSV: "
              f"{'byte for byte the same output' if same else 'DIFFERENT OUTPUTS'}")
        if not same:
            print(f"sheet: {from_sheet[2]}\nCSV: {from_text[2]}")
            failed = True
        if memory:
            took = []
            for given in (sheet, text):
                start = time.perf_counter()
                output_digest(program, ["--jobs=1", "sawlog", given])
                took.append(time.perf_counter() - start)
            print(f"one thread: the sheet in {took[0]:.2f} s, its CSV in {took[1]:.2f} s: "
                  f"{took[0] / took[1]:.1f} times as long (no goal)")
            base = os.path.join(folder, "base.xlsx")
            write_sheet(base, BASE_ROWS)
            one_thread = None
            for jobs in ("--jobs=1", "--jobs=8"):
                large = peak_kib(program, [jobs, "sawlog", sheet])
                small = peak_kib(program, [jobs, "sawlog", base])
                one_thread = one_thread or large
                ratio = large / small
                missed = ratio > MEMORY_GOAL
                failed = failed or missed
                print(f"peak memory {jobs}: {large:,} KiB for {count:,} rows, {small:,} KiB for "
                      f"{BASE_ROWS:,} rows: {ratio:.2f} (goal at most {MEMORY_GOAL})"
                      f"{'  MISSED' if missed else ''}")
            tagged = os.path.join(folder, "tagged.xlsx")
            write_sheet(tagged, count, text_tags=True)
            held = peak_kib(program, ["--jobs=1", "sawlog", tagged])
            print(f"peak memory --jobs=1 with a text tag of its own on each of the {count:,} "
                  f"rows, {count + len(SPECIES) + len(RULES):,} shared strings: {held:,} KiB, "
                  f"{held - one_thread:,} KiB more (no goal)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
