#!/usr/bin/python3
"""Writes the number-format oracle workbooks: one row per (format code, value), the code as text
in column A, the value in column B formatted with the code. cases.tsv lists the rows in order
("system<TAB>code<TAB>value"), so that the converted CSV files can be matched back to them.

Run by generate.sh with Debian's /usr/bin/python3 (python3-openpyxl)."""

import sys

import openpyxl
from openpyxl.styles import numbers
from openpyxl.utils.datetime import CALENDAR_MAC_1904

# Every code goes into the file as text (a custom format), so that each tool reads the code
# itself rather than its own idea of a built-in id (ids 5 to 8 and 41 to 44 are localised).
for _code in [c for c, i in numbers.BUILTIN_FORMATS_REVERSE.items() if i != 0]:
    del numbers.BUILTIN_FORMATS_REVERSE[_code]

BUILT_IN = [
    "General", "0", "0.00", "#,##0", "#,##0.00",
    '"$"#,##0_);("$"#,##0)', '"$"#,##0_);[Red]("$"#,##0)',
    '"$"#,##0.00_);("$"#,##0.00)', '"$"#,##0.00_);[Red]("$"#,##0.00)',
    "0%", "0.00%", "0.00E+00", "# ?/?", "# ??/??", "m/d/yyyy", "d-mmm-yy", "d-mmm", "mmm-yy",
    "h:mm AM/PM", "h:mm:ss AM/PM", "h:mm", "h:mm:ss", "m/d/yyyy h:mm",
    "#,##0_);(#,##0)", "#,##0_);[Red](#,##0)", "#,##0.00_);(#,##0.00)",
    "#,##0.00_);[Red](#,##0.00)",
    '_(* #,##0_);_(* \\(#,##0\\);_(* "-"_);_(@_)',
    '_("$"* #,##0_);_("$"* \\(#,##0\\);_("$"* "-"_);_(@_)',
    '_(* #,##0.00_);_(* \\(#,##0.00\\);_(* "-"??_);_(@_)',
    '_("$"* #,##0.00_);_("$"* \\(#,##0.00\\);_("$"* "-"??_);_(@_)',
    "mm:ss", "[h]:mm:ss", "mm:ss.0", "##0.0E+0", "@",
]
BUILT_IN_VALUES = [1234.567, -1234.567, 0, 0.5, 45000.75]

CUSTOM = {
    "0.00": [1.005, 2.675, 0.145, -1.5, 1e-17],
    "0": [2.5, -2.5, 0.4, -0.4, 1e20],
    "#": [0, 12],
    "#.##": [0.5, 12.345],
    "000": [5],
    "0.0#": [1, 1.25],
    ".00": [12.5],
    "#,##0,": [1234567],
    "0.0,,": [1234567],
    "0%%": [0.5],
    '0;-0;"zero"': [-3, 0, 3],
    "0;(0)": [-3],
    "[<=9999999]###-####;(###) ###-####": [5551234, 2125551234],
    "[>100]0": [5, 150],
    "[Red]0;[Blue]-0": [5, -5],
    "[Color10]0": [5],
    "0.00E+00": [12345, 0.00012345, 0, -12345, 9.999],
    "##0.0E+0": [12345, 1234567, 100, 0.0012345],
    "00.00E+00": [12345],
    "# ??/16": [1.3],
    "# ?/?": [3, 1.5, 2.75, 0.5, 0, -1.5],
    "?/?": [0.5, 1.75],
    "# ???/???": [3.14159265],
    "0 ?/?": [0.5],
    "General": [1234567890123, 0.1, 123456.7891234, 1e-20, 1e11, 99999999999, -0.000123],
    "m/d/yyyy": [60, 61, 0, 1, 45000],
    "dddd": [1, 45000],
    "ddd d mmm yyyy": [45000],
    "mmmm mmmmm": [45000],
    "yyyy-mm-dd hh:mm:ss": [45000.5, 45000.999999],
    "h:mm:ss": [0.9999999, 1.6 / 86400],
    "[h]:mm": [1.5],
    "[mm]:ss": [1 / 24],
    "mm:ss.0": [12.34 / 86400],
    "h AM/PM": [0.75],
    "hh a/p": [0.75],
    "@": [5],
    '"x"@': [5],
    '0" kg"': [5],
    "\\$0": [5],
    "0_)": [5],
    "[$\u20ac-407]0.00": [5],
    '0;-0;0;"t:"@': [-2, 0, "abc"],
    '0.0;-0.0;0.0;"text"': ["abc", 1.25],
    "[Blue]0;[Red]-0;[Green]\"zero\"": [0, -7],
    "@\" kg\"": ["abc"],
    "#,##0.00": [True, False],
}

CUSTOM_1904 = {
    "m/d/yyyy": [0, 1, 45000],
    "yyyy-mm-dd": [-1],
}


def write(path, cases, epoch, system, listing):
    book = openpyxl.Workbook()
    if epoch is not None:
        book.epoch = epoch
    sheet = book.active
    row = 1
    for code, values in cases:
        for value in values:
            sheet.cell(row=row, column=1, value=code)
            cell = sheet.cell(row=row, column=2, value=value)
            cell.number_format = code
            # Texts and Booleans are marked so that the test can rebuild the value.
            if isinstance(value, bool):
                shown = "b:" + ("1" if value else "0")
            elif isinstance(value, str):
                shown = "s:" + value
            else:
                shown = repr(value)
            listing.append(f"{system}\t{code}\t{shown}")
            row += 1
    book.save(path)


def main():
    out = sys.argv[1]
    listing = []
    cases = [(code, BUILT_IN_VALUES) for code in BUILT_IN] + list(CUSTOM.items())
    write(f"{out}/oracle1900.xlsx", cases, None, "1900", listing)
    write(f"{out}/oracle1904.xlsx", list(CUSTOM_1904.items()), CALENDAR_MAC_1904, "1904", listing)
    with open(f"{out}/cases.tsv", "w", encoding="utf-8") as f:
        f.write("\n".join(listing) + "\n")


main()
