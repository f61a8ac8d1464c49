#!/usr/bin/env python3
"""kerfwise-scale --format=xlsx read back by an independent reader, openpyxl.

Usage: xlsx_output_test.py KERFWISE_SCALE_PROGRAM

The results must be numbers whose number formats show the window's texts. How a spreadsheet
shows a number under such a format is modelled here, on its own, by `shown`.
"""
import io
import os
import pty
import re
import subprocess
import sys
import unittest
import zipfile

import openpyxl

PROGRAM = None


def run(args, load):
    done = subprocess.run([PROGRAM, "--format=xlsx", *args], input=load.encode(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    return done.returncode, done.stdout, done.stderr.decode()


def shown(value, number_format):
    """The text a spreadsheet shows for a number under a format of "#", "0", "," and "." with
    sections for positive;negative;zero, a quoted text standing for itself."""
    sections = number_format.split(";")
    if value == 0 and len(sections) > 2:
        return sections[2].strip('"')
    section = sections[1] if value < 0 and len(sections) > 1 else sections[0]
    sign = "-" if section.startswith("-") else ""
    section = section.lstrip("-")
    integer, _, fraction = section.partition(".")
    text = f"{abs(value):,.{len(fraction)}f}" if "," in integer else f"{abs(value):.{len(fraction)}f}"
    whole, _, decimals = text.partition(".")
    # Decimals under "#" are dropped from the right while they are zeros.
    kept = list(decimals)
    while kept and fraction[len(kept) - 1] == "#" and kept[-1] == "0":
        kept.pop()
    if whole == "0" and "0" not in integer:
        whole = ""
    return sign + whole + ("." if "." in section else "") + "".join(kept)


class XlsxOutput(unittest.TestCase):
    def workbook(self, args, load):
        status, data, err = run(args, load)
        self.assertIn(status, (0, 1), err)
        self.assertTrue(data.startswith(b"PK"), "an xlsx file is a zip archive")
        return openpyxl.load_workbook(io.BytesIO(data)), data

    def rows(self, sheet):
        return [list(row) for row in sheet.iter_rows()]

    def test_sawlog_results_are_numbers_shown_as_the_window_shows_them(self):
        load = ("tag,diameter,length,form_class,weight,quantity,price,rule\n"
                "A,24,16,78,40,1,200,scribner\n"
                "B,0.5,16,78,40,1,,\n"
                "C,24a,16,78,40,1,,\n")
        book, _ = self.workbook(["sawlog"], load)
        self.assertEqual(book.sheetnames, ["Load"])
        rows = self.rows(book["Load"])
        header = [cell.value for cell in rows[0]]
        self.assertEqual(header, ["tag", "diameter", "length", "form_class", "weight", "quantity",
                                  "price", "rule", "total_weight", "doyle", "international",
                                  "scribner", "cost", "error"])
        self.assertTrue(all(cell.font.b for cell in rows[0]), "the header is bold")
        # Column positions as the header gives them.
        at = {name: i for i, name in enumerate(header)}
        first = rows[1]
        self.assertEqual(first[at["diameter"]].value, 24)
        self.assertEqual(first[at["tag"]].value, "A")
        expected = {"total_weight": (3303, "3,303"), "doyle": (400, "400"),
                    "international": (425, "425"), "scribner": (400, "400"),
                    "cost": (80, "80.00")}
        for name, (value, text) in expected.items():
            cell = first[at[name]]
            self.assertEqual(cell.data_type, "n", name)
            self.assertEqual(cell.value, value, name)
            self.assertEqual(shown(cell.value, cell.number_format), text, name)
            self.assertFalse(cell.font.b, name)
        self.assertIsNone(first[at["error"]].value)

        # A log of half an inch: 1 pound, 12 Doyle board feet, and no International or
        # Scribner board feet, which the window shows as empty boxes.
        second = rows[2]
        self.assertEqual(shown(second[at["total_weight"]].value,
                               second[at["total_weight"]].number_format), "1")
        self.assertEqual(second[at["doyle"]].value, 12)
        self.assertIsNone(second[at["international"]].value)
        self.assertIsNone(second[at["scribner"]].value)

        failed = rows[3]
        self.assertEqual(failed[at["diameter"]].value, "24a", "a cell that is no number stays text")
        self.assertEqual(failed[at["error"]].value, 'Diameter (Inches): "24a" is not a number.')
        self.assertTrue(all(failed[at[name]].value is None for name in expected))

        total = rows[4]
        self.assertEqual(total[0].value, "total (2 of 3 rows)")
        self.assertTrue(total[0].font.b, "the total row is bold")
        for name, (value, text) in {"total_weight": (3304, "3,304"), "doyle": (412, "412"),
                                    "international": (425, "425"), "cost": (80, "80.00")}.items():
            cell = total[at[name]]
            self.assertEqual(cell.value, value, name)
            self.assertEqual(shown(cell.value, cell.number_format), text, name)
            self.assertTrue(cell.font.b, name)
        self.assertEqual(len(rows), 5)

    def test_lumber_formats_show_decimals_bare_points_and_zeros(self):
        load = ("thickness,width,length,weight,quantity,price\n"
                "2,4,16,40,1,200\n"
                "3,4,1,40,1,100\n"
                "0.01,1,1,1,1,1\n")
        book, _ = self.workbook(["--no-total", "lumber"], load)
        rows = self.rows(book["Load"])
        at = {cell.value: i for i, cell in enumerate(rows[0])}
        cases = [
            # total_weight, board_feet, cost, cost_per_lb as the window shows them
            ["36", "10.67", "21.34", ".59"],
            ["3", "1.", "1.00", ".33"],
            ["0", "0.", ".00", None],  # a weight shown as 0 gives no cost per pound
        ]
        for row, texts in zip(rows[1:], cases):
            for name, text in zip(["total_weight", "board_feet", "cost", "cost_per_lb"], texts):
                cell = row[at[name]]
                if text is None:
                    self.assertIsNone(cell.value, name)
                else:
                    self.assertEqual(cell.data_type, "n", name)
                    self.assertEqual(shown(cell.value, cell.number_format), text, name)
        self.assertEqual(len(rows), 4, "no total row with --no-total")

    def test_input_cells_are_numbers_shown_as_written_and_others_stay_text(self):
        load = ("tag,diameter,length,form_class,weight,quantity,price,rule,note\n"
                "0042,24.50,16,78,40,1,200.00,doyle,0012\n"
                "42,24.5,16,78,40,1,\"1,250.00\",doyle,\"1,000\"\n"
                "7,.5e1,016,78,40,1,310.25,scribner,12\n")
        book, _ = self.workbook(["--no-total", "sawlog"], load)
        rows = self.rows(book["Load"])
        # Every cell of a column the load is read from is the number it reads as, under a format
        # that shows it as the file has it, so that a SUM over prices takes every row.
        for row, cells in ((1, ["24.50", "16", "78", "40", "1", "200.00"]),
                           (2, ["24.5", "16", "78", "40", "1", "1,250.00"])):
            for column, text in enumerate(cells, start=1):
                cell = rows[row][column]
                self.assertIsInstance(cell.value, (int, float), (row, column))
                self.assertEqual(shown(cell.value, cell.number_format), text, (row, column))
        self.assertEqual([rows[r][6].value for r in (1, 2, 3)], [200, 1250, 310.25])
        self.assertEqual(rows[1][6].number_format, "0.00")
        self.assertEqual(rows[2][6].number_format, "#,##0.00")
        self.assertEqual((rows[3][2].value, rows[3][2].number_format), (16, "000"))
        # Columns the program does not read stay text as they stand, numbers or not.
        self.assertEqual([rows[r][0].value for r in (1, 2, 3)], ["0042", "42", "7"])
        self.assertEqual([rows[r][8].value for r in (1, 2, 3)], ["0012", "1,000", "12"])
        self.assertEqual(rows[1][7].value, "doyle")
        # General where it shows the number as written; blanks around it and a sign are no part
        # of the format; a number too precise for a format is left to General.
        self.assertEqual((rows[1][3].value, rows[1][3].number_format), (78, "General"))
        book, _ = self.workbook(["--no-range-check", "--no-total", "sawlog"],
                                "diameter,length,form_class,weight,quantity,price,rule\n"
                                " 24.50 ,-16.0,78,40,1,.50,doyle\n"
                                "24.1234567890123456,16,0000000000000078,40,1,200,doyle\n")
        cells = self.rows(book["Load"])
        self.assertEqual((cells[1][0].value, cells[1][0].number_format), (24.5, "0.00"))
        self.assertEqual((cells[1][1].value, cells[1][1].number_format), (-16, "0.0"))
        self.assertEqual((cells[1][5].value, cells[1][5].number_format), (0.5, "#.00"))
        self.assertEqual(cells[2][0].number_format, "General")
        self.assertEqual((cells[2][2].value, cells[2][2].number_format), (78, "General"))
        # A cell that reads as no number stays text, and its row fails.
        book, _ = self.workbook(["--no-total", "sawlog"], "diameter,length,form_class,weight,"
                                "quantity\n24a,16,78,40,1\n")
        self.assertEqual(self.rows(book["Load"])[1][0].value, "24a")

    def test_decimal_comma_and_group_marks_are_numbers_too(self):
        load = ("diameter;length;form_class;weight;quantity;price;rule\n"
                "24,5;16;78;40;1;1\u00a0250,00;doyle\n")
        book, _ = self.workbook(["--decimal-comma", "--no-total", "sawlog"], load)
        row = self.rows(book["Load"])[1]
        self.assertEqual((row[0].value, row[0].number_format), (24.5, "0.0"))
        self.assertEqual((row[5].value, row[5].number_format), (1250, "#,##0.00"))

    def test_a_cell_longer_than_a_spreadsheet_holds_is_an_error_row(self):
        load = ("tag,diameter,length,form_class,weight,quantity,note\n"
                "A1,24,16,78,40,1," + "\u00e9" * 40000 + "\n"
                "A2,24,16,78,40,1,ok," + "x" * 33000 + "\n"
                "A3,24,16,78,40,1,ok\n")
        status, data, err = run(["sawlog"], load)
        self.assertEqual(status, 1, err)
        self.assertEqual(err.splitlines()[:2], [
            "kerfwise-scale: standard input: row 1 (line 2): The cell under \"note\" holds 40000 "
            "characters, more than the 32767 a spreadsheet cell holds: it is cut there.",
            "kerfwise-scale: standard input: row 2 (line 3): Cell 8, beyond the header's, holds "
            "33000 characters, more than the 32767 a spreadsheet cell holds: it is cut there."])
        rows = self.rows(openpyxl.load_workbook(io.BytesIO(data))["Load"])
        self.assertEqual(rows[1][6].value, "\u00e9" * 32767)
        self.assertTrue(rows[1][11].value.startswith("The cell under \"note\""))
        self.assertEqual(rows[2][12].value, "x" * 32767)
        self.assertEqual(rows[3][8].value, 400)  # the rows after it are worked out
        self.assertEqual(rows[4][0].value, "total (1 of 3 rows)")
        # A cell of exactly as many characters as a cell holds is no error; a short row is one
        # for its count of fields only.
        status, data, err = run(["--no-total", "sawlog"], "diameter,length,form_class,weight,"
                                "quantity,note\n24,16,78,40,1," + "\u00e9" * 32767 +
                                "\n24,16,78,40\n")
        self.assertEqual(status, 1, err)
        rows = self.rows(openpyxl.load_workbook(io.BytesIO(data))["Load"])
        self.assertEqual(rows[1][5].value, "\u00e9" * 32767)
        self.assertEqual(rows[1][7].value, 400)
        self.assertEqual(rows[2][10].value, "The row has 4 fields where the header has 6.")
        # Into CSV nothing is cut, and the long note's row is worked out.
        csv = subprocess.run([PROGRAM, "sawlog"], input=load.encode(), capture_output=True,
                             check=False).stdout.decode()
        self.assertIn("A1,24,16,78,40,1," + "\u00e9" * 40000 + ",\"3,303\",400,425,400,\n", csv)

    def test_title_lines_stand_above_the_header(self):
        book, _ = self.workbook(["--no-total", "sawlog"], "Scierie Tremblay\nCamion 7,,,,\n"
                                "diameter,length,form_class,weight,quantity\n24,16,78,40,1\n")
        rows = self.rows(book["Load"])
        self.assertEqual(rows[0][0].value, "Scierie Tremblay")
        self.assertEqual(rows[1][0].value, "Camion 7")
        self.assertEqual(rows[2][0].value, "diameter")
        self.assertTrue(rows[2][0].font.b)
        self.assertEqual(rows[3][6].value, 400)
        self.assertEqual(book["Load"].freeze_panes, "A4")  # the header stays in sight

    def test_rows_are_streamed_in_constant_memory(self):
        # The constant-memory writer keeps no table of shared strings: each text is in its cell.
        load = "diameter,length,form_class,weight,quantity,tag\n" + "".join(
            f"{4 + i % 40},16,78,40,1,log {i}\n" for i in range(2000))
        book, data = self.workbook(["sawlog"], load)
        names = zipfile.ZipFile(io.BytesIO(data)).namelist()
        self.assertNotIn("xl/sharedStrings.xml", names)
        self.assertEqual(book["Load"].max_row, 2002)

    def test_a_load_longer_than_a_sheet_goes_on_in_another(self):
        # A sheet holds 1,048,576 rows: the header and 1,048,575 of the load; the other five
        # and the total go on under the header again. Read as the file holds it, without
        # loading a million cells.
        rows = 1_048_580
        load = "diameter,length,form_class,weight,quantity\n" + "24,16,78,40,1\n" * rows
        status, data, err = run(["sawlog"], load)
        self.assertEqual(status, 0, err)
        archive = zipfile.ZipFile(io.BytesIO(data))
        self.assertEqual(re.findall(r'<sheet name="([^"]*)"', archive.read("xl/workbook.xml").decode()),
                         ["Load", "Load 2"])
        second = archive.read("xl/worksheets/sheet2.xml").decode()
        self.assertEqual(len(re.findall(r"<row ", second)), 7)
        self.assertIn("<t>diameter</t>", second)
        self.assertIn(f"<t>total ({rows} rows)</t>", second)
        first = archive.read("xl/worksheets/sheet1.xml")
        self.assertEqual(first.count(b"<row "), 1_048_576)

    def test_a_spreadsheet_is_not_written_to_a_terminal(self):
        main, terminal = pty.openpty()
        try:
            done = subprocess.run([PROGRAM, "--format=xlsx", "sawlog"], input=b"",
                                  stdout=terminal, stderr=subprocess.PIPE, check=False)
        finally:
            os.close(main)
            os.close(terminal)
        self.assertEqual(done.returncode, 2)
        self.assertIn("not written to a terminal", done.stderr.decode())

    def test_the_format_is_named_among_the_others(self):
        status, _, err = run(["--format=xlsy", "sawlog"], "")
        self.assertEqual(status, 2)
        self.assertIn("csv, tsv, json or xlsx", err)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
