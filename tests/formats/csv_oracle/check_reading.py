#!/usr/bin/python3
"""Reading oracle: our CSV reader against Python's csv module.

Usage: check_reading.py VANTOR ORACLE_DIR

For every file of ORACLE_DIR/inputs/MANIFEST.tsv, `vantor cells FILE --list`
must hold exactly the fields of ORACLE_DIR/expected/NAME.tsv (made by
make_expected.py from Python's csv module):
  - an empty field is no cell; no cell exists where Python has no field;
  - a quoted field is a string cell with the same text;
  - an unquoted field is typed as documented for our reader: a decimal number
    is a number equal to float(text), TRUE/FALSE (any case) a Boolean, a US
    short date (m/d/yyyy, the en-US regional setting forced by VANTOR_LOCALE)
    its date serial, "$" amounts their value; anything else a string with the
    same text;
  - fields where our grammar deliberately differs from Python's are listed in
    known_differences.tsv with the cell we must give instead and the reason.
    An entry that no longer matches an input field fails the test, so the
    table cannot go stale.
"""
import datetime
import fnmatch
import re
import sys
from pathlib import Path

# Tests must not write into the source tree, not even __pycache__.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import oracle_common as oc  # noqa: E402

# ASCII digits only: Python's \d and float() also take other scripts' digits.
NUMBER = re.compile(r"[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?")
US_DATE = re.compile(r"(\d{1,2})/(\d{1,2})/(\d{4})")
DOLLARS = re.compile(r"\$(\d+(\.\d+)?)")


def typed_expectation(text):
    """(kind, value) our typing rule must give an unquoted non-empty field."""
    if "=" in text or '"' in text:
        return ("s", text)
    if NUMBER.fullmatch(text):
        return ("n", float(text))
    if text.upper() in ("TRUE", "FALSE"):
        return ("b", "1" if text.upper() == "TRUE" else "0")
    m = US_DATE.fullmatch(text)
    if m:
        day = datetime.date(int(m[3]), int(m[1]), int(m[2]))
        return ("n", float((day - datetime.date(1899, 12, 30)).days))
    m = DOLLARS.fullmatch(text)
    if m:
        return ("n", float(m[1]))
    return ("s", text)


def load_known(folder):
    known = []
    with open(Path(folder) / "known_differences.tsv", encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    for line in lines[1:]:
        if not line or line.startswith("#"):
            continue
        files, ref, python_text, kind, value, reason = line.split("\t")
        known.append({"files": files, "ref": ref, "python": oc.unescape(python_text),
                      "kind": kind, "value": oc.unescape(value), "reason": reason,
                      "used": False})
    return known


def same_cell(actual, expected):
    if expected[0] == "-":
        return actual is None
    if actual is None or actual[0] != expected[0]:
        return False
    if expected[0] == "n":
        try:
            return float(actual[1]) == float(expected[1])
        except ValueError:
            return False
    return actual[1] == expected[1]


def show(cell):
    return "no cell" if cell is None or cell[0] == "-" else f"{cell[0]} {cell[1]!r}"


def check_file(vantor, folder, name, known):
    problems = []
    expected = oc.read_expected(folder / "expected" / (Path(name).stem + ".tsv"))
    cells = oc.vantor_cell_list(vantor, folder / "inputs" / name)
    seen = set()
    for row, col, quoted, text in expected:
        ref = oc.a1(row, col)
        seen.add(ref)
        entry = next((k for k in known
                      if fnmatch.fnmatchcase(name, k["files"]) and k["ref"] == ref), None)
        if entry is not None:
            entry["used"] = True
            if entry["python"] != text:
                problems.append(f"{ref}: known-difference entry expects Python text "
                                f"{entry['python']!r} but Python reads {text!r}")
                continue
            want = (entry["kind"], entry["value"])
        elif text == "":
            want = ("-", "")
        elif quoted:
            want = ("s", text)
        else:
            want = typed_expectation(text)
        got = cells.get(ref)
        if not same_cell(got, want):
            problems.append(f"{ref}: Python reads {'quoted' if quoted else 'unquoted'} "
                            f"{text!r}; expected {show(want)}, vantor gives {show(got)}")
    for ref in sorted(set(cells) - seen):
        problems.append(f"{ref}: vantor has {show(cells[ref])} where Python has no field")
    return problems


def main():
    vantor, folder = sys.argv[1], Path(sys.argv[2])
    known = load_known(folder)
    results = {}
    for name in oc.read_manifest(folder / "inputs"):
        try:
            results[name] = check_file(vantor, folder, name, known)
        except Exception as exc:  # a crash of our tool is a failure of this file
            results[name] = [f"error: {exc}"]
    return oc.report(results, known, "known_differences.tsv", "matches no field of any input")

if __name__ == "__main__":
    sys.exit(main())
