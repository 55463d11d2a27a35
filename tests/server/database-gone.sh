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
trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
# ask ID OPERATION WRITE-ID BODY: sends one request and prints its answer.
ask() {
    printf '{"Id":%s,"Operation":"%s","WriteId":"%s","Body":%s}\n' "$1" "$2" "$3" "$4" >&"${serving[1]}"
    local answer
    IFS= read -r -t 60 answer <&"${serving[0]}" || fail "request $1 had no answer"
    [[ $answer == *'"Id":'"$1"',"'* ]] || fail "request $1 was answered with $answer"
    printf '%s\n' "$answer"
}

[[ $(ask 1 LoginWithDevice "" '{"DeviceId":"00112233445566778899aabbccddeeff"}') == *'"PlayerId"'* ]] ||
    fail "the login failed"
[[ $(ask 2 UpdateUserData w1 '{"Data":{"A":"1"}}') == *'"Error":null'* ]] || fail "the first write failed"

"$QUORVEL_TEST_POSTGRES_CTL" stop
for id in 3 4; do
    answer=$(ask $id UpdateUserData w$id '{"Data":{"A":"2"}}')
    [[ $answer == *'"Code":1006'* ]] || fail "a write with the database gone was answered $answer"
done
kill -0 "$pid" 2>/dev/null || fail "the server died with its database"

"$QUORVEL_TEST_POSTGRES_CTL" start
answer=$(ask 5 UpdateUserData w5 '{"Data":{"A":"3"}}')
[[ $answer == *'"Error":null'* ]] || fail "no write once the database came back: $answer"
[[ $(ask 6 GetUserData "" '{"Keys":["A"]}') == *'"A":"3"'* ]] || fail "the world is not as written"
echo "quorvel-server answered errors while its database was gone, and served again once it came back"
