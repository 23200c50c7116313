#!/usr/bin/env bash
# Installs what is missing, builds the engine and runs it on the bundled river example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/need-packages.sh cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev
scripts/build.sh
work=build/example-river
rm -rf "$work" && mkdir -p "$work"
cp examples/river/tovel.dat "$work/"
(cd "$work" && ../engine/tovel)
echo
echo "Run folder: $work"
echo "Status line of debug.out: $(head -n 1 "$work/debug.out")"
for f in "$work"/*.grd "$work"/*.bna; do [ -e "$f" ] && echo "  wrote $f"; done
true
