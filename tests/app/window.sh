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

mkdir -p damaged/bin damaged/share/games
cp "$game" damaged/bin/
cp -rs "$(dirname "$game")/../share/games/quorvel" damaged/share/games/
rm damaged/share/games/quorvel/art/icons/gear.svg
refuses "art/icons/gear.svg is missing" damaged/bin/quorvel --data-dir damaged/saves

kill -TERM "$running"
wait "$running" || fail "SIGTERM ended the game with status $?"
[[ ! -s output ]] || fail "a normal run printed: $(<output)"

# Installed, it runs from its prefix, and the desktop finds its entry and icon.
cmake --install "$(dirname "$game")/.." --prefix installed --strip >/dev/null
entry=installed/share/applications/quorvel.desktop
for line in Exec=quorvel Icon=quorvel; do
    grep -qx "$line" "$entry" || fail "the desktop entry lacks $line"
done
[[ -s installed/share/icons/hicolor/scalable/apps/quorvel.svg ]] || fail "no icon was installed"
installed/bin/quorvel --data-dir installed-saves >output 2>&1 &
running=$!
timeout 20 xdotool search --sync --onlyvisible --pid "$running" >/dev/null || fail "the installed game opened no window: $(<output)"
kill -TERM "$running"
wait "$running" || fail "SIGTERM ended the installed game with status $?"
[[ ! -s output ]] || fail "the installed game printed: $(<output)"
echo "The window opens, holds its data folder and closes cleanly, installed too."
