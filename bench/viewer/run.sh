#!/usr/bin/env bash
# Load-to-first-paint of the desktop viewer on a generated CSV: the time from the program's start
# to the first painted grid, and the peak memory, on Qt's offscreen platform.
#
# Usage: bench/viewer/run.sh [VIEWER] [ROWS]
#   VIEWER  path to the VantorPreview binary (default: build/src/app/VantorPreview); this script
#           builds nothing.
#   ROWS    data rows of the generated file (default 200000, 10 columns, about 23 MB).
# Environment: RUNS (default 3) measured runs; every run is printed, then the median.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
viewer="${1:-$root/build/src/app/VantorPreview}"
rows="${2:-200000}"
runs="${RUNS:-3}"

if [[ ! -x "$viewer" ]]; then
  echo "run.sh: no viewer at $viewer (build it first)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/bench/csv/make_csv.py" "$work/data.csv" "$rows"
echo "file: $rows rows, $(du -m "$work/data.csv" | cut -f1) MB"

times=()
for ((i = 1; i <= runs; i++)); do
  line=$(XDG_CONFIG_HOME="$work/cfg" QT_QPA_PLATFORM=offscreen VANTOR_REPORT_FIRST_PAINT=quit \
    "$viewer" "$work/data.csv" 2>&1 | grep '^first paint:' || true)
  [[ -n $line ]] || { echo "run $i: no first paint reported" >&2; exit 1; }
  echo "run $i: $line"
  times+=("$(sed -E 's/.*: ([0-9]+) ms.*/\1/' <<<"$line")")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "median load-to-first-paint: $median ms"
