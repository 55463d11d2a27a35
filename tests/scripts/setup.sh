#!/usr/bin/env bash
# scripts/setup against a package manager of its own: it installs exactly what is missing, says so, and is silent
# when nothing is.
set -euo pipefail
setup=$(realpath "$(dirname "$0")/../../scripts/setup")
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
export PATH=$tools:$PATH MISSING='' CALLS=$tools/calls

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Every package is installed except those named in MISSING.
cat >"$tools/dpkg-query" <<'TOOL'
#!/usr/bin/env bash
shift 2
for package; do
    [[ " $MISSING " == *" $package "* ]] || echo "installed $package"
done
TOOL
# Each notes how it was called; sudo then runs the rest.
cat >"$tools/apt-get" <<'TOOL'
#!/usr/bin/env bash
echo "apt-get $*" >>"$CALLS"
TOOL
cat >"$tools/sudo" <<'TOOL'
#!/usr/bin/env bash
echo "sudo $*" >>"$CALLS"
exec "$@"
TOOL
chmod +x "$tools"/*

output=$("$setup" 2>&1) || fail "with everything installed it fails: $output"
[[ -z $output && ! -e $CALLS ]] || fail "with everything installed it does something: $output"

export MISSING="mold scowl"
output=$("$setup" 2>&1) || fail "it fails to install: $output"
[[ $output == "Installing: mold scowl" ]] || fail "it says: $output"
install="apt-get --quiet --yes install --no-install-recommends mold scowl"
((EUID == 0)) || install="sudo env DEBIAN_FRONTEND=noninteractive $install"
grep -qx "$install" "$CALLS" || fail "it ran: $(<"$CALLS")"

export MISSING=shellcheck
rm "$CALLS"
"$setup" >/dev/null || fail "a tool that only the checks need stops the build"
[[ ! -e $CALLS ]] || fail "it installs a tool that only the checks need: $(<"$CALLS")"
"$setup" --checks >/dev/null || fail "it fails to install the checks' tools"
grep -q "install --no-install-recommends shellcheck$" "$CALLS" || fail "the checks' tools are not installed"

status=0
"$setup" --soon 2>/dev/null || status=$?
((status == 2)) || fail "an unknown option ends with status $status"
echo "The set-up installs exactly what is missing."
