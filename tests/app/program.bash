# shellcheck shell=bash
# What the tests of the real program share. Their one argument is the program.

game=$(realpath "$1")
scratch=$(mktemp -d)
trap 'jobs -pr | xargs -r kill -KILL; rm -rf "$scratch"' EXIT
export XDG_DATA_HOME=$scratch SDL_AUDIODRIVER=dummy
cd "$scratch" || exit

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# refuses TEXT COMMAND...: the command fails by itself, with a single line that holds the text.
refuses() {
    local text=$1 output status=0
    shift
    output=$(timeout 20 "$@" 2>&1) || status=$?
    ((status == 1 || status == 2)) || fail "'$*' ended with status $status"
    [[ $output == "quorvel: "*"$text"* && $output != *$'\n'* ]] || fail "'$*' printed: $output"
}
