# shellcheck shell=bash
# What the tests of a real program share: a scratch folder to run in, `fail`, and `refuses`. Their one argument is the
# program.

program=$(realpath "$1")
scratch=$(mktemp -d)
trap 'jobs -pr | xargs -r kill -KILL; rm -rf "$scratch"' EXIT
cd "$scratch" || exit

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# refuses TEXT COMMAND...: the command fails by itself, with a single line that holds the text, after the program's
# name.
refuses() {
    local text=$1 output status=0
    shift
    output=$(timeout 20 "$@" 2>&1) || status=$?
    ((status == 1 || status == 2)) || fail "'$*' ended with status $status"
    [[ $output == "${program##*/}: "*"$text"* && $output != *$'\n'* ]] || fail "'$*' printed: $output"
}
