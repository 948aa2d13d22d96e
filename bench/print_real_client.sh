#!/usr/bin/env bash
# Times a print through the real program, as a store's staff meet it: the
# `ci` build's `manager` on a virtual 1920 x 1080 display against the
# service double program, logged in, on the textbook page (打印); per round
# a press on 资料 of 整本教材, the print dialog's preview loaded, then the tap
# on 打印, into a CUPS queue (below), until the reply. The row's document is served to
# the client by a file server of its own, as the service's file store would.
# Documents (DOCUMENTS, default "unit photo manual"):
#   unit    the service double's own 20-page textbook unit
#   photo   20 worksheets, each with a camera photo beside its text
#   manual  the first 311 pages of R's reference manual (r-doc-pdf)
#   label=path  any PDF file
# (photo and manual as bench/print_pipeline.sh makes them).
# Round after round, mutool draw -r 300 one process per page on the same
# CPU set renders the same merged file (the bench program's merge), then the
# client prints; the client runs on all cores and then, its threads and
# workers moved with `taskset -a -p`, on cores 0-7 (PRINT_CORES="all 8").
# Per document and CPU set it prints the medians of tap to done (from the
# press on 打印 until the host logs "Print job completed successfully", timed
# from outside, so that an older build without the trace is timed alike:
# BIN=its bin folder) and of mutool's render, the median of the rounds' ratios, the median split of the
# print's trace (bench/print_trace.awk, from the tap: workers ready, first and
# last page rendered, last PNG, call whole, the host's job, checks, spool,
# CUPS's answer, reply), the workers' summed peak memory (their VmHWM,
# sampled every 20 ms) and the client's peak. TRACE=1 also prints the last
# round's trace page by page.
# ROUNDS=N (default 5). AROUND_ROUND="stop-cmd;start-cmd" runs the first
# command before each timed round (mutool and the print) and the second after
# it: a way to quiet other load on the machine for just that long.
# KEEP=dir keeps the session (the manager's log, the double's) there.
# Expects the ci and bench presets built (BIN=, BENCH= name others).
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
BIN="${BIN:-${root}/build/ci/bin}"
bench="${BENCH:-${root}/build/bench/bench/print_pipeline_bench}"
[ -x "$bench" ] || { echo "build the bench preset first" >&2; exit 1; }
[ -x "${BIN}/manager" ] || { echo "build the ci preset first" >&2; exit 1; }
for tool in mutool python3 lpstat; do
  command -v $tool >/dev/null || { echo "$tool missing" >&2; exit 1; }
done
rounds="${ROUNDS:-5}"
documents="${DOCUMENTS:-unit photo manual}"
print_cores="${PRINT_CORES:-all 8}"
# The bench's own queue, made like the tests' one (scripts/test.d/cups) but
# stopped: it takes each job whole, as any queue does, and converts none,
# so that no round's filters (a book's take minutes) run beside the next
# round; each job is cancelled after its round. PRINTER names another queue
# to print into as it is, its output kept.
own_queue=""
if [ -n "${PRINTER:-}" ]; then
  printer="$PRINTER"
else
  printer="打印测速-PDF"
  own_queue=1
  lpstat -p "测试打印机-PDF" >/dev/null 2>&1 || { echo "no CUPS: scripts/test.d/cups" >&2; exit 1; }
  lpstat -p "$printer" >/dev/null 2>&1 ||
    lpadmin -p "$printer" -E -v "cups-pdf:/manager" -P /etc/cups/manager-cups-pdf.ppd 2>&1 | grep -v deprecated >&2
  cupsdisable "$printer" && cupsaccept "$printer" && cancel -a -x "$printer" || exit 1
fi
lpstat -p "$printer" >/dev/null 2>&1 || { echo "no CUPS queue ${printer}: scripts/test.d/cups" >&2; exit 1; }

work="$(mktemp -d)"
OUT="${work}/session"
E2E_LOGGING_RULES="manager.print.trace.debug=true"
# Xvfb, the double, the manager and the login (e2e_start, e2e_login, waitFor,
# control, fail); its clean-up ends them all on exit.
. "${root}/tests/e2e/e2e_session.sh"
# seconds, median, photo_sources, manual_source
. "${root}/bench/bench_sources.sh"
trap 'cleanup; [ -n "${KEEP:-}" ] && cp -r "$OUT" "$KEEP"; rm -rf "$work"' EXIT
mkdir -p "${work}/files"

# The documents' file server on a free port.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "${work}/files" >"${work}/files.log" 2>&1 &
PIDS+=($!)
waitFor 30 grep -q 'port [0-9]' "${work}/files.log" || fail "the file server did not start"
files_port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "${work}/files.log" | head -1)

# The print dialog starts on the printer used last.
mkdir -p "$OUT/home/com.tarnwick.manager"
printf '[General]\nselect_printer=%s\n' "$printer" >"$OUT/home/com.tarnwick.manager/manager.ini"
e2e_start 1920x1080
e2e_login 13812345678 abc123
# Places on the 1920 x 1080 home window, in window pixels: the rail's 打印
# and 课情, 资料 of the first row (整本教材) of the textbook page, and 打印 of
# the print dialog, which stands centred on the window.
RAIL_PRINT="44 247"
RAIL_COURSE="44 117"
ROW_MATERIAL="1698 181"
DIALOG_PRINT="1356 861"
sleep 1
press() { xdotool mousemove --window "$WINDOW" $1 click 1; }
lines() { grep -ac "$1" "$OUT/manager.log"; }
more_than() { [ "$(lines "$1")" -gt "$2" ]; }

# The textbook page with its first row's 资料 naming URL, its title NAME
# (the page asks "printTextbook" each time it opens).
open_textbook_page() {
  local entry asked
  # The catalogue as the double answers it, its first choice of each level
  # selected.
  entry=$(jq -c --arg u "$1" --arg name "$2" '.data |= (. + {term_id: .terms[0].id, edition_id: .editions[0].id,
      subject_id: .subjects[0].id, grade_id: .grades[0].id, type_id: .types[0].id}
    | .textbook.pdf = $u | .textbook.name = $name) | {func: "printTextbook", entry: .}' \
    "${root}/tools/service_double/fixtures/printTextbook.json")
  curl -sf --max-time 30 -X POST --data-binary "$entry" "http://127.0.0.1:${PORT}/__double/script" >/dev/null ||
    fail "the double took no script"
  asked=$(lines 'func: printTextbook')
  press "$RAIL_COURSE"; sleep 0.5
  press "$RAIL_PRINT"
  waitFor "$STEP_LIMIT" more_than 'func: printTextbook' "$asked" || fail "the textbook page asked nothing"
  sleep 1
}

# Sums the workers' VmHWM (kB) every 20 ms until the file STOP appears: the
# peak of each worker process, summed.
sample_workers() {
  local stop="$1" out="$2" pids
  : >"${out}.samples"
  while [ ! -e "$stop" ]; do
    pids=$(pgrep -d' ' -x render_worker) &&
      for pid in $pids; do echo "/proc/${pid}/status"; done | xargs grep -H '^VmHWM:' 2>/dev/null >>"${out}.samples"
    sleep 0.02
  done
  awk -F'[/:[:space:]]+' '{ if ($6 > peak[$3]) peak[$3] = $6 } END { for (p in peak) s += peak[p]; print s + 0 }' \
    "${out}.samples" >"$out"
}

# Every queue's jobs: `lpstat -o` given a queue whose name is not ASCII
# lists nothing.
queue_idle() { [ -z "$(lpstat -o 2>/dev/null)" ]; }
quiet() { [ -n "${AROUND_ROUND:-}" ] && bash -c "${AROUND_ROUND%%;*}"; return 0; }
loud() { [ -n "${AROUND_ROUND:-}" ] && bash -c "${AROUND_ROUND#*;}"; return 0; }

# On the round's CPU set (cpus, ncpu), as many at a time as it has cores.
mutool_per_page() {
  seq 1 "$pages" | taskset -c "$cpus" xargs -P "$ncpu" -I{} mutool draw -q -r 300 -o "${work}/page{}.png" "$merged" {} 2>/dev/null
}

# One round: the dialog opened and its preview loaded, then (quiet) mutool
# and the tap until the host's "Print job completed successfully", timed
# from outside (a build without the trace is timed alike); writes
# "tap-to-done mutool ratio workers-kB" and the trace's split.
round() {
  local previews done_lines m start end ok sampler from split
  previews=$(lines '文档加载完成')
  press "$ROW_MATERIAL"
  waitFor "$STEP_LIMIT" more_than "文档加载完成" "$previews" ||
    { import -window root "${SHOTS:-$work}/no-preview.png" 2>/dev/null; fail "the print dialog's preview did not load"; }
  sleep 1
  # A queue that converts its jobs is left to finish the last round's first.
  [ -n "$own_queue" ] || waitFor 1800 queue_idle || fail "the queue kept its jobs"
  done_lines=$(lines 'Print job completed successfully')
  from=$(($(wc -l <"$OUT/manager.log") + 1))
  quiet
  m=$(seconds mutool_per_page)
  rm -f "${work}/stop"
  sample_workers "${work}/stop" "${work}/workers" &
  sampler=$!
  start=$(date +%s.%N)
  press "$DIALOG_PRINT"
  ok=1
  while [ "$(lines 'Print job completed successfully')" -le "$done_lines" ]; do
    awk -v s="$start" -v n="$(date +%s.%N)" 'BEGIN { exit !(n - s > 120) }' && { ok=0; break; }
    sleep 0.005
  done
  end=$(date +%s.%N)
  loud
  touch "${work}/stop"; wait "$sampler"
  [ $ok = 1 ] || fail "the print did not complete"
  [ -n "$own_queue" ] && cancel -a -x "$printer"
  tail -n +"$from" "$OUT/manager.log" >"${work}/round.log"
  split=$(awk -f "${root}/bench/print_trace.awk" "${work}/round.log" 2>/dev/null) && echo "$split" >>"${work}/splits"
  awk -v s="$start" -v e="$end" -v m="$m" -v w="$(cat "${work}/workers")" \
    'BEGIN { printf "%.3f %.3f %.3f %d\n", e - s, m, (e - s) / m, w }' >>"${work}/rounds"
  # The dialog closes a second after its reply, and its toast holds every
  # press beneath it for two more.
  sleep 3.5
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for document in $documents; do
  merged="${work}/${document%%=*}-merged.pdf"
  case "$document" in
    unit)
      # Served by the double itself, at its file address.
      url=$(jq -r --arg p "$PORT" '"http://127.0.0.1:" + $p + "/files/" + (.data.textbook.pdf | split("/") | last | @uri)' \
        "${root}/tools/service_double/fixtures/printTextbook.json")
      "$bench" --write-merged "$merged" ;;
    photo)
      photos="$(photo_sources)" || { echo "photo: mate-backgrounds cannot be had, skipped"; continue; }
      # shellcheck disable=SC2086
      "$bench" --write-document photo "${work}/files/photo.pdf" $photos
      url="http://127.0.0.1:${files_port}/photo.pdf"
      "$bench" --write-merged "$merged" "${work}/files/photo.pdf" ;;
    manual)
      manual_source "${work}/files/manual.pdf" || { echo "manual: r-doc-pdf cannot be had, skipped"; continue; }
      url="http://127.0.0.1:${files_port}/manual.pdf"
      "$bench" --write-merged "$merged" "${work}/files/manual.pdf" ;;
    *=*)
      # label=path: any PDF file, served as the others.
      cp "${document#*=}" "${work}/files/${document%%=*}.pdf" || { echo "${document}: no such file" >&2; exit 2; }
      url="http://127.0.0.1:${files_port}/${document%%=*}.pdf"
      "$bench" --write-merged "$merged" "${work}/files/${document%%=*}.pdf"
      document="${document%%=*}" ;;
    *) echo "unknown document ${document}" >&2; exit 2 ;;
  esac
  pages="$(mutool show "$merged" trailer/Root/Pages/Count)"
  open_textbook_page "$url" "$document"
  for set in $print_cores; do
    if [ "$set" = all ]; then ncpu=$(nproc); label="${ncpu} cores"; else ncpu=$set; label="taskset -c 0-$((set - 1))"; fi
    cpus="0-$((ncpu - 1))"
    taskset -a -pc "$cpus" "$MANAGER" >/dev/null
    : >"${work}/rounds"; : >"${work}/splits"
    round  # warm-up: files in the page cache, the workers' program loaded
    : >"${work}/rounds"; : >"${work}/splits"
    for ((i = 0; i < rounds; i++)); do round; done
    col() { awk -v c="$1" '{ print $c }' "${work}/rounds" | median; }
    printf '%s (%s pages), %s, through the real client into %s (%s rounds, medians): tap to done %.2f s; mutool per page %.2f s; tap to done / mutool %.3f; workers peak %.0f MB; client peak %.0f MB\n' \
      "$document" "$pages" "$label" "$printer" "$(wc -l <"${work}/rounds")" "$(col 1)" "$(col 2)" "$(col 3)" \
      "$(($(col 4 | cut -d. -f1) / 1024))" "$(($(awk '/^VmHWM:/ { print $2 }' "/proc/${MANAGER}/status") / 1024))"
    if [ -s "${work}/splits" ]; then
      printf '%s, %s, trace (medians, ms from the tap):' "$document" "$label"
      for key in ready first last png in whole hostcall job checked spooled cups reply render_ms png_ms; do
        printf ' %s %s' "$key" "$(grep -oE "(^| )${key}=[0-9.]+" "${work}/splits" | cut -d= -f2 | median)"
      done
      printf '\n'
      if [ -n "${TRACE:-}" ]; then TABLE=1 awk -f "${root}/bench/print_trace.awk" "${work}/round.log"; fi
    fi
  done
  taskset -a -pc "0-$(($(nproc) - 1))" "$MANAGER" >/dev/null
done
running "$MANAGER" || fail "the manager ended"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
