#!/usr/bin/env bash
# Instances fenced by their leases (run it under tests/server/postgres.sh): an instance frozen (SIGSTOP) past its lease
# while another takes the lease over, or while the world is restored (on PostgreSQL, and on SQLite), writes nothing and
# answers nothing once it wakes (SIGCONT), and exits with status 75 for its service manager to start it again; every
# database session of an instance is named by its lease, its feed's too, so that the others end those of a frozen one;
# and a freeze of one instance holds the other's writes, to the same record, for well under 1.5 s.
#   tests/server/postgres.sh tests/server/fencing.sh SERVER PEER
# KEEP=1 keeps the run's folder (the instances' logs) for a look afterwards.
set -euo pipefail
# shellcheck source=tests/server/instances.bash
source "$(dirname "$0")/instances.bash"
peer=$(realpath "$2")
cd "$scratch"

pids=()
# start N DATABASE: instance N on a free loopback port of its own, which port-N holds; its pid is pids[N].
start() {
    local n=$1 port
    for _ in $(seq 20); do
        port=$((20000 + RANDOM % 12000))
        "$server" --db "$2" serve --listen "127.0.0.1:$port" --metrics-listen "" --residents 0 2>"instance-$n.log" &
        pids[n]=$!
        for _ in $(seq 200); do
            grep -qF "listening on 127.0.0.1:$port\"" "instance-$n.log" && { echo "$port" >"port-$n"; return; }
            kill -0 "${pids[n]}" 2>/dev/null || continue 2
            sleep 0.05
        done
        kill -KILL "${pids[n]}"
    done
    fail "instance $n did not listen"
}
url() { echo "http://127.0.0.1:$(cat "port-$1")"; }
# call N OPERATION BODY [SESSION [WRITE-ID]]: instance N's answer frame, or nothing within 30 s.
call() {
    local headers=(-H 'Content-Type: application/json')
    [[ -n ${4-} ]] && headers+=(-H "Authorization: Bearer $4")
    [[ -n ${5-} ]] && headers+=(-H "Write-Id: $5")
    curl -s --max-time 30 "${headers[@]}" -d "$3" "$(url "$1")/v1/$2" || true
}
field() { sed -n "s/.*\"$1\":\"\\([^\"]*\\)\".*/\\1/p"; }
# save N SESSION LEVEL: the player's cloud save, through instance N.
save() { call "$1" UpdateUserData "{\"Data\": {\"GameClassic\": \"{\\\"level\\\": $3}\"}}" "$2" "save-$3"; }
lease_of() { sql "SELECT instance FROM leases ORDER BY started DESC LIMIT 1"; }
# ended N STATUS: instance N exits, within 15 s, with that status.
ended() {
    local status=0
    wait_for 15 eval "! kill -0 ${pids[$1]} 2>/dev/null" || fail "instance $1 still runs: $(tail -3 "instance-$1.log")"
    wait "${pids[$1]}" || status=$?
    [[ $status == "$2" ]] || fail "instance $1 exited with status $status, not $2: $(tail -3 "instance-$1.log")"
}
# frozen_write N SESSION LEVEL: a save sent to instance N while it is frozen, answered (or not) once it wakes.
frozen_write() { save "$1" "$2" "$3" >"frozen-$1.out" & }
unanswered() {
    wait_for 15 test -s "frozen-$1.out" || true
    [[ $(cat "frozen-$1.out") != *'"Error":null'* ]] || fail "instance $1 answered a write after it woke: $(cat "frozen-$1.out")"
}

# --- Two instances on PostgreSQL; one frozen past its lease, which the other takes over.
world=$QUORVEL_TEST_POSTGRES
"$server" --db "$world" migrate >/dev/null
start 1 "$world"
one=$(lease_of)
start 2 "$world"
wait_for 10 is 2 live_leases || fail "two leases were not held"
# Every session of an instance carries its lease's name, the feed's that listens for the others' commits among them.
unnamed() {
    sql "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND application_name LIKE 'quorvel-server%'
         AND application_name NOT IN (SELECT 'quorvel-server ' || instance FROM leases)"
}
feeds() {
    sql "SELECT count(*) FROM pg_stat_activity WHERE query = 'LISTEN changes'
         AND application_name IN (SELECT 'quorvel-server ' || instance FROM leases)"
}
wait_for 10 is 2 feeds || fail "the feeds' connections are not named by their leases: $(sql "SELECT application_name FROM pg_stat_activity WHERE query = 'LISTEN changes'")"
[[ $(unnamed) == 0 ]] || fail "sessions named by no lease: $(unnamed)"

session=$(call 1 LoginWithDevice '{"DeviceId": "0123456789abcdef0123456789abcdef", "CreateAccount": true}' | field SessionToken)
[[ -n $session ]] || fail "the player could not log in"
player=$(sql "SELECT player FROM sessions LIMIT 1")
[[ $(save 1 "$session" 1) == *'"Error":null'* ]] || fail "the first save was refused"
saved() { sql "SELECT value FROM user_data WHERE player = '$player' AND key = 'GameClassic'"; }

frozen=${pids[1]}
kill -STOP "$frozen"
frozen_write 1 "$session" 2
taken() { [[ $(sql "SELECT epoch FROM leases WHERE instance = '$one'") == 0 ]]; }
wait_for 20 taken || fail "the frozen instance's lease was not taken over"
sessions_of() { sql "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'quorvel-server $one'"; }
wait_for 5 is 0 sessions_of || fail "the frozen instance's sessions were not all ended: $(sessions_of) left"
kill -CONT "$frozen"
frozen=
ended 1 75
grep -q "was taken over by another instance" instance-1.log || fail "instance 1 did not say why it stopped"
unanswered 1
[[ $(saved) == '{"level": 1}' ]] || fail "the thawed instance wrote: $(saved)"
[[ $(save 2 "$session" 3) == *'"Error":null'* ]] || fail "the live instance refused the player's save"

# --- The last instance frozen past its lease, then the world restored under it.
"$server" --db "$world" backup pg.backup
[[ $(save 2 "$session" 4) == *'"Error":null'* ]] || fail "a save after the backup was refused"
frozen=${pids[2]}
kill -STOP "$frozen"
frozen_write 2 "$session" 5
wait_for 20 is 0 live_leases || fail "the frozen instance's lease did not lapse"
"$server" --db "$world" restore pg.backup || fail "the restore under a frozen instance was refused"
kill -CONT "$frozen"
frozen=
ended 2 75
unanswered 2
[[ $(saved) == '{"level": 3}' ]] || fail "the world is not the backup's after the thawed instance: $(saved)"

# --- The same on SQLite, one instance on one machine.
lite=sqlite:$scratch/world.sqlite3
start 3 "$lite"
session=$(call 3 LoginWithDevice '{"DeviceId": "0123456789abcdef0123456789abcdef", "CreateAccount": true}' | field SessionToken)
[[ $(save 3 "$session" 1) == *'"Error":null'* ]] || fail "the first save on SQLite was refused"
"$server" --db "$lite" backup lite.backup
[[ $(save 3 "$session" 2) == *'"Error":null'* ]] || fail "a save after the backup on SQLite was refused"
frozen=${pids[3]}
kill -STOP "$frozen"
frozen_write 3 "$session" 3
lite_live() { sqlite3 world.sqlite3 "SELECT count(*) FROM leases WHERE expires > $(($(date +%s) * 1000))"; }
wait_for 20 is 0 lite_live || fail "the frozen instance's lease on SQLite did not lapse"
"$server" --db "$lite" restore lite.backup || fail "the restore under a frozen instance on SQLite was refused"
kill -CONT "$frozen"
frozen=
ended 3 75
unanswered 3
[[ $(sqlite3 world.sqlite3 "SELECT value FROM user_data WHERE key = 'GameClassic'") == '{"level": 1}' ]] ||
    fail "the world on SQLite is not the backup's after the thawed instance"

# --- Writers of one record on two instances; one instance frozen again and again, short of its lease.
start 4 "$world"
start 5 "$world"
wait_for 10 is 2 live_leases || fail "two leases were not held"
device=$(printf 'f%031x' 1)
"$peer" "127.0.0.1:$(cat port-4)" "$device" write users/nobody 0 >who.out || fail "the writer could not log in"
record=users/$(sed -n 's/^player //p' who.out)
# Two writers on the instance that freezes, so that it is inside a transaction that holds the record's row lock
# most of the time; each freeze is shorter than a lease, so that the instance goes on after it.
seconds=26 freezes=10
writers=()
for n in 1 2; do
    "$peer" "127.0.0.1:$(cat port-4)" "$device" timed "$record/one$n" $seconds >"frozen-writer-$n.out" 2>&1 &
    writers+=($!)
done
"$peer" "127.0.0.1:$(cat port-5)" "$device" timed "$record/two" $seconds >live-writer.out 2>&1 &
live_writer=$!
sleep 1
for _ in $(seq $freezes); do
    frozen=${pids[4]}
    kill -STOP "$frozen"
    sleep 2
    kill -CONT "$frozen"
    frozen=
    sleep 0.4
done
wait "$live_writer" || fail "the live instance's writer failed: $(cat live-writer.out)"
for writer in "${writers[@]}"; do wait "$writer" || fail "a writer on the frozen instance failed"; done
read -r _ writes _ refused _ longest < <(tail -1 live-writer.out)
((writes > 100 && refused == 0)) || fail "the live instance's writer: $(cat live-writer.out)"
echo "the longest that $freezes freezes of one instance held one of the other's $writes writes of the record: $longest ms"
((longest < 1500)) || fail "a freeze of the other instance held a write for $longest ms"
echo "fenced: a thawed instance wrote and answered nothing after a takeover and after restores on both kinds, and exited 75"
