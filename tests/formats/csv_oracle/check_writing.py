#!/usr/bin/python3
"""Writing oracle: our CSV writer read back by Python's csv module and LibreOffice.

Usage: check_writing.py VANTOR ORACLE_DIR

For every input of ORACLE_DIR/inputs/MANIFEST.tsv:
  1. `vantor convert IN out.csv` (in a temporary folder).
  2. The bytes: no byte-order mark, UTF-8, CR LF between rows and no line
     break after the last one (a line break inside a quoted value is kept as
     the cell holds it), no separator after a row's last cell.
  3. Python's csv module reads out.csv; for every cell of `vantor cells IN
     --list` the field at the same row/column must be: for a string cell
     exactly its text, quoted; for other cells the display text that `vantor
     cells IN` shows, quoted only when it holds a separator, quote, CR or LF.
     Positions without a cell must be empty fields or missing.
     Differences that follow from our documented behaviour are listed in
     known_writing_differences.tsv.
  4. LibreOffice converts all out.csv files to .xlsx in one soffice run;
     openpyxl reads them: every string cell must come back as the same text,
     every number as the same number (the written text's value, or for dates
     and currency amounts the cell's value), every Boolean as a Boolean, and
     LibreOffice must hold no other cells.
Prints one line per input and "N passed, M failed"; exit status 1 on failure.
"""
import datetime
import fnmatch
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# Tests must not write into the source tree, not even __pycache__.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import oracle_common as oc  # noqa: E402

# LibreOffice CSV import options, token by token: "," separator (44), '"'
# quote (34), UTF-8 (76), start at line 1, default column formats, language
# 1033 (en-US, so "." decimals and m/d/y dates whatever the machine's locale
# is), quoted fields stay text (true: otherwise our quoted "12" would become a
# number), detect special numbers (true: dates and currency amounts).
LO_IMPORT = "Text - txt - csv (StarCalc):44,34,76,1,,1033,true,true"
# ASCII digits only: Python's \d and float() also take other scripts' digits.
NUMBER = re.compile(r"[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?")
BOMS = (b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff")


def load_known(folder):
    known = []
    with open(Path(folder) / "known_writing_differences.tsv", encoding="utf-8",
              newline="") as f:
        lines = f.read().split("\n")
    for line in lines[1:]:
        if not line or line.startswith("#"):
            continue
        files, ref, shown, written, reason = line.split("\t")
        known.append({"files": files, "ref": ref, "shown": oc.unescape(shown),
                      "written": oc.unescape(written), "reason": reason, "used": False})
    return known


def display_rows(vantor, path):
    """The display texts of `vantor cells IN`, one list per row."""
    lines = oc.run_vantor(vantor, "cells", path).split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [[oc.unescape(t) for t in line.split("\t")] for line in lines]


def ref_to_rc(ref):
    m = re.fullmatch(r"([A-Z]+)(\d+)", ref)
    col = 0
    for ch in m[1]:
        col = col * 26 + ord(ch) - ord("A") + 1
    return int(m[2]) - 1, col - 1


def check_bytes(raw):
    problems = []
    if raw.startswith(BOMS):
        problems.append("the file starts with a byte-order mark")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as exc:
        return problems + [f"not UTF-8: {exc}"], None
    outside = re.sub(r'"(?:[^"]|"")*"', '""', text)  # quoted runs blanked out
    if re.search(r"\r(?!\n)|(?<!\r)\n", outside):
        problems.append("a line break between rows is not CR LF")
    if outside.endswith("\r\n"):
        problems.append("the file ends with a line break")
    for number, line in enumerate(outside.split("\r\n"), start=1):
        if line.endswith(","):
            problems.append(f"line {number} ends with a separator")
    return problems, text


def check_python(name, text, cells, shown, known):
    problems = []
    records = oc.python_records(text)
    texts, flags = oc.quoted_flags(text)
    if texts != records:
        return ["the field scanner disagrees with csv.reader"]
    positions = {}
    for r, record in enumerate(records):
        for c, field in enumerate(record):
            positions[(r, c)] = (field, flags[r][c])
    for ref, (kind, value) in cells.items():
        r, c = ref_to_rc(ref)
        field, quoted = positions.pop((r, c), (None, False))
        display = shown[r][c] if r < len(shown) and c < len(shown[r]) else None
        entry = next((k for k in known
                      if fnmatch.fnmatchcase(name, k["files"]) and k["ref"] == ref), None)
        if kind == "s":
            want, want_quoted = value, True
        else:
            want = display
            want_quoted = any(ch in display for ch in ',"\r\n') if display else False
        if entry is not None:
            entry["used"] = True
            if entry["shown"] != display:
                problems.append(f"{ref}: known-difference entry expects display "
                                f"{entry['shown']!r}, vantor cells shows {display!r}")
                continue
            want = entry["written"]
        if field != want:
            problems.append(f"{ref}: cell {kind} {value!r} shown as {display!r}; "
                            f"written {field!r}, expected {want!r}")
        elif quoted != want_quoted:
            problems.append(f"{ref}: {field!r} written {'quoted' if quoted else 'unquoted'}, "
                            f"expected {'quoted' if want_quoted else 'unquoted'}")
    for (r, c), (field, quoted) in sorted(positions.items()):
        if field != "" or quoted:
            problems.append(f"{oc.a1(r, c)}: written {field!r} where there is no cell")
    return problems


def excel_serial(value):
    if isinstance(value, datetime.datetime):
        delta = value - datetime.datetime(1899, 12, 30)
        return delta.days + delta.seconds / 86400
    if isinstance(value, datetime.date):
        return float((value - datetime.date(1899, 12, 30)).days)
    return value


def check_libreoffice(xlsx, cells, written):
    import openpyxl  # Debian's package; only this step needs it

    problems = []
    ws = openpyxl.load_workbook(xlsx).worksheets[0]
    lo_cells = {c.coordinate: c.value for row in ws.iter_rows() for c in row
                if c.value is not None}
    for ref, (kind, value) in cells.items():
        got = lo_cells.pop(ref, None)
        text = written.get(ref)
        if kind == "s":
            # LibreOffice's CSV import turns every line break inside a quoted
            # value (CR LF, LF or a lone CR) into LF.
            want = value.replace("\r\n", "\n").replace("\r", "\n")
            ok = isinstance(got, str) and got == want
        elif kind == "b":
            want = value == "1"
            ok = isinstance(got, bool) and got == want
        else:
            want = float(text) if text is not None and NUMBER.fullmatch(text) else float(value)
            got_number = excel_serial(got)
            ok = (isinstance(got_number, (int, float)) and not isinstance(got_number, bool)
                  and abs(got_number - want) <= 1e-9 * max(1.0, abs(want)))
        if not ok:
            problems.append(f"{ref}: cell {kind} {value!r} written {text!r}; "
                            f"LibreOffice reads {got!r}, expected {want!r}")
    for ref, got in sorted(lo_cells.items()):
        problems.append(f"{ref}: LibreOffice has {got!r} where there is no cell")
    return problems


def main():
    vantor, folder = sys.argv[1], Path(sys.argv[2])
    known = load_known(folder)
    results = {}
    written_by_name = {}
    cells_by_name = {}
    with tempfile.TemporaryDirectory(prefix="csv_oracle_writing_") as tmp:
        tmp = Path(tmp)
        (tmp / "written").mkdir()
        for name in oc.read_manifest(folder / "inputs"):
            source = folder / "inputs" / name
            out = tmp / "written" / (Path(name).stem + ".csv")
            problems = []
            try:
                oc.run_vantor(vantor, "convert", source, out)
                cells = oc.vantor_cell_list(vantor, source)
                shown = display_rows(vantor, source)
                problems, text = check_bytes(out.read_bytes())
                if text is not None:
                    problems += check_python(name, text, cells, shown, known)
                    records = oc.python_records(text)
                    written_by_name[name] = {
                        oc.a1(r, c): f for r, rec in enumerate(records)
                        for c, f in enumerate(rec)}
                    cells_by_name[name] = cells
            except Exception as exc:
                problems.append(f"error: {exc}")
            results[name] = problems

        # One soffice run for all files: starting LibreOffice is the slow part.
        lo_out = tmp / "lo"
        files = sorted(str(p) for p in (tmp / "written").glob("*.csv"))
        env = dict(os.environ)
        env.pop("VANTOR_LOCALE", None)
        proc = subprocess.run(
            ["soffice", "--headless", f"-env:UserInstallation={(tmp / 'profile').as_uri()}",
             f"--infilter={LO_IMPORT}", "--convert-to", "xlsx", "--outdir", str(lo_out),
             *files],
            capture_output=True, env=env, timeout=240, cwd=tmp)
        for name in cells_by_name:
            xlsx = lo_out / (Path(name).stem + ".xlsx")
            if not xlsx.exists():
                results[name].append(
                    f"LibreOffice wrote no {xlsx.name} (exit {proc.returncode}): "
                    f"{proc.stderr.decode('utf-8', 'replace').strip()}")
                continue
            results[name] += [f"LibreOffice: {p}" for p in check_libreoffice(
                xlsx, cells_by_name[name], written_by_name[name])]

    return oc.report(results, known, "known_writing_differences.tsv",
                     "matches no cell of any input")

if __name__ == "__main__":
    sys.exit(main())
