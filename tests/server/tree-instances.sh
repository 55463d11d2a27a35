#!/usr/bin/env bash
# The realtime tree on two instances behind HAProxy on one PostgreSQL (run it under tests/server/postgres.sh): with
# writers on both instances at once, every listener, on either instance, hears the same changes in the same order;
# an instance frozen mid-run (SIGSTOP) leaves its players offline in their team within its lease (checked where the
# rules let a member mark itself online), and its clients reconnect through the proxy to the other.
#   tests/server/postgres.sh tests/server/tree-instances.sh SERVER PEER
# KEEP=1 keeps the run's folder (logs, what each player heard) for a look afterwards.
set -euo pipefail
# shellcheck source=tests/server/instances.bash
source "$(dirname "$0")/instances.bash"
peer=$(realpath "$2")

# Sixteen residents make two of the world's open teams.
"$root/scripts/instances" "$server" "$QUORVEL_TEST_POSTGRES" "$scratch" --residents 16 &
wait_for 10 test -s "$scratch/port" || fail "the instances did not start"
proxy=127.0.0.1:$(cat "$scratch/port")
direct() { echo "127.0.0.1:$(cat "$scratch/instance-$1.port")"; }
wait_for 10 is 2 live_leases || fail "two leases were not held"
wait_for 10 grep -q "one is UP\|instances/one.*UP" "$scratch/haproxy.log" || true

# Listeners of one player's record, two on each instance; then a writer on each instance, at once.
device=$(printf 'd%031x' 1)
"$peer" "$(direct 1)" "$device" write "users/nobody" 0 >"$scratch/who.out" || fail "the player could not log in"
player=$(sed -n 's/^player //p' "$scratch/who.out")
[[ -n $player ]] || fail "no player id"
listeners=()
for n in 1 2 3 4; do
    "$peer" "$(direct $(((n + 1) / 2)))" "$device" listen "users/$player" >"$scratch/listener-$n.out" &
    listeners+=($!)
done
for n in 1 2 3 4; do
    wait_for 10 grep -q '"Channel":"realtime"' "$scratch/listener-$n.out" || fail "listener $n heard no whole view"
done
count=60
# Both writers sign in first and begin together, however slowly the machine starts them.
"$peer" "$(direct 1)" "$device" write "users/$player/one" $count "$scratch/gate" >"$scratch/writer-1.out" 2>&1 &
one=$!
"$peer" "$(direct 2)" "$device" write "users/$player/two" $count "$scratch/gate" >"$scratch/writer-2.out" 2>&1 &
two=$!
for n in 1 2; do
    wait_for 20 grep -q '^player ' "$scratch/writer-$n.out" || fail "writer $n did not sign in"
done
touch "$scratch/gate"
wait "$one" || fail "the writer on the first instance failed"
wait "$two" || fail "the writer on the second instance failed"
heard() { grep -c '"Channel":"realtime"' "$scratch/listener-$1.out" || true; }
# heard_all N: whether listener N heard the whole view and every write.
heard_all() { (($(heard "$1") >= 2 * count + 1)); }
for n in 1 2 3 4; do
    wait_for 10 heard_all $n || fail "listener $n heard $(heard $n) of $((2 * count + 1))"
done
sleep 0.5
for n in 2 3 4; do
    diff <(grep '"Channel":"realtime"' "$scratch/listener-1.out") <(grep '"Channel":"realtime"' "$scratch/listener-$n.out") \
        >/dev/null || fail "listeners 1 and $n heard different changes or orders"
done
grep '"Channel":"realtime"' "$scratch/listener-1.out" | tail -1 | grep -q "\"one\":$count" || fail "the last change is not the last write"
# Each change heard is one write further than the one before: every write is heard, once, and each writer's in the
# order it wrote them.
grep '"Channel":"realtime"' "$scratch/listener-1.out" | tail -n +2 | awk -v count=$count '
    { one = 0; two = 0
      if (match($0, /"one":[0-9]+/)) one = substr($0, RSTART + 6, RLENGTH - 6) + 0
      if (match($0, /"two":[0-9]+/)) two = substr($0, RSTART + 6, RLENGTH - 6) + 0
      if (one + two != last + 1 || one < lastOne || two < lastTwo) { print "after " lastOne "," lastTwo " came " one "," two; exit 1 }
      last = one + two; lastOne = one; lastTwo = two }
    END { if (last != 2 * count) { print "heard " last " writes"; exit 1 } }' >"$scratch/order.out" ||
    fail "the changes heard are not the writes one by one: $(cat "$scratch/order.out")"
# Both writers' changes interleave, not one instance's after the other's: they ran at once.
running='":([1-9]|[1-5][0-9])[,}]'
grep '"Channel":"realtime"' "$scratch/listener-1.out" | grep -E "\"one$running" | grep -Eq "\"two$running" ||
    fail "the two writers did not write at once"
kill -TERM "${listeners[@]}"

# Players in a world team, online, through the proxy: spread over both instances.
team=$(sql "SELECT id FROM player_groups WHERE world = 1 ORDER BY id LIMIT 1")
[[ -n $team ]] || fail "no world team"
members=()
for n in 1 2 3 4; do
    "$peer" "$proxy" "$(printf 'e%031x' "$n")" join "$team" >"$scratch/member-$n.out" 2>&1 &
    wait_for 10 grep -q '^online\|^not online' "$scratch/member-$n.out" || fail "member $n did not join"
    wait_for 10 grep -q '"Whole":true' "$scratch/member-$n.out" || fail "member $n does not listen"
    members+=("$(sed -n 's/^player //p' "$scratch/member-$n.out")")
done
# A member marks itself online as the game does; a refusal is a failure of the rules, not a reason to look away.
grep -q '^not online' "$scratch"/member-*.out && fail "a member could not mark itself online"
first=$(sql "SELECT instance FROM leases ORDER BY started LIMIT 1")
online() { sql "SELECT value FROM tree_records WHERE path = 'groups/$team'" | grep -o '"onlineMemberIds_v3":{[^}]*}' || true; }
on_first=$(sql "SELECT player FROM tree_presence WHERE instance = '$first'")
[[ -n $on_first ]] || fail "no member is on the first instance"
for member in $on_first; do online | grep -q "\"$member\"" || fail "$member is not online"; done

frozen=$(cat "$scratch/instance-1.pid")
kill -STOP "$frozen"
froze=$(date +%s%N)
offline() {
    local now
    now=$(online)
    for member in $on_first; do [[ $now == *"\"$member\""* ]] && return 1; done
    return 0
}
wait_for 20 offline || fail "the frozen instance's players are still online: $(online)"
took=$((($(date +%s%N) - froze) / 1000000))
# The lease lapses at most its life (8 s) after the freeze, and the others look for lapsed leases every second:
# offline within 10 s.
((took < 10000)) || fail "the frozen instance's players went offline only after $took ms"
[[ $(sql "SELECT count(*) FROM tree_presence WHERE instance = '$first'") == 0 ]] || fail "the frozen presence is still noted"
for member in "${members[@]}"; do
    grep -qx "$member" <<<"$on_first" || online | grep -q "\"$member\"" || fail "$member on the live instance went offline"
done
# The frozen instance's clients come back through the proxy and listen again: each member hears a write made after
# the freeze.
for n in 1 2 3 4; do
    grep -qx "${members[n - 1]}" <<<"$on_first" || continue
    wait_for 15 grep -q '^reconnected' "$scratch/member-$n.out" || fail "member $n of the frozen instance did not reconnect"
done
for n in 1 2 3 4; do
    "$peer" "$proxy" "$(printf 'e%031x' "$n")" write "users/${members[n - 1]}/after" 1 >/dev/null || fail "member $n's write failed"
    wait_for 10 grep -q '"after":1' "$scratch/member-$n.out" || fail "member $n hears nothing after the freeze"
done
reconnected=$(grep -l '^reconnected' "$scratch"/member-*.out | wc -l)
kill -CONT "$frozen"
frozen=
echo "two instances: every listener heard the same $((2 * count)) changes in order; of the frozen instance, its players went offline after $took ms, and $reconnected of 4 members reconnected"
