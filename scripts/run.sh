#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
# Without a display it runs under Xvfb (or set QT_QPA_PLATFORM=offscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Only the program: the test programs and benchmarks are built by scripts/test.sh and scripts/build.sh.
KORVANA_BUILD_TARGET=korvana "$root/scripts/build.sh"
build=${KORVANA_BUILD_DIR:-$root/build}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$build/korvana"
fi
exec "$build/korvana"
