#!/usr/bin/env bash
# Two instances behind HAProxy on one PostgreSQL (run it under tests/server/postgres.sh): players log in and post
# through the proxy, spread over both; each instance's leaderboard shows the same rows; an instance frozen mid-run
# (SIGSTOP, its sockets left open) is taken out by the proxy's health check and by its lapsed lease, the posts go on
# through the other, and every acknowledged post is in the database.
#   tests/server/postgres.sh tests/server/instances.sh SERVER
set -euo pipefail
# shellcheck source=tests/server/instances.bash
source "$(dirname "$0")/instances.bash"

"$root/scripts/instances" "$server" "$QUORVEL_TEST_POSTGRES" "$scratch" --residents 0 &
for _ in $(seq 200); do
    [[ -s $scratch/port ]] && break
    sleep 0.05
done
[[ -s $scratch/port ]] || fail "the instances did not start"
proxy=http://127.0.0.1:$(cat "$scratch/port")
direct() { echo "http://127.0.0.1:$(cat "$scratch/instance-$1.port")"; }

# call URL OPERATION BODY [SESSION [WRITE-ID]]: the answer frame, or nothing when none came within two seconds. From
# 127.0.0.2, since the instances take 127.0.0.1 for the proxy, whose connections begin with its header.
call() {
    local headers=(--interface 127.0.0.2 -H 'Content-Type: application/json')
    [[ -n ${4-} ]] && headers+=(-H "Authorization: Bearer $4")
    [[ -n ${5-} ]] && headers+=(-H "Write-Id: $5")
    curl -s --max-time 2 "${headers[@]}" -d "$3" "$1/v1/$2" || true
}
field() { sed -n "s/.*\"$1\":\"\\([^\"]*\\)\".*/\\1/p"; }

# The health checks have both instances up before the first player.
for _ in $(seq 100); do
    [[ $(live_leases) == 2 ]] && call "$proxy" LoginWithDevice '{}' | grep -q Error && break
    sleep 0.1
done
[[ $(live_leases) == 2 ]] || fail "two leases were not held"

players=()
sessions=()
for n in 1 2 3 4; do
    login=$(call "$proxy" LoginWithDevice "{\"DeviceId\": \"$(printf '%032x' "$n")\"}")
    players+=("$(field PlayerId <<<"$login")")
    sessions+=("$(field SessionToken <<<"$login")")
    [[ -n ${sessions[-1]} ]] || fail "player $n did not log in: $login"
done

# The event pictures are fetched where the title data says, which is through the proxy, from either instance.
pictures=$(dirname "$server")/../share/games/quorvel/events/tournament
for n in 0 1; do
    titles=$(call "$proxy" GetTitleData '{"Keys": ["se_tnm_config"]}' "${sessions[$n]}")
    at=$(grep -o 'AssetFolder\\":\\"[^\\]*' <<<"$titles" | head -1 | sed 's/.*"//')
    [[ $at == "$proxy/files/tournament/" ]] || fail "the title data names the pictures at '$at', not through $proxy"
    curl -sf --max-time 2 -o "$scratch/banner-$n.png" "${at}banner.png" || fail "no picture at ${at}banner.png"
    cmp -s "$scratch/banner-$n.png" "$pictures/banner.png" || fail "${at}banner.png is not the tournament's banner"
done

# post N VALUE: through the proxy, tried again with the same write id until acknowledged.
declare -A posted
post() {
    local answer
    for _ in $(seq 20); do
        answer=$(call "$proxy" UpdateStatistics "{\"Statistics\": [{\"StatisticName\": \"WorldWide\", \"Value\": $2}]}" \
            "${sessions[$1]}" "post-$1-$2")
        if [[ $answer == *'"Error":null'* ]]; then
            posted[$1]=$2
            return
        fi
        sleep 0.2
    done
    fail "player $1's post of $2 was never acknowledged: $answer"
}
board() {
    call "$(direct "$1")" ExecuteFunction \
        '{"FunctionName": "getLeaderboardV3", "FunctionParameter": {"inputValue": "", "Leaderboardname": "WorldWide", "PositionFrom": 0}}' \
        "${sessions[0]}" | sed 's/.*"messageValue":"\(.*\)".*/\1/'
}

for n in 0 1 2 3; do post "$n" $((100 + n * 10)); done
# Each instance follows the other's writes through the change table.
agreed=
for _ in $(seq 50); do
    one=$(board 1) two=$(board 2)
    [[ $one == "$two" && $one == *Rank* && $(grep -o Rank <<<"$one" | wc -l) == 5 ]] && agreed=1 && break
    sleep 0.1
done
[[ -n $agreed ]] || fail "the instances' boards differ: $one / $two"

# Frozen: its sockets stay open, but it answers nothing.
frozen=$(cat "$scratch/instance-1.pid")
kill -STOP "$frozen"
for round in 1 2 3; do
    for n in 0 1 2 3; do post "$n" $((200 + round * 40 + n)); done
done
for _ in $(seq 300); do
    [[ $(live_leases) == 1 ]] && break
    sleep 0.1
done
[[ $(live_leases) == 1 ]] || fail "the frozen instance's lease did not lapse"
grep -q "one is DOWN\|Server instances/one is DOWN" "$scratch/haproxy.log" || fail "HAProxy did not take the frozen instance out"

# Nothing acknowledged is lost, on either side of the freeze.
for n in 0 1 2 3; do
    stored=$(psql -qtA "$QUORVEL_TEST_POSTGRES" -c \
        "SELECT value FROM statistics WHERE player = '${players[$n]}' AND name = 'WorldWide' AND period = ''")
    [[ $stored == "${posted[$n]}" ]] || fail "player $n's last acknowledged post was ${posted[$n]}, the database has '$stored'"
done
kill -CONT "$frozen"
frozen=
echo "two instances: the boards agreed, the frozen one was taken out, nothing was lost"
