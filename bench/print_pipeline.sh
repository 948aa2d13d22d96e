#!/usr/bin/env bash
# Times the print pipeline against `mutool draw -r 300` in one run, on the
# merged documents of the print road's cases:
#   unit         the service double's 20-page textbook unit (text, pictures)
#   book         a 311-page textbook of running text    (bench_documents.h)
#   illustrated  20 pages of text, each with a photograph
#   vector       a 40-page workbook of 1 MiB of vector paths a page
#   photo        20 worksheets, each with a camera photo beside its text:
#                the Canon and Minolta photos of Debian's mate-backgrounds
#                (fetched with apt-get download into ~/.cache/print-bench
#                the first time)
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
# Then the whole print (`--print`), round after round in turn with mutool
# per page on all cores: workers started ahead as the dialog starts them,
# the tap, rendering with each page going into the one "printWithCopies"
# call as it is ready, the call through the host's channel into the CUPS
# queue PRINTER (default the tests' 测试打印机-PDF, scripts/test.d/cups),
# until its reply. It reports the medians of tap to reply and of where the
# time after the last rendered page goes (last page rendered -> message
# whole -> host checks done, every page looked at and in the spool -> spool
# written to its end -> the queue took it -> reply), mutool's time and the
# median ratio of the two, the longest the event loop stood still, and the
# peak memory of the client-and-host process and of the workers. Skipped
# without the queue. Each print runs with the trace of the print road on
# (app/tools/print/print_trace.h), and bench/print_trace.awk splits it: the
# medians of when, from the tap, the workers had the file open, the first
# and the last page was rendered, the last PNG was encoded, the last page
# reached the client, the call was whole, the host's back end had it, CUPS
# created the job, the host's last check, the last page spooled, CUPS took
# the document, the reply came; and a page's render and PNG in its worker.
# TRACE=1 also prints the whole trace of the last round, page by page.
# The whole print runs on all cores and under `taskset -c 0-7`
# (PRINT_CORES="all 8" by default), mutool per page on the same set. COMPARE=path names another build's bench program,
# whose print takes its turn in the same rounds (an older build's split is
# what it can tell).
# Expects the bench preset built (BENCH=path names another build of it):
#   cmake --preset bench && cmake --build --preset bench -j3
# ROUNDS=N sets the rounds (default 7); DOCUMENTS="book vector" picks cases;
# CORES="all" or CORES="2" only one of the two CPU sets; PRINT_ONLY=1 runs
# only the whole print.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${BENCH:-${root}/build/bench/bench/print_pipeline_bench}"
[ -x "$bench" ] || { echo "build the bench preset first" >&2; exit 1; }
command -v mutool >/dev/null || { echo "mutool missing: apt-get install mupdf-tools" >&2; exit 1; }
rounds="${ROUNDS:-7}"
documents="${DOCUMENTS:-unit book illustrated vector photo manual}"
printer="${PRINTER:-测试打印机-PDF}"
cores="${CORES:-all 2}"
print_cores="${PRINT_CORES:-all 8}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# seconds, median, and the documents fetched from Debian (photo_sources, manual_source)
. "${root}/bench/bench_sources.sh"

pipeline() { "$bench" --pipeline "$merged" >"${work}/pipeline.out" 2>/dev/null; }
# mutool's warnings (no colour management in Debian's build) are dropped.
mutool_one() { mutool draw -q -r 300 -o "${work}/one%d.png" "$merged" 2>/dev/null; }
mutool_per_page() {
  seq 1 "$pages" | xargs -P "$(nproc)" -I{} mutool draw -q -r 300 -o "${work}/page{}.png" "$merged" {} 2>/dev/null
}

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

# The numbers of a `--print` line in order: pages, PNG MB, tap to reply s,
# last page rendered s, then ms after it: message whole, host checks done,
# spool written, queue took it, reply, in all; the event loop's longest
# stand-still ms, this process's peak MB, its base MB, the workers' MB and
# count. Nothing for a print that failed.
print_fields() { grep -v 'NOT printed' | grep 'tap to reply' | tail -n1 | grep -oE '[0-9]+(\.[0-9]+)?' | paste -sd' '; }

# The whole print ROUNDS times, each round: mutool per page, then this
# build's print and COMPARE's when given, in turns at going first. The CPU
# set is the caller's; LABEL names it.
print_rounds() {
  local i m label builds=("this build=${bench}")
  [ -n "${COMPARE:-}" ] && builds+=("compared=${COMPARE}")
  : >"${work}/mutool-print"
  for b in "${builds[@]}"; do : >"${work}/print-${b%%=*}"; : >"${work}/split-${b%%=*}"; done
  for ((i = 0; i < rounds; i++)); do
    m=$(seconds mutool_per_page)
    echo "$m" >>"${work}/mutool-print"
    # The builds take turns at going first.
    [ "$i" -gt 0 ] && builds=("${builds[@]:1}" "${builds[0]}")
    for b in "${builds[@]}"; do
      QT_LOGGING_RULES="manager.print.trace.debug=true" "${b#*=}" --print "$merged" "$printer" >"${work}/trace-${b%%=*}" 2>&1
      print_fields <"${work}/trace-${b%%=*}" | awk -v m="$m" 'NF >= 15 { print $0, $3 / m }' >>"${work}/print-${b%%=*}"
      awk -f "${root}/bench/print_trace.awk" "${work}/trace-${b%%=*}" >>"${work}/split-${b%%=*}" || true
    done
  done
  m=$(median <"${work}/mutool-print")
  for b in "${builds[@]}"; do
    label="${b%%=*}"
    f() { awk -v c="$1" '{ print $c }' "${work}/print-${label}" | median; }
    if [ ! -s "${work}/print-${label}" ]; then
      echo "${document}, ${LABEL}, whole print into ${printer} (${label}): NOT printed"
      continue
    fi
    printf '%s, %s, whole print into %s (%s, %s of %s rounds printed, medians): tap to reply %.2f s, last page rendered %.2f s; after it: message whole +%.0f ms, host checks done +%.0f ms, spool written +%.0f ms, queue took it +%.0f ms, reply +%.0f ms (%.0f ms in all); mutool per page %.2f s; tap to reply / mutool per page %.3f; event loop still at most %.0f ms; peak memory: this process %.0f MB, workers %.0f MB\n' \
      "$document" "$LABEL" "$printer" "$label" "$(wc -l <"${work}/print-${label}")" "$rounds" "$(f 3)" "$(f 4)" "$(f 5)" \
      "$(f 6)" "$(f 7)" "$(f 8)" "$(f 9)" "$(f 10)" "$m" "$(f 16)" "$(f 11)" "$(f 12)" "$(f 14)"
    # The trace's stages, each the median of the rounds that traced it.
    if grep -q '^ready=' "${work}/split-${label}"; then
      printf '%s, %s, trace (%s, medians, ms from the tap):' "$document" "$LABEL" "$label"
      for key in ready first last png in whole hostcall job checked spooled cups reply render_ms png_ms; do
        printf ' %s %s' "$key" "$(grep -oE "(^| )${key}=[0-9.]+" "${work}/split-${label}" | cut -d= -f2 | median)"
      done
      printf '\n'
    fi
    if [ -n "${TRACE:-}" ]; then TABLE=1 awk -f "${root}/bench/print_trace.awk" "${work}/trace-${label}" || true; fi
  done
  return 0
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
export -f pipeline mutool_one mutool_per_page seconds median measure print_fields print_rounds
export bench work rounds root printer
for document in $documents; do
  merged="${work}/${document}-merged.pdf"
  if [ "$document" = unit ]; then
    "$bench" --write-merged "$merged"
  elif [ "$document" = photo ]; then
    photos="$(photo_sources)" || { echo "photo: mate-backgrounds cannot be had, skipped"; continue; }
    # shellcheck disable=SC2086
    "$bench" --write-document photo "${work}/photo.pdf" $photos
    "$bench" --write-merged "$merged" "${work}/photo.pdf"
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
  if [ -z "${PRINT_ONLY:-}" ]; then
    for set in $cores; do
      if [ "$set" = all ]; then measure "all cores"; else taskset -c 0,1 bash -c 'measure "taskset -c 0,1"'; fi
    done
    /usr/bin/time -o "${work}/peak" -f %M \
      bash -c 'seq 1 "$pages" | xargs -P "$(nproc)" -I{} mutool draw -q -r 300 -o "${work}/page{}.png" "$merged" {} 2>/dev/null'
    echo "${document}: peak RSS of the largest mutool draw -r 300 process: $(cat "${work}/peak") kB"
  fi
  if lpstat -p "$printer" >/dev/null 2>&1; then
    export COMPARE TRACE
    for set in $print_cores; do
      if [ "$set" = all ]; then LABEL="$(nproc) cores" print_rounds
      else LABEL="taskset -c 0-$((set - 1))" taskset -c "0-$((set - 1))" bash -c 'print_rounds'; fi
    done
  else
    echo "${document}: no CUPS queue ${printer}, the whole print skipped"
  fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
