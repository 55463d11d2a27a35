#!/usr/bin/env bash
# The program with no display: it explains itself, and refuses bad input in one line.
set -euo pipefail
# shellcheck source=tests/app/program.bash
source "$(dirname "$0")/program.bash"
unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER

[[ $("$game" --help) == *--data-dir* ]] || fail "--help does not list the options"
[[ $("$game" --version) == "Quorvel Ravud "[0-9]* ]] || fail "--version gives no version"
refuses --loud "$game" --loud
refuses 540x960 "$game" --size big
refuses --server "$game" --server ftp://example.org
refuses "holds no certificate" "$game" --ca-file /etc/hostname
refuses --data-dir env -u HOME -u XDG_DATA_HOME "$game"
refuses display "$game"
[[ ! -e quorvel ]] || fail "a refused start made a data folder"
