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
# A Wednesday, on the server's calendar, when no team tournament runs (the week's runs from Friday for three days): its
# intro would come up by itself over the home screen between the players' steps.
server_options=(--pinned-clock)
pin_clock "2027-01-06 10:00"
start_server

# arrive NAME: a player at level 60, where team play opens, who has seen its lessons, named NAME, on the screen that
# finds a team.
arrive() {
    launch "$1"
    as "$1" 'reach 60' 'wait 3' 'tap Decoration' 'tap PlayerName' "type $1" 'key Enter' 'wait 1' 'tap Close' 'wait 1' \
        'tap Team' 'expect TEAMS'
}

# A makes the team, open to anyone, and asks for a hint.
arrive Ann
as Ann 'tap Create' 'tap TeamName' 'type Owls' 'tap JoinTypeNext' 'expect ANYONE' 'tap CreateTeam' 'expect Owls' \
    'tap AskForHint' 'expect Player_Ann ASKING FOR HELP'

# B finds it by name, joins and asks for a hint.
arrive Bob
as Bob 'tap Search' 'tap TeamSearchText' 'type Owls' 'tap Search' 'expect 1 / 50' 'tap Join' \
    'expect Player_Bob joined the team' 'tap AskForHint' 'expect Player_Bob ASKING FOR HELP'
as Ann 'expect Player_Bob joined the team' 'expect 2 / 50'

# A helps, and then closes the team: from now on a player asks to join. The coin counter is away while the chat
# shows, and tells the coin earned on the home screen.
as Ann 'tap Help' 'tap Close' 'expect 201' 'tap Team' 'expect MY TEAM' 'tap TeamDetails' 'tap EditTeam' 'tap JoinTypeNext' \
    'expect BY REQUEST' 'tap SaveTeam' 'expect changed team' 'tap Close'
arrive Cat
as Cat 'tap Search' 'tap TeamSearchText' 'type Owls' 'tap Search' 'tap Ask' 'expect REQUEST SENT' 'tap Got it'
as Ann 'expect Player_Cat requests to join' 'tap Accept' 'expect 3 / 50'

# C is in: it asks for a hint, and helps both requests, a coin each, and each once.
as Cat 'expect MY TEAM' 'expect Player_Cat joined' 'tap AskForHint' 'tap Help' 'tap Close' 'expect 201' 'tap Team' \
    'expect MY TEAM' 'tap Help' 'tap Close' 'expect 202' 'tap Team' 'expect MY TEAM' 'expect-no Help'
# B's request has A's help and C's; B helps C.
as Bob 'expect 2/5' 'tap Help' 'tap Close' 'expect 201' 'tap Team' 'expect MY TEAM'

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
