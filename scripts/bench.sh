#!/usr/bin/env bash
# Runs every benchmark of bench/README.md's table and prints that table with the
# figures measured now: each goal's median paired ratio (min-max) and whether it is met,
# and the machine's cores and load. With --update the table in bench/README.md is
# replaced by the one printed.
#
#   scripts/bench.sh [--update] [program ...]
#
# The benchmarks are built first (scripts/build.sh builds them with the program).
# KORVANA_BUILD_DIR names another build folder; KORVANA_BENCH_RUNS more pairs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVANA_BUILD_DIR:-$root/build}
readme=$root/bench/README.md
update=0
if [[ ${1:-} == --update ]]; then
  update=1
  shift
fi
only=("$@")
if ((update && ${#only[@]})); then
  echo "--update writes the whole table: run it without naming programs" >&2
  exit 2
fi

[[ -d $build ]] || { echo "no build folder $build: run scripts/build.sh first" >&2; exit 1; }
cmake --build "$build" --parallel "$(nproc)" >/dev/null

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
load_before=$(cut -d' ' -f1 /proc/loadavg)

# The rows of the README's table: | `program` | what | reference | goal | [measured |]
rows=$(grep -E '^\| `[a-z_]+_bench` \|' "$readme")
table=$logs/table.md
{
  echo "| program | what it runs | reference | goal | measured: median paired ratio (min–max) |"
  echo "|---|---|---|---|---|"
} >"$table"

while IFS= read -r row; do
  program=$(sed -E 's/^\| `([a-z_]+)` \|.*/\1/' <<<"$row")
  # The first four cells as the README has them.
  cells=$(awk -F' \\| ' '{ sub(/^\| /, ""); printf "%s | %s | %s | %s", $1, $2, $3, $4 }' <<<"$row")
  cells=${cells% |}
  if ((${#only[@]})) && [[ ! " ${only[*]} " == *" $program "* ]]; then
    continue
  fi
  log=$logs/$program.log
  echo "running $program ..." >&2
  if [[ -x $build/bench/$program ]]; then
    QT_QPA_PLATFORM=offscreen "$build/bench/$program" >"$log" 2>&1 || true
  else
    echo "not built: $build/bench/$program" >"$log"
  fi
  # One entry per goal line: "<label>: median (min–max) met|NOT met".
  measured=$(awk '
    /goal (<=|>=) ?[0-9.]+x\)?: (met|NOT met)/ || /goal (<=|>=) ?[0-9.]+x: (met|NOT met)/ {
      label = $0; sub(/:.*/, "", label)
      verdict = ($0 ~ /NOT met/) ? "NOT met" : "met"
      if (match($0, /median paired ratio [0-9.]+x \(min [0-9.]+x, max [0-9.]+x/)) {
        part = substr($0, RSTART, RLENGTH)
        gsub(/median paired ratio |\(min |max |x/, "", part); split(part, v, /,? /)
        figure = sprintf("%sx (%sx–%sx)", v[1], v[2], v[3])
      } else if (match($0, /= [0-9.]+x the/)) {
        figure = substr($0, RSTART + 2, RLENGTH - 6)
      } else if (match($0, /not measured/)) {
        figure = "not measured"
      } else {
        figure = ""
      }
      # The label'"'"'s last part names the goal among several (the key, the reply, ...).
      n = split(label, parts, /, /); short = parts[n]
      # Two goals of one label differ in what is compared ("<label>: A vs B: program ...").
      compared = $0; sub(/^[^:]*: /, "", compared)
      if (!sub(/: program .*/, "", compared)) compared = ""
      if (short in seen && compared != "") short = short " (" compared ")"
      seen[short] = 1
      count++; labels[count] = short; figures[count] = figure " " verdict
    }
    END {
      for (i = 1; i <= count; i++)
        out = out (i > 1 ? "; " : "") (count > 1 ? labels[i] ": " : "") figures[i]
      print out
    }' "$log")
  [[ -n $measured ]] || measured="no goal line (see $program's output)"
  echo "| \`$program\` | ${cells#*| } | $measured |" >>"$table"
  grep -E 'goal (<=|>=)' "$log" >&2 || tail -3 "$log" >&2
done <<<"$rows"

load_after=$(cut -d' ' -f1 /proc/loadavg)
stamp="Measured $(date -u +%Y-%m-%d) on $(nproc) cores, load $load_before before and $load_after after (1 minute)."
echo
echo "$stamp"
echo
cat "$table"

if ((update)); then
  # The table and its stamp line replace the old ones; the text around them stays.
  awk -v table="$table" -v stamp="$stamp" '
    /^Measured [0-9-]+ on [0-9]+ cores/ { stamped = 1; next }
    stamped && /^$/ { stamped = 0; next }
    /^\| program \|/ && !done {
      print stamp; print ""
      while ((getline line < table) > 0) print line
      done = 1; skipping = 1; next
    }
    skipping && /^\|/ { next }
    { skipping = 0; print }' "$readme" >"$logs/readme" && cp "$logs/readme" "$readme"
  echo "bench/README.md updated" >&2
fi
