#!/usr/bin/env bash
# Configures and builds into build/ (or $KORVANA_BUILD_DIR): everything, or the target
# named by $KORVANA_BUILD_TARGET. KORVANA_WERROR=ON makes every compiler warning an
# error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANA_BUILD_DIR:-$root/build}
# Paths relative to the checkout and no working folder in ccache's hash, so a clone
# elsewhere (CI) reuses the cache; the sloppiness lets the precompiled headers be cached.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${KORVANA_WERROR:+-DKORVANA_WERROR="$KORVANA_WERROR"} "$@"
cmake --build "$build" --parallel "$(nproc)" ${KORVANA_BUILD_TARGET:+--target "$KORVANA_BUILD_TARGET"}
