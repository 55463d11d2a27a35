# shellcheck shell=bash
# What the tests of two instances behind HAProxy on one PostgreSQL share (run them under tests/server/postgres.sh):
# the server, the repository's root, a scratch folder, `fail` (which shows the end of each log), `wait_for`, `is`, `sql`
# and `live_leases`. An instance frozen mid-run, its pid in `frozen`, is let go at the end; KEEP=1 keeps the scratch folder
# (logs, what each player heard) for a look afterwards. Their first argument is the server.

server=$(realpath "$1")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ -n ${QUORVEL_TEST_POSTGRES-} ]] || { echo "QUORVEL_TEST_POSTGRES names no database" >&2; exit 2; }
command -v haproxy >/dev/null || { echo "no haproxy (scripts/setup installs it)" >&2; exit 77; }
scratch=$(mktemp -d)
frozen=
trap '[[ -n $frozen ]] && kill -CONT "$frozen" 2>/dev/null; jobs -pr | xargs -r kill -TERM; wait; [[ -n ${KEEP-} ]] || rm -rf "$scratch"' EXIT
fail() {
    echo "FAILED: $*" >&2
    for log in "$scratch"/*.log "$scratch"/*.out; do [[ -e $log ]] && { echo "--- $log" >&2; tail -5 "$log" >&2; }; done
    exit 1
}
sql() { psql -qtA "$QUORVEL_TEST_POSTGRES" -c "$1"; }
live_leases() { sql "SELECT count(*) FROM leases WHERE expires > $(($(date +%s) * 1000))"; }
# wait_for SECONDS COMMAND...: true once the command succeeds, run again every tenth of a second until then.
wait_for() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < until)) || return 1
        sleep 0.1
    done
}
# is N COMMAND...: whether the command prints N; with wait_for, the command runs again at each look.
is() { [[ $("${@:2}") == "$1" ]]; }
