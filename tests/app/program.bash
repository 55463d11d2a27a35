# shellcheck shell=bash
# What the tests of the game's program share. Their one argument is the program.

# shellcheck source=tests/support/program.bash
source "$(dirname "${BASH_SOURCE[0]}")/../support/program.bash"
game=$program
export XDG_DATA_HOME=$scratch SDL_AUDIODRIVER=dummy
