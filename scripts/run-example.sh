#!/usr/bin/env bash
# Installs what is missing, builds the engine and runs it on the bundled river example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/need-packages.sh cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-charts-dev
scripts/build.sh
work=build/example-river
rm -rf "$work" && mkdir -p "$work"
cp examples/river/tovel.dat "$work/"
(cd "$work" && ../engine/tovel)
echo
echo "Run folder: $work"
echo "Status line of debug.out: $(head -n 1 "$work/debug.out")"
# Solve passes: the records between the words "solve" and "done" of progress.out.
passes=$(awk '$0==" solve"{s=1;next} $0==" done"{s=0} s' "$work/progress.out")
echo "Solve passes in progress.out: $(printf '%s\n' "$passes" | grep -c .)"
echo "Last pass (iteration, change, error, net extraction):$(printf '%s\n' "$passes" | tail -n 1)"
for f in "$work"/*.grd "$work"/*.bna; do [ -e "$f" ] && echo "  wrote $f"; done
true
