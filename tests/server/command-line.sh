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
refuses "give a command: serve, migrate, players" "$server"
refuses "launch is not a command" "$server" launch
refuses "frob is not a command of config, whose are get, set, list or unset" "$server" config frob
refuses "clock needs one of its commands: get or set" "$server" clock
refuses "there is no database" "$server" --db sqlite:missing.sqlite3 players
[[ ! -e missing.sqlite3 ]] || fail "a command made the database it was refused for"
refuses "Unknown kind of database" "$server" --db mysql://there players
refuses "Cannot reach the database" "$server" --db "postgresql:///none?host=$scratch" migrate
refuses "--listen" "$server" --db "$world" serve --listen nowhere
refuses "go together" "$server" --db "$world" serve --tls-cert /etc/hostname

[[ $(q migrate) == "schema "[0-9]* ]] || fail "migrate names no schema"
# A world that has not served yet lists the authored keys all the same.
[[ $(q config list) == *$'\ntime_wait_to_show_interstitial\tauthored\t'[0-9]* ]] || fail "config list: $(q config list)"
[[ $(q title-data list) == *$'\npiggy_bank_config\tauthored\n'* ]] || fail "title-data list: $(q title-data list)"
[[ $(q players) == $'ID\tENTITY\tACCOUNT\tCREATED\tLAST LOGIN' ]] || fail "a new world has players: $(q players)"
refuses "There is no player nobody, by id or account name" "${with_world[@]}" players nobody
[[ -z $(q events) ]] || fail "a new world has analytics events"

# Two players log in through the program itself, each a line of its standard input.
for device in 0123456789abcdef0123456789abcdef fedcba9876543210fedcba9876543210; do
    printf '{"Id":1,"Operation":"LoginWithDevice","WriteId":"","Body":{"DeviceId":"%s"}}\n' "$device"
done |
    timeout 20 "$server" --db "$world" serve --residents 2 --frames-on-stdio >answers
[[ $(grep -c '"PlayerId"' answers) == 2 ]] || fail "the logins were not answered: $(cat answers)"
mapfile -t players < <(q players | tail -n +2 | cut -f1)
[[ ${#players[@]} == 2 ]] || fail "players lists ${#players[@]} players"
[[ $(q players --residents | tail -n +2 | wc -l) == 2 ]] || fail "players --residents lists no residents"
[[ $(q players --json) == '[{"Id":"'*'"Account":""'*'"LastLogin":"20'*'}]' ]] || fail "players --json printed $(q players --json)"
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

# The first device's player, as its login says: both were made in one batch, at one time, so the list's order does not.
printf '{"Id":1,"Operation":"LoginWithDevice","WriteId":"","Body":{"DeviceId":"0123456789abcdef0123456789abcdef"}}\n' |
    timeout 20 "$server" --db "$world" serve --residents 0 --frames-on-stdio >answers
player=$(grep -o '"PlayerId":"[0-9a-f]*"' answers | cut -d'"' -f4)
[[ " ${players[*]} " == *" $player "* ]] || fail "the first device's login answered another player: $(cat answers)"
q inbox grant "$player" Coin=100 NumberBeesFree=2 --message "Thank you"
q inbox grant "$player" Coin=5
inbox=$(q inbox grant --help >/dev/null && "$server" --db "$world" backup inbox.sqlite3 &&
    sqlite3 inbox.sqlite3 "SELECT value FROM user_data WHERE player = '$player' AND key = 'InboxRewardsData'")
[[ $inbox == '{"Coin":105,"NumberBeesFree":2,"Message":"Thank you","Version":2}' ]] || fail "the inbox holds $inbox"
refuses "is not NAME=COUNT" "${with_world[@]}" inbox grant "$player" Gold=5
refuses "whole number" "${with_world[@]}" inbox grant "$player" Coin=-5
refuses "no player" "${with_world[@]}" inbox grant 0000000000000000 Coin=1
refuses "not a player id" "${with_world[@]}" inbox grant "../x" Coin=1

# The operator's values must be what the game reads: an authored key, of the authored value's type or shape.
authored=$(dirname "$server")/../share/games/quorvel/services
sed 's/"LevelUnlock": 3/"LevelUnlock": 5/' "$authored/title-data/piggy_bank_config.json" >piggy.json
q title-data set piggy_bank_config piggy.json
[[ $(q title-data get piggy_bank_config) == "$(cat piggy.json)" ]] || fail "title-data set from a file did not stay"
sed 's/"LevelUnlock": 5/"LevelUnlock": 6/' piggy.json | q title-data set piggy_bank_config
[[ $(q title-data get piggy_bank_config) == *'"LevelUnlock": 6'* ]] || fail "title-data set from stdin did not stay"
[[ $(q title-data list) == *$'\npiggy_bank_config\toperator\n'* ]] || fail "title-data list: $(q title-data list)"
q title-data unset piggy_bank_config
[[ $(q title-data get piggy_bank_config) == "$(cat "$authored/title-data/piggy_bank_config.json")" ]] ||
    fail "title-data unset did not bring the authored text back"
printf '{not json' >broken.json
sed 's/"IsEnable": true/"IsEnable": "yes"/' piggy.json >typed.json
printf '{"Version": 1}' >short.json
printf '{"Price": 3}\n' >shop.json
refuses "is not JSON" "${with_world[@]}" title-data set se_tnm_config broken.json
refuses "The field IsEnable of piggy_bank_config is a text, not true or false" "${with_world[@]}" \
    title-data set piggy_bank_config typed.json
refuses "lacks the field IsEnable" "${with_world[@]}" title-data set piggy_bank_config short.json
refuses "not a title data key that the game knows" "${with_world[@]}" title-data set ShopData shop.json
# The build that players must have at least.
printf '{"AndroidVersion": "2.18.0-690", "IosVersion": "", "ForceUpdate": true}' >version.json
q title-data set playfab_version version.json
[[ $(q title-data get playfab_version) == "$(cat version.json)" ]] || fail "the required build did not stay"
q title-data unset playfab_version
refuses "no title data" "${with_world[@]}" title-data get Missing
refuses "not a valid key" "${with_world[@]}" title-data set ../x shop.json
q config set time_wait_to_show_interstitial 7
[[ $(q config get time_wait_to_show_interstitial) == 7 ]] || fail "config set did not stay"
[[ $(q config list) == *$'\ntime_wait_to_show_interstitial\toperator\t7\n'* ]] || fail "config list: $(q config list)"
for refused in "time_wait_to_show_interstitial banana:is a whole number, such as 60, not banana" \
    "time_wait_to_show_interstitial 1.5:is a whole number" "MAX_show_mediation_debugger 1:is true or false" \
    "nosuch_key 5:not a remote value that the game knows"; do
    # shellcheck disable=SC2086 # the key and the value
    refuses "${refused#*:}" "${with_world[@]}" config set ${refused%%:*}
done
q config set MAX_show_mediation_debugger true
q config unset MAX_show_mediation_debugger
[[ $(q config list) == *$'\nMAX_show_mediation_debugger\tauthored\tfalse\n'* ]] || fail "config unset: $(q config list)"
refuses "VALUE is required" "${with_world[@]}" config set time_wait_to_show_interstitial

# The second player makes an account and ties it to themselves, as the sign-in does: support finds them by its name.
coproc signing { exec "$server" --db "$world" serve --residents 0 --frames-on-stdio 2>/dev/null; }
# shellcheck disable=SC2154 # coproc sets them
signing_in=${signing[1]} signing_out=${signing[0]} signing_pid=$signing_PID
printf '%s\n' '{"Id":1,"Operation":"LoginWithDevice","WriteId":"","Body":{"DeviceId":"fedcba9876543210fedcba9876543210"}}' \
    '{"Id":2,"Operation":"CreateAccount","WriteId":"a1","Body":{"Account":{"Name":"ada","Password":"correct horse"}}}' \
    >&"$signing_in"
IFS= read -r -t 20 signed <&"$signing_out" || fail "the login was not answered"
second=$(grep -o '"PlayerId":"[0-9a-f]*"' <<<"$signed" | cut -d'"' -f4)
[[ " ${players[*]} " == *" $second "* ]] || fail "the login answered another player: $signed"
IFS= read -r -t 20 created <&"$signing_out" || fail "the account was not made"
token=$(grep -o '"IdentityToken":"[^"]*"' <<<"$created" | cut -d'"' -f4)
printf '{"Id":3,"Operation":"LinkAccount","WriteId":"l1","Body":{"IdentityToken":"%s"}}\n' "$token" >&"$signing_in"
IFS= read -r -t 20 linked <&"$signing_out" || fail "the link was not answered"
[[ $linked == *'"Error":null'* ]] || fail "the account was not tied: $linked"
exec {signing_in}>&-
wait "$signing_pid" || fail "the serving instance did not stop cleanly"
[[ $(q players ada | tail -n +2 | cut -f1,3) == "$second	ada" ]] || fail "players ada: $(q players ada)"
[[ $(q players --json ada) == '[{"Id":"'"$second"'",'*'"Account":"ada"'* ]] || fail "players --json ada"

# One player shown by account name, and deleted with everything kept about them, by id.
shown=$(q players show ada)
for line in "player	$second" "account	ada" "devices	1" "user data	" "inbox	" "last login	20"; do
    [[ $shown == *"$line"* ]] || fail "players show lacks '$line': $shown"
done
[[ $(q players "$second" | tail -n +2 | cut -f1) == "$second" ]] || fail "players PLAYER found no one"
refuses "add --yes" "${with_world[@]}" players delete "$second"
[[ $(q players | tail -n +2 | wc -l) == 2 ]] || fail "players delete without --yes deleted"
[[ $(q players delete "$second" --yes) == "deleted player $second"* ]] || fail "players delete said nothing"
refuses "There is no player $second" "${with_world[@]}" players show "$second"
refuses "There is no player ada" "${with_world[@]}" players show ada
refuses "There is no player nobody" "${with_world[@]}" players delete nobody --yes
players=("$player")

# A backup, restored over a changed world, gives the world as it was.
q backup world.backup
refuses "is there already" "${with_world[@]}" backup world.backup
q config set time_wait_to_show_interstitial 8
q inbox grant "$player" Coin=1
# No restore under a serving instance: once it has answered, it holds a lease; once it has stopped, it holds none.
coproc serving { exec "$server" --db "$world" serve --residents 0 --frames-on-stdio 2>/dev/null; }
# shellcheck disable=SC2154 # coproc sets them
serving_in=${serving[1]} serving_out=${serving[0]} serving_pid=$serving_PID
printf '%s\n' "$time" >&"$serving_in"
IFS= read -r -t 20 _ <&"$serving_out" || fail "the serving instance did not answer"
# It is named by its machine and process.
refuses "live instance(s) serve this world, the first " "${with_world[@]}" restore world.backup
refuses " at $(hostname), pid $serving_pid: stop them" "${with_world[@]}" restore world.backup
exec {serving_in}>&-
wait "$serving_pid" || fail "the serving instance did not stop cleanly"
[[ $(q config get time_wait_to_show_interstitial) == 8 ]] || fail "a refused restore changed the world"
# The backup is only read: its mode, its bytes and its folder stay as they were.
chmod 0644 world.backup
kept() {
    stat -c '%a %s %Y' world.backup
    sha256sum <world.backup
    for name in .* *; do [[ $name == world.sqlite3* ]] || echo "$name"; done
}
before=$(kept)
q restore world.backup
[[ $(kept) == "$before" ]] || fail "the restore changed its backup or the folder beside it: $(kept)"
[[ $(q config get time_wait_to_show_interstitial) == 7 ]] || fail "the restore did not bring back the remote value"
[[ $(q players | tail -n +2 | cut -f1 | sort) == "$(printf '%s\n' "${players[@]}" | sort)" ]] || fail "the restore lost players"
q backup again.backup
for table in players user_data title_data remote_values changes write_ids sessions devices; do
    [[ $(sqlite3 world.backup "SELECT * FROM $table ORDER BY 1, 2") == "$(sqlite3 again.backup "SELECT * FROM $table ORDER BY 1, 2")" ]] ||
        fail "the restored world's $table differs from the backup's"
done
refuses "not a database" "${with_world[@]}" restore shop.json
refuses "not a database" "$server" --db sqlite:fresh.sqlite3 restore shop.json
[[ ! -e fresh.sqlite3 ]] || fail "a failed restore left a database behind"
# A program named by mistake keeps its mode.
printf '#!/bin/sh\necho run\n' >tool
chmod 0755 tool
refuses "not a database" "${with_world[@]}" restore tool
[[ $(stat -c %a tool) == 755 && $(./tool) == run ]] || fail "a refused restore changed the file it was given"
# A new database, never migrated, takes a restore: the restore makes the schema it needs.
fresh=sqlite:$scratch/fresh.sqlite3
if [[ -n ${QUORVEL_TEST_POSTGRES:-} ]]; then
    psql -q "$QUORVEL_TEST_POSTGRES" -c "CREATE SCHEMA ${schema}_fresh" >/dev/null
    fresh="$QUORVEL_TEST_POSTGRES&options=-csearch_path%3D${schema}_fresh"
fi
"$server" --db "$fresh" restore world.backup || fail "a new database did not take the restore"
[[ $("$server" --db "$fresh" players | tail -n +2 | cut -f1 | sort) == "$(printf '%s\n' "${players[@]}" | sort)" ]] ||
    fail "the restore into a new database lost players"

# A database newer than the program says what to do; a password is refused where ps would show it; every option may
# come from a file, the command line's winning.
sqlite3 newer.sqlite3 "CREATE TABLE schema_version (version BIGINT NOT NULL); INSERT INTO schema_version VALUES (999)"
refuses "newer than this quorvel-server's" "$server" --db sqlite:newer.sqlite3 players
refuses "holds a password" "$server" --db "postgresql://quorvel:secret@db.invalid/world" players
refuses "holds a password" "$server" --db "postgresql://db.invalid/world?user=q&password=secret" migrate
printf 'db = "%s"\n[serve]\nlame-duck = 4000\n' "$world" >options.conf
[[ $("$server" --config options.conf players | tail -n +2 | wc -l) == 1 ]] || fail "--config gave no --db"
refuses "--lame-duck is in seconds" "$server" --config options.conf serve
refuses "--drain-time is in seconds" "$server" --config options.conf serve --lame-duck 1 --drain-time -1
refuses "--db-connections must be from 1 to 1024" "$server" --config options.conf serve --lame-duck 1 --db-connections 0
refuses "--idle-time is in seconds" "$server" --config options.conf serve --lame-duck 1 --idle-time 0
# A key that is no option, or one of serve's above its section, is refused rather than passed over.
printf 'db = "%s"\n[serve]\nlame-duck = 1\nlisten-on = "127.0.0.1:1"\n' "$world" >misspelt.conf
refuses "serve.listen-on is not an option" "$server" --config misspelt.conf serve
printf 'db = "%s"\nlisten = "127.0.0.1:1"\n' "$world" >unsectioned.conf
refuses "listen is not an option; serve's go under [serve]" "$server" --config unsectioned.conf players
echo "quorvel-server's commands work on $([[ -n ${QUORVEL_TEST_POSTGRES:-} ]] && echo PostgreSQL || echo SQLite)"
