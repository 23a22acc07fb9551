#!/usr/bin/env bash
# Installs every system package VantorPreview needs on Debian 12 and generates the locales the
# tests use. Silent and quick when everything is already present. Safe to run repeatedly.
set -euo pipefail

# One package per line; add new ones anywhere in the list.
packages=(
  build-essential
  cmake
  ninja-build
  ccache
  clang
  libclang-rt-14-dev # ASan, UBSan and libFuzzer runtimes for clang 14
  googletest
  libgtest-dev
  libbenchmark-dev
  clang-format
  locales
  python3
  python3-openpyxl       # number-format oracle: writes the table of codes and values
  gnumeric               # number-format oracle: ssconvert
  libreoffice-calc-nogui # number-format oracle: soffice --headless
  zlib1g-dev             # deflate
  libzip-dev             # ZIP packages (xlsx, ods)
  libpugixml-dev         # XML parts
  libfontconfig-dev      # finding font files by family
  libfreetype-dev        # font metrics
  fonts-crosextra-carlito # metric-compatible Calibri
  fonts-crosextra-caladea # metric-compatible Cambria
  fonts-liberation2      # metric-compatible Arial, Times New Roman, Courier New
  fonts-dejavu-core      # wide-coverage fallback
  pkg-config
  qt6-base-dev           # the desktop viewer (Qt 6 Widgets) and its Qt Test programs
  xvfb                   # a real X server for the viewer's screenshot test
  xauth                  # xvfb-run needs it
)

# Locales the test command needs (as `locale -a` spells them, and as /etc/locale.gen does).
locales=(
  "de_DE.UTF-8 UTF-8"
  "en_US.UTF-8 UTF-8"
)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "setup.sh: need root (or sudo) to run: $*" >&2
    exit 1
  fi
}

# --- packages -----------------------------------------------------------------------------------
declare -A installed=()
while read -r name status; do
  [[ $status == installed ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for package in "${packages[@]}"; do
  [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done

if ((${#missing[@]} > 0)); then
  echo "setup.sh: installing ${missing[*]}" >&2
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  # apt's chatter goes to a log that is shown only when something fails.
  if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq >"$log" 2>&1 ||
    ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "setup.sh: package installation failed" >&2
    exit 1
  fi
fi

# --- locales ------------------------------------------------------------------------------------
available=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
need_locale_gen=0
for entry in "${locales[@]}"; do
  name=${entry%% *}                                          # de_DE.UTF-8
  normalized=$(tr '[:upper:]' '[:lower:]' <<<"${name/UTF-8/utf8}") # de_de.utf8
  if ! grep -qxF "$normalized" <<<"$available"; then
    need_locale_gen=1
    if ! grep -qxF "$entry" /etc/locale.gen 2>/dev/null; then
      if grep -qxF "# $entry" /etc/locale.gen 2>/dev/null; then
        as_root sed -i "s/^# ${entry}\$/${entry}/" /etc/locale.gen
      else
        echo "$entry" | as_root tee -a /etc/locale.gen >/dev/null
      fi
    fi
  fi
done
if ((need_locale_gen)); then
  echo "setup.sh: generating locales" >&2
  as_root locale-gen >/dev/null
fi
