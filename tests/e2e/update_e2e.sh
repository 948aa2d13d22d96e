#!/bin/bash
# The real manager on a virtual 1920 x 1080 display against the service
# double program, which offers a newer client: once the banner's download
# is complete, a tap on "去更新" must hand no installer to the desktop. A
# stand-in xdg-open, first on the manager's PATH, records what it is handed
# (Qt's desktop services open files through it on Linux); only the
# installer's folder may reach it, and the client stays running.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
#   update_e2e.sh <bin dir> <output dir>
set -u
BIN=$1
OUT=$2
. "$(dirname "$0")/e2e_session.sh"

mkdir -p "$OUT/stand-in"
HANDED="$OUT/handed.txt"
cat >"$OUT/stand-in/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$HANDED"
STANDIN
chmod +x "$OUT/stand-in/xdg-open"
export PATH="$OUT/stand-in:$PATH"
# The installer folder is made in the cache folder, which e2e_start puts
# in this run's own home; the temporary folder, shared by every user, is
# one of this run's own too, so that an installer folder made there shows.
export TMPDIR="$OUT/tmp"
mkdir -p "$TMPDIR"
INSTALLER_DIR="$OUT/home/com.tarnwick.manager/manager/updateVersion"

e2e_start 1920x1080
# The next check is answered with a newer version whose installer the
# double serves itself.
INSTALLER_URL="http://127.0.0.1:$PORT/files/manager2.0.1.exe"
OFFER=$(jq -cn --arg url "$INSTALLER_URL" \
    '{func: "checkNewVersion", entry: {data: {update: true, info: {version: "Ver：2.0.1", download_url: $url, remind_word: "新"}}}}')
curl -sf --max-time 30 -X POST "http://127.0.0.1:$PORT/__double/script" -d "$OFFER" >/dev/null ||
    fail "the double takes no script"
e2e_login 13812345678 abc123
waitFor $STEP_LIMIT grep -q "^Status: complete" "$OUT/manager.log" || fail "the installer's download did not complete"

maximised() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    [ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1080 ]
}
waitFor $STEP_LIMIT maximised || fail "the home window is ${WIDTH}x${HEIGHT}, not maximised"
sleep 1
# The top bar (60 high) ends, from the right, with the close (45) and
# minimise (45) boxes, 44 of space, the print entry (115) and 80 of space:
# the 301 wide banner's right edge lies at 1591. Its 88 wide button ends
# the banner's row, whose text before it is as wide as the font draws it:
# 1535 lies on the button for any width of that text within 30 of the
# design's.
xdotool mousemove --window "$WINDOW" 1535 30 click 1
# A client that hands over an installer ends 500 ms later; the folder is
# handed at once.
sleep 2
running $MANAGER || fail "the manager ended after 去更新; the desktop was handed: $(cat "$HANDED" 2>/dev/null)"
! grep -q "manager2.0.1.exe" "$HANDED" 2>/dev/null || fail "the installer reached the desktop: $(cat "$HANDED")"
[ "$(cat "$HANDED" 2>/dev/null)" = "file://$INSTALLER_DIR" ] ||
    fail "the desktop was handed: $(cat "$HANDED" 2>/dev/null) (did the tap miss 去更新?)"
grep -q "left to be installed by hand: .*manager2.0.1.exe" "$OUT/manager.log" || fail "the log does not say why"
! grep -q "路径错误" "$OUT/manager.log" || fail "the installer's path was refused"
[ "$(stat -c %a "$INSTALLER_DIR")" = 700 ] || fail "the installer folder is open to others: $(stat -c %a "$INSTALLER_DIR")"
[ ! -e "$TMPDIR/updateVersion" ] || fail "the installer folder was made in the temporary folder"
echo "PASS: 去更新 handed the desktop only the installer's folder and the client stays"
exit 0
