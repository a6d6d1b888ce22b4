#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds, as many at
# once as there are cores.
#
#   fuzz/run.sh [SECONDS] [TARGET...]      (default: 60 seconds, all targets)
#
# Each target grows its own corpus in build-fuzz/corpus/TARGET, seeded from
# fuzz/corpus/TARGET. A crash, leak or undefined behaviour leaves its input
# in fuzz/crashes/ and makes the script exit non-zero. Logs: build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_universe fuzz_report fuzz_settings fuzz_html_export fuzz_sort_filter)
build_dir=build-fuzz
jobs=$(nproc)

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKORVANE_FUZZ=ON -DKORVANE_GUI=OFF -DKORVANE_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "${targets[@]}"

mkdir -p fuzz/crashes "$build_dir/logs"
# Every input is written to a file: keep those writes in memory.
[ -w /dev/shm ] && export TMPDIR=/dev/shm

run_target() {
  local target=$1 max_len=4096
  # A universe needs room for more than 1000 planet lines.
  [ "$target" = fuzz_universe ] && max_len=16384
  mkdir -p "$build_dir/corpus/$target"
  "$build_dir/bin/$target" "$build_dir/corpus/$target" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="fuzz/crashes/$target-" \
    >"$build_dir/logs/$target.log" 2>&1
}

pids=() status=0
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzzing $target for $seconds s"
  run_target "$target" &
  pids+=("$!")
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "${targets[$i]}: FAILED, see $build_dir/logs/${targets[$i]}.log and fuzz/crashes/"
    status=1
  fi
done

for target in "${targets[@]}"; do
  log="$build_dir/logs/$target.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -n 's/.*cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\).*/cov \1, ft \2, corpus \3/p')
  echo "$target: ${execs:-?} runs, ${rate:-?}/s, ${cov:-no coverage line}"
done
exit $status
