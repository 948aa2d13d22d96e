#!/bin/bash
# The real manager on a virtual X display against the service double
# program: type the known staff account's phone number and password, press
# Enter, and check that the client entered "/home" with the user as route
# arguments and that the double received exactly the client's envelope.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
#   login_e2e.sh <bin dir> <output dir>
set -u
BIN=$1
OUT=$2
. "$(dirname "$0")/e2e_session.sh"

e2e_start 1600x900
e2e_login 13812345678 abc123

ARGUMENTS='{"id":1001,"name":"王晓明","mobile":"13812345678","displayName":"王晓明"}'
grep -qxF "manager.route: entered /home $ARGUMENTS" "$OUT/manager.log" ||
    fail "the route arguments: $(grep 'entered /home' "$OUT/manager.log")"
grep -q '^开始密码登录请求，参数：mobile=13812345678$' "$OUT/manager.log" || fail "no request line"

control /__double/requests >"$OUT/requests.json" || fail "the double's requests cannot be read"
# The login came first (the login page calls nothing else) and only once.
LOGIN=$(jq -c '.[0]' "$OUT/requests.json")
BODY='param={"funcs":[{"func":"loginPassWord","param":{"mobile":"13812345678","password":"abc123"}}]}'
[ "$(jq -r '.body' <<<"$LOGIN")" = "$BODY" ] || fail "the double did not see the client's envelope: $LOGIN"
[ "$(jq -r '.method + " " + .path' <<<"$LOGIN")" = "POST /quorvelmanager/f.php" ] || fail "method or path: $LOGIN"
[ "$(jq -r '.headers["content-type"]' <<<"$LOGIN")" = "application/x-www-form-urlencoded; charset=utf-8" ] ||
    fail "content type: $LOGIN"
[ "$(jq '[.[] | select(.envelope.funcs[0].func == "loginPassWord")] | length' "$OUT/requests.json")" = 1 ] ||
    fail "more than one login: $(cat "$OUT/requests.json")"
! grep -q 'abc123' "$OUT/manager.log" || fail "the password reached the client's output"
running $MANAGER || fail "the manager ended"
echo "PASS: logged in by password and entered /home"
exit 0
