#!/usr/bin/env bash
# Times the print pipeline against `mutool draw -r 300` in one run, on the
# merged documents of the print road's cases:
#   unit         the service double's 20-page textbook unit (text, pictures)
#   book         a 311-page textbook of running text    (bench_documents.h)
#   illustrated  20 pages of text, each with a photograph
#   vector       a 40-page workbook of 1 MiB of vector paths a page
#   manual       a real book: the first 311 pages of R's reference manual,
#                from Debian's r-doc-pdf (fetched with apt-get download
#                into ~/.cache/print-bench the first time)
# The pipeline runs as the print dialog runs it (merged file to page maps,
# in render workers, told the page count as the preview tells it); mutool
# as one process per page with as many at a time as there are cores, and,
# for the documents of 40 pages or less, as one process. Everything runs
# once on all cores and once under `taskset -c 0,1`.
# The commands take turns round after round, so a machine whose speed
# drifts slows them alike: the figures are medians of the rounds and
# medians of each round's ratios. Last, per document, the summed peak
# memory of the pipeline and its workers, as the pipeline measures it, and
# where one process's time goes (`--profile`: opening, rendering, PNG).
# Then the whole print (`--print`), once: workers started ahead as the
# dialog starts them, the tap, rendering, the one "printWithCopies" call
# through the host's channel into the CUPS queue PRINTER (default the
# tests' 测试打印机-PDF, scripts/test.d/cups), until its reply: the times,
# the longest the event loop stood still, and the peak memory of the
# client-and-host process and of the workers. Skipped without the queue.
# Expects the bench preset built (BENCH=path names another build of it):
#   cmake --preset bench && cmake --build --preset bench -j3
# ROUNDS=N sets the rounds (default 7); DOCUMENTS="book vector" picks cases;
# CORES="all" or CORES="2" only one of the two CPU sets.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${BENCH:-${root}/build/bench/bench/print_pipeline_bench}"
[ -x "$bench" ] || { echo "build the bench preset first" >&2; exit 1; }
command -v mutool >/dev/null || { echo "mutool missing: apt-get install mupdf-tools" >&2; exit 1; }
rounds="${ROUNDS:-7}"
documents="${DOCUMENTS:-unit book illustrated vector manual}"
printer="${PRINTER:-测试打印机-PDF}"
cores="${CORES:-all 2}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pipeline() { "$bench" --pipeline "$merged" >"${work}/pipeline.out" 2>/dev/null; }
# mutool's warnings (no colour management in Debian's build) are dropped.
mutool_one() { mutool draw -q -r 300 -o "${work}/one%d.png" "$merged" 2>/dev/null; }
mutool_per_page() {
  seq 1 "$pages" | xargs -P "$(nproc)" -I{} mutool draw -q -r 300 -o "${work}/page{}.png" "$merged" {} 2>/dev/null
}
seconds() { local s e; s=$(date +%s.%N); "$@"; e=$(date +%s.%N); awk -v s="$s" -v e="$e" 'BEGIN { print e - s }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One set of rounds on one document; the CPU set is the caller's.
measure() {
  local label="$1" i p o m one=0
  [ "$pages" -le 40 ] && one=1
  : >"${work}/times"
  pipeline; mutool_per_page  # warm-up: files in the page cache
  for ((i = 0; i < rounds; i++)); do
    p=$(seconds pipeline); m=$(seconds mutool_per_page)
    o=0; [ "$one" = 1 ] && o=$(seconds mutool_one)
    echo "$p $m $o" >>"${work}/times"
  done
  col() { awk -v c="$1" '{ print $c }' "${work}/times" | median; }
  ratio() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "${work}/times" | median; }
  printf '%s, %s (%s cores, %s rounds): median seconds: pipeline %.3f, mutool per page %.3f' \
    "$document" "$label" "$(nproc)" "$rounds" "$(col 1)" "$(col 2)"
  [ "$one" = 1 ] && printf ', mutool one process %.3f' "$(col 3)"
  printf '\n%s, %s: median ratio pipeline / mutool per page %.3f' "$document" "$label" "$(ratio 1 2)"
  [ "$one" = 1 ] && printf ', pipeline / mutool one process %.3f' "$(ratio 1 3)"
  printf '\n'
  "$bench" --pipeline "$merged" 2>/dev/null | sed "s/^/${document}, ${label}: pipeline /"
}

# The real book: a manual no one here made, cut to a textbook's length.
manual_source() {
  local cache="${HOME}/.cache/print-bench" deb
  mkdir -p "$cache"
  if [ ! -f "${cache}/fullrefman.pdf" ]; then
    (cd "$cache" && apt-get download r-doc-pdf >/dev/null 2>&1) || return 1
    deb="$(ls "$cache"/r-doc-pdf_*.deb | head -n1)"
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$cache" --wildcards '*fullrefman.pdf' || return 1
    mv "$(find "$cache" -name fullrefman.pdf -path '*/usr/*' | head -n1)" "${cache}/fullrefman.pdf"
    rm -rf "$deb" "${cache}/usr"
  fi
  mutool merge -o "$1" "${cache}/fullrefman.pdf" 1-311
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
export -f pipeline mutool_one mutool_per_page seconds median measure
export bench work rounds
for document in $documents; do
  merged="${work}/${document}-merged.pdf"
  if [ "$document" = unit ]; then
    "$bench" --write-merged "$merged"
  elif [ "$document" = manual ]; then
    manual_source "${work}/manual.pdf" || { echo "manual: r-doc-pdf cannot be had, skipped"; continue; }
    "$bench" --write-merged "$merged" "${work}/manual.pdf"
  else
    "$bench" --write-document "$document" "${work}/${document}.pdf"
    "$bench" --write-merged "$merged" "${work}/${document}.pdf"
  fi
  pages="$(mutool show "$merged" trailer/Root/Pages/Count)"
  echo "${document}: ${pages} pages, $(($(stat -c %s "$merged") / 1024)) KiB merged;" \
    "one process: $("$bench" --profile "$merged" 2>/dev/null)"
  export document merged pages
  for set in $cores; do
    if [ "$set" = all ]; then measure "all cores"; else taskset -c 0,1 bash -c 'measure "taskset -c 0,1"'; fi
  done
  /usr/bin/time -o "${work}/peak" -f %M \
    bash -c 'seq 1 "$pages" | xargs -P "$(nproc)" -I{} mutool draw -q -r 300 -o "${work}/page{}.png" "$merged" {} 2>/dev/null'
  echo "${document}: peak RSS of the largest mutool draw -r 300 process: $(cat "${work}/peak") kB"
  if lpstat -p "$printer" >/dev/null 2>&1; then
    echo "${document}, whole print into ${printer}: $("$bench" --print "$merged" "$printer" 2>&1 | tail -n1)"
  else
    echo "${document}: no CUPS queue ${printer}, the whole print skipped"
  fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
