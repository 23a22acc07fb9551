#!/usr/bin/env bash
# Whole-task CSV benchmark: vantor beside LibreOffice (headless) and pandas on one generated file.
#
# Usage: bench/csv/run.sh [VANTOR] [ROWS]
#   VANTOR  path to the vantor binary (default: build/src/cli/vantor under the repository root);
#           this script builds nothing.
#   ROWS    data rows of the generated file (default 200000, about 23 MB).
# Environment: RUNS (default 3) measured runs per task; the median is reported.
#   SKIP_LIBREOFFICE=1 / SKIP_PANDAS=1 leave those tools out.
#
# Each run is measured with GNU time (`/usr/bin/time -v`): wall clock and maximum resident set
# size. The table goes to stdout and, with the date and the machine, to bench/csv/RESULTS.md.
# Data and outputs go to a temporary folder that is removed at the end.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
vantor="${1:-$root/build/src/cli/vantor}"
rows="${2:-200000}"
runs="${RUNS:-3}"
lo_profile="file:///tmp/lo_bench_profile"
python=/usr/bin/python3
results="$here/RESULTS.md"

case "$vantor" in /*) ;; *) vantor="$root/$vantor" ;; esac
if [[ ! -x "$vantor" ]]; then
  echo "run.sh: no vantor binary at $vantor (build it first)" >&2
  exit 2
fi
if [[ ! -x /usr/bin/time ]]; then
  echo "run.sh: /usr/bin/time is missing (Debian package 'time')" >&2
  exit 2
fi

work="$(mktemp -d /tmp/vantor_csv_bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
big="$work/big.csv"

echo "generating $rows rows ..." >&2
"$python" "$here/make_csv.py" "$big" "$rows"
size_mb="$(awk -v b="$(stat -c %s "$big")" 'BEGIN { printf "%.1f", b / 1e6 }')"
echo "input: $big, $size_mb MB" >&2

load_before="$(cut -d ' ' -f 1-3 /proc/loadavg)"

# rows of the Markdown table, filled by measure()
table=()
notes=()

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure TASK TOOL COMMAND... : runs COMMAND $runs times under /usr/bin/time -v and adds a row.
measure() {
  local task="$1" tool="$2"; shift 2
  local walls=() cpus=() rsss=() i tfile="$work/time.txt" failed=0
  for ((i = 1; i <= runs; i++)); do
    if ! /usr/bin/time -v -o "$tfile" "$@" >"$work/stdout.txt" 2>"$work/stderr.txt"; then
      failed=1
      echo "  FAILED: $task / $tool (run $i): $(tail -n 3 "$work/stderr.txt" | tr '\n' ' ')" >&2
    fi
    # "Elapsed (wall clock) time (h:mm:ss or m:ss): 0:01.23"
    walls+=("$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s }' "$tfile")")
    cpus+=("$(awk -F': ' '/User time \(seconds\)|System time \(seconds\)/ { s += $2 } END { print s }' "$tfile")")
    rsss+=("$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$tfile")")
  done
  local wall cpu rss_mb
  wall="$(printf '%s\n' "${walls[@]}" | median)"
  cpu="$(printf '%s\n' "${cpus[@]}" | median)"
  rss_mb="$(printf '%s\n' "${rsss[@]}" | median | awk '{ printf "%.0f", $1 / 1024 }')"
  local status=""
  ((failed)) && status=" (FAILED)"
  echo "  $task / $tool: wall ${walls[*]} s, cpu ${cpus[*]} s; median $wall s, $cpu s cpu, $rss_mb MB$status" >&2
  table+=("| $task | $tool | $(printf '%.2f' "$wall")$status | $(printf '%.2f' "$cpu") | $rss_mb |")
}

export VANTOR_LOCALE=en_US.UTF-8

echo "vantor ($vantor) ..." >&2
measure "csv → txt" vantor "$vantor" convert "$big" "$work/out.txt"
measure "csv → csv" vantor "$vantor" convert "$big" "$work/out.csv"
measure "info (load)" vantor "$vantor" info "$big"

# line_count FILE: lines, counting a last line that has no line break
line_count() {
  local n
  n="$(wc -l <"$1")"
  [[ -s "$1" && -n "$(tail -c 1 "$1")" ]] && n=$((n + 1))
  echo "$n"
}
# field_counts FILE: "fields×rows" for each number of fields per record
field_counts() {
  "$python" -c 'import csv, sys, collections
c = collections.Counter(len(r) for r in csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
print(", ".join(f"{k} fields × {v}" for k, v in sorted(c.items())))' "$1"
}

# sanity checks on what vantor wrote and read
expected_lines=$((rows + 1))
out_lines="$(line_count "$work/out.csv")"
final_break="ends with a line break"
[[ -n "$(tail -c 1 "$work/out.csv")" ]] && final_break="no line break after the last row"
if [[ "$out_lines" == "$expected_lines" ]]; then
  notes+=("vantor out.csv: $out_lines lines, as expected ($final_break); records: $(field_counts "$work/out.csv")")
else
  notes+=("**vantor out.csv: $out_lines lines, expected $expected_lines** ($final_break)")
fi
used="$("$vantor" info "$big" | awk -F'\t' '$1 == "sheet" { print $3; exit }')"
if [[ "$used" == "A1:J$expected_lines" ]]; then
  notes+=("vantor info: used range $used (as expected)")
else
  notes+=("**vantor info: used range '$used', expected A1:J$expected_lines**")
fi

if [[ -z "${SKIP_LIBREOFFICE:-}" ]]; then
  if command -v soffice >/dev/null; then
    # comma, double quote, UTF-8, from line 1, language en-US (so M/D/YYYY reads as a date)
    lo_in="CSV:44,34,76,1,,1033"
    lo_csv="csv:Text - txt - csv (StarCalc):44,34,76,1"
    lo=(soffice --headless "-env:UserInstallation=$lo_profile" --infilter="$lo_in")
    mkdir -p "$work/lo"
    echo "LibreOffice ($(soffice --version | head -n 1)) warm-up ..." >&2
    "${lo[@]}" --convert-to "$lo_csv" --outdir "$work/lo" "$big" >/dev/null 2>&1 || true
    echo "LibreOffice ..." >&2
    measure "csv → csv" "LibreOffice (headless)" "${lo[@]}" --convert-to "$lo_csv" --outdir "$work/lo" "$big"
    if [[ -f "$work/lo/big.csv" ]]; then
      notes+=("LibreOffice out.csv: $(line_count "$work/lo/big.csv") lines; records: $(field_counts "$work/lo/big.csv")")
    else
      notes+=("**LibreOffice wrote no big.csv**")
    fi
    measure "csv → xlsx" "LibreOffice (headless)" "${lo[@]}" --convert-to xlsx --outdir "$work/lo" "$big"
  else
    notes+=("LibreOffice: soffice not found, skipped")
  fi
fi

if [[ -z "${SKIP_PANDAS:-}" ]]; then
  if "$python" -c "import pandas" 2>/dev/null; then
    pandas_version="$("$python" -c "import pandas; print(pandas.__version__)")"
    echo "pandas $pandas_version ..." >&2
    measure "csv → csv" "pandas $pandas_version" "$python" -c \
      "import sys, pandas; pandas.read_csv(sys.argv[1]).to_csv(sys.argv[2], index=False)" \
      "$big" "$work/pandas.csv"
    notes+=("pandas out.csv: $(line_count "$work/pandas.csv") lines (read_csv defaults: dates stay text)")
  else
    notes+=("pandas: not installed for $python (apt-get install python3-pandas), skipped")
  fi
fi

cpu="$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
report() {
  echo "# CSV whole-task benchmark"
  echo
  echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "- machine: $(nproc) cores, ${cpu:-unknown CPU}, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo) RAM, $(uname -sr)"
  echo "- input: make_csv.py, $rows rows × 10 columns + header, $size_mb MB"
  echo "- vantor: $("$vantor" --version 2>/dev/null | head -n 1), VANTOR_LOCALE=$VANTOR_LOCALE"
  echo "- load average (1, 5, 15 min) before: $load_before; after: $(cut -d ' ' -f 1-3 /proc/loadavg) — wall times are only comparable at a similar load; CPU s (user + sys) is steadier"
  echo "- median of $runs runs each; wall clock, CPU time and maximum resident set size from /usr/bin/time -v (MB = 2^20 bytes)"
  echo
  echo "| task | tool | median wall s | median CPU s | peak RSS MB |"
  echo "| --- | --- | ---: | ---: | ---: |"
  printf '%s\n' "${table[@]}"
  echo
  printf -- '- %s\n' "${notes[@]}"
}
report | tee "$results"
