#!/usr/bin/env bash
# Builds the input-reader fuzz target with clang (in build-fuzz/) and runs it for the given
# number of seconds on a copy of the seed corpus. Crashing inputs are left in
# build-fuzz/artifacts/. With --no-build an absent target is skipped (exit 77).
#   tests/fuzz/run.sh 600
#   tests/fuzz/run.sh --no-build 20
set -euo pipefail
cd "$(dirname "$0")/../.."
build=1
if [ "${1:-}" = "--no-build" ]; then build=0; shift; fi
seconds="${1:-60}"
target=build-fuzz/tests/fuzz/read_fuzz
if [ "$build" = 1 ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVEL_BUILD_FUZZ=ON -DTOVEL_BUILD_TESTS=OFF -DTOVEL_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz --target read_fuzz -j4 >/dev/null
elif [ ! -x "$target" ]; then
  echo "fuzz target not built (tests/fuzz/run.sh builds it): skipped"
  exit 77
fi
# The target works in a folder of its own: the paths it is given must be absolute.
work="$PWD/build-fuzz/work"
artifacts="$PWD/build-fuzz/artifacts"
mkdir -p "$work/corpus" "$artifacts"
cp -n tests/fuzz/corpus/read/* "$work/corpus/" 2>/dev/null || true
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -artifact_prefix="$artifacts/" "$work/corpus"
