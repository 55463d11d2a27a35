#!/usr/bin/env bash
# Two instances behind the HAProxy of docs/operating.md on one PostgreSQL (run it under tests/server/postgres.sh): plain
# POST clients, a new connection for each request, lose nothing while one instance is stopped with SIGTERM, since the
# instance goes through its lame-duck period and drains its own sockets, and the proxy cuts none.
#   tests/server/postgres.sh tests/server/instances-drain.sh SERVER
set -euo pipefail
# shellcheck source=tests/server/instances.bash
source "$(dirname "$0")/instances.bash"

"$root/scripts/instances" "$server" "$QUORVEL_TEST_POSTGRES" "$scratch" --residents 0 --lame-duck 1.5 --lift-limits &
wait_for 10 test -s "$scratch/port" || fail "the instances did not start"
proxy=http://127.0.0.1:$(cat "$scratch/port")
wait_for 10 is 2 live_leases || fail "two leases were not held"
wait_for 10 grep -q "two is UP\|instances/two.*UP" "$scratch/haproxy.log" || true
requests() { curl -s "http://127.0.0.1:$(cat "$scratch/instance-$1.metrics-port")/metrics" | sed -n 's/^quorvel_requests_total //p'; }

# post SESSION OPERATION BODY [WRITE-ID]: from 127.0.0.2, since the instances take 127.0.0.1 for the proxy.
post() {
    local headers=(-H 'Content-Type: application/json')
    [[ -n $1 ]] && headers+=(-H "Authorization: Bearer $1")
    [[ -n ${4-} ]] && headers+=(-H "Write-Id: $4")
    curl -s --max-time 5 --interface 127.0.0.2 "${headers[@]}" -d "$3" "$proxy/v1/$2" 2>&1 || true
}
# client N: a player who posts a score again and again on one connection kept alive, the way a plain tool does, which
# sends a request again on no connection that closed under it, until the file "stop" is there; one line a post: "ok", or
# what came instead of its answer. It opens a new connection when the last one closed, or its answer said it would.
client() {
    local session write=0 status length line body open=
    session=$(post "" LoginWithDevice "{\"DeviceId\": \"$(printf '%032x' "$1")\"}" | sed -n 's/.*"SessionToken":"\([^"]*\)".*/\1/p')
    [[ -n $session ]] || { echo "no login" >"$scratch/client-$1.out"; return; }
    while [[ ! -e $scratch/stop ]]; do
        [[ -n $open ]] || { exec 3<>"/dev/tcp/127.0.0.1/$(cat "$scratch/port")" && open=1; } || { echo "lost: no connection"; continue; }
        body="{\"Statistics\": [{\"StatisticName\": \"WorldWide\", \"Value\": $((write += 1))}]}"
        printf 'POST /v1/UpdateStatistics HTTP/1.1\r\nHost: quorvel\r\nContent-Type: application/json\r\nAuthorization: Bearer %s\r\nWrite-Id: w-%s-%s\r\nContent-Length: %s\r\n\r\n%s' \
            "$session" "$1" "$write" "${#body}" "$body" >&3 2>/dev/null || true
        status='' length=0 open=1
        IFS=$' \r' read -r -t 5 _ status _ <&3 || status=
        while IFS=$'\r' read -r -t 5 line <&3 && [[ -n $line ]]; do
            [[ ${line,,} == content-length:* ]] && length=${line#*: }
            [[ ${line,,} == "connection: close" ]] && open=
        done
        body=
        ((length > 0)) && read -r -t 5 -N "$length" body <&3
        if [[ $status == 200 && $body == *'"Error":null'* ]]; then echo ok; else echo "lost: ${status:-no answer}"; fi
        [[ -n $status ]] || open=
        [[ -n $open ]] || exec 3>&-
    done >"$scratch/client-$1.out"
}
clients=()
for n in 1 2 3 4; do
    client "$n" &
    clients+=($!)
done
answered() { (($(cat "$scratch"/client-*.out 2>/dev/null | wc -l) > 40)); }
wait_for 10 answered || fail "the clients were not answered"
before=$(requests 2)
((before > 0)) || fail "the proxy sent nothing to the second instance"
stopped=$(cat "$scratch/instance-2.pid")
kill -TERM "$stopped"
wait_for 20 bash -c "! kill -0 $stopped 2>/dev/null" || fail "the stopped instance did not end"
grep -q '"drained"' "$scratch/instance-2.log" || fail "the stopped instance did not drain"
sleep 0.5
touch "$scratch/stop"
wait "${clients[@]}"
total=$(cat "$scratch"/client-*.out | wc -l)
lost=$(grep -hv '^ok$' "$scratch"/client-*.out || true)
[[ -z $lost ]] || fail "$(wc -l <<<"$lost") of $total requests were lost through the stop: $(sort <<<"$lost" | uniq -c | head -3)"
echo "one of two instances stopped: $total requests, none lost"
