#!/usr/bin/env bash
# Builds with the address and undefined-behaviour sanitizers in build-sanitize/ and runs the
# tests there: "engine" (the default) the engine and its tests, "app" the interactive program's
# tests (core and windows, the windows on the offscreen platform), "all" both. Not part of the
# everyday test command: a sanitized build takes long, and its tests run a few times slower.
# JOBS sets the build's and the tests' parallel jobs (the number of processors).
#   scripts/run-sanitizers.sh
#   JOBS=3 scripts/run-sanitizers.sh app
set -euo pipefail
cd "$(dirname "$0")/.."
part="${1:-engine}"
case "$part" in
  engine|app|all) ;;
  *) echo "usage: $0 [engine|app|all]" >&2; exit 2 ;;
esac
jobs="${JOBS:-$(nproc)}"
# How long the build and the tests took, said at the end whether the tests passed or not.
trap 'echo "run-sanitizers.sh $part: $((SECONDS / 60)) min $((SECONDS % 60)) s"' EXIT
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# GCC's "undefined" leaves out float-cast-overflow (a NaN or a huge double converted to an
# integer): it is asked for by name. GCC's maybe-uninitialized analysis gives false warnings
# inside the standard library's regular expressions under the sanitizers: that warning is left
# out of this build.
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow"
flags+=" -fno-omit-frame-pointer -Wno-maybe-uninitialized"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVEL_BUILD_BENCH=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
available=$(cmake --build build-sanitize --target help)
targets=()
if [ "$part" != app ]; then
  targets+=(tovel tovel-small)
  if grep -qw 'tovel-mpi' <<<"$available"; then targets+=(tovel-mpi); fi
  for folder in formats base driver elements solver output analysis; do
    targets+=("engine_${folder}_tests")
    if compgen -G "tests/engine/$folder/*_bothtest.cpp" >/dev/null; then targets+=("engine_${folder}_small_tests"); fi
  done
fi
if [ "$part" != engine ]; then
  # Every test program of the interactive program, core and windows, as the build defines them.
  mapfile -t programs < <(grep -o '\bapp_[a-z_]*_\(ui\)\?tests\b' <<<"$available" | sort -u)
  targets+=("${programs[@]}")
fi
# The tests are listed once they are built, by running them: what they leave at exit then is
# looked at by the runs below, not by the listing.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize -j"$jobs" --target "${targets[@]}"
# The message-passing runs leak only inside the MPI library, the windows' runs only inside Qt's
# and the font libraries' own caches: those leaks are suppressed. Whole stacks, and MPI's
# components kept loaded to the end, let the suppressions find their frames.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0"
export OMPI_MCA_mca_base_component_disable_dlclose=1
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
regex='^engine_'
case "$part" in app) regex='^app_' ;; all) regex='^(engine|app)_' ;; esac
ctest --test-dir build-sanitize -R "$regex" --output-on-failure -j"$jobs" --timeout 3000
