#!/usr/bin/env bash
# Builds a fuzz target with clang (in build-fuzz/) and runs it for the given number of seconds
# on a copy of its seed corpus: read (the input reader, the default), solution (the
# solution readers), modelfile (the interactive program's model-file reader), surfergrid (its
# grid readers and the plots of what they read), shapefile (the converter's shapefile reader
# and conversion), transport, observations and wellfile (the transport, observation and well
# imports), bnaconvert and bbmconvert (the basemap conversions), mesh (the mesh and property
# files and the element index), basemap (the basemap reader and its drawing), worldfile (a
# georeferenced image's world file), dem (the DEM import), inifile (Korvane.ini), demconvert
# (the DEM import through the stand-in for Surfer: USGS DEM and what GDAL reads), drawing (the
# basemap import of a DXF through the stand-in and OGR), layout (the layout of a model's files
# in the stand-in, written as a PDF) and media (the geologic media file). With the
# name "all" every target runs in turn for the given seconds. Crashing inputs are left in build-fuzz/artifacts/. With --no-build an
# absent target is skipped (exit 77). FUZZ_TIMEOUT sets the seconds one input may take (10; more
# on a loaded machine, where a slow start passes for a hang).
#   tests/fuzz/run.sh 600
#   tests/fuzz/run.sh 300 solution
#   tests/fuzz/run.sh 600 modelfile
#   tests/fuzz/run.sh 600 shapefile
#   tests/fuzz/run.sh 600 surfergrid
#   tests/fuzz/run.sh --no-build 20
set -euo pipefail
cd "$(dirname "$0")/../.."
build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
seconds="${1:-60}"
name="${2:-read}"
if [ "$name" = all ]; then
  status=0
  for each in read solution modelfile surfergrid shapefile transport observations wellfile bnaconvert bbmconvert \
              mesh basemap worldfile dem inifile demconvert drawing layout media; do
    echo "== $each"
    if [ "$build" = 1 ]; then "$0" "$seconds" "$each" || status=$?; else "$0" --no-build "$seconds" "$each" || status=$?; fi
  done
  exit "$status"
fi
target=build-fuzz/tests/fuzz/${name}_fuzz
if [ "$build" = 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVEL_BUILD_FUZZ=ON -DTOVEL_BUILD_TESTS=OFF -DTOVEL_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz --target "${name}_fuzz" -j4 >/dev/null
elif [ ! -x "$target" ]; then
  echo "fuzz target not built (tests/fuzz/run.sh builds it): skipped"
  exit 77
fi
# The target works in a folder of its own: the paths it is given must be absolute.
work="$PWD/build-fuzz/work/$name"
artifacts="$PWD/build-fuzz/artifacts"
mkdir -p "$work/corpus" "$artifacts"
cp -n tests/fuzz/corpus/"$name"/* "$work/corpus/" 2>/dev/null || true
# The targets of the stand-in for Surfer run GDAL and Qt, whose own leaks are not the program's.
case "$name" in demconvert|drawing|layout) export LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" ;; esac
# The shapefile target may allocate only about what its files hold.
extra=$(case "$name" in shapefile) echo -malloc_limit_mb=64 ;; esac)
# The target's scratch folders lie under the fuzz build, made afresh for each run: a run cut
# short by a time-out or a crash leaves nothing in the system's temporary folder.
scratch="$PWD/build-fuzz/tmp/$name"
rm -rf "$scratch"
mkdir -p "$scratch"
TMPDIR="$scratch" "$target" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 $extra -max_len="$(case "$name" in solution) echo 65536 ;; modelfile|shapefile|surfergrid|transport|observations|wellfile|bnaconvert|bbmconvert|basemap|worldfile|dem|inifile|demconvert|drawing|layout|media) echo 16384 ;; mesh) echo 65536 ;; *) echo 4096 ;; esac)" \
  -artifact_prefix="$artifacts/" "$work/corpus"
