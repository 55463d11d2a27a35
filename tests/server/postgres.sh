#!/usr/bin/env bash
# Runs a command beside a fresh PostgreSQL cluster of its own: made under a temporary folder, listening on a socket in
# that folder only (no TCP port, so that parallel runs never meet), and stopped and removed afterwards. The command
# finds the cluster in QUORVEL_TEST_POSTGRES, the address of a database it may use as it likes.
# QUORVEL_POSTGRES_CORES=LIST runs the cluster on those cores only, as taskset -c reads them.
#   tests/server/postgres.sh build/bin/server-tests
#   QUORVEL_POSTGRES_DURABLE=1 tests/server/postgres.sh scripts/load ...
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 COMMAND [ARGUMENTS...]" >&2; exit 2; }
bin=${QUORVEL_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}
[[ -x $bin/initdb ]] || { echo "$0: no PostgreSQL programs in $bin (install postgresql-15)" >&2; exit 2; }

# Under /tmp, whatever TMPDIR says: the server's user must reach it, and a socket's path is short.
folder=$(mktemp -d /tmp/quorvel-postgres.XXXXXX)
owner=$(id -un)
as_owner=()
if [[ $(id -u) == 0 ]]; then
    # PostgreSQL refuses to run as root.
    owner=postgres
    as_owner=(runuser -u postgres --)
    chown postgres "$folder"
fi
stop() {
    "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 1' INT TERM

"${as_owner[@]}" "$bin/initdb" -D "$folder/data" -U "$owner" -A trust -E UTF8 --locale=C --no-sync >"$folder/initdb.log" 2>&1 ||
    { cat "$folder/initdb.log" >&2; exit 1; }
# In its settings, so that a test that stops and starts it again finds it as it was. Tests run without syncs;
# QUORVEL_POSTGRES_DURABLE=1 syncs each commit, as a user runs it, for the load runs.
fsync=off
[[ ${QUORVEL_POSTGRES_DURABLE-} == 1 ]] && fsync=on
printf "listen_addresses = ''\nunix_socket_directories = '%s'\nfsync = %s\nsynchronous_commit = on\nmax_connections = 200\n" \
    "$folder" "$fsync" |
    "${as_owner[@]}" tee -a "$folder/data/postgresql.conf" >/dev/null
# The cluster's processes are the postmaster's children, and keep the cores it was started on.
on_cores=()
[[ -n ${QUORVEL_POSTGRES_CORES-} ]] && on_cores=(taskset -c "$QUORVEL_POSTGRES_CORES")
"${on_cores[@]}" "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s start ||
    { cat "$folder/server.log" >&2; exit 1; }

export QUORVEL_TEST_POSTGRES="postgresql:///postgres?host=$folder&user=$owner"
# For tests that stop and start the cluster: "$QUORVEL_TEST_POSTGRES_CTL" stop|start.
export QUORVEL_TEST_POSTGRES_CTL=$folder/ctl
printf '#!/bin/sh\nexec %s %s %s -D %s -l %s -w -s -m immediate "$@"\n' "${on_cores[*]}" "${as_owner[*]}" "$bin/pg_ctl" \
    "$folder/data" "$folder/server.log" >"$QUORVEL_TEST_POSTGRES_CTL"
chmod +x "$QUORVEL_TEST_POSTGRES_CTL"
"$@"
