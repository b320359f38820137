#!/usr/bin/env bash
# Builds everything and runs every test. BUILD_DIR and extra cmake options
# (for example -DKIN_SANITIZE=ON, or -DKIN_WERROR=ON to make warnings errors as
# CI does) may be given: tools/test.sh [BUILD_DIR [CMAKE_OPTION...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
