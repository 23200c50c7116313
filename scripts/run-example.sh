#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests) into build/bin and runs the
# engine on the bundled river example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/need-packages.sh --list scripts/packages.txt programs
scripts/build.sh programs
work=build/example-river
rm -rf "$work" && mkdir -p "$work"
cp examples/river/tovel.dat "$work/"
(cd "$work" && ../bin/tovel)
echo
echo "Run folder: $work"
echo "Status line of debug.out: $(head -n 1 "$work/debug.out")"
# Solve passes: the records between the words "solve" and "done" of progress.out.
passes=$(awk '$0==" solve"{s=1;next} $0==" done"{s=0} s' "$work/progress.out")
echo "Solve passes in progress.out: $(printf '%s\n' "$passes" | grep -c .)"
echo "Last pass (iteration, change, error, net extraction):$(printf '%s\n' "$passes" | tail -n 1)"
# Particle paths: one header line per particle in tracks.bna (its quoted label first).
if [ -e "$work/tracks.bna" ]; then
  echo "Particles tracked in tracks.bna: $(grep -c '^"' "$work/tracks.bna")"
fi
# Contour BNA files start with a polyline named " Level "; the other BNA files are layouts.
is_contour() { head -c 8 "$1" | grep -q '^" Level '; }
for f in "$work"/*.grd "$work"/*.bna; do [ -e "$f" ] && ! is_contour "$f" && echo "  wrote $f"; done
echo "Contour files (levels, and the lines of each level as BNA and GENERATE):"
for f in "$work"/*.lvl "$work"/*.bna "$work"/*.gen; do
  [ -e "$f" ] || continue
  case "$f" in
    *.lvl) echo "  wrote $f ($(grep -c . "$f") levels)" ;;
    *.bna) is_contour "$f" && echo "  wrote $f ($(grep -c '^" Level ' "$f") lines)" ;;
    *.gen) echo "  wrote $f" ;;
  esac
done
# A model file that the interactive program wrote while a modeller's session was driven
# through its windows (a well and a river on a new model, solved and contoured), in a run
# folder of its own: Korvane opens it, Execute runs the engine there and Output plots the heads.
model=build/example-korvane
rm -rf "$model" && mkdir -p "$model"
cp examples/Valley/* "$model/"
echo
echo "Open the Valley model in Korvane, run it with Execute > Solve Grid and Track and plot"
echo "its heads with Output > Plot Contours > Head:"
echo "  build/bin/korvane $model/Valley.fwl"
true
