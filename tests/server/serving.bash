# shellcheck shell=bash
# What the tests of the game against one quorvel-server on loopback share: the two programs, their first and second
# arguments; a scratch folder to run in; `fail`; and `serve`.

server=$(realpath "$1")
drive=$(realpath "$2")
scratch=$(mktemp -d)
trap 'jobs -pr | xargs -r kill -KILL; wait; rm -rf "$scratch"' EXIT
cd "$scratch" || exit

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# serve WORLD [OPTIONS...]: the server on WORLD with those options, listening on a free port of 127.0.0.1, which it
# sets `port` to; what the server prints goes to server.log.
serve() {
    local world=$1 pid
    shift
    for _ in $(seq 20); do
        port=$((20000 + RANDOM % 12000))
        "$server" --db "$world" serve --listen "127.0.0.1:$port" "$@" 2>server.log &
        pid=$!
        for _ in $(seq 200); do
            (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return
            kill -0 "$pid" 2>/dev/null || continue 2
            sleep 0.05
        done
        kill -KILL "$pid"
    done
    fail "the server did not listen: $(cat server.log)"
}
