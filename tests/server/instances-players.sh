#!/usr/bin/env bash
# Four players of the game on two instances behind HAProxy on one PostgreSQL (run it under tests/server/postgres.sh),
# two sockets on each, all winning levels at once: an instance frozen mid-run (SIGSTOP, its sockets left open) is taken
# out by the proxy's health check and by its lapsed lease, its two players' games reconnect through the proxy to the
# other and win on, every level each game says it won is in the database once; thawed, it exits, its lease taken over;
# and the leaderboard read through either instance, the frozen one started again, for each player, shows the same rows.
#   tests/server/postgres.sh tests/server/instances-players.sh SERVER DRIVE
set -euo pipefail
# shellcheck source=tests/server/instances.bash
source "$(dirname "$0")/instances.bash"
drive=$(realpath "$2")

"$root/scripts/instances" "$server" "$QUORVEL_TEST_POSTGRES" "$scratch" --residents 0 &
wait_for 10 test -s "$scratch/port" || fail "the instances did not start"
proxy=http://127.0.0.1:$(cat "$scratch/port")
wait_for 10 is 2 live_leases || fail "two leases were not held"
wait_for 10 grep -q "two is UP\|instances/two.*UP" "$scratch/haproxy.log" || true
# The proxy's sockets to instance N that stay open: a health check's lasts a moment, so the least of a few looks.
sockets() {
    local port least=
    port=$(cat "$scratch/instance-$1.port")
    for _ in 1 2 3; do
        local now
        now=$(ss -Htn state established "( dport = :$port )" | wc -l)
        [[ -z $least || $now -lt $least ]] && least=$now
        sleep 0.05
    done
    echo "$least"
}

# Each player is first brought to the levels where its wins are posted to the leaderboards, once the lessons that
# open them are behind it; its game comes back on them.
for n in 1 2 3 4; do
    mkdir "$scratch/player-$n"
    printf 'wait 3\nreach 55\nwait 5\n' |
        timeout 60 "$drive" --server "$proxy" --data-dir "$scratch/player-$n" - >"$scratch/player-$n.out" 2>&1 ||
        fail "player $n did not reach level 55: $(tail -3 "$scratch/player-$n.out")"
done

more_sockets() { (($(sockets 1) + $(sockets 2) > $1)); }
# start N: the game of player N on the script that comes down its pipe, kept open on descriptor 10 + N. Its socket
# lands where the proxy sends it; a game on an instance that has two already is ended and started again.
start() {
    local tries before1 before2
    for tries in 1 2 3 4 5 6; do
        before1=$(sockets 1) before2=$(sockets 2)
        rm -f "$scratch/in-$1"
        mkfifo "$scratch/in-$1"
        # Without the other games' pipes, which would keep them open past their end.
        (
            for fd in 11 12 13 14; do eval "exec $fd>&-"; done
            exec "$drive" --server "$proxy" --data-dir "$scratch/player-$1" - <"$scratch/in-$1" >>"$scratch/player-$1.out" 2>&1
        ) &
        eval "pids[$1]=\$!; exec $((10 + $1))>\"\$scratch/in-$1\""
        echo "wait 2" >&$((10 + $1))
        wait_for 10 more_sockets $((before1 + before2)) || fail "player $1's game did not connect"
        if (($(sockets 1) > before1)); then on[$1]=1; else on[$1]=2; fi
        (($(grep -o "${on[$1]}" <<<"${on[*]}" | wc -l) <= 2)) && return
        eval "exec $((10 + $1))>&-"
        wait "${pids[$1]}" || true
        ((tries < 6)) || fail "the proxy sent player $1 to instance ${on[$1]} again and again"
        unset "on[$1]"
    done
}
declare -a pids on
for n in 1 2 3 4; do start "$n"; done
[[ $(sockets 1) == 2 && $(sockets 2) == 2 ]] || fail "the sockets are not two on each: $(sockets 1) and $(sockets 2)"

# All four win levels at once; the first instance freezes while they play.
levels=60
for n in 1 2 3 4; do
    printf 'play %s\npref DeviceIDKey\npref USR_PROFILE_DATA\n' $levels >&$((10 + n))
done
posting() { sql "SELECT count(*) FROM statistics WHERE name = 'WorldWide' AND period = ''"; }
wait_for 20 is 4 posting || fail "the players did not all win a level: $(posting) did"
grep -q DeviceIDKey "$scratch"/player-?.out && fail "a game had won all its levels before the freeze"
frozen=$(cat "$scratch/instance-1.pid")
frozen_at=$(($(date +%s%N) / 1000000))
kill -STOP "$frozen"
wait_for 10 grep -q "one is DOWN\|instances/one is DOWN" "$scratch/haproxy.log" ||
    fail "HAProxy did not take the frozen instance out"
wait_for 20 is 4 sockets 2 ||
    fail "the frozen instance's players did not reconnect to the other: $(sockets 2) sockets on it"
wait_for 20 is 1 live_leases || fail "the frozen instance's lease did not lapse"
for n in 1 2 3 4; do
    eval "exec $((10 + n))>&-"
    wait "${pids[$n]}" || fail "player $n's game failed: $(tail -5 "$scratch/player-$n.out")"
done

# Every level a game says it won is in the database, and once: its saved progress is at the level the game is at,
# exactly as many levels on as it was asked to win, and its posted statistic holds the game's own points.
# call INSTANCE OPERATION BODY [SESSION]: straight to the instance, from 127.0.0.2, since the instances take 127.0.0.1
# for the proxy, whose connections begin with its header.
call() {
    local headers=(--interface 127.0.0.2 -H 'Content-Type: application/json')
    [[ -n ${4-} ]] && headers+=(-H "Authorization: Bearer $4")
    curl -s --max-time 2 "${headers[@]}" -d "$3" "http://127.0.0.1:$(cat "$scratch/instance-$1.port")/v1/$2" || true
}
# login INSTANCE DEVICE: the device's player and a session of theirs.
login() {
    local answer
    answer=$(call "$1" LoginWithDevice "{\"DeviceId\": \"$2\"}")
    echo "$(sed -n 's/.*"PlayerId":"\([^"]*\)".*/\1/p' <<<"$answer") $(sed -n 's/.*"SessionToken":"\([^"]*\)".*/\1/p' <<<"$answer")"
}
value_of() { sed -n "s/^$1 = //p" "$scratch/player-$2.out" | tail -1; }
number_in() { sed -n "s/.*\"$1\":\\([0-9]*\\).*/\\1/p"; }
# Each player's session on each instance, by "INSTANCE/PLAYER".
declare -A sessions
for n in 1 2 3 4; do
    profile=$(value_of USR_PROFILE_DATA "$n")
    highest=$(number_in HighestLevel <<<"$profile") brilliance=$(number_in BrilliancePoint <<<"$profile")
    [[ $highest == $((55 + levels - 1)) ]] || fail "player $n's game is at level $highest after $levels levels from 55"
    device=$(value_of DeviceIDKey "$n")
    read -r player session <<<"$(login 2 "$device")"
    [[ -n $player ]] || fail "player $n's device $device did not log in"
    devices[n]=$device scores[n]=$brilliance sessions[2/$n]=$session
    stored=$(sql "SELECT value FROM user_data WHERE player = '$player' AND key = 'GameClassic'" | number_in HighestLevel)
    [[ $stored == "$highest" ]] || fail "player $n's game won up to level $highest, its saved progress says $stored"
    stored=$(sql "SELECT value FROM statistics WHERE player = '$player' AND name = 'WorldWide' AND period = ''")
    [[ $stored == "$brilliance" ]] || fail "player $n's game has $brilliance points, its posted statistic $stored"
    # Those of the frozen instance won on through the other, as their last post shows.
    if [[ ${on[n]} == 1 ]]; then
        posted=$(sql "SELECT updated FROM statistics WHERE player = '$player' AND name = 'WorldWide' AND period = ''")
        ((posted > frozen_at)) || fail "player $n posted nothing after the freeze"
    fi
done

# Thawed, the frozen instance finds its lease taken over: it serves nothing more and exits, and is started again on its
# port, as its service would start it.
kill -CONT "$frozen"
wait_for 15 eval "! kill -0 $frozen 2>/dev/null" || fail "the thawed instance went on after its lease was taken over"
frozen=
grep -q "was taken over by another instance" "$scratch/instance-1.log" || fail "the thawed instance did not say why it stopped"
"$server" --db "$QUORVEL_TEST_POSTGRES" serve --listen "127.0.0.1:$(cat "$scratch/instance-1.port")" \
    --metrics-listen "127.0.0.1:$(cat "$scratch/instance-1.metrics-port")" --trusted-proxy 127.0.0.1 \
    --public-url "$proxy" --residents 0 2>"$scratch/instance-1-again.log" &
wait_for 10 grep -q "listening on" "$scratch/instance-1-again.log" || fail "the instance did not start again"
# The leaderboard, read through each instance for each player, shows the same rows.
# sign_in INSTANCE N: player N's session on that instance, kept in sessions, made once: the boards are read again and
# again while the instance started again catches up, and each login would take one of the few that an address may try.
sign_in() {
    [[ -n ${sessions[$1/$2]-} ]] || sessions[$1/$2]=$(login "$1" "${devices[$2]}" | cut -d' ' -f2)
}
# board INSTANCE N: player N's board, read through that instance.
board() {
    [[ -n ${sessions[$1/$2]-} ]] || return 0
    call "$1" ExecuteFunction \
        '{"FunctionName": "getLeaderboardV3", "FunctionParameter": {"inputValue": "", "Leaderboardname": "WorldWide", "PositionFrom": 0}}' \
        "${sessions[$1/$2]}" | sed 's/.*"messageValue":"\(.*\)".*/\1/'
}
# Each player's board, through either instance: their own row, then the four players, each with their points.
agree() {
    local m
    for reader in 1 2 3 4; do
        sign_in 1 "$reader"
        sign_in 2 "$reader"
        shown=$(board 1 "$reader")
        [[ $(board 2 "$reader") == "$shown" && $(grep -o Rank <<<"$shown" | wc -l) == 5 ]] || return 1
        for m in 1 2 3 4; do grep -q "Brilliance..:${scores[m]}[^0-9]" <<<"$shown" || return 1; done
    done
}
wait_for 20 agree || fail "player $reader's board differs between the instances or misses a player's points: $shown"
echo "four players on two instances: the frozen one was taken out, its players won on through the other, nothing was lost"
