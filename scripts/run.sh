#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it with the given arguments:
#   bash scripts/run.sh [ARGS...]
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$root/scripts/setup.sh"

# The headless tool when the first argument is one of its commands (convert, info, cells, --help,
# --version, -h); otherwise the desktop viewer, on the file the arguments name (if any).
case "${1:-}" in
convert | info | cells | --help | -h | --version)
  target=vantor
  program="$root/build/src/cli/vantor"
  ;;
*)
  target=VantorPreview
  program="$root/build/src/app/VantorPreview"
  ;;
esac

quietly configure_plain
quietly build "$root/build" --target "$target"
exec "$program" "$@"
