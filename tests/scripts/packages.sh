#!/usr/bin/env bash
# The Debian packages as an operator meets them: made and linted by scripts/package, installed with apt, the service's
# unit verified, removed with the server's world kept, purged with the world kept unless debconf was told otherwise, and
# purged with nothing of theirs left. Run as root on Debian,
# by CI; it installs and purges the packages on this machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
((EUID == 0)) || fail "run me as root: I install the packages"

mapfile -t packages < <(scripts/package | grep '\.deb$')
((${#packages[@]} == 4)) || fail "scripts/package made ${#packages[@]} packages"
names=(quorvel quorvel-server quorvel-data quorvel-sounds)
# The server's machine needs none of the game's sounds.
server_package=$(printf '%s\n' "${packages[@]}" | grep /quorvel-server_)
[[ $(dpkg-deb --field "$server_package" Depends) != *quorvel-sounds* ]] || fail "the server depends on the game's sounds"
data_contents=$(dpkg-deb --contents "$(printf '%s\n' "${packages[@]}" | grep /quorvel-data_)")
[[ $data_contents == *./usr/share/games/quorvel/words* && $data_contents != */sound/* ]] ||
    fail "quorvel-data holds the game's sounds, or lacks the word lists"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get --quiet --yes)
"${apt[@]}" install "${packages[@]/#/./}" >/dev/null
trap 'dpkg --purge "${names[@]}" >/dev/null 2>&1 || true' EXIT
mapfile -t owned < <(dpkg -L "${names[@]}" | sort -u)

systemd-analyze verify /lib/systemd/system/quorvel-server.service ||
    systemd-analyze verify /usr/lib/systemd/system/quorvel-server.service || fail "the unit does not verify"
[[ $(/usr/games/quorvel --version) == "Quorvel Ravud "* ]] || fail "the installed game does not run"
# Each program has its manual page, made from its --help; the server's has serve's options too.
zcat /usr/share/man/man8/quorvel-server.8.gz | grep -q -- '--lame-duck' || fail "quorvel-server's manual page lacks serve"
zcat /usr/share/man/man8/quorvel-server.8.gz | grep -q 'restore' || fail "quorvel-server's manual page lacks the commands"
zcat /usr/share/man/man6/quorvel.6.gz | grep -qF -- '\-\-server' || fail "the game's manual page lacks its options"
# The server says which commit and schema it is, and its unit restarts it when it hangs.
[[ $(quorvel-server --version) =~ ^quorvel-server\ [0-9.]+\ \(commit\ [0-9a-f]{12}(-dirty)?,\ schema\ [0-9]+\)$ ]] ||
    fail "quorvel-server --version says $(quorvel-server --version)"
systemctl cat quorvel-server 2>/dev/null | grep -qx 'WatchdogSec=[1-9][0-9]*' ||
    grep -qx 'WatchdogSec=[1-9][0-9]*' /lib/systemd/system/quorvel-server.service || fail "the unit has no watchdog"
# Each socket is an open file: the unit lifts the service manager's default of 1,024.
grep -qx 'LimitNOFILE=65536' /lib/systemd/system/quorvel-server.service ||
    grep -qx 'LimitNOFILE=65536' /usr/lib/systemd/system/quorvel-server.service ||
    fail "the unit leaves the open files at the service manager's default"
# The service's world, made as the service would make it.
mkdir -p /var/lib/quorvel-server
[[ $(quorvel-server --config /etc/quorvel-server/quorvel-server.conf migrate) == "schema "* ]] ||
    fail "the installed server cannot make its world"
timeout 20 quorvel-server --config /etc/quorvel-server/quorvel-server.conf serve --residents 0 --frames-on-stdio \
    </dev/null 2>/dev/null || fail "the installed server does not find its files"
# Where there is no service manager, the unit's command runs as docs/operating.md says: as a user of its own, from a
# state folder private to it, with the operator's commands run as that user beside it; SIGHUP reloads, SIGTERM stops.
rm -rf /var/lib/quorvel-server
made_user=
if ! id quorvel >/dev/null 2>&1; then
    useradd --system --home-dir /var/lib/quorvel-server --shell /usr/sbin/nologin quorvel
    made_user=yes
fi
install -d -o quorvel -g quorvel -m 0700 /var/lib/quorvel-server
log=$(mktemp)
runner=
trap '[[ -z $runner ]] || kill "$runner" 2>/dev/null || true; wait
      [[ -z $made_user ]] || userdel quorvel 2>/dev/null || true
      rm -f "$log"; dpkg --purge "${names[@]}" >/dev/null 2>&1 || true' EXIT
(cd /var/lib/quorvel-server && exec runuser -u quorvel -- env PGPASSFILE=/etc/quorvel-server/pgpass \
    quorvel-server --config /etc/quorvel-server/quorvel-server.conf serve --residents 0 --listen 127.0.0.1:0 \
    --metrics-listen '' --lame-duck 1) 2>"$log" &
runner=$!
logged() {
    for _ in $(seq 100); do
        grep -q "$1" "$log" && return 0
        sleep 0.1
    done
    fail "the server run by hand did not log '$1': $(cat "$log")"
}
logged "listening on"
server_pid=$(pgrep -u quorvel -x quorvel-server)
[[ $(runuser -u quorvel -- quorvel-server --config /etc/quorvel-server/quorvel-server.conf players) == ID* ]] ||
    fail "the operator's commands do not run as the server's user beside it"
kill -HUP "$server_pid"
logged "reload 1: "
kill -TERM "$server_pid"
wait "$runner" || fail "the server run by hand did not stop cleanly: $(cat "$log")"
logged "drained"
[[ $(stat -c '%U %a' /var/lib/quorvel-server/world.sqlite3) == "quorvel 600" ]] ||
    fail "the world run by hand is $(stat -c '%U %a' /var/lib/quorvel-server/world.sqlite3)"
runner=

"${apt[@]}" remove "${names[@]}" >/dev/null
[[ -s /var/lib/quorvel-server/world.sqlite3 ]] || fail "removing the server removed its world"
# Purging asks before it deletes the world, and keeps it unless told otherwise.
"${apt[@]}" purge quorvel-server >/dev/null
[[ -s /var/lib/quorvel-server/world.sqlite3 ]] || fail "purging the server deleted its world without being told to"
echo "quorvel-server quorvel-server/purge-world boolean true" | debconf-set-selections
"${apt[@]}" install "${packages[@]/#/./}" >/dev/null
"${apt[@]}" remove "${names[@]}" >/dev/null
# Only the server keeps anything once removed: its configuration and its world.
"${apt[@]}" purge quorvel-server >/dev/null
[[ -z $(dpkg-query --show "${names[@]}" 2>/dev/null) ]] || fail "dpkg still knows the packages"
[[ ! -e /var/lib/quorvel-server ]] || fail "purging the server, told to delete its world, left it"
[[ -z $(debconf-show quorvel-server 2>/dev/null) ]] || fail "debconf still holds the server's question"
for file in "${owned[@]}"; do
    [[ ! -f $file ]] || fail "$file is left after the purge"
done
[[ ! -e /etc/quorvel-server && ! -e /usr/share/games/quorvel ]] || fail "the packages' folders are left after the purge"
echo "The packages install, verify, keep the world when removed, and leave nothing when purged."
