#!/usr/bin/env bash
# A member of a team writes, on the wire as a hostile client would, what no game writes: chat lines of a kind outside
# the list, of a kind of another type and far too long, and a notice pushed into the leader's inbox under a key of its
# own. The leader's game, launched again, opens MY TEAM from the Team button, shows the chat's other lines, and shows
# the notice once or nothing. With QUORVEL_SHOTS naming a folder, the leader's screens are photographed there.
set -euo pipefail
# The programs, for the players' library.
export server drive
server=$(realpath "$1")
drive=$(realpath "$2")
# shellcheck source=tests/journeys/teams/players.bash
source "$(dirname "$(realpath "$0")")/players.bash"
start_server
shots=${QUORVEL_SHOTS:-$scratch}

# arrive NAME [OPTIONS]: a player at level 60 who has seen the team lessons, named NAME, on the screen that finds a team.
arrive() {
    launch "$@"
    as "$1" 'reach 60' 'wait 3' 'tap Decoration' 'tap PlayerName' "type $1" 'key Enter' 'wait 1' 'tap Close' 'wait 1' \
        'tap Team' 'expect TEAMS'
}

# call OPERATION BODY [SESSION]: the server's answer frame, as a client on the wire gets it.
call() {
    local headers=(-H 'Content-Type: application/json')
    [[ -n ${3-} ]] && headers+=(-H "Authorization: Bearer $3")
    curl -s --max-time 5 "${headers[@]}" --data-binary "$2" "http://127.0.0.1:$port/v1/$1" || true
}
field() { sed -n "s/.*\"$1\":\"\\([^\"]*\\)\".*/\\1/p"; }
preference() { grep -o "\"$2\":\"[^\"]*\"" "$scratch/$1/preferences.json" | head -1 | sed 's/.*:"//; s/"$//'; }

arrive Ann
as Ann 'tap Create' 'tap TeamName' 'type Owls' 'tap JoinTypeNext' 'expect ANYONE' 'tap CreateTeam' 'expect Owls' \
    'tap WriteChat' 'type Hello owls' 'tap Send' 'expect Hello owls'
arrive Bob
as Bob 'tap Search' 'tap TeamSearchText' 'type Owls' 'tap Search' 'expect 1 / 50' 'tap Join' \
    'expect Player_Bob joined the team'
quit Ann
quit Bob

# Bob's device, on the wire.
ann=$(preference Ann BackendUserTitleIdKey)
device=$(preference Bob DeviceIDKey)
[[ -n $ann && -n $device ]] || fail "the players' ids were not saved"
login=$(call LoginWithDevice "{\"DeviceId\":\"$device\"}")
bob=$(field PlayerId <<<"$login")
session=$(field SessionToken <<<"$login")
[[ -n $session ]] || fail "Bob's device did not log in: $login"
team=$(call RealtimeRead "{\"Path\":\"users/$ann/groupId\"}" "$session" | sed -n 's/.*"Value":"\([^"]*\)".*/\1/p')
[[ -n $team ]] || fail "Ann's team was not read"

# push PATH VALUE: a child under a key of the server's making; says whether the server took it.
push() {
    local answer
    answer=$(call RealtimePush "{\"Path\":\"$1\",\"Value\":$2}" "$session")
    if grep -q '"Key"' <<<"$answer"; then
        echo "taken: $1" >&2
    else
        echo "refused: $1: ${answer:0:200}" >&2
        return 1
    fi
}
line() { echo "{\"senderNickname\":\"Player_Bob\",\"senderUserId\":\"$bob\",\"text\":\"$1\",\"time\":\"\",\"timestamp\":{\".sv\":\"timestamp\"},\"messageType\":$2}"; }
push "messages/$team" "$(line 'Of no kind' 77)" || true
push "messages/$team" "$(line 'HINT|5' '"1"')" || true
push "messages/$team" "$(line "$(head -c 60000 /dev/zero | tr '\0' w)" 0)" || true
noticed=yes
push "users/$ann/inboxMessages" '"INBOX|You have become the team leader"' || noticed=no

# Ann comes back, on the smallest screen: the Team button opens her team, with its own lines, and nothing else.
launch Ann --size 360x640
as Ann 'settle' "shot $shots/hostile-home-360x640.png" 'tap Team' 'expect MY TEAM'
if [[ $noticed == yes ]]; then
    as Ann 'expect You have become the team leader' "shot $shots/hostile-notice-360x640.png" 'tap OK' \
        'expect-no You have become the team leader'
fi
as Ann 'expect Hello owls' 'expect Player_Bob joined the team' 'expect-no Of no kind' 'expect-no wwwwwwwwww' \
    'expect-no HINT|5' "shot $shots/hostile-chat-360x640.png"
quit Ann
