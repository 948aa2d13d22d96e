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
. "$(dirname "$0")/e2e_session.sh"

# searches KEYWORD: how many "memberSearch" requests with that keyword arrived.
searches() {
    control /__double/requests |
        jq --arg k "$1" '[.[] | select(.envelope.funcs[0].func == "memberSearch" and .envelope.funcs[0].param.keyword == $k)] | length'
}
searched() { [ "$(searches "$1")" -ge 1 ]; }

e2e_start 1920x1080
e2e_login 13812345678 abc123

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
running $MANAGER || fail "the manager ended"
echo "PASS: the search field in the top bar searched for the typed text"
exit 0
