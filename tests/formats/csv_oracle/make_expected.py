#!/usr/bin/python3
"""Writes expected/NAME.tsv for every file of inputs/MANIFEST.tsv.

Each line is one field as Python's csv module reads the file: row and column
(0-based), whether the field was quoted, and its text with backslash, tab, CR
and LF escaped as \\ \t \r \n. Empty fields are listed too, since they must
not become cells. Nothing here runs our own tool.
"""
import sys
from pathlib import Path

# Tests must not write into the source tree, not even __pycache__.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import oracle_common as oc  # noqa: E402


def main():
    here = Path(__file__).resolve().parent
    inputs, expected = here / "inputs", here / "expected"
    expected.mkdir(exist_ok=True)
    for old in expected.glob("*.tsv"):
        old.unlink()
    for name, encoding in oc.read_manifest(inputs).items():
        text = oc.decode_input(inputs / name, encoding)
        records = oc.python_records(text)
        texts, flags = oc.quoted_flags(text)
        if texts != records:
            raise SystemExit(f"{name}: the field scanner disagrees with csv.reader")
        lines = ["row\tcol\tquoted\ttext"]
        for r, (record, record_flags) in enumerate(zip(records, flags)):
            for c, (field, quoted) in enumerate(zip(record, record_flags)):
                lines.append(f"{r}\t{c}\t{int(quoted)}\t{oc.escape(field)}")
        (expected / (Path(name).stem + ".tsv")).write_text(
            "\n".join(lines) + "\n", encoding="utf-8", newline="")
        print(f"{name}: {len(records)} records, {len(lines) - 1} fields")


if __name__ == "__main__":
    main()
