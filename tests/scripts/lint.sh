#!/usr/bin/env bash
# scripts/lint over a small tree of its own: a sound tree passes, and each kind of fault in a broken one is named.
set -euo pipefail
lint=$(realpath "$(dirname "$0")/../../scripts/lint")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# file PATH LINE...: writes the lines into the file under the tree's src/.
file() {
    local path=$tree/src/$1
    shift
    mkdir -p "$(dirname "$path")"
    printf '%s\n' "$@" >"$path"
}

mkdir -p "$tree/scripts" "$tree/bin" "$tree/.ci" "$tree/tests" "$tree/benchmarks"
cp "$lint" "$tree/scripts/lint"
# The tools that it calls have their own tests; here they find nothing.
for tool in scripts/setup scripts/format bin/shellcheck; do
    printf '#!/bin/sh\nexit 0\n' >"$tree/$tool"
    chmod +x "$tree/$tool"
done
export PATH=$tree/bin:$PATH

file CMakeLists.txt 'quorvel_floor(engine PkgConfig::SDL)' 'quorvel_floor(utils)' 'quorvel_floor(game)'
file engine/core/Clock.h '#pragma once' '#include <vector>'
file engine/sdl/Window.cpp '#include "engine/core/Clock.h"' '#include <SDL.h>'
file utils/Dates.h '#pragma once' '#include "engine/core/Clock.h"'
file game/Level.h '#pragma once' '#include "utils/Dates.h"'
file game/Level.cpp '#include "game/Level.h"' '#include <nlohmann/json.hpp>'

output=$("$tree/scripts/lint" 2>&1) || fail "a sound tree fails: $output"
[[ $output == "Lint found nothing." ]] || fail "a sound tree gives: $output"

file utils/Upward.h '#pragma once' '#include "game/Level.h"'
file utils/Screen.cpp '#include <SDL.h>'
file utils/Hen.h '#pragma once' '#include "utils/Egg.h"'
file utils/Egg.h '#pragma once' '#include "utils/Hen.h"'
file utils/Json.cpp '#include <nlohmann/json.hpp>'
file utils/Relative.h '#include "../game/Level.h"'
file extras/Stray.h '#include "utils/Dates.h"'

status=0
output=$("$tree/scripts/lint" 2>&1) || status=$?
((status == 1)) || fail "a broken tree ends with status $status: $output"
for finding in "src/utils/Upward.h:2: utils may not include from game, a higher floor" \
    "src/utils/Screen.cpp:1: SDL.h belongs in src/engine/sdl" \
    "input contains a loop" \
    "only one .cpp may include nlohmann" \
    "src/utils/Relative.h:1: ../game/Level.h is not a path from src/" \
    "src/extras/Stray.h:1: extras is not a floor of src/CMakeLists.txt"; do
    [[ $output == *"$finding"* ]] || fail "the lint does not say '$finding' but: $output"
done
[[ $output != *"Lint found nothing."* ]] || fail "a broken tree is called sound"
echo "The lint passes a sound tree and names every fault of a broken one."
