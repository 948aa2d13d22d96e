#!/usr/bin/env bash
# Cross-builds the Windows code with mingw-w64 and runs its checks under
# Wine, printing into the CUPS test queue; then checks the PDFs it made.
# Also signs a stand-in installer with a throw-away publisher for the
# installer checks. Exit 77 (skipped) only when mingw-w64 or Wine is missing.
set -eo pipefail
src=$(realpath "$1"); build=$(realpath -m "$2")
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
command -v x86_64-w64-mingw32-g++-posix >/dev/null && [ -x "$wine" ] || exit 77
command -v osslsigncode >/dev/null || { echo "osslsigncode is missing (scripts/deps installs it)"; exit 1; }
cmake -S "$src/host/win32" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" >/dev/null

# The stand-in installer: unsigned, signed by a publisher made for this run,
# and signed with one byte of its code changed afterwards.
installers="$build/installers"
rm -rf "$installers" && mkdir -p "$installers" && cd "$installers"
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Manager Test Root" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout publisher.key -out publisher.csr -subj "/CN=Manager Test Publisher" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' > publisher.cnf
openssl x509 -req -in publisher.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out publisher.pem -days 2 \
  -extfile publisher.cnf 2>/dev/null
cp "$build/fake_installer.exe" unsigned.exe
osslsigncode sign -certs publisher.pem -key publisher.key -n "manager" -in unsigned.exe -out signed.exe >/dev/null
cp signed.exe tampered.exe
printf 'X' | dd of=tampered.exe bs=1 seek=2000 conv=notrunc 2>/dev/null
rm -f ./*.key
cd - >/dev/null
export WINEDEBUG=-all WINEPREFIX="$build/wineprefix" WINEDLLOVERRIDES="mscoree,mshtml="
# A first wineboot on a busy machine now and then leaves a prefix without
# its system DLLs, and every later run in that prefix fails: start again.
for _ in 1 2 3; do
  [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] && break
  rm -rf "$WINEPREFIX"
  timeout 120 "$wine" wineboot -i >/dev/null 2>&1 || true
done
# A monitor at 144 DPI, the window's scaling case.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
winepath_of() { echo "Z:$(echo "$1" | tr / '\\')"; }
printer="${MANAGER_TEST_PRINTER:-测试打印机-PDF}"
tag="$$-$(date +%s)"
out=$(timeout 180 xvfb-run -a -s "-screen 0 2560x1600x24" "$wine" "$build/win32_checks.exe" "$printer" "$tag" "${MANAGER_WINE_WINDOW_DPI:-0}" "$(winepath_of "$installers")" 2>/dev/null | tr -d "\r") || { echo "$out"; exit 1; }
echo "$out"
# The PDF of a job, once CUPS has written it.
pdf_of() {
  local pdf=""
  for _ in $(seq 150); do
    pdf=$(ls /var/spool/cups-pdf-manager/*"$1"*.pdf 2>/dev/null | head -1 || true)
    [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1 && break
    sleep 0.2
  done
  echo "$pdf"
}
status=0
while read -r _ job sizes; do
  pdf=$(pdf_of "$job")
  [ -n "$pdf" ] || { echo "no PDF for $job"; status=1; continue; }
  info=$(pdfinfo "$pdf")
  echo "$info" | grep -q '(A4)' || { echo "$job: not A4"; status=1; }
  # Wine's PostScript driver hands the copies to CUPS in its job ticket, and
  # this queue writes collated copies out in full (uncollated ones once):
  # every page, copy after copy, one picture a page.
  got=$(echo "$info" | awk '/^Pages:/ {print $2}')
  order=$(pdfimages -list "$pdf" | awk 'NR > 2 {print $4 "x" $5}' | paste -sd ' ')
  [ "$got" = "$(echo "$sizes" | wc -w)" ] && [ "$order" = "$sizes" ] ||
    { echo "$job: $got pages ($order), wanted $sizes"; status=1; }
done < <(echo "$out" | grep '^expect ')
while read -r _ job; do
  pdf=$(pdf_of "$job")
  [ -n "$pdf" ] || { echo "no PDF for $job"; status=1; continue; }
  info=$(pdfinfo "$pdf")
  echo "$info" | grep -q '^Page size: *595 x 842 pts (A4)' && echo "$info" | grep -q '^Page rot: *0$' ||
    { echo "$job: not portrait A4"; status=1; }
  # Its page of 210 x 297 pixels, drawn over the whole sheet, comes to 25
  # pixels an inch; fitted to the short side of a landscape sheet, to 36.
  ppi=$(pdfimages -list "$pdf" | awk 'NR > 2 {print $13 "x" $14}' | sort -u | paste -sd ' ')
  [ "$ppi" = 25x25 ] || { echo "$job: page drawn at $ppi pixels an inch, not over the whole sheet"; status=1; }
done < <(echo "$out" | grep '^portrait ')
exit $status
