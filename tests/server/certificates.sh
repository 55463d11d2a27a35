#!/usr/bin/env bash
# The game against a quorvel-server whose certificate is its own: refused, with the reason logged and shown to the
# player who tries to sign in, until --ca-file trusts it; then two players' games log in.
set -euo pipefail
# shellcheck source=tests/server/serving.bash
source "$(dirname "$0")/serving.bash"

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=127.0.0.1 \
    -addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem 2>/dev/null
world=sqlite:$scratch/world.sqlite3
serve "$world" --metrics-listen "" --residents 0 --tls-cert cert.pem --tls-key key.pem

printf 'wait 20\ntap SaveProgress\ntap Sign in\nexpect The server'"'"'s certificate was refused: self-signed certificate.\n' |
    timeout 120 "$drive" --server "https://127.0.0.1:$port" --verbose - >refused.log 2>&1 ||
    fail "the sign-in did not say that the certificate was refused: $(tail -5 refused.log)"
grep -q "error .*The server's certificate was refused: self-signed certificate. Trust .* with --ca-file FILE" refused.log ||
    fail "the log does not say that the certificate was refused"
[[ $("$server" --db "$world" players | tail -n +2) == "" ]] || fail "a game logged in through a refused certificate"

# Two players, each with the certificate beside them, meet on the server.
for player in first second; do
    mkdir "$player"
    printf 'wait 3\npref UserIDKey\n' |
        timeout 60 "$drive" --server "https://127.0.0.1:$port" --ca-file cert.pem --data-dir "$player" - >"$player.log" ||
        fail "the game with --ca-file did not run: $(tail -5 "$player.log")"
done
[[ $("$server" --db "$world" players | tail -n +2 | wc -l) == 2 ]] ||
    fail "the two games with --ca-file did not log in: $("$server" --db "$world" players)"
echo "A certificate of the server's own is refused with its reason, and trusted with --ca-file by two players."
