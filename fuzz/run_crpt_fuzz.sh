#!/usr/bin/env bash
# Builds the cash-register file reader with libFuzzer (clang, address and undefined-behaviour
# checks) and runs it for a bounded time (CRPT_FUZZ_SECONDS, default 30). The reader is
# compiled here with the few project sources it needs, apart from the main build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${CRPT_FUZZ_SECONDS:-30}
if ! command -v clang++ >/dev/null; then
  echo "crpt fuzz: clang++ missing, skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" -I"$root/tests" $(pkg-config --cflags Qt6Core) \
  "$root/fuzz/crpt_fuzz.cpp" "$root/src/info/core/crpt_reader.cpp" "$root/src/info/core/fiscal_texts.cpp" \
  "$root/src/platform/cp1251.cpp" "$root/src/core/text_helpers.cpp" "$root/src/core/shared_state.cpp" \
  $(pkg-config --libs Qt6Core) -o "$work/crpt_fuzz"
mkdir -p "$work/corpus"
CRPT_FUZZ_SEEDS="$work/corpus" "$work/crpt_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$work/corpus" 2>"$work/log" || { tail -n 60 "$work/log"; exit 1; }
grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" "$work/log" || true
echo "crpt fuzz: no crash in ${seconds} s"
