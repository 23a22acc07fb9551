#!/usr/bin/python3
"""Builds the small workbook that LibreOffice turns into CSV.

Usage: make_lo_source.py OUT.xlsx

The cells mix what spreadsheets usually hold: texts (with comma, quote, line
break, blanks, unicode, text that looks like a number or a formula), numbers in
the General format and dates in the US short-date format, so the CSV that
LibreOffice writes carries both quoted and unquoted values.
"""
import datetime
import sys

import openpyxl


def text(ws, ref, value):
    # openpyxl would store a value starting with "=" as a formula; these cells
    # must stay texts, so the type is forced.
    cell = ws[ref]
    cell.value = value
    cell.data_type = "s"


def main():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Data"
    rows = [
        ["Name", "Amount", "Date", "Note"],
        ["plain", 42, datetime.date(2024, 1, 15), "comma, inside"],
        ['say "hi"', 3.5, datetime.date(2023, 12, 31), "line1\nline2"],
        ["café 中文 😀", -0.25, datetime.date(2000, 2, 29), "=1+2"],
        [" lead and trail ", 1234567.891, None, "12"],
        ["TRUE", 0.1, datetime.date(1999, 7, 4), "x,y\"z"],
        [None, 100000, None, "after a gap"],
        ["#N/A", -17, datetime.date(2024, 12, 25), "C:\\temp"],
    ]
    for r, row in enumerate(rows, start=1):
        for c, value in enumerate(row, start=1):
            if value is None:
                continue
            ref = f"{openpyxl.utils.get_column_letter(c)}{r}"
            if isinstance(value, str):
                text(ws, ref, value)
            else:
                ws[ref] = value
                if isinstance(value, datetime.date):
                    # The en-US short date, which our reader types as a date.
                    ws[ref].number_format = "m/d/yyyy"
    # A Boolean cell, which LibreOffice writes as TRUE/FALSE unquoted.
    ws["E2"] = True
    ws["E3"] = False
    wb.save(sys.argv[1])


if __name__ == "__main__":
    main()
