#!/usr/bin/env bash
# Configures the project in ./build and builds the targets named on the command line, or every
# target (the tests and the benchmarks included) when none is named:
#   scripts/build.sh programs      the engines, the interactive program and the converter
#   scripts/build.sh               everything
# A new build folder is generated for Ninja where it is installed; one that exists keeps the
# generator it was made with.
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
if [ ! -e build/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
