# Players of the game together on one quorvel-server on loopback, each a driver of its own on a data folder of its own,
# told line by line what to do. Sourced by the team journeys, with $server and $drive set to the two programs.
# shellcheck shell=bash

scratch=$(mktemp -d)
# QUORVEL_KEEP names a folder that keeps what the players and the server printed, and their saves.
trap 'jobs -pr | xargs -r kill -KILL; wait; [[ -z ${QUORVEL_KEEP:-} ]] || cp -r "$scratch/." "$QUORVEL_KEEP"; rm -rf "$scratch"' EXIT
world=sqlite:$scratch/world.sqlite3
declare -A pids fds marks
# What else the server is started with, such as --pinned-clock.
server_options=()

fail() {
    echo "FAILED: $*" >&2
    # The players that are still running end their scripts, and so write out their logs.
    for name in "${!fds[@]}"; do
        eval "exec ${fds[$name]}>&-" 2>/dev/null || true
    done
    for name in "${!pids[@]}"; do
        timeout 20 tail --pid="${pids[$name]}" -f /dev/null || true
    done
    for out in "$scratch"/*.out; do
        [[ -e $out ]] && echo "--- $(basename "$out" .out):" >&2 && tail -n 20 "$out" "${out%.out}.err" >&2
    done
    exit 1
}

# In a child: what it inherited of the players' lines, which would keep their scripts from ever ending.
close_players() {
    local fd
    for fd in "${fds[@]}"; do
        eval "exec $fd>&-"
    done
}

# How many times the server has said that it listens on $port.
listened() {
    local count
    count=$(grep -c "listening on 127.0.0.1:$port\"" "$scratch/server.log" 2>/dev/null) || true
    echo "${count:-0}"
}

# Starts the server on a free port, on the world that it had if it ran before.
start_server() {
    [[ -e $scratch/world.sqlite3 ]] || "$server" --db "$world" migrate >/dev/null
    for _ in $(seq 20); do
        port=${port:-$((20000 + RANDOM % 12000))}
        # Another program may listen on the port already: the server's own line says that it is this one.
        local before
        before=$(listened)
        (
            close_players
            exec "$server" --db "$world" serve --listen "127.0.0.1:$port" --metrics-listen 127.0.0.1:0 \
                --residents 0 "${server_options[@]}" 2>>"$scratch/server.log"
        ) &
        server_pid=$!
        for _ in $(seq 200); do
            (($(listened) > before)) && return
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -KILL "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        unset port
    done
    fail "the server did not listen: $(tail "$scratch/server.log")"
}

# pin_clock TIME: the calendar of a server started with --pinned-clock stands at TIME (UTC), running or not.
pin_clock() {
    [[ -e $scratch/world.sqlite3 ]] || "$server" --db "$world" migrate >/dev/null
    "$server" --db "$world" clock set "$1" >/dev/null || fail "the clock could not be set to $1"
}

kill_server() {
    kill -KILL "$server_pid"
    wait "$server_pid" 2>/dev/null || true
}

# launch NAME [OPTIONS]: the player's game, on its own data folder, waiting for lines.
launch() {
    local name=$1
    shift
    mkdir -p "$scratch/$name"
    rm -f "$scratch/$name.in"
    mkfifo "$scratch/$name.in"
    (
        close_players
        exec "$drive" --server "http://127.0.0.1:$port" --data-dir "$scratch/$name" "$@" - \
            <"$scratch/$name.in" >>"$scratch/$name.out" 2>>"$scratch/$name.err"
    ) &
    pids[$name]=$!
    local fd
    exec {fd}>"$scratch/$name.in"
    fds[$name]=$fd
}

# as NAME LINE...: the player does the lines, and this returns once they are done. A game stands still while it waits
# for its next line, so each player goes on for two seconds more, for what its last line began to end.
as() {
    local name=$1
    shift
    marks[$name]=$((${marks[$name]:-0} + 1))
    local mark=$scratch/$name.mark${marks[$name]}.png
    printf '%s\n' "$@" 'wait 2' "shot $mark" >&"${fds[$name]}"
    until [[ -e $mark ]]; do
        kill -0 "${pids[$name]}" 2>/dev/null || fail "$name stopped at: $*"
        sleep 0.05
    done
}

# Ends the player's script, which closes the game as a player would; kill ends it without saving.
quit() {
    eval "exec ${fds[$1]}>&-"
    wait "${pids[$1]}" || fail "$1 failed: $(tail -n 20 "$scratch/$1.err")"
}
kill_player() {
    kill -KILL "${pids[$1]}"
    wait "${pids[$1]}" 2>/dev/null || true
    eval "exec ${fds[$1]}>&-"
}
