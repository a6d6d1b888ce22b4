#!/usr/bin/env bash
# The desktop program against its targets, on the largest workload:
#   1. "Sniff >>" pressed to the result window painted (in-process median)
#      against a whole korvane-cli sniff of the same workspace: at most 1.5x;
#   2. start to the main window's first paint against a bare Qt Widgets
#      window on the same platform: at most 1.5x;
#   3. the map's pointer move with the panel's repaint (bench_map): < 0.2 ms.
#
#   bench/run_desktop.sh [RUNS]     (default 30)
#
# Uses the display when there is one, else a virtual one (xvfb-run) when
# installed, else the offscreen platform. Builds into build-bench-desktop/
# (or $KORVANE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-30}
build_dir=${KORVANE_BUILD_DIR:-build-bench-desktop}
workload="$build_dir/workload"

if [ -z "${DISPLAY:-}" ] && [ -z "${KORVANE_IN_XVFB:-}" ] && command -v xvfb-run >/dev/null; then
  KORVANE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
[ -z "${DISPLAY:-}" ] && export QT_QPA_PLATFORM=offscreen
echo "platform: ${QT_QPA_PLATFORM:-xcb on ${DISPLAY}}"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=ON -DKORVANE_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target bench_desktop bench_map korvane-cli >/dev/null
python3 bench/generate_workload.py "$workload" >/dev/null
export LC_ALL=C
# A store of its own, so that no user setting (a last workspace) takes part.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# Median wall time of whole runs of a command, in ms, after a few warm-ups.
median_ms() {
  local i start end
  for i in 1 2 3; do "$@" >/dev/null 2>&1; done
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  done | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f\n", t[int((NR + 1) / 2)] / 1000 }'
}

bin="$build_dir/bin"
# The CLI's output goes to a throw-away file, never through --output to a device.
scratch=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME" "$scratch"' EXIT
cli_ms=$(median_ms "$bin/korvane-cli" sniff "$workload/bench.kvs" --output "$scratch/out.tsv")
gui_ms=$("$bin/bench_desktop" sniff "$workload/bench.kvs" "$runs" 2>/dev/null | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p')
echo "Sniff >> to the painted result window: median $gui_ms ms; korvane-cli sniff: median $cli_ms ms"
awk -v g="$gui_ms" -v c="$cli_ms" 'BEGIN { printf "ratio %.2f (target at most 1.5): %s\n", g / c, g / c <= 1.5 ? "met" : "MISSED" }'

korvane_ms=$(median_ms "$bin/bench_desktop" start korvane)
bare_ms=$(median_ms "$bin/bench_desktop" start bare)
echo "start to the first paint: korvane main window median $korvane_ms ms; bare Qt Widgets window $bare_ms ms"
awk -v k="$korvane_ms" -v b="$bare_ms" 'BEGIN { printf "ratio %.2f (target at most 1.5): %s\n", k / b, k / b <= 1.5 ? "met" : "MISSED" }'

echo "== map (pointer moves: target below 0.2 ms)"
"$bin/bench_map" 101 2>/dev/null | grep -i pointer
