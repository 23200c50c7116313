#!/usr/bin/env bash
# Takes the pictures of the Korvane manual again from the program (docs/images/*.png): builds
# the picture-taking program and the engine in build/ and walks the Dam example through the
# menus on the offscreen platform. The manuals are rendered again at the next build.
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j4 --target korvane_screenshots tovel
QT_QPA_PLATFORM=offscreen build/docs/korvane_screenshots examples build/bin/tovel docs/images
ls -l docs/images
