#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
#   scripts/need-packages.sh cmake g++
# With --list FILE SECTION..., the packages of those sections of the list file instead
# (scripts/packages.txt: one package a line under "[section]" headings, "#" starts a comment).
#   scripts/need-packages.sh --list scripts/packages.txt programs tests
set -euo pipefail
packages=()
if [ "${1:-}" = "--list" ]; then
  list="$2"
  shift 2
  while IFS= read -r pkg; do packages+=("$pkg"); done < <(
    awk -v wanted=" $* " '
      { sub(/#.*/, ""); gsub(/^[ \t]+|[ \t]+$/, "") }
      $0 == "" { next }
      /^\[.*\]$/ { section = substr($0, 2, length($0) - 2); next }
      index(wanted, " " section " ") { print }' "$list")
  if [ ${#packages[@]} -eq 0 ]; then
    echo "need-packages.sh: no packages in the sections \"$*\" of $list" >&2
    exit 1
  fi
else
  packages=("$@")
fi
missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
