#!/usr/bin/env bash
# Times the print pipeline against `mutool draw -r 300` in one run, on the
# same merged 20-page document: the pipeline as the print dialog runs it
# (merged file to page maps, in render workers), mutool as one process,
# and mutool as one process per page with as many at a time as there are
# cores. Everything runs once on all cores and once under `taskset -c 0,1`.
# The three commands take turns round after round, so a machine whose
# speed drifts slows them alike: the figures are medians of the rounds and
# medians of each round's ratios. Last, the summed peak memory of the
# pipeline and its workers, as the pipeline measures it, and mutool's.
# Expects the bench preset built:
#   cmake --preset bench && cmake --build --preset bench -j3
# ROUNDS=N sets the rounds (default 9).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${root}/build/bench/bench/print_pipeline_bench"
[ -x "$bench" ] || { echo "build the bench preset first" >&2; exit 1; }
command -v mutool >/dev/null || { echo "mutool missing: apt-get install mupdf-tools" >&2; exit 1; }
rounds="${ROUNDS:-9}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
merged="${work}/merged.pdf"
"$bench" --write-merged "$merged"
pages="$(mutool show "$merged" trailer/Root/Pages/Count)"

pipeline() { "$bench" --pipeline "$merged" >"${work}/pipeline.out" 2>/dev/null; }
# mutool's warnings (no colour management in Debian's build) are dropped.
mutool_one() { mutool draw -q -r 300 -o "${work}/one%d.png" "$merged" 2>/dev/null; }
mutool_per_page() {
  seq 1 "$pages" | xargs -P "$(nproc)" -I{} mutool draw -q -r 300 -o "${work}/page{}.png" "$merged" {} 2>/dev/null
}
seconds() { local s e; s=$(date +%s.%N); "$@"; e=$(date +%s.%N); awk -v s="$s" -v e="$e" 'BEGIN { print e - s }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One set of rounds; the CPU set is the caller's (taskset or none).
measure() {
  local label="$1" i p o m
  : >"${work}/times"
  pipeline; mutool_one; mutool_per_page  # warm-up: files in the page cache
  for ((i = 0; i < rounds; i++)); do
    p=$(seconds pipeline); o=$(seconds mutool_one); m=$(seconds mutool_per_page)
    echo "$p $o $m" >>"${work}/times"
  done
  col() { awk -v c="$1" '{ print $c }' "${work}/times" | median; }
  ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "${work}/times" | median; }
  printf '%s (%s cores, %s rounds): median seconds: pipeline %.3f, mutool one process %.3f, mutool per page %.3f\n' \
    "$label" "$(nproc)" "$rounds" "$(col 1)" "$(col 2)" "$(col 3)"
  printf '%s: median ratios: pipeline / mutool per page %.3f, pipeline / mutool one process %.3f\n' \
    "$label" "$(ratio 1 3)" "$(ratio 1 2)"
  "$bench" --pipeline "$merged" 2>/dev/null | sed "s/^/${label}: pipeline /"
}

echo "document: ${pages} pages; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
export -f pipeline mutool_one mutool_per_page seconds median measure
export bench merged pages work rounds
measure "all cores"
taskset -c 0,1 bash -c 'measure "taskset -c 0,1"'
/usr/bin/time -o "${work}/peak" -f %M mutool draw -q -r 300 -o "${work}/one%d.png" "$merged" 2>/dev/null
echo "peak RSS, mutool draw -r 300 one process: $(cat "${work}/peak") kB"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
