#!/usr/bin/env bash
# Times the print pipeline against `mutool draw -r 300` in one run, then
# measures the peak memory of each on its own (GNU time's maximum resident
# set size). Expects the bench preset built:
#   cmake --preset bench && cmake --build --preset bench -j3
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${root}/build/bench/bench/print_pipeline_bench"
[ -x "$bench" ] || { echo "build the bench preset first" >&2; exit 1; }
command -v mutool >/dev/null || { echo "mutool missing: apt-get install mupdf-tools" >&2; exit 1; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench" --benchmark_counters_tabular=true

peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "peak RSS, merge + all page maps (whole process): $(peak "$bench" --benchmark_filter='^BM_PrintPipeline/') kB"
echo "peak RSS, render step alone: $(peak "$bench" --benchmark_filter='^BM_RenderMerged/png:1/raw:4/') kB"
# mutool draws the same merged document the pipeline renders.
"$bench" --write-merged "${work}/merged.pdf"
echo "peak RSS, mutool draw -r 300: $(peak mutool draw -q -r 300 -o "${work}/out%d.png" "${work}/merged.pdf") kB"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
