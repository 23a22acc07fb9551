#!/usr/bin/env bash
# Regenerates expectations.tsv: writes the oracle workbooks (make_workbooks.py), converts them
# to CSV with Gnumeric (ssconvert, format=preserve: the text as shown) and with LibreOffice
# headless (CSV filter with "save cell contents as shown"), and joins both with the cases.
# Needs the packages scripts/setup.sh installs. Run from anywhere:
#   bash tests/numfmt/oracle/generate.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8

/usr/bin/python3 "$here/make_workbooks.py" "$work"
for system in 1900 1904; do
  ssconvert -T Gnumeric_stf:stf_assistant -O 'format=preserve' \
    "$work/oracle$system.xlsx" "$work/gnumeric$system.csv" >/dev/null 2>&1
  # 44 ",", 34 '"', 76 UTF-8, from line 1, default cell format, language 1033 (en-US),
  # quoted text, detect numbers, save as shown.
  soffice --headless "-env:UserInstallation=file://$work/profile" \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true' \
    --outdir "$work/lo" "$work/oracle$system.xlsx" >/dev/null 2>&1
  mv "$work/lo/oracle$system.csv" "$work/libreoffice$system.csv"
done
/usr/bin/python3 "$here/join_results.py" "$work" >"$here/expectations.tsv"
echo "generate.sh: $(($(wc -l <"$here/expectations.tsv") - 1)) cases in $here/expectations.tsv"
