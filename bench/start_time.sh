#!/usr/bin/env bash
# Times the start: from launch until the titled window "Brellin门店管理系统"
# is mapped, against a bare Qt Widgets window of the same size (1280 x 720,
# bench/start_time/bare_window.cpp) as the toolkit's floor, in one run on
# one display. bench/start_time/map_watch.c starts each program and stops
# the clock when the X server reports the window mapped and titled; it reads
# the program's resident memory at that moment and kills it.
# The programs take turns launch after launch (the order flips each round,
# so a machine whose speed drifts slows them alike), after one launch each
# that is not counted (files in the page cache). It prints every launch,
# then per program the median time, the median memory and the ratio of the
# median times to the bare window's.
#   bench/start_time.sh [LABEL=MANAGER ...]
# Without arguments it times build/ci/bin/manager; give several to compare
# builds side by side in one run (each is a `manager` with its `data/`).
# Last, for each build that has them, the time the first request adds to
# load the network module and the first print to load the print and PDF
# merge modules (bench/start_time/module_load.cpp, median of 5; empty for a
# module the build lacks).
# LAUNCHES=N sets the launches of each (default 9). DISPLAY names an X
# display of 1920 x 1080 without a window manager (an Xvfb); without it the
# script starts an Xvfb of its own.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
launches="${LAUNCHES:-9}"
title="Brellin门店管理系统"

labels=()
programs=()
[ "$#" -gt 0 ] || set -- "manager=${root}/build/ci/bin/manager"
for spec in "$@"; do
  case "$spec" in
    *=*) labels+=("${spec%%=*}"); programs+=("$(realpath "${spec#*=}")") ;;
    *) labels+=("$(basename "$(dirname "$(dirname "$(realpath "$spec")")")")"); programs+=("$(realpath "$spec")") ;;
  esac
done
for p in "${programs[@]}"; do
  [ -x "$p" ] || { echo "no program at ${p}: build the ci preset first" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "${work}/map_watch" "${root}/bench/start_time/map_watch.c" -lxcb
c++ -O2 -fPIC -std=c++17 -o "${work}/bare_window" "${root}/bench/start_time/bare_window.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)
c++ -O2 -fPIC -std=c++17 -o "${work}/module_load" "${root}/bench/start_time/module_load.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)

if [ -z "${DISPLAY:-}" ]; then
  exec 3<> "${work}/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"${work}/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "${work}/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "${work}/display")"
fi
size="$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')"
[ "$size" = "1920x1080" ] || echo "warning: display ${DISPLAY} is ${size:-unknown}, not 1920x1080" >&2

# A user of their own, shared by every launch: the client's preferences and
# cache folder, and Qt's runtime folder, start empty with the run.
mkdir -p "${work}/config" "${work}/cache" "${work}/data" "${work}/runtime"
chmod 0700 "${work}/runtime"
export XDG_CONFIG_HOME="${work}/config" XDG_CACHE_HOME="${work}/cache" XDG_DATA_HOME="${work}/data" \
  XDG_RUNTIME_DIR="${work}/runtime" QT_QPA_PLATFORM=xcb
unset QT_LOGGING_RULES

# One launch of program N (0 is the bare window): "ms kB" into its file.
launch() {
  local n="$1" out
  # The last program's end settles first (its memory, the server's clean-up).
  sleep 0.3
  if [ "$n" -eq 0 ]; then
    out="$("${work}/map_watch" "$title" "${work}/bare_window" "$title" 2>>"${work}/stderr")"
  else
    out="$("${work}/map_watch" "$title" "${programs[n - 1]}" 2>>"${work}/stderr")"
  fi || { echo "launch of ${names[n]} failed:" >&2; cat "${work}/stderr" >&2; exit 1; }
  echo "$out" >>"${work}/times.${n}"
  printf '  %-10s %8s ms %8s kB\n' "${names[n]}" $out
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

names=("bare" "${labels[@]}")
count=${#names[@]}
echo "display ${DISPLAY} (${size}), ${launches} launches each, load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((n = 0; n < count; n++)); do launch "$n" >/dev/null; : >"${work}/times.${n}"; done
for ((i = 1; i <= launches; i++)); do
  echo "round ${i}"
  if ((i % 2)); then
    for ((n = 0; n < count; n++)); do launch "$n"; done
  else
    for ((n = count - 1; n >= 0; n--)); do launch "$n"; done
  fi
done

floor="$(cut -d' ' -f1 "${work}/times.0" | median)"
echo
printf '%-10s %10s %10s %12s %12s\n' program "median ms" "range ms" "median kB" "x bare"
for ((n = 0; n < count; n++)); do
  t="$(cut -d' ' -f1 "${work}/times.${n}" | median)"
  r="$(cut -d' ' -f2 "${work}/times.${n}" | median)"
  range="$(cut -d' ' -f1 "${work}/times.${n}" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print lo "-" hi }')"
  printf '%-10s %10s %10s %12s %12s\n' "${names[n]}" "$t" "$range" "$r" "$(awk -v t="$t" -v f="$floor" 'BEGIN { printf "%.2f", t / f }')"
done

modules=(app_network host_print app_pdf_merge)
for ((n = 1; n < count; n++)); do
  data="$(dirname "${programs[n - 1]}")/data"
  ls "$data"/*host_print* "$data"/*app_pdf_merge* >/dev/null 2>&1 || continue
  [ -n "${printed_header:-}" ] || { echo; printf '%-10s %18s %18s %18s\n' program "network module ms" "print module ms" "merge module ms"; printed_header=1; }
  for _ in 1 2 3 4 5; do "${work}/module_load" "$data" "${modules[@]}" 2>>"${work}/stderr"; done >"${work}/modules.${n}"
  printf '%-10s' "${names[n]}"
  for column in 1 2 3; do
    printf ' %18s' "$(cut -d' ' -f"$column" "${work}/modules.${n}" | grep -v '^-$' | median)"
  done
  echo
done
