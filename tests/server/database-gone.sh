#!/usr/bin/env bash
# quorvel-server serving while its PostgreSQL database goes away and comes back: the requests meanwhile are answered
# with an error, the server lives on, and serves again once the database is back. Run by tests/server/postgres.sh.
set -euo pipefail
server=$(realpath "$1")
: "${QUORVEL_TEST_POSTGRES:?run me through tests/server/postgres.sh}"
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

coproc serving { exec "$server" --db "$QUORVEL_TEST_POSTGRES" serve --residents 0 --frames-on-stdio 2>/dev/null; }
# shellcheck disable=SC2154 # coproc sets it
pid=$serving_PID
# ask ID OPERATION WRITE-ID BODY: sends one request and prints its answer.
ask() {
    printf '{"Id":%s,"Operation":"%s","WriteId":"%s","Body":%s}\n' "$1" "$2" "$3" "$4" >&"${serving[1]}"
    local answer
    IFS= read -r -t 60 answer <&"${serving[0]}" || fail "request $1 had no answer"
    [[ $answer == *'"Id":'"$1"',"'* ]] || fail "request $1 was answered with $answer"
    printf '%s\n' "$answer"
}

# A second instance on HTTP, whose /readyz a load balancer reads, on a free port of 127.0.0.1: a port that another
# program took first makes it quit, and it starts again on another.
log=$(mktemp)
http=
trap 'kill -KILL "$pid" $http 2>/dev/null || true; rm -f "$log"' EXIT
for _ in {1..20}; do
    port=$((20000 + RANDOM % 12000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    "$server" --db "$QUORVEL_TEST_POSTGRES" serve --residents 0 --listen "127.0.0.1:$port" --metrics-listen "" 2>"$log" &
    http=$!
    for _ in {1..300}; do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break 2
        kill -0 "$http" 2>/dev/null || continue 2
        sleep 0.05
    done
    fail "the HTTP instance did not listen in 15 s: $(cat "$log")"
done
kill -0 "$http" 2>/dev/null || fail "the HTTP instance found no free port: $(cat "$log")"
# ready: the status and text of /readyz.
ready() {
    (exec 3<>"/dev/tcp/127.0.0.1/$port" && printf 'GET /readyz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3 &&
        tr -d '\r' <&3 | sed -n '1s/HTTP\/1.1 //p;$p' | tr '\n' ' ') 2>/dev/null || true
}
# await TEXT: /readyz answers TEXT within 10 s.
await() {
    for _ in {1..100}; do
        [[ $(ready) == *"$1"* ]] && return
        sleep 0.1
    done
    fail "/readyz answered $(ready), not $1; the HTTP instance said: $(cat "$log")"
}
await "200 OK ready"

[[ $(ask 1 LoginWithDevice "" '{"DeviceId":"00112233445566778899aabbccddeeff"}') == *'"PlayerId"'* ]] ||
    fail "the login failed"
[[ $(ask 2 UpdateUserData w1 '{"Data":{"A":"1"}}') == *'"Error":null'* ]] || fail "the first write failed"

"$QUORVEL_TEST_POSTGRES_CTL" stop
for id in 3 4; do
    answer=$(ask $id UpdateUserData w$id '{"Data":{"A":"2"}}')
    [[ $answer == *'"Code":1006'* ]] || fail "a write with the database gone was answered $answer"
done
kill -0 "$pid" 2>/dev/null || fail "the server died with its database"
await "503 Service Unavailable the database does not answer"
# The process is alive all the same, and says once that the database went.
[[ $(curl -s --max-time 2 "http://127.0.0.1:$port/livez") == alive ]] || fail "/livez did not answer with the database gone"
sleep 2
[[ $(grep -c 'level=error msg="the database does not answer' "$log") == 1 ]] ||
    fail "the database's going was not logged once: $(cat "$log")"

"$QUORVEL_TEST_POSTGRES_CTL" start
answer=$(ask 5 UpdateUserData w5 '{"Data":{"A":"3"}}')
[[ $answer == *'"Error":null'* ]] || fail "no write once the database came back: $answer"
await "200 OK ready"
grep -q 'msg="the database answers again, after [0-9.]* s"' "$log" || fail "the database's coming back was not logged"
[[ $(ask 6 GetUserData "" '{"Keys":["A"]}') == *'"A":"3"'* ]] || fail "the world is not as written"
echo "quorvel-server answered errors while its database was gone, and served again once it came back"
