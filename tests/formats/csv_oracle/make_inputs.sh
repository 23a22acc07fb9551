#!/bin/bash
# Regenerates inputs/: CSV files written by Python's csv module and by
# LibreOffice. Run it by hand after changing make_python_inputs.py or
# make_lo_source.py, then run make_expected.py; the tests only read the
# committed files, so they never depend on the producers' versions.
#
# LibreOffice CSV export filter options used (tokens separated by commas):
#   token 1  44    field separator ","
#   token 2  34    text delimiter '"'
#   token 3  76    character set UTF-8
#   token 4  1     first line to read (import only; ignored on export)
#   token 5  empty column formats (import only)
#   token 6  0     language: 0 = LibreOffice's default
#   token 7  true  on export "quote all text cells" (checked: with false, texts
#                  without comma/quote/newline are written bare)
#   token 8  true  import "detect special numbers"; on export it made no
#                  difference to these bytes (true and false compared equal)
# The plain "--convert-to csv" run uses LibreOffice's defaults: in a C.UTF-8
# environment LibreOffice 7.4 writes Windows-1252/Latin-1 (characters outside
# it become "?"), quotes only texts that need it, and ends lines with LF.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/inputs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rm -f "$out"/*.csv "$out"/MANIFEST.tsv
mkdir -p "$out"
printf 'file\tencoding\tproducer\n' > "$out/MANIFEST.tsv"

/usr/bin/python3 "$here/make_python_inputs.py" "$out"

/usr/bin/python3 "$here/make_lo_source.py" "$work/lo_source.xlsx"
profile="file://$work/lo_profile"
(cd "$work" &&
  soffice --headless "-env:UserInstallation=$profile" \
    --convert-to csv --outdir "$work/default" lo_source.xlsx &&
  soffice --headless "-env:UserInstallation=$profile" \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true' \
    --outdir "$work/utf8" lo_source.xlsx) >/dev/null 2>&1
cp "$work/default/lo_source.csv" "$out/lo_default.csv"
cp "$work/utf8/lo_source.csv" "$out/lo_utf8_quote_all.csv"

# LibreOffice's default export charset depends on its environment, so the
# encoding is recorded from the bytes it actually wrote.
lo_encoding() {
  if /usr/bin/python3 -c 'import sys; open(sys.argv[1], "rb").read().decode("utf-8")' "$1" 2>/dev/null
  then echo utf-8; else echo cp1252; fi
}
version="$(soffice --version 2>/dev/null | head -n1 | cut -d' ' -f1-2)"
printf 'lo_default.csv\t%s\t%s --convert-to csv (default filter options)\n' \
  "$(lo_encoding "$out/lo_default.csv")" "$version" >> "$out/MANIFEST.tsv"
printf 'lo_utf8_quote_all.csv\t%s\t%s --convert-to csv:...:44,34,76,1,,0,true,true\n' \
  "$(lo_encoding "$out/lo_utf8_quote_all.csv")" "$version" >> "$out/MANIFEST.tsv"
echo "inputs written to $out"
