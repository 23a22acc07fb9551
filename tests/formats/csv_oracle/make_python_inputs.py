#!/usr/bin/python3
"""Writes the CSV inputs produced by Python's csv module.

Usage: make_python_inputs.py OUTDIR

Every file is written by csv.writer (default "excel" dialect) so the bytes are
exactly what a real Python program produces; nothing here is hand-formatted.
Each file gets a line in OUTDIR/MANIFEST.tsv naming the encoding it was
written with, so the expectations can decode it the way its producer meant.
"""
import csv
import io
import sys
from pathlib import Path

# One table written in several dialects and encodings. Python values are given
# as Python objects where the writer's own formatting is part of the test
# (floats go through repr, booleans become True/False, None an empty field).
UNICODE_ROWS = [
    ["id", "text", "number", "note"],
    ["1", "plain", 42, "integer"],
    ["2", "Smith, J.", -7, "comma inside"],
    ["3", 'He said "no"', 3.14, "doubled quotes"],
    ["4", '"quoted"', -0.5, "quotes at both ends"],
    ["5", '"', 0.1, "a lone quote"],
    ["6", "line1\r\nline2", 1e5, "CR LF inside"],
    ["7", "line1\nline2", "1e5", "LF inside"],
    ["8", "", None, "empty fields"],
    ["9", " padded ", "  two leading", "trailing  "],
    ["10", " spaced, with comma ", " ", "last"],
    ["11", "café", "中文", "😀 emoji"],
    ["12", True, False, "TRUE", "FALSE"],
    ["13", "=1+2", "=SUM(A1:A2)", "+5"],
    ["14", 1.5e-7, 12345678901234567890, 1e20, "007"],
    ["15", "#N/A", "50%", "1/15/2024", "$12.50"],
    ["16", "C:\\temp\\file.txt", "tab\tinside", "a,b,c", 'x"y'],
    [],
    [""],
    ["17", "trailing empty field", ""],
    ["18", "a\rb", "bare CR inside"],
    ["19", " ".join(["lorem ipsum dolor sit amet"] * 20), "long text"],
    ["20", "-3.25", "1.5E3", "end"],
    # Python writes non-finite floats as nan/inf, which are not numbers to us.
    ["21", float("nan"), float("inf"), float("-inf")],
]

# The same table restricted to characters Windows-1252 can encode; it adds the
# characters where Windows-1252 differs from Latin-1 (euro sign, curly quotes).
CP1252_ROWS = [
    [("café" if c == "中文" else "naïve €5 “smart” ‘quotes’" if c == "😀 emoji" else c)
     for c in row]
    for row in UNICODE_ROWS
]

# (file name, rows, quoting, line terminator, encoding passed to Python,
#  byte-order mark written by hand before the text or None)
FILES = [
    ("py_minimal_crlf_utf8.csv", UNICODE_ROWS, csv.QUOTE_MINIMAL, "\r\n", "utf-8"),
    ("py_minimal_lf_utf8.csv", UNICODE_ROWS, csv.QUOTE_MINIMAL, "\n", "utf-8"),
    ("py_all_crlf_utf8.csv", UNICODE_ROWS, csv.QUOTE_ALL, "\r\n", "utf-8"),
    ("py_all_lf_utf8.csv", UNICODE_ROWS, csv.QUOTE_ALL, "\n", "utf-8"),
    ("py_minimal_crlf_utf8sig.csv", UNICODE_ROWS, csv.QUOTE_MINIMAL, "\r\n", "utf-8-sig"),
    ("py_all_lf_utf8sig.csv", UNICODE_ROWS, csv.QUOTE_ALL, "\n", "utf-8-sig"),
    # Python's "utf-16" codec writes a little-endian byte-order mark.
    ("py_minimal_crlf_utf16.csv", UNICODE_ROWS, csv.QUOTE_MINIMAL, "\r\n", "utf-16"),
    ("py_all_lf_utf16.csv", UNICODE_ROWS, csv.QUOTE_ALL, "\n", "utf-16"),
    # "utf-16-be" writes no mark; the text is given a U+FEFF first so the file
    # starts with FE FF, as big-endian producers write it.
    ("py_minimal_crlf_utf16be.csv", UNICODE_ROWS, csv.QUOTE_MINIMAL, "\r\n", "utf-16-be"),
    ("py_minimal_crlf_cp1252.csv", CP1252_ROWS, csv.QUOTE_MINIMAL, "\r\n", "cp1252"),
    ("py_all_lf_cp1252.csv", CP1252_ROWS, csv.QUOTE_ALL, "\n", "cp1252"),
]


# Bytes no CSV library writes but people and ad-hoc exporters do: blanks
# around separators and quotes, text after a closing quote, an unterminated
# quote at the end. They show where our grammar and Python's part ways; the
# expectations still come from Python's csv module.
HAND_WRITTEN = (
    b'a,b\r\n'
    b'x, 12 ,y\r\n'
    b'"a"b,c\r\n'
    b'x, "spaced quote",y\r\n'
    b'"blank after quote" ,z\r\n'
    b'tab\tinside,\tlead\r\n'
    b'""""," ""quoted"" ",""\r\n'
    b'\r\n'
    b'a,,\r\n'
    b'bare CR\rLF only\nend\r\n'
    b'"unterminated,at end'
)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    manifest = []
    for name, rows, quoting, terminator, encoding in FILES:
        text = io.StringIO(newline="")
        writer = csv.writer(text, quoting=quoting, lineterminator=terminator)
        writer.writerows(rows)
        body = text.getvalue()
        if encoding == "utf-16-be":
            body = "\ufeff" + body
        (out / name).write_bytes(body.encode(encoding))
        quoting_name = "QUOTE_ALL" if quoting == csv.QUOTE_ALL else "QUOTE_MINIMAL"
        # Decoding with the BOM-aware codec removes the mark again.
        decode_as = {"utf-16-be": "utf-16", "utf-8-sig": "utf-8-sig"}.get(encoding, encoding)
        manifest.append((name, decode_as,
                         f"python3 csv.writer {quoting_name} lineterminator={terminator!r} encoding={encoding}"))
    (out / "hand_edge_cases.csv").write_bytes(HAND_WRITTEN)
    manifest.append(("hand_edge_cases.csv", "utf-8", "hand-written bytes (grammar corners)"))
    with open(out / "MANIFEST.tsv", "a", encoding="utf-8", newline="\n") as f:
        for entry in manifest:
            f.write("\t".join(entry) + "\n")


if __name__ == "__main__":
    main()
