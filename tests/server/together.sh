#!/usr/bin/env bash
# Two players of the game, each on a data folder of its own, against one quorvel-server on loopback: each logs in at
# start, and the server lists those two players and no others, the same two after one of them comes back.
set -euo pipefail
# shellcheck source=tests/server/serving.bash
source "$(dirname "$0")/serving.bash"

world=sqlite:$scratch/world.sqlite3
"$server" --db "$world" migrate >/dev/null
serve "$world" --metrics-listen 127.0.0.1:0 --residents 0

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
