#!/usr/bin/env bash
# Two players of the game, each on a data folder of its own, against one quorvel-server on loopback: each logs in at
# start, and the server lists those two players and no others, the same two after one of them comes back.
set -euo pipefail
server=$(realpath "$1")
drive=$(realpath "$2")
scratch=$(mktemp -d)
trap 'jobs -pr | xargs -r kill -KILL; wait; rm -rf "$scratch"' EXIT
cd "$scratch"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

world=sqlite:$scratch/world.sqlite3
"$server" --db "$world" migrate >/dev/null

# A free port: one that the server could listen on.
for _ in $(seq 20); do
    port=$((20000 + RANDOM % 40000))
    "$server" --db "$world" serve --listen "127.0.0.1:$port" --metrics-listen 127.0.0.1:0 --residents 0 2>server.log &
    pid=$!
    for _ in $(seq 200); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            break 2
        fi
        kill -0 "$pid" 2>/dev/null || continue 2
        sleep 0.05
    done
    kill -KILL "$pid"
done
(exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || fail "the server did not listen: $(cat server.log)"

# play DATA-DIR: logs in at start, wins a level, and prints the player's code.
play() {
    printf 'wait 3\nplay 1\ntap Next\npref UserIDKey\n' |
        timeout 60 "$drive" --server "http://127.0.0.1:$port" --data-dir "$1" -
}

# The player's id from the code the game shows: five characters of its own, then the id turned by three, upper case.
player_of() {
    local code=${1: -16}
    code=${code:13:3}${code:0:13}
    echo "${code,,}"
}

mkdir first second
first=$(player_of "$(play first | tail -1)")
second=$(player_of "$(play second | tail -1)")
[[ $first =~ ^[0-9a-f]{16}$ && $second =~ ^[0-9a-f]{16}$ ]] || fail "no player codes: '$first' '$second'"
[[ $first != "$second" ]] || fail "two data folders are one player"

listed=$("$server" --db "$world" players | tail -n +2 | cut -f1 | sort)
[[ $listed == "$(printf '%s\n' "$first" "$second" | sort)" ]] || fail "players lists: $listed"

[[ $(player_of "$(play first | tail -1)") == "$first" ]] || fail "the first player came back as another"
[[ $("$server" --db "$world" players | tail -n +2 | wc -l) == 2 ]] || fail "a returning player was listed again"
