#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/need-packages.sh cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev gdal-bin xvfb xauth libopenmpi-dev openmpi-bin fonts-liberation2
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
