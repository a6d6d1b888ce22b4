#!/usr/bin/env bash
# Builds the benchmarks, writes the largest sniff workload (1000 planets,
# sixteen reports of 1000 lines, fifteen compared races) and measures:
#   1. the sniff in-process (bench_sniff: fastest and median run);
#   2. korvane-cli sniff (tsv and json) as a whole process against cat of the
#      same input files, and the ratios.
#
#   bench/run.sh [RUNS]      (default 50 process runs; 200 in-process runs)
#
# Builds into build-bench/ (or $KORVANE_BUILD_DIR). Uses hyperfine when it
# is installed, else a timed loop.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-50}
build_dir=${KORVANE_BUILD_DIR:-build-bench}
workload="$build_dir/workload"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_GUI=OFF -DKORVANE_BENCH=ON >/dev/null
cmake --build "$build_dir" --target bench_sniff korvane-cli >/dev/null
python3 bench/generate_workload.py "$workload"

cli="$build_dir/bin/korvane-cli"
inputs=("$workload/bench.kvs" "$workload/bench.map" "$workload"/bench.p{1..16})
export LC_ALL=C

echo "== in-process sniff"
"$build_dir/bin/bench_sniff" "$workload/bench.kvs" 200

echo "== korvane-cli sniff (tsv, json) against cat of its ${#inputs[@]} input files, $runs runs each"
# All read the same files and write what they produce to /dev/null.
"$cli" sniff "$workload/bench.kvs" --output /dev/null
tsv_cmd=("$cli" sniff "$workload/bench.kvs" --output /dev/null)
json_cmd=("$cli" sniff "$workload/bench.kvs" --format json --output /dev/null)
cat_cmd=(cat "${inputs[@]}")

if command -v hyperfine >/dev/null; then
  json="$build_dir/hyperfine.json"
  hyperfine -N --warmup 5 --runs "$runs" --export-json "$json" \
    "${tsv_cmd[*]}" "${json_cmd[*]}" "${cat_cmd[*]}" >&2
  read -r tsv_ms json_ms cat_ms < <(python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print(" ".join("%.3f" % (x["median"] * 1000) for x in r))' "$json")
else
  # Median of single timed runs, after a few warm-up runs.
  median_ms() {
    local i start end
    for i in 1 2 3 4 5; do "$@" >/dev/null; done
    for ((i = 0; i < runs; i++)); do
      start=$(date +%s%N)
      "$@" >/dev/null
      end=$(date +%s%N)
      echo $(((end - start) / 1000))
    done | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f\n", (NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2) / 1000 }'
  }
  tsv_ms=$(median_ms "${tsv_cmd[@]}")
  json_ms=$(median_ms "${json_cmd[@]}")
  cat_ms=$(median_ms "${cat_cmd[@]}")
fi
echo "median: korvane-cli tsv $tsv_ms ms, json $json_ms ms; cat $cat_ms ms"
awk -v t="$tsv_ms" -v j="$json_ms" -v c="$cat_ms" \
  'BEGIN { printf "ratio korvane-cli / cat: tsv %.2f (target below 3), json %.2f\n", t / c, j / c }'
