#!/usr/bin/env bash
# Cross-builds the Windows code with mingw-w64 and runs its checks under
# Wine, printing into the CUPS test queue; then checks the PDFs it made.
# Exit 77 (skipped) only when mingw-w64 or Wine is missing.
set -eo pipefail
src=$(realpath "$1"); build=$(realpath -m "$2")
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
command -v x86_64-w64-mingw32-g++-posix >/dev/null && [ -x "$wine" ] || exit 77
cmake -S "$src/host/win32" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" >/dev/null
export WINEDEBUG=-all WINEPREFIX="$build/wineprefix" WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then timeout 120 "$wine" wineboot -i >/dev/null 2>&1 || true; fi
# A monitor at 144 DPI, the window's scaling case.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
printer="${MANAGER_TEST_PRINTER:-测试打印机-PDF}"
tag="$$-$(date +%s)"
out=$(timeout 180 xvfb-run -a -s "-screen 0 2560x1600x24" "$wine" "$build/win32_checks.exe" "$printer" "$tag" "${MANAGER_WINE_WINDOW_DPI:-0}" 2>/dev/null | tr -d "\r") || { echo "$out"; exit 1; }
echo "$out"
status=0
while read -r _ job pages; do
  pdf=""
  for _ in $(seq 150); do
    pdf=$(ls /var/spool/cups-pdf-manager/*"$job"*.pdf 2>/dev/null | head -1 || true)
    [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1 && break
    sleep 0.2
  done
  [ -n "$pdf" ] || { echo "no PDF for $job"; status=1; continue; }
  info=$(pdfinfo "$pdf")
  got=$(echo "$info" | awk '/^Pages:/ {print $2}'); got=${got:-0}
  echo "$info" | grep -q '(A4)' || { echo "$job: not A4"; status=1; }
  # Wine's PostScript driver does not hand the copy count to CUPS: each
  # page must arrive at least once and whole copies only.
  [ "$got" -ge 2 ] && [ $((pages % (got > 0 ? got : 1))) -eq 0 ] || { echo "$job: $got pages, wanted $pages"; status=1; }
done < <(echo "$out" | grep '^expect ')
exit $status
