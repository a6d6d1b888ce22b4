#!/usr/bin/env python3
"""Reads back the workbooks written by make_test_workbooks and by
korvane-cli --xlsx, with openpyxl, and checks what a user would see.

Usage: check_workbooks.py FOLDER
"""
import sys
import unittest
from pathlib import Path

import openpyxl
from openpyxl.utils import get_column_letter

FOLDER = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(".")

# A spreadsheet stores a column of n characters as n plus the padding of its
# default font; Excel shows it as n.
PADDING = 0.7109375


def sheet(name):
    book = openpyxl.load_workbook(FOLDER / name)
    assert len(book.worksheets) == 1
    return book.worksheets[0]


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
        below = ws.cell(row=2, column=1)
        self.assertNotEqual(below.fill.fill_type, "solid")
        self.assertIsNone(below.border.left.style)


class FixtureWorkbook(unittest.TestCase, HeaderRow):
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


class WideWorkbook(unittest.TestCase, HeaderRow):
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


class DemoWorkbook(unittest.TestCase, HeaderRow):
    """korvane-cli sniff examples/demo/demo.kvs --xlsx"""

    def setUp(self):
        self.ws = sheet("demo.xlsx")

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
