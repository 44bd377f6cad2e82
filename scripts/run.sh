#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
#   scripts/run.sh           the program against the services named in its settings
#   scripts/run.sh --stand   the program against the fake services of tests/stand, with a
#                            settings folder of its own (build/stand-home) written whole at
#                            each start; the stand stops when the program ends
# Without a display it runs under Xvfb (or set QT_QPA_PLATFORM=offscreen).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANA_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
# Only the program (and the stand when asked for): the test programs and benchmarks are
# built by scripts/test.sh and scripts/build.sh.
KORVANA_BUILD_TARGET=korvana "$root/scripts/build.sh"

run() {
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    xvfb-run -a "$build/korvana"
  else
    "$build/korvana"
  fi
}

if [ "${1:-}" != "--stand" ]; then
  run
  exit
fi

KORVANA_BUILD_TARGET=fake_stand "$root/scripts/build.sh"
home="$build/stand-home"
mkdir -p "$home"
printed="$home/stand.ini"
rm -f "$printed"
KORVANA_SOURCE_DIR="$root" "$build/tests/fake_stand" > "$printed" &
stand=$!
trap 'kill "$stand" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM
# The stand prints its whole settings file once it serves, the signer's line last: hosts,
# trusted CA, certificate store, a participant whose INN passes its check, its order-station
# connection and the signer.
for _ in $(seq 100); do
  grep -q '^ThumbPrint=' "$printed" 2>/dev/null && break
  kill -0 "$stand" 2>/dev/null || { echo "The stand did not start" >&2; exit 1; }
  sleep 0.1
done
grep -q '^ThumbPrint=' "$printed" || { echo "The stand did not start" >&2; exit 1; }
cp "$printed" "$home/Korvana.ini"
export KORVANA_HOME="$home"
run
