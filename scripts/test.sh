#!/usr/bin/env bash
# The test command: installs what is missing, builds the plain and the sanitizer build, runs every
# test in both, runs the plain build's tests again under a German locale, and gives every fuzz
# target a short run. Exits non-zero when anything fails.
#   bash scripts/test.sh
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

fuzz_seconds=${VANTOR_FUZZ_SECONDS:-20}
start=$SECONDS
failures=()

section() { printf '\n=== %s\n' "$*"; }

# check NAME COMMAND...: runs a test step; a failure is recorded and the remaining steps still run.
check() {
  local name=$1
  shift
  if ! "$@"; then
    failures+=("$name")
    echo "*** FAILED: $name" >&2
  fi
}

# Always ends with a verdict and the total duration, also when a build step stops the script.
finish() {
  local status=$?
  local elapsed=$((SECONDS - start))
  local duration
  duration=$(printf '%dm%02ds' $((elapsed / 60)) $((elapsed % 60)))
  echo
  if ((status == 0 && ${#failures[@]} == 0)); then
    echo "test.sh: all passed in $duration"
    exit 0
  fi
  ((${#failures[@]} > 0)) || failures=("exit status $status")
  echo "test.sh: FAILED (${failures[*]}) after $duration"
  exit 1
}
trap finish EXIT

section "setup"
bash "$root/scripts/setup.sh"

section "plain build (g++) in build/"
configure_plain
build "$root/build"

section "sanitizer build (clang++, ASan + UBSan + libFuzzer) in build-asan/"
configure_asan
build "$root/build-asan"

section "tests: plain build"
check "plain tests" ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

section "tests: sanitizer build"
check "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

section "tests: plain build with LC_ALL=de_DE.UTF-8"
check "tests under de_DE.UTF-8" env LC_ALL=de_DE.UTF-8 \
  ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

# fuzz NAME BINARY: a short run from the seed corpus (if any). New inputs go to a temporary folder;
# a crashing input is kept in build-asan/fuzz-artifacts/ for turning into a reproducer.
fuzz() {
  local name=$1 binary=$2
  local work corpus=() status=0
  work=$(mktemp -d)
  mkdir -p "$work/corpus" "$work/artifacts"
  [[ -d $root/tests/fuzz/corpus/$name ]] && corpus=("$root/tests/fuzz/corpus/$name")
  (cd "$work" && env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$binary" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "${corpus[@]}") </dev/null >"$work/log" 2>&1 ||
    status=$?
  if ((status == 0)); then
    echo "fuzz_$name: ok ($(grep -Eo 'Done [0-9]+ runs' "$work/log" | tail -n 1 | tr -dc '0-9') runs)"
  else
    tail -n 80 "$work/log" >&2
    mkdir -p "$root/build-asan/fuzz-artifacts/$name"
    cp -f "$work/artifacts/"* "$root/build-asan/fuzz-artifacts/$name/" 2>/dev/null || true
    echo "fuzz_$name: FAILED (exit $status); inputs kept in build-asan/fuzz-artifacts/$name/" >&2
  fi
  rm -rf "$work"
  return "$status"
}

section "fuzzing: ${fuzz_seconds}s per target"
fuzz_list="$root/build-asan/fuzz_targets.txt"
if [[ ! -s $fuzz_list ]]; then
  echo "no fuzz targets"
else
  while read -r name binary; do
    check "fuzz_$name" fuzz "$name" "$binary"
  done <"$fuzz_list"
fi
