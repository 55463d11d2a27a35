#!/usr/bin/env bash
# quorvel-server run as docs/operating.md says: from the configuration file it gives, reloaded by SIGHUP, watched on its
# health and metrics ports and in its log.
#   tests/server/operating.sh SERVER
set -euo pipefail
docs=$(realpath "$(dirname "$0")/../../docs/operating.md")
# shellcheck source=tests/support/program.bash
source "$(dirname "$0")/../support/program.bash"
server=$program
free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 12000))
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
    done
    fail "no free port"
}
port=$(free_port) metrics=$(free_port)
# The file of the page, with this run's world and ports, and no TLS: plain HTTP on loopback.
sed -n '/^## Configure/,/^The options beyond/p' "$docs" | sed -n 's/^    //p' |
    sed -e "s|^db = .*|db = \"sqlite:$scratch/world.sqlite3\"|" -e "s|^listen = .*|listen = \"127.0.0.1:$port\"|" \
        -e "s|^metrics-listen = .*|metrics-listen = \"127.0.0.1:$metrics\"|" -e '/^tls-/d' -e '/^public-url/d' >server.conf
{ grep -q '^\[serve\]' server.conf && grep -q '^lame-duck = 5$' server.conf; } || fail "docs/operating.md gives no configuration: $(cat server.conf)"
# 127.0.0.1 is a proxy here: what comes on the players' port from it must begin with a PROXY header.
echo 'trusted-proxy = ["127.0.0.1"]' >>server.conf
echo 'residents = 0' >>server.conf

"$server" --config server.conf serve 2>server.log &
pid=$!
for _ in $(seq 200); do
    grep -q "serving the metrics on 127.0.0.1:$metrics" server.log && break
    kill -0 "$pid" 2>/dev/null || fail "the server did not start: $(cat server.log)"
    sleep 0.05
done
# The start says what runs, from where, on what.
for line in "quorvel-server [0-9.]* (commit [0-9a-f]*\(-dirty\)\{0,1\}) starting, for schema [0-9]*, with the settings of server.conf and the command line; the world in SQLite in $scratch/world.sqlite3" \
    "a new world was made, at schema [0-9]*" "instance [0-9a-f]* holds a lease on the world, renewed every 2 s for 8 s"; do
    grep -q "msg=\"$line\"" server.log || fail "the log lacks '$line': $(cat server.log)"
done

# Health on the metrics port, without a PROXY header, from the proxy's own address; the players' port wants one.
get() { curl -s --max-time 2 -o /dev/null -w '%{http_code}' "$1" || true; }
[[ $(curl -s --max-time 2 "http://127.0.0.1:$metrics/readyz") == ready ]] || fail "/readyz is not served on the metrics port"
[[ $(curl -s --max-time 2 "http://127.0.0.1:$metrics/livez") == alive ]] || fail "/livez is not served on the metrics port"
[[ $(get "http://127.0.0.1:$port/readyz") == 000 ]] || fail "the players' port answered the trusted proxy without its header"
[[ $(get "http://127.0.0.1:$metrics/v1/GetServerTime") == 404 ]] || fail "the metrics port serves the players"

# The version names the commit and the schema, as the log's first line and the figures do.
version=$("$server" --version)
[[ $version =~ ^quorvel-server\ ([0-9.]+)\ \(commit\ ([0-9a-f]{12}(-dirty)?),\ schema\ ([0-9]+)\)$ ]] || fail "--version says $version"
build_info="quorvel_build_info{version=\"${BASH_REMATCH[1]}\",commit=\"${BASH_REMATCH[2]}\",schema=\"${BASH_REMATCH[4]}\"} 1"
# Every family is there from the start, at 0; the refusals by code and name; the build; the process.
figures=$(curl -s --max-time 2 "http://127.0.0.1:$metrics/metrics")
for line in 'quorvel_refusals_total{code="1005",name="too_many_attempts"} 0' 'quorvel_sockets_dropped_total 0' \
    'quorvel_connections_total 0' 'quorvel_connections_open 0' 'quorvel_db_retries_total 0' \
    'quorvel_answer_seconds_count{operation="LoginWithDevice"} 0' 'quorvel_queue_wait_seconds_count{queue="socket"} 0' \
    "$build_info"; do
    grep -qxF "$line" <<<"$figures" || fail "/metrics lacks $line"
done
for family in process_cpu_seconds_total process_start_time_seconds process_resident_memory_bytes; do
    grep -q "^$family [0-9]" <<<"$figures" || fail "/metrics lacks $family"
done
# The health checks and scrapes above are no players' connections.
[[ $(curl -s "http://127.0.0.1:$metrics/metrics" | grep -x 'quorvel_connections_total [0-9]*') == 'quorvel_connections_total 0' ]] ||
    fail "health checks and scrapes were counted as players' connections"

# A reload: what changed, at once, and what needs a restart. The lame-duck period, one of the former, then holds.
sed -i -e 's/^lame-duck = 5$/lame-duck = 1/' -e "s/^listen = .*/listen = \"127.0.0.1:$(free_port)\"/" server.conf
echo 'connections-per-address = 1' >>server.conf
kill -HUP "$pid"
reloaded() { grep -q "msg=\"reload $1: $2" server.log; }
wait_for() {
    for _ in $(seq 20); do
        "$@" && return
        sleep 0.05
    done
    return 1
}
wait_for reloaded 1 "changed connections-per-address 256 to 1, lame-duck 5 to 1; these need a restart, and stay as they were until then: listen 127.0.0.1:$port to 127.0.0.1:" ||
    fail "the reload did not say at once what changed: $(grep reload server.log)"
# A second reload like the first is logged too.
kill -HUP "$pid"
wait_for reloaded 2 "no setting changed; these need a restart" || fail "the second reload was not logged: $(grep reload server.log)"
# The limit of one connection per address holds from now on: the second is closed at once.
[[ $(curl -s --max-time 2 "http://127.0.0.1:$metrics/readyz") == ready ]] || fail "the server does not serve on its old port"
# The server counts the held connection once it has taken it, which a busy machine may leave for a moment after the
# kernel's: until then a second one may still come through.
exec 4<>"/dev/tcp/127.0.0.1/$metrics"
refused() { [[ $(get "http://127.0.0.1:$metrics/livez") == 000 ]]; }
wait_for refused || fail "a second connection was taken past the limit of one"
exec 4>&-
# A file that does not read leaves the settings as they were.
sed -i 's/^lame-duck = 1$/lame-duck = many/' server.conf
kill -HUP "$pid"
wait_for reloaded 3 "the settings stay as they were: " || fail "a bad file's reload was not refused: $(grep reload server.log)"
sed -i 's/^lame-duck = many$/lame-duck = 1/' server.conf
echo 'log-level = "warning"' >>server.conf
kill -HUP "$pid"
wait_for reloaded 4 "changed log-level info to warning" || fail "the log level did not change: $(grep reload server.log)"
started=$(date +%s%N)
kill -TERM "$pid"
wait "$pid" || fail "the server did not stop cleanly: $(tail -3 server.log)"
took=$((($(date +%s%N) - started) / 1000000))
((took >= 900 && took < 3000)) || fail "the stop took $took ms, not the lame-duck period of 1 s"
! grep -q 'msg="stopping' server.log || fail "info lines were logged past a log level of warning"
echo "quorvel-server ran from the page's file, reloaded it, stopped in $took ms"
