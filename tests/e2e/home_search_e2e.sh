#!/bin/bash
# The real manager on a virtual 1920 x 1080 display against the service
# double program: log in, press into the top bar where the member search
# field is drawn (8 below the top, 13 % of the window wide, centred right of
# the 90 wide rail), type, and check that the double received "memberSearch"
# with the typed keyword. A press 40 below the top bar, where the field once
# hung over the page, must not start a search.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
#   home_search_e2e.sh <bin dir> <output dir>
set -u
BIN=$1
OUT=$2
START_LIMIT=90
STEP_LIMIT=60

for tool in Xvfb xdotool jq curl; do
    command -v $tool >/dev/null || { echo "$tool missing: skipped"; exit 77; }
done
rm -rf "$OUT"
mkdir -p "$OUT/home"

PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for f in manager double; do
        echo "--- $f output (last lines)"
        tail -40 "$OUT/$f.log" 2>/dev/null
    done
    exit 1
}
waitFor() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}
control() { curl -sf --max-time 30 "http://127.0.0.1:$PORT$1"; }
# searches KEYWORD: how many "memberSearch" requests with that keyword arrived.
searches() {
    control /__double/requests |
        jq --arg k "$1" '[.[] | select(.envelope.funcs[0].func == "memberSearch" and .envelope.funcs[0].param.keyword == $k)] | length'
}
searched() { [ "$(searches "$1")" -ge 1 ]; }

Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>"$OUT/display" >"$OUT/xvfb.log" 2>&1 &
PIDS+=($!)
waitFor $START_LIMIT grep -q '^[0-9]' "$OUT/display" || fail "Xvfb did not start: $(cat "$OUT/xvfb.log")"
export DISPLAY=":$(head -1 "$OUT/display")"

"$BIN/service_double" --port 0 >"$OUT/double.log" 2>&1 &
PIDS+=($!)
waitFor $START_LIMIT grep -q "listening on" "$OUT/double.log" || fail "the service double did not start"
ENDPOINT=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$OUT/double.log" | head -1)
PORT=$(echo "$ENDPOINT" | sed 's|http://127.0.0.1:\([0-9]*\)/.*|\1|')

env QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="manager.route.debug=true" QT_MESSAGE_PATTERN="%{category}: %{message}" \
    MANAGER_SERVICE_ENDPOINT="$ENDPOINT" XDG_CONFIG_HOME="$OUT/home" XDG_CACHE_HOME="$OUT/home" \
    "$BIN/manager" >"$OUT/manager.log" 2>&1 &
PIDS+=($!)
waitFor $START_LIMIT grep -q "^manager.route: entered /login" "$OUT/manager.log" || fail "the login page did not open"
WINDOW=$(timeout $STEP_LIMIT xdotool search --sync --onlyvisible --name "Brellin" | head -1)
[ -n "$WINDOW" ] || fail "no window"
xdotool windowfocus --sync "$WINDOW" || fail "the window takes no focus"

# The login card's fields, as the login test finds them.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
FIELD_X=$((WIDTH - 128 - 404 + 42 + 160))
PHONE_Y=$((128 + 42 + 40 + 41 + 24))
PASSWORD_Y=$((PHONE_Y + 48 + 18))
xdotool mousemove --window "$WINDOW" $FIELD_X $PHONE_Y click 1
xdotool type --delay 30 "13812345678"
xdotool mousemove --window "$WINDOW" $FIELD_X $PASSWORD_Y click 1
xdotool type --delay 30 "abc123"
xdotool key Return
waitFor $STEP_LIMIT grep -q "^manager.route: entered /home" "$OUT/manager.log" || fail "the client did not enter /home"

# The home window fills the screen; the design size is the screen's, so
# design pixels are window pixels here.
maximised() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    [ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1080 ]
}
waitFor $STEP_LIMIT maximised || fail "the home window is ${WIDTH}x${HEIGHT}, not maximised"
FIELD_WIDTH=$((1920 * 13 / 100))
SEARCH_X=$((90 + (1920 - 90 - FIELD_WIDTH) / 2 + FIELD_WIDTH / 2))
SEARCH_Y=$((8 + 12))
# Let the window settle on its new size before pressing.
sleep 1

# Below the top bar lies the first page, not the field.
xdotool mousemove --window "$WINDOW" $SEARCH_X $((60 + 40)) click 1
xdotool type --delay 60 "139"
sleep 2
[ "$(searches 139)" = 0 ] || fail "a press under the top bar reached the search field"

xdotool mousemove --window "$WINDOW" $SEARCH_X $SEARCH_Y click 1
xdotool type --delay 60 "138"
waitFor $STEP_LIMIT searched 138 || fail "no memberSearch for 138: $(control /__double/requests | jq -c '[.[].envelope.funcs[0].func]')"
kill -0 "${PIDS[2]}" 2>/dev/null || fail "the manager ended"
echo "PASS: the search field in the top bar searched for the typed text"
exit 0
