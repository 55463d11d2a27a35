#!/usr/bin/env bash
# Three players of the game make a team together on one quorvel-server on loopback, each by pointer: A makes a team
# that anyone may join; B finds it by name and joins; A closes it, C asks to join and A accepts. They chat; B asks for
# a hint and C helps, and is paid a coin, once. A kicks C while C's chat is open, and C is told; A leaves, and B leads.
set -euo pipefail
# The programs, for the players' library.
export server drive
server=$(realpath "$1")
drive=$(realpath "$2")
# shellcheck source=tests/journeys/teams/players.bash
source "$(dirname "$(realpath "$0")")/players.bash"
start_server

# arrive NAME: a player at level 60, where team play opens, named NAME; the home button's first team lesson leads to
# the screen that finds a team, which is left for now.
arrive() {
    launch "$1"
    as "$1" 'reach 60' 'wait 3' 'expect Join a TEAM' 'tap Team' 'expect TEAMS' 'tap Close' \
        'tap Decoration' 'tap PlayerName' "type $1" 'key Enter' 'wait 1' 'tap Close' 'wait 1' 'tap Team' 'expect TEAMS'
}

# A makes the team, open to anyone. Its chat's first lesson asks for a hint, as a player would.
arrive Ann
as Ann 'tap Create' 'tap TeamName' 'type Owls' 'tap JoinTypeNext' 'expect ANYONE' 'tap CreateTeam' 'expect Owls' \
    'expect Ask your team' 'tap AskForHint' 'expect Player_Ann ASKING FOR HELP'

# B finds it by name and joins; its first lesson asks for a hint.
arrive Bob
as Bob 'tap Search' 'tap TeamSearchText' 'type Owls' 'tap Search' 'expect 1 / 50' 'tap Join' \
    'expect Player_Bob joined the team' 'expect Ask your team' 'tap AskForHint' 'expect Player_Bob ASKING FOR HELP'
as Ann 'expect Player_Bob joined the team' 'expect 2 / 50'

# A helps too, as its lesson asks, and then closes the team: from now on a player asks to join.
as Ann 'expect Earn a COIN' 'tap Help' 'expect 201' 'tap TeamDetails' 'tap EditTeam' 'tap JoinTypeNext' \
    'expect BY REQUEST' 'tap SaveTeam' 'expect changed team' 'tap Close'
arrive Cat
as Cat 'tap Search' 'tap TeamSearchText' 'type Owls' 'tap Search' 'tap Ask' 'expect REQUEST SENT' 'tap Got it'
as Ann 'expect Player_Cat requests to join' 'tap Accept' 'expect 3 / 50'

# C is in: its lessons ask for a hint and then help, and it helps the other request too, a coin each.
as Cat 'expect MY TEAM' 'expect Player_Cat joined' 'expect Ask your team' 'tap AskForHint' 'expect Earn a COIN' \
    'tap Help' 'expect 201' 'tap Help' 'expect 202' 'expect-no Help'
# B's request has A's help and C's; B's own lesson then has it help C.
as Bob 'expect 2/5' 'expect Earn a COIN' 'tap Help' 'expect 201'

# They chat.
as Ann 'tap WriteChat' 'type Hello owls' 'tap Send' 'expect Hello owls'
as Bob 'expect Hello owls'
as Cat 'expect Hello owls'

# A kicks C, whose chat is open, and C is told.
as Ann 'tap Team' 'expect 3 / 50' 'tap Player_Cat' 'expect KICK MEMBER' 'tap KICK' 'expect 2 / 50' 'expect-no Player_Cat'
as Cat 'expect You have been kicked from the team' 'tap OK' 'expect TEAMS' 'expect-no MY TEAM'

# A leaves, and B, in the team longest, leads it.
as Ann 'tap Close' 'tap Team' 'expect MY TEAM' 'tap TeamDetails' 'tap LeaveTeam' 'expect LEAVE' 'tap LEAVE' \
    'expect TEAMS'
as Bob 'expect You have become the team leader' 'tap GOT IT' \
    'expect 1 / 50' 'tap TeamDetails' 'expect Edit'
for player in Ann Bob Cat; do
    quit "$player"
done
