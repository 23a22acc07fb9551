#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it with the given arguments:
#   bash scripts/run.sh [ARGS...]
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$root/scripts/setup.sh"

# The program to build and start (the one place to choose another, such as the desktop viewer
# when the arguments name a file).
target=vantor
program="$root/build/src/cli/vantor"

quietly configure_plain
quietly build "$root/build" --target "$target"
exec "$program" "$@"
