#!/usr/bin/env bash
# The program in a real window. It needs an X display, such as xvfb-run gives.
set -euo pipefail
# shellcheck source=tests/app/program.bash
source "$(dirname "$0")/program.bash"

"$game" --size 360x640 >output 2>&1 &
running=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name 'Quorvel Ravud') || fail "no window: $(<output)"
[[ $(xdotool getwindowgeometry "$window") == *360x640* ]] || fail "the window has another size"
for _ in {1..200}; do
    ! grep -qs FLOCK /proc/"$running"/fdinfo/* || break
    sleep 0.1
done

refuses "holds the data folder $scratch/quorvel" "$game"
refuses output "$game" --data-dir output/saves

mkdir -p damaged/bin damaged/share
cp "$game" damaged/bin/
cp -rs "$(dirname "$game")/../share/quorvel" damaged/share/
rm damaged/share/quorvel/art/icons/gear.svg
refuses "art/icons/gear.svg is missing" damaged/bin/quorvel --data-dir damaged/saves

kill -TERM "$running"
wait "$running" || fail "SIGTERM ended the game with status $?"
[[ ! -s output ]] || fail "a normal run printed: $(<output)"
echo "The window opens, holds its data folder and closes cleanly."
