#!/usr/bin/env bash
# Builds the engine and its tests with the address and undefined-behaviour sanitizers in
# build-sanitize/ and runs the engine tests there. Not part of the everyday test command: a
# sanitized build takes long, and its tests run a few times slower.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# GCC's maybe-uninitialized analysis gives false warnings inside the standard library's
# regular expressions under the sanitizers: that warning is left out of this build.
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Wno-maybe-uninitialized"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEL_BUILD_BENCH=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
targets=(tovel tovel-small)
if cmake --build build-sanitize --target help | grep -qw 'tovel-mpi'; then targets+=(tovel-mpi); fi
for folder in formats base driver elements solver output analysis; do
  targets+=("engine_${folder}_tests")
  if compgen -G "tests/engine/$folder/*_bothtest.cpp" >/dev/null; then targets+=("engine_${folder}_small_tests"); fi
done
cmake --build build-sanitize -j"${JOBS:-$(nproc)}" --target "${targets[@]}"
# The message-passing runs leak only inside the MPI library: its leaks are suppressed. Whole
# stacks, and MPI's components kept loaded to the end, let the suppressions find its frames.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0"
export OMPI_MCA_mca_base_component_disable_dlclose=1
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize -R '^engine_' --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 3000
