#!/usr/bin/python3
"""Joins cases.tsv with the column B texts of the Gnumeric and LibreOffice CSV files into
expectations.tsv: system, code, value, gnumeric text, libreoffice text (tab-separated; the
texts never hold tabs or line breaks). Gnumeric's minus sign U+2212 is written as "-"."""

import csv
import sys


def column_b(path, gnumeric):
    with open(path, encoding="utf-8", newline="") as f:
        texts = [row[1] if len(row) > 1 else "" for row in csv.reader(f)]
    # Gnumeric shows the typographic minus sign U+2212 where spreadsheets write "-".
    return [t.replace("\u2212", "-") for t in texts] if gnumeric else texts


def main():
    work = sys.argv[1]
    with open(f"{work}/cases.tsv", encoding="utf-8") as f:
        cases = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    texts = {}
    for system in ("1900", "1904"):
        texts[system] = (column_b(f"{work}/gnumeric{system}.csv", True),
                         column_b(f"{work}/libreoffice{system}.csv", False))
    seen = {"1900": 0, "1904": 0}
    print("system\tcode\tvalue\tgnumeric\tlibreoffice")
    for system, code, value in cases:
        i = seen[system]
        seen[system] += 1
        gnumeric, libreoffice = texts[system]
        g = gnumeric[i] if i < len(gnumeric) else ""
        lo = libreoffice[i] if i < len(libreoffice) else ""
        print(f"{system}\t{code}\t{value}\t{g}\t{lo}")


main()
