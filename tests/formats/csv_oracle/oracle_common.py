"""Helpers shared by the CSV oracle scripts (standard library only)."""
import csv
import io
import os
import subprocess
from pathlib import Path


def read_manifest(folder):
    """{file name: encoding} from inputs/MANIFEST.tsv, in file order."""
    result = {}
    with open(Path(folder) / "MANIFEST.tsv", encoding="utf-8", newline="") as f:
        for record in csv.DictReader(f, delimiter="\t"):
            result[record["file"]] = record["encoding"]
    return result


def decode_input(path, encoding):
    # Python's BOM-aware codecs ("utf-8-sig", "utf-16") drop the mark, as a
    # reader must; the producer's encoding comes from the manifest.
    return Path(path).read_bytes().decode(encoding)


def python_records(text):
    """The records as Python's csv module reads them (default dialect)."""
    return list(csv.reader(io.StringIO(text, newline="")))


def quoted_flags(text):
    """For each record, whether each field started with the quote character.

    csv.reader does not tell whether a field was quoted, so this walks the
    same state machine as CPython's reader (default dialect: doublequote, no
    escape character, strict off) only to mark the field starts. The caller
    checks that the texts it collects equal csv.reader's, so a mistake here
    cannot go unnoticed.
    """
    records, texts = [], []
    fields, flags, field = [], [], []
    state = "start_record"
    quoted = False

    def save():
        nonlocal field, quoted
        fields.append("".join(field))
        flags.append(quoted)
        field, quoted = [], False

    def end_record():
        nonlocal fields, flags
        records.append(flags)
        texts.append(fields)
        fields, flags = [], []

    for line in io.StringIO(text, newline=""):
        for c in list(line) + [None]:  # None: the end of one physical line
            if state == "start_record":
                if c is None:
                    end_record()  # an empty line is an empty record
                    continue
                if c in "\r\n":
                    state = "eat_crnl"
                    continue
                state = "start_field"
            if state == "start_field":
                if c is None or c in "\r\n":
                    save()
                    state = "start_record" if c is None else "eat_crnl"
                    if c is None:
                        end_record()
                elif c == '"':
                    quoted = True
                    state = "in_quoted"
                elif c == ",":
                    save()
                else:
                    field.append(c)
                    state = "in_field"
            elif state == "in_field":
                if c is None or c in "\r\n":
                    save()
                    state = "start_record" if c is None else "eat_crnl"
                    if c is None:
                        end_record()
                elif c == ",":
                    save()
                    state = "start_field"
                else:
                    field.append(c)
            elif state == "in_quoted":
                if c is None:
                    pass  # the record goes on with the next physical line
                elif c == '"':
                    state = "quote_in_quoted"
                else:
                    field.append(c)
            elif state == "quote_in_quoted":
                if c == '"':
                    field.append(c)
                    state = "in_quoted"
                elif c == ",":
                    save()
                    state = "start_field"
                elif c is None or c in "\r\n":
                    save()
                    state = "start_record" if c is None else "eat_crnl"
                    if c is None:
                        end_record()
                else:
                    field.append(c)
                    state = "in_field"
            elif state == "eat_crnl":
                if c is None:
                    end_record()
                    state = "start_record"
                elif c not in "\r\n":
                    raise ValueError("new-line character seen in unquoted field")
    if state not in ("start_record", "eat_crnl") and (field or state == "in_quoted"):
        save()
        end_record()
    # csv.reader yields nothing for a physical line that held only the end
    # of the previous record's line break handling; empty lines give [].
    return texts, records


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\r", "\\r").replace("\n", "\\n"))


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            out.append({"\\": "\\", "t": "\t", "r": "\r", "n": "\n"}.get(nxt, "\\" + nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def column_letters(col):
    letters = ""
    col += 1
    while col:
        col, rem = divmod(col - 1, 26)
        letters = chr(ord("A") + rem) + letters
    return letters


def a1(row, col):
    """0-based row and column to an A1 reference."""
    return f"{column_letters(col)}{row + 1}"


def read_expected(path):
    """[(row, col, quoted, text)] from an expected/*.tsv file."""
    result = []
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    for line in lines[1:]:
        if not line:
            continue
        row, col, quoted, text = line.split("\t")
        result.append((int(row), int(col), quoted == "1", unescape(text)))
    return result


def vantor_env():
    env = dict(os.environ)
    # Our reader types values with the user's regional settings; fix them so
    # the expected typing (US dates, "." decimals) holds on any machine.
    env["VANTOR_LOCALE"] = "en_US.UTF-8"
    return env


def run_vantor(vantor, *args):
    proc = subprocess.run([vantor, *map(str, args)], capture_output=True,
                          env=vantor_env(), timeout=60)
    if proc.returncode != 0:
        raise RuntimeError(
            f"vantor {' '.join(map(str, args))} exited with {proc.returncode}: "
            f"{proc.stderr.decode('utf-8', 'replace').strip()}")
    return proc.stdout.decode("utf-8")


def vantor_cell_list(vantor, path):
    """{A1 ref: (kind, value)} of the first sheet, from `vantor cells --list`."""
    cells = {}
    sheet_name = None
    for line in run_vantor(vantor, "cells", path, "--list").split("\n"):
        if not line:
            continue
        sheet, ref, kind, value = line.split("\t", 3)
        if sheet_name is None:
            sheet_name = sheet
        if sheet != sheet_name:
            raise AssertionError(f"a CSV file gave a second sheet {sheet!r}")
        cells[ref] = (kind, unescape(value) if kind == "s" else value)
    return cells


def report(results, known, table, unmatched):
    """Prints one line per input (its problems indented) and the entries of the known-differences
    table that matched nothing; returns the exit status."""
    passed = failed = 0
    for name, problems in results.items():
        if problems:
            failed += 1
            print(f"FAIL {name}")
            for p in problems:
                print(f"    {p}")
        else:
            passed += 1
            print(f"ok   {name}")
    for entry in known:
        if not entry["used"]:
            failed += 1
            print(f"FAIL {table}: {entry['files']} {entry['ref']} {unmatched}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
