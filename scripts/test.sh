#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# The test programs and the program; the benchmarks are built by scripts/build.sh.
KORVANA_BUILD_TARGET=korvana_tests "$root/scripts/build.sh"
build=${KORVANA_BUILD_DIR:-$root/build}
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
