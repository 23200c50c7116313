#!/usr/bin/env bash
# Installs what is missing, builds everything (the programs, the tests and the benchmarks)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/need-packages.sh --list scripts/packages.txt programs tests
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
