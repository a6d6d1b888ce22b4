#!/usr/bin/env python3
"""Reads back the workbooks written by make_test_workbooks and by
korvane-cli --xlsx, with openpyxl, and checks what a user would see.

Usage: check_workbooks.py FOLDER
"""
import json
import re
import sys
import unittest
import zipfile
from pathlib import Path

import openpyxl
from openpyxl.utils import get_column_letter

FOLDER = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(".")

# A spreadsheet stores a column of n characters as n plus the padding of its
# default font; Excel shows it as n.
PADDING = 0.7109375


def sheet(name):
    book = openpyxl.load_workbook(FOLDER / name)
    assert [ws.title for ws in book.worksheets][1:] == ["Legend"], book.sheetnames
    return book.worksheets[0]


def legend(name):
    return openpyxl.load_workbook(FOLDER / name)["Legend"]


def argb(bgr):
    """A $00BBGGRR colour as openpyxl reads it back: "FFRRGGBB"."""
    return "FF%02X%02X%02X" % (bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF)


def css_argb(css):
    """A "#RRGGBB" colour of the command line's JSON as openpyxl reads it."""
    return "FF" + css[1:].upper()


def colours(cell):
    """(text colour, fill) of a cell as a reader shows it; None: no fill."""
    fill = cell.fill.fgColor.rgb if cell.fill.fill_type == "solid" else None
    return cell.font.color.rgb if cell.font.color is not None else None, fill


def cell_formats(name):
    """How many cell formats the workbook holds."""
    with zipfile.ZipFile(FOLDER / name) as book:
        styles = book.read("xl/styles.xml").decode()
    return int(re.search(r'<cellXfs count="(\d+)"', styles).group(1))


# The colour legend as the legend window and the help page give it:
# (sample, text colour, fill, meaning) per group.
BLACK, WHITE, GREEN, YELLOW, RED, SILVER, GRAY = (
    "FF000000", "FFFFFFFF", "FF008000", "FFFFFF00", "FFFF0000", "FFC0C0C0", "FF808080")
LEGEND = [
    ("Your race: Grav, Temp, Rad and All, now and original (/O)", [
        ("12", WHITE, GREEN, "inside your race's range"),
        ("18", BLACK, YELLOW, "reachable with your race's terraforming"),
        ("25", WHITE, RED, "beyond your terraforming, but not far (within 15 clicks past the range, "
                           "30 with Total Terraforming)"),
        ("40", WHITE, BLACK, "out of reach, or unknown"),
    ]),
    ("A rival race: its All (n) and All/O (n) columns", [
        ("9", WHITE, SILVER, "the rival fares better there than you"),
        ("18", BLACK, YELLOW, "the rival fares equally well"),
        ("31", WHITE, GRAY, "the rival fares worse"),
    ]),
]
LEGEND_ROWS = 1 + sum(1 + len(entries) for _, entries in LEGEND)  # header, titles, entries
RACE_CAPTIONS = ("Player", "Race", "Gravity", "Temperature", "Radiation")


def races(ws):
    """The rows under the races' caption row: (player, name, three lines)."""
    rows = list(ws.iter_rows(min_row=LEGEND_ROWS + 3, max_col=5, values_only=True))
    return [row for row in rows if any(v is not None for v in row)]


def width(ws, letter):
    dim = ws.column_dimensions[letter]
    return 0 if dim.hidden else round(dim.width - PADDING, 6)


class HeaderRow:
    def assert_header(self, ws, columns):
        for c in range(1, columns + 1):
            cell = ws.cell(row=1, column=c)
            with self.subTest(cell=cell.coordinate):
                self.assertEqual(cell.fill.fill_type, "solid")
                self.assertEqual(cell.fill.fgColor.rgb, "FFC0C0C0")
                for side in (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom):
                    self.assertEqual(side.style, "thin")
        beyond = ws.cell(row=1, column=columns + 1)
        self.assertIsNone(beyond.value)
        self.assertNotEqual(beyond.fill.fill_type, "solid")
        # The data rows take the grid's colours, never the header's look.
        below = ws.cell(row=2, column=1)
        self.assertNotEqual(below.fill.fgColor.rgb, "FFC0C0C0")
        self.assertIsNone(below.border.left.style)


class LegendSheet:
    def assert_legend(self, ws):
        for c, caption in enumerate(("Sample", "Meaning"), start=1):
            cell = ws.cell(row=1, column=c)
            self.assertEqual(cell.value, caption)
            self.assertEqual(colours(cell)[1], SILVER)
            self.assertEqual(cell.border.bottom.style, "thin")
        row = 2
        for title, entries in LEGEND:
            self.assertEqual(ws.cell(row=row, column=1).value, title)
            row += 1
            for sample, text, fill, meaning in entries:
                with self.subTest(meaning=meaning):
                    cell = ws.cell(row=row, column=1)
                    self.assertEqual(cell.value, sample)
                    self.assertEqual(colours(cell), (text, fill))
                    self.assertEqual(ws.cell(row=row, column=2).value, meaning)
                row += 1
        self.assertEqual(row, LEGEND_ROWS + 1)
        self.assertTrue(all(v is None for v in next(ws.iter_rows(min_row=row, max_row=row, values_only=True))))
        for c, caption in enumerate(RACE_CAPTIONS, start=1):
            cell = ws.cell(row=row + 1, column=c)
            self.assertEqual(cell.value, caption)
            self.assertEqual(colours(cell)[1], SILVER)


class FixtureWorkbook(unittest.TestCase, HeaderRow, LegendSheet):
    def setUp(self):
        self.ws = sheet("fixture.xlsx")

    def test_sheet_name_cleaned_and_cut(self):
        self.assertEqual(self.ws.title, "Sniff Result for the Bug  x  of")

    def test_every_cell_at_its_place(self):
        self.assertEqual(self.ws.max_row, 4)
        self.assertEqual(self.ws.max_column, 18)
        self.assertEqual(self.ws["A1"].value, "Planet Name")
        self.assertEqual(self.ws["B1"].value, "Owner      ")
        self.assertEqual(self.ws["R1"].value, "All/O (2)")
        self.assertEqual(self.ws["A3"].value, "Beta & <Gamma>")
        self.assertEqual(self.ws["B3"].value, "<Unoccupied>")

    def test_header_range_silver_with_borders(self):
        self.assert_header(self.ws, 18)

    def test_widths(self):
        self.assertEqual(width(self.ws, "A"), 20)
        self.assertEqual(width(self.ws, "B"), 11)  # "Owner      ": 88 pixels
        self.assertEqual(width(self.ws, "C"), 4)   # "Grav": 32 pixels
        self.assertEqual(width(self.ws, "I"), 6)   # "Source": 48 pixels
        self.assertTrue(self.ws.column_dimensions["D"].hidden)  # hidden in the grid
        self.assertEqual(self.ws.column_dimensions["D"].width, 0)

    def test_hidden_column_still_written(self):
        self.assertEqual(self.ws["D1"].value, "Temp")
        self.assertEqual(self.ws["D2"].value, "+++")

    def test_numbers_and_texts(self):
        cases = {
            "C2": 12, "F2": 3, "M2": 12.5, "O2": 12,
            "E2": "???", "D2": "+++", "K2": "45%", "N2": "Yes", "A2": "Alpha", "E3": '"9"',
        }
        for ref, value in cases.items():
            with self.subTest(cell=ref):
                cell = self.ws[ref]
                self.assertEqual(cell.value, value)
                self.assertEqual(cell.data_type, "n" if isinstance(value, (int, float)) else "s")

    def test_population_keeps_its_separators(self):
        cell = self.ws["L2"]
        self.assertEqual(cell.value, 1234)
        self.assertEqual(cell.number_format, "#,##0")

    def test_every_data_cell_in_its_planets_colours(self):
        # ExportFixture: column c of data row i has text colour $010203 * (c + 1)
        # on $FFFFFF - $030201 * (c + i); the first row's Grav is white on green.
        for i in range(3):
            for c in range(18):
                cell = self.ws.cell(row=2 + i, column=1 + c)
                expected = (argb(0x010203 * (c + 1)), argb(0xFFFFFF - 0x030201 * (c + i)))
                if (i, c) == (0, 2):
                    expected = (WHITE, GREEN)
                with self.subTest(cell=cell.coordinate):
                    self.assertEqual(colours(cell), expected)
                    self.assertIsNone(cell.border.left.style)

    def test_coloured_population_keeps_its_format(self):
        self.assertEqual(self.ws["L2"].number_format, "#,##0")
        self.assertEqual(self.ws["L3"].number_format, "General")
        self.assertEqual(colours(self.ws["L2"]), (argb(0x010203 * 12), argb(0xFFFFFF - 0x030201 * 11)))

    def test_legend(self):
        self.assert_legend(legend("fixture.xlsx"))

    def test_races_with_their_ranges(self):
        self.assertEqual(races(legend("fixture.xlsx")), [
            (1, "Humanoids", "Gravity    : 0.50g to 0.77g. [3]",
             "Temperature: -140\u00b0C to 140\u00b0C. [15]", "Radiation  : 15mR to 85mR. [0]"),
            (2, "Bug:[x] & <y>", "Gravity    : 0.50g to 0.77g. [3]",
             "Temperature: -140\u00b0C to 140\u00b0C. [15]", "Radiation  : immune."),
        ])


class WideWorkbook(unittest.TestCase, HeaderRow, LegendSheet):
    def setUp(self):
        self.ws = sheet("wide.xlsx")

    def test_header_range_to_AB(self):
        self.assertEqual(self.ws.max_column, 28)
        self.assertEqual(get_column_letter(28), "AB")
        self.assertEqual(self.ws["AB1"].value, "H27")
        self.assert_header(self.ws, 28)

    def test_widths(self):
        self.assertEqual(width(self.ws, "A"), 20)
        for c in range(2, 29):
            self.assertEqual(width(self.ws, get_column_letter(c)), 4)

    def test_rows_without_a_planet_black_on_white(self):
        for row in self.ws.iter_rows(min_row=2):
            for cell in row:
                self.assertEqual(colours(cell), (BLACK, WHITE))

    def test_legend_without_races(self):
        ws = legend("wide.xlsx")
        self.assert_legend(ws)
        self.assertEqual(races(ws), [])


class DemoWorkbook(unittest.TestCase, HeaderRow, LegendSheet):
    """korvane-cli sniff examples/demo/demo.kvs --xlsx, against the same
    result as --format json gives it"""

    def setUp(self):
        self.ws = sheet("demo.xlsx")
        with open(FOLDER / "demo.json", encoding="utf-8") as f:
            self.result = json.load(f)

    def test_same_grid_as_the_json(self):
        self.assertEqual([c.value for c in self.ws[1]], self.result["columns"])
        self.assertEqual(self.ws.max_row, 1 + len(self.result["rows"]))
        for r, row in enumerate(self.result["rows"], start=2):
            self.assertEqual(self.ws.cell(row=r, column=1).value, row["cells"][0])

    def test_every_cell_in_the_grids_colours(self):
        for r, row in enumerate(self.result["rows"], start=2):
            for c, (text, fill) in enumerate(row["colors"], start=1):
                cell = self.ws.cell(row=r, column=c)
                self.assertEqual(colours(cell), (css_argb(text), css_argb(fill)), cell.coordinate)

    def test_green_yellow_and_red_appear(self):
        fills = {colours(cell)[1] for row in self.ws.iter_rows(min_row=2) for cell in row}
        self.assertTrue({GREEN, YELLOW, RED, BLACK, SILVER, GRAY} <= fills, fills)

    def test_formats_shared_per_colour_pair(self):
        pairs = {(colours(cell), cell.number_format) for row in self.ws.iter_rows(min_row=2) for cell in row}
        # the library's default format and the header's besides
        self.assertLessEqual(cell_formats("demo.xlsx"), len(pairs) + 2 + len(LEGEND_PAIRS))

    def test_legend(self):
        self.assert_legend(legend("demo.xlsx"))

    def test_races_compared(self):
        ws = legend("demo.xlsx")
        listed = races(ws)
        slots = [int(h[len("All ("):-1]) for h in self.result["columns"] if h.startswith("All (")]
        self.assertEqual([row[0] for row in listed], slots)
        self.assertEqual(listed, DEMO_RACES)

    def test_sheet(self):
        self.assertEqual(self.ws.title, "Sniff Result for the Humanoids")
        self.assertEqual(self.ws.max_column, 20)
        self.assertGreater(self.ws.max_row, 100)

    def test_header_range_A1_T1(self):
        self.assertEqual(self.ws["O1"].value, "All (1)")
        self.assertEqual(self.ws["T1"].value, "All/O (3)")
        self.assert_header(self.ws, 20)

    def test_widths_from_headers(self):
        self.assertEqual(width(self.ws, "A"), 20)
        self.assertEqual(width(self.ws, "B"), 11)
        self.assertEqual(width(self.ws, "K"), 8)  # "S. Value"

    def test_unknowns_are_text_and_distances_numbers(self):
        values = [row for row in self.ws.iter_rows(min_row=2, values_only=True)]
        self.assertTrue(any(v == "???" for row in values for v in row))
        self.assertTrue(all(isinstance(row[12], (int, float)) or row[12] == "???" for row in values))
        self.assertTrue(all(isinstance(row[8], int) for row in values))  # Source


# The demo's races as its workspace gives them (clicks: left, width):
# Humanoids grav 25 50, temp 20 60, rad 10 31; Rabbitoids grav 10 40,
# temp 30 50, rad 50 40; Insectoids grav 45 55, temp 5 70, rad immune.
# Temperature = clicks * 4 - 200, radiation = clicks, gravity on its scale.
DEMO_RACES = [
    (1, "Humanoids", "Gravity    : 0.50g to 2.00g. [11]", "Temperature: -120\u00b0C to 120\u00b0C. [15]",
     "Radiation  : 10mR to 41mR. [11]"),
    (2, "Rabbitoids", "Gravity    : 0.17g to 1.00g. [20]", "Temperature: -80\u00b0C to 120\u00b0C. [25]",
     "Radiation  : 50mR to 90mR. [20]"),
    (3, "Insectoids", "Gravity    : 0.83g to 8.00g. [11]", "Temperature: -180\u00b0C to 100\u00b0C. [7]",
     "Radiation  : immune."),
]
LEGEND_PAIRS = {(text, fill) for _, entries in LEGEND for _, text, fill, _ in entries}


class ControlCharacterWorkbook(unittest.TestCase):
    """A race and cell texts with control characters: the workbook opens."""

    def setUp(self):
        self.ws = sheet("control.xlsx")

    def test_sheet_name_has_blanks_for_them(self):
        self.assertEqual(self.ws.title, "Sniff Result for the Hum ans")

    def test_cell_texts_have_blanks_for_them(self):
        self.assertEqual(self.ws["A2"].value, "Ka ra")
        self.assertEqual(self.ws["B2"].value, "Hum ans")
        self.assertEqual(self.ws["A3"].value, "Tab\there")

    def test_race_name_has_a_blank_for_them(self):
        self.assertEqual(races(legend("control.xlsx"))[1][:2], (2, "Rab bitoids"))


class PopulationUnderLocales(unittest.TestCase):
    """korvane-cli --xlsx under de_DE ("11.200") and en_US ("11,200")."""

    @staticmethod
    def populations(name):
        ws = sheet(name)
        column = [row[0] for row in ws.iter_rows(min_row=1, min_col=12, max_col=12, values_only=True)]
        assert column[0] == "Population", column[0]
        return column[1:]

    def test_same_whole_numbers(self):
        german = self.populations("demo_de_DE.xlsx")
        american = self.populations("demo_en_US.xlsx")
        self.assertEqual(german, american)
        self.assertTrue(all(isinstance(v, int) for v in german), german)
        self.assertIn(11200, german)
        self.assertIn(1100, german)


if __name__ == "__main__":
    unittest.main(verbosity=2)
