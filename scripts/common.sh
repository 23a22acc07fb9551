# Shared by scripts/test.sh and scripts/run.sh (sourced, not run). Defines the two build trees.
# shellcheck shell=bash

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=2

# configure DIR COMPILER CMAKE-ARGS...: configures DIR with Ninja unless it is already configured
# with exactly these arguments (then `cmake --build` re-runs CMake by itself when a CMakeLists.txt
# changes). The compiler is fixed the first time only; changing it needs a fresh folder.
configure() {
  local dir=$1 compiler=$2
  shift 2
  local stamp="$dir/.vantor-configure-args"
  local wanted
  wanted=$(printf '%s\n' "$compiler" "$@")
  if [[ -f $dir/CMakeCache.txt && -f $stamp && "$(cat "$stamp")" == "$wanted" ]]; then
    return 0
  fi
  local compiler_arg=()
  [[ -f $dir/CMakeCache.txt ]] || compiler_arg=(-DCMAKE_CXX_COMPILER="$(command -v "$compiler")")
  cmake -S "$root" -B "$dir" -G Ninja "${compiler_arg[@]}" "$@" || return
  printf '%s\n' "$wanted" >"$stamp"
}

# The plain build: g++, optimised with debug information. Used by run.sh and test.sh.
configure_plain() {
  configure "$root/build" g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_WERROR=ON || return
  # Editors and clang tools find the compile commands at the top of the tree.
  ln -sfn build/compile_commands.json "$root/compile_commands.json"
}

# The sanitizer build: clang++, ASan + UBSan, libFuzzer targets. -O1 keeps it quick to build and run.
configure_asan() {
  configure "$root/build-asan" clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DVANTOR_SANITIZE=ON -DVANTOR_FUZZ=ON -DVANTOR_WERROR=ON
}

build() {
  local dir=$1
  shift
  cmake --build "$dir" -j "$jobs" "$@"
}

# quietly COMMAND...: runs COMMAND with its output kept aside; shows the output only on failure.
quietly() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  ((status == 0)) || cat "$log" >&2
  rm -f "$log"
  return "$status"
}
