#!/usr/bin/env bash
# Builds the benchmarks, writes the largest sniff workload (1000 planets,
# sixteen reports of 1000 lines, fifteen compared races) and measures:
#   1. the sniff in-process, on a fresh workspace each round (bench_sniff:
#      fastest and median run; target: median below 4.5 ms);
#   2. korvane-cli sniff as a whole process against cat of the same input
#      files into a pipe, in one alternating run (A B A B ...) per format:
#      --format json --output FILE, and --format tsv to standard output
#      into a pipe; target: median at most 3 times that of cat; then, to
#      read those figures by, the start of either program alone and the
#      cost of replacing the output file (temporary, sync, rename) against
#      a pipe;
#   3. the HTML export of 100 and 1000 rows, alternating round by round
#      (bench_html; target: 1000 rows at most 12 times 100 rows).
#
#   bench/run.sh [PAIRS]     (default 31 pairs, at least 15; 200 in-process runs)
#
# Builds into build-bench/ (or $KORVANE_BUILD_DIR). Whatever the programs
# write goes to a temporary folder that is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

pairs=${1:-31}
if ((pairs < 15)); then
  echo "bench/run.sh: at least 15 pairs" >&2
  exit 2
fi
build_dir=${KORVANE_BUILD_DIR:-build-bench}
workload="$build_dir/workload"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_GUI=OFF -DKORVANE_BENCH=ON >/dev/null
cmake --build "$build_dir" --target bench_sniff bench_html bench_pairs korvane-cli >/dev/null
python3 bench/generate_workload.py "$workload"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cli="$build_dir/bin/korvane-cli"
pairs_bin="$build_dir/bin/bench_pairs"
inputs=("$workload/bench.kvs" "$workload/bench.map" "$workload"/bench.p{1..16})
export LC_ALL=C

echo "== in-process sniff, fresh workspace each round"
"$build_dir/bin/bench_sniff" "$workload/bench.kvs" 200

echo "== korvane-cli sniff against cat of its ${#inputs[@]} input files into a pipe, $pairs alternating pairs"
echo "-- json, --output to a file"
"$pairs_bin" "$pairs" 3 3 json "$cli" sniff "$workload/bench.kvs" --format json --output "$scratch/out.json" \
  -- cat cat "${inputs[@]}"
echo "-- tsv, to standard output into a pipe"
"$pairs_bin" "$pairs" 3 3 tsv "$cli" sniff "$workload/bench.kvs" --format tsv -- cat cat "${inputs[@]}"
echo "-- for reading the above: the start of each program alone (korvane-cli --version, cat of no file)"
: >"$scratch/empty"
"$pairs_bin" "$pairs" 3 0 start "$cli" --version -- cat cat "$scratch/empty"
echo "-- and what the file replacement of --output costs (json written to standard output into a pipe)"
"$pairs_bin" "$pairs" 3 0 file "$cli" sniff "$workload/bench.kvs" --format json --output "$scratch/out.json" \
  -- pipe "$cli" sniff "$workload/bench.kvs" --format json

echo "== HTML export"
"$build_dir/bin/bench_html"
