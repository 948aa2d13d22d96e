#!/bin/bash
# Sourced by the end-to-end scripts: the real manager on a virtual X display
# of its own against the service double program, and the login card filled
# in as a user fills it. Expects BIN and OUT; exits 77 (skipped) when Xvfb,
# xdotool, jq or curl is missing.
#   e2e_start WIDTHxHEIGHT   Xvfb, the double (ENDPOINT, PORT) and the manager
#                            (MANAGER, WINDOW) up, the login page open;
#                            E2E_LOGGING_RULES adds logging rules
#   e2e_login PHONE PASSWORD types into the login card, presses Enter and
#                            waits for "/home" to be entered

# Every wait is for a condition; the limits only end a run that hangs, so
# they are generous for a slow, busy machine.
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
# waitFor SECONDS COMMAND...: runs the command until it succeeds.
waitFor() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.1
    done
}
running() { kill -0 "$1" 2>/dev/null; }
# GET on the double's control interface.
control() { curl -sf --max-time 30 "http://127.0.0.1:$PORT$1"; }

e2e_start() {
    # A display of its own: Xvfb picks a free number and writes it to fd 4.
    Xvfb -displayfd 4 -screen 0 "$1x24" -nolisten tcp 4>"$OUT/display" >"$OUT/xvfb.log" 2>&1 &
    PIDS+=($!)
    waitFor $START_LIMIT grep -q '^[0-9]' "$OUT/display" || fail "Xvfb did not start: $(cat "$OUT/xvfb.log")"
    export DISPLAY=":$(head -1 "$OUT/display")"

    "$BIN/service_double" --port 0 >"$OUT/double.log" 2>&1 &
    PIDS+=($!)
    waitFor $START_LIMIT grep -q "listening on" "$OUT/double.log" || fail "the service double did not start"
    ENDPOINT=$(sed -n 's/.*listening on \(http[^ ]*\).*/\1/p' "$OUT/double.log" | head -1)
    PORT=$(echo "$ENDPOINT" | sed 's|http://127.0.0.1:\([0-9]*\)/.*|\1|')

    # The route trace tells when the login page is up and when "/home" is entered.
    env QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="manager.route.debug=true${E2E_LOGGING_RULES:+;$E2E_LOGGING_RULES}" QT_MESSAGE_PATTERN="%{category}: %{message}" \
        MANAGER_SERVICE_ENDPOINT="$ENDPOINT" XDG_CONFIG_HOME="$OUT/home" XDG_CACHE_HOME="$OUT/home" \
        "$BIN/manager" >"$OUT/manager.log" 2>&1 &
    MANAGER=$!
    PIDS+=($MANAGER)
    waitFor $START_LIMIT grep -q "^manager.route: entered /login" "$OUT/manager.log" || fail "the login page did not open"
    WINDOW=$(timeout $STEP_LIMIT xdotool search --sync --onlyvisible --name "Brellin" | head -1)
    [ -n "$WINDOW" ] || fail "no window"
    xdotool windowfocus --sync "$WINDOW" || fail "the window takes no focus"
}

e2e_login() {
    # The fields of the login card, in window coordinates: the card stands 128
    # from the top and the right edge, 404 wide, with 42 of padding; under the
    # mode row (40) and its gap (41) come the phone field (48), a gap of 18 and
    # the password field.
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    local field_x=$((WIDTH - 128 - 404 + 42 + 160))
    local phone_y=$((128 + 42 + 40 + 41 + 24))
    local password_y=$((phone_y + 48 + 18))
    xdotool mousemove --window "$WINDOW" $field_x $phone_y click 1
    xdotool type --delay 30 "$1"
    xdotool mousemove --window "$WINDOW" $field_x $password_y click 1
    xdotool type --delay 30 "$2"
    xdotool key Return
    waitFor $STEP_LIMIT grep -q "^manager.route: entered /home" "$OUT/manager.log" || fail "the client did not enter /home"
}
