#!/usr/bin/env bash
# Five players of the game make one team on one quorvel-server on loopback, each by pointer, and play its team
# tournament together: each member's won levels count for the team, the bracket ranks the teams, and at the end every
# member is paid both rewards once. In the middle one member's game is killed and started again, and so is the server.
set -euo pipefail
# The programs, for the players' library.
export server drive
server=$(realpath "$1")
drive=$(realpath "$2")
# shellcheck source=tests/journeys/teams/players.bash
source "$(dirname "$(realpath "$0")")/players.bash"

# The tournament of the week runs from Friday 2027-01-08 00:00 UTC for three days, on the server's calendar.
running="2027-01-08 10:00"
server_options=(--pinned-clock)
pin_clock "$running"
start_server

# arrive NAME: a player at level 60, where team play opens, who has seen its lessons, named NAME, on the screen that
# finds a team.
arrive() {
    launch "$1" --now "$running" --verbose
    as "$1" 'reach 60' 'wait 3' 'settle' 'tap Decoration' 'tap PlayerName' "type $1" 'key Enter' 'wait 1' 'tap Close' 'wait 1' \
        'tap Team' 'expect TEAMS'
}

# Another team is on the week's board before the Larks are set up, so that their bracket holds two teams.
arrive Fay
as Fay 'tap Create' 'tap TeamName' 'type Crows' 'tap JoinTypeNext' 'tap CreateTeam' 'expect Crows' 'tap Close' 'wait 5'
quit Fay

arrive Ann
as Ann 'tap Create' 'tap TeamName' 'type Larks' 'tap JoinTypeNext' 'expect ANYONE' 'tap CreateTeam' 'expect Larks'
for player in Bob Cat Dan Eve; do
    arrive "$player"
    as "$player" 'tap Search' 'tap TeamSearchText' 'type Larks' 'tap Search' 'tap Join' \
        "expect Player_$player joined the team"
done
# With five members the team's online admin sets it up for the tournament within half a minute, and each member
# joins it; the team's button shows its rank.
as Ann 'expect 5 / 50' 'tap Close' 'wait 35' 'settle' 'expect #'
for player in Bob Cat Dan Eve; do
    as "$player" 'tap Close' 'wait 35' 'settle' 'expect #'
done
# win: the player wins a level and goes home, past whatever comes up.
win() {
    as "$1" 'play 1' 'wait 4' 'tap Next' 'wait 3' 'settle' 'tap Home' 'wait 5'
}
win Ann
win Bob
# Cat's game is killed right after a won level, and goes on from its save: the level's points were sent as it was won.
as Cat 'play 1'
kill_player Cat
launch Cat --now "$running" --verbose
as Cat 'wait 5' 'settle' 'expect #1'
# The server goes down, and Dan and Eve each win a level meanwhile; Eve's game is killed then. Each game keeps the
# points that it could not send, Eve's in its save, and sends them once the server is back on the same world.
kill_server
win Dan
win Eve
kill_player Eve
start_server
launch Eve --now "$running" --verbose
# The other links come back on their own, after a pause in real time that grew with each failed try.
sleep 20
for player in Ann Bob Cat Dan Eve; do
    as "$player" 'wait 3'
done
# Every member's points count, Cat's, Dan's and Eve's too. The bracket, fetched anew by the screen, puts the Larks above the Crows, who
# have none: the first team's reward is theirs, and the home button shows their rank.
as Ann 'wait 15' 'settle' 'tap TeamTournament' 'expect Crows' 'expect 35' 'expect 1500' 'expect 1200' 'tap Teammates' \
    'expect Player_Cat' 'expect Player_Eve' 'expect-no Not getting rewards' 'tap Close' 'wait 2' 'expect #1'
for player in Ann Bob Cat Dan Eve; do
    quit "$player"
done

# After the end each member claims the first team's reward and a reward for their part, each with one tap.
ended="2027-01-11 02:00"
pin_clock "$ended"
for player in Ann Bob Cat Dan Eve; do
    launch "$player" --now "$ended"
    as "$player" 'wait 5' 'settle' 'tap TeamTournament' 'expect YOUR TEAM RANK' 'expect +1500' 'tap Collect' \
        'expect YOUR CONTRIBUTION RANK' 'expect-no +1500' 'tap Collect' 'expect Battle' 'expect-no Claim your' 'tap Close'
    quit "$player"
done
# They are paid once: a later launch offers no reward again.
for player in Ann Bob Cat Dan Eve; do
    launch "$player" --now "$ended"
    as "$player" 'wait 5' 'settle' 'expect-no Claim your' 'expect-no YOUR TEAM RANK' 'expect-no YOUR CONTRIBUTION RANK'
    quit "$player"
done
