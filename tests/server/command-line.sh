#!/usr/bin/env bash
# quorvel-server's commands on a world of their own: each explains itself, does its work, and refuses bad input in one
# line. With QUORVEL_TEST_POSTGRES set (tests/server/postgres.sh), the world is a PostgreSQL one.
set -euo pipefail
# shellcheck source=tests/support/program.bash
source "$(dirname "$0")/../support/program.bash"
server=$program

world=sqlite:$scratch/world.sqlite3
if [[ -n ${QUORVEL_TEST_POSTGRES:-} ]]; then
    schema=cli_$$
    psql -q "$QUORVEL_TEST_POSTGRES" -c "CREATE SCHEMA $schema" >/dev/null
    world="$QUORVEL_TEST_POSTGRES&options=-csearch_path%3D$schema"
fi
q() { "$server" --db "$world" "$@"; }
with_world=("$server" --db "$world")

[[ $("$server" --help) == *migrate*title-data*backup* ]] || fail "--help does not list the commands"
for command in serve migrate players "inbox grant" "title-data set" "config get" events backup restore; do
    # shellcheck disable=SC2086
    [[ $("$server" $command --help) == *Usage:* ]] || fail "$command has no --help"
done
[[ $("$server" --version) == "quorvel-server "[0-9]* ]] || fail "--version gives no version"
refuses "subcommand is required" "$server"
refuses "launch is not a command" "$server" launch
refuses "there is no database" "$server" --db sqlite:missing.sqlite3 players
[[ ! -e missing.sqlite3 ]] || fail "a command made the database it was refused for"
refuses "Unknown kind of database" "$server" --db mysql://there players
refuses "Cannot reach the database" "$server" --db "postgresql:///none?host=$scratch" migrate
refuses "--listen" "$server" --db "$world" serve --listen nowhere
refuses "go together" "$server" --db "$world" serve --tls-cert /etc/hostname

[[ $(q migrate) == "schema "[0-9]* ]] || fail "migrate names no schema"
[[ -z $(q players) ]] || fail "a new world has players"
[[ -z $(q events) ]] || fail "a new world has analytics events"

# Two players log in through the program itself, each a line of its standard input.
for device in 0123456789abcdef0123456789abcdef fedcba9876543210fedcba9876543210; do
    printf '{"Id":1,"Operation":"LoginWithDevice","WriteId":"","Body":{"DeviceId":"%s"}}\n' "$device"
done |
    timeout 20 "$server" --db "$world" serve --residents 2 --frames-on-stdio >answers
[[ $(grep -c '"PlayerId"' answers) == 2 ]] || fail "the logins were not answered: $(cat answers)"
mapfile -t players < <(q players | cut -f1)
[[ ${#players[@]} == 2 ]] || fail "players lists ${#players[@]} players"
[[ $(q players --residents | wc -l) == 2 ]] || fail "players --residents lists no residents"
[[ $(grep -o '"PlayerId":"[0-9a-f]*"' answers | cut -d'"' -f4 | sort) == "$(printf '%s\n' "${players[@]}" | sort)" ]] ||
    fail "players lists others than those who logged in"

# Analytics events arrive in batches; a batch sent again is counted once.
batch='{"InstanceId":"00000000000000000000000000000001","Events":[
{"Id":"e000000000000001","Name":"START_GAME","Parameters":[{"Name":"level","Type":"INT","Value":1}],"ClientTime":1},
{"Id":"e000000000000002","Name":"START_GAME","Parameters":[{"Name":"level","Type":"INT","Value":2}],"ClientTime":2},
{"Id":"e000000000000003","Name":"GAME_OVER","Parameters":[],"ClientTime":3}],"UserProperties":{}}'
batch=${batch//$'\n'/}
for write in w1 w2; do
    printf '{"Id":1,"Operation":"LogEvents","WriteId":"%s","Body":%s}\n' "$write" "$batch"
done | timeout 20 "$server" --db "$world" serve --residents 0 --frames-on-stdio >answers
[[ $(grep -c '"Accepted"' answers) == 2 ]] || fail "the events were not answered: $(cat answers)"
[[ $(q events) == $'GAME_OVER\t1\nSTART_GAME\t2' ]] || fail "events printed: $(q events)"

# A pinned clock stands where `clock set` puts it, and a serving server moves with it.
refuses "no time is pinned" "${with_world[@]}" clock get
refuses "is not a time" "${with_world[@]}" clock set "tomorrow"
refuses "is not a time" "${with_world[@]}" clock set "2027-01-05 10:00:75"
q clock set "2027-01-05 10:00"
[[ $(q clock get) == "2027-01-05 10:00:00" ]] || fail "clock get printed $(q clock get)"
time='{"Id":1,"Operation":"GetServerTime","WriteId":"","Body":{}}'
{
    echo "$time"
    sleep 0.3
    q clock set "2027-01-06 10:00:30"
    sleep 1
    echo "$time"
} | timeout 20 "$server" --db "$world" serve --residents 0 --pinned-clock --frames-on-stdio >answers
[[ $(grep -o '"Milliseconds":[0-9]*' answers | cut -d: -f2 | tr '\n' ' ') == "1799143200000 1799229630000 " ]] ||
    fail "the pinned clock answered: $(cat answers)"

player=${players[0]}
q inbox grant "$player" Coin=100 NumberBeesFree=2 --message "Thank you"
q inbox grant "$player" Coin=5
inbox=$(q inbox grant --help >/dev/null && "$server" --db "$world" backup inbox.sqlite3 &&
    sqlite3 inbox.sqlite3 "SELECT value FROM user_data WHERE player = '$player' AND key = 'InboxRewardsData'")
[[ $inbox == '{"Coin":105,"NumberBeesFree":2,"Message":"Thank you","Version":2}' ]] || fail "the inbox holds $inbox"
refuses "is not NAME=COUNT" "${with_world[@]}" inbox grant "$player" Gold=5
refuses "whole number" "${with_world[@]}" inbox grant "$player" Coin=-5
refuses "no player" "${with_world[@]}" inbox grant 0000000000000000 Coin=1
refuses "not a player id" "${with_world[@]}" inbox grant "../x" Coin=1

printf '{"Price": 3}\n' >shop.json
q title-data set ShopData shop.json
[[ $(q title-data get ShopData) == '{"Price": 3}' ]] || fail "title-data set from a file did not stay"
printf 'from stdin' | q title-data set Notes
[[ $(q title-data get Notes) == 'from stdin' ]] || fail "title-data set from stdin did not stay"
refuses "no title data" "${with_world[@]}" title-data get Missing
refuses "not a valid key" "${with_world[@]}" title-data set ../x shop.json
q config set Speed 7
[[ $(q config get Speed) == 7 ]] || fail "config set did not stay"
refuses "VALUE is required" "${with_world[@]}" config set Speed

# A backup, restored over a changed world, gives the world as it was.
q backup world.backup
refuses "is there already" "${with_world[@]}" backup world.backup
q config set Speed 8
q inbox grant "$player" Coin=1
q restore world.backup
[[ $(q config get Speed) == 7 ]] || fail "the restore did not bring back the remote value"
[[ $(q players | cut -f1 | sort) == "$(printf '%s\n' "${players[@]}" | sort)" ]] || fail "the restore lost players"
q backup again.backup
for table in players user_data title_data remote_values changes write_ids sessions devices; do
    [[ $(sqlite3 world.backup "SELECT * FROM $table ORDER BY 1, 2") == "$(sqlite3 again.backup "SELECT * FROM $table ORDER BY 1, 2")" ]] ||
        fail "the restored world's $table differs from the backup's"
done
refuses "not a database" "${with_world[@]}" restore shop.json
echo "quorvel-server's commands work on $([[ -n ${QUORVEL_TEST_POSTGRES:-} ]] && echo PostgreSQL || echo SQLite)"
