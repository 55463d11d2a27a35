#!/usr/bin/env bash
# A new player wins the first level in a real window, with a real pointer: press Play, swipe over the wheel's letters,
# press Next, and find a word of the second. It needs an X display, such as xvfb-run gives, and xdotool.
#
# The driver, at the same size, says where the buttons and letters are. The game's log says when a press has been
# taken, so a press that came too early, while something was still moving, is made again.
set -euo pipefail
# shellcheck source=tests/app/program.bash
source "$(dirname "$0")/program.bash"
drive=$(dirname "$game")/quorvel-drive
log=$scratch/quorvel/quorvel.log

# What the driver sees at each step, one "points:" line each: the home screen, the first level, its end, the second.
sights=$(printf '%s\n' 'wait 5' look 'tap Play' 'wait 2' look 'play 1' look 'tap Next' 'wait 3' look |
    "$drive" --size 360x640 - | grep '^points: ') || fail "the driver could not play the first level"
[[ $(wc -l <<<"$sights") == 4 ]] || fail "the driver saw: $sights"

# where STEP NAME: sets X and Y to where the driver saw NAME at that step, in pixels from the window's top left.
where() {
    local found
    found=$(sed -n "$1p" <<<"$sights" | grep -oE "[:;] $2 [0-9]+,[0-9]+" | head -1) || fail "the driver saw no $2"
    found=${found##* }
    X=${found%,*} Y=${found#*,}
}

# stroke X1 Y1 X2 Y2...: presses at the first point, moves through the others in small steps, and lets go.
stroke() {
    local x=$1 y=$2 step
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    shift 2
    while (($#)); do
        for step in 1 2 3 4; do
            xdotool mousemove --window "$window" $((x + ($1 - x) * step / 4)) $((y + ($2 - y) * step / 4))
            sleep 0.03
        done
        x=$1 y=$2
        shift 2
    done
    xdotool mouseup 1
}

# until_logged LINE STROKE [- STROKE]...: makes the strokes until the log has a line that ends with LINE, ten times at
# most.
until_logged() {
    local line=$1 points=() point
    shift
    for _ in {1..10}; do
        for point in "$@" -; do
            if [[ $point != - ]]; then
                points+=("$point")
            elif ((${#points[@]})); then
                stroke "${points[@]}"
                points=()
                sleep 3
            fi
        done
        ! grep -qsE "$line\$" "$log" || return 0
    done
    fail "no '$line' in the log after pressing: $(tail -5 "$log")"
}

"$game" --size 360x640 >output 2>&1 &
running=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Quorvel Ravud') || fail "no window: $(<output)"

where 1 Play
until_logged "PlayingLevel: 1" "$X" "$Y"
where 2 H && h=("$X" "$Y")
where 2 O && o=("$X" "$Y")
where 2 W && w=("$X" "$Y")
until_logged "Guess: WHO, ClassicWordFoundCount: 1" "${w[@]}" "${h[@]}" "${o[@]}"
until_logged "Guess: HOW, ClassicWordFoundCount: 2" "${h[@]}" "${o[@]}" "${w[@]}"
# Next has nothing to log, so the second level's first word tells that it was taken. Until it is, the word's stroke
# falls on the level-complete popup, and a second press of Next on the wheel.
where 3 Next && next=("$X" "$Y")
where 4 I && i=("$X" "$Y")
where 4 T && t=("$X" "$Y")
where 4 S && s=("$X" "$Y")
until_logged "Guess: ITS, ClassicWordFoundCount: 1" "${next[@]}" - "${i[@]}" "${t[@]}" "${s[@]}"

kill -TERM "$running"
wait "$running" || fail "SIGTERM ended the game with status $?"
[[ ! -s output ]] || fail "a normal run printed: $(<output)"
grep -q '"LevelUserHighestKey":2' quorvel/preferences.json || fail "the won level was not saved"
echo "A real pointer wins the first level in a real window, and the game keeps it."
