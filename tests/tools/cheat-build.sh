#!/usr/bin/env bash
# The developer build and the shipped one: the debug panels and the frame-time display work in the first, and the
# second holds none of their code or texts. Builds build/cheat (the compiler cache makes that cheap after the first
# time) and, unless given, takes the shipped program from build/bin.
#
# usage: tests/tools/cheat-build.sh [SHIPPED_PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/../.."

shipped=${1:-build/bin/quorvel}
[[ -x $shipped ]] || { echo "FAILED: no shipped program at $shipped: build it first" >&2; exit 1; }
scripts/build --preset cheat quorvel quorvel-drive >/dev/null
developer=build/cheat/bin/quorvel

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Classes whose functions the panels and the display are made of, and texts that only they use.
classes=(CheatTool CheatPanel CheatTime CheatWordRaceDuration WordRacePlayerCheat FPSUpdater
    CheatSpendingProfile CheatConsumptionItem CheatBrillianceScore CheatDailyQuest CheatMktClip CheatWEVersion2
    CheatTournament CheatPiggyBank CheatWordRace CheatGamePlay CheatBackend CheatWeeklyEvent CheatDailyChallenge
    CheatBattlePass CheatDecorSale CheatLeaderboardSegment CheatTeam CheatLevelSet CheatTeamTournament
    CheatOptimizeAsset CheatNotifV2)
texts=("CheatDecorSaleCheatEventTime" "[Cheat] parse failed" "no pref key" "CheatForceEvent_" "fps)" "LoopOfferInfo: "
    "IsPlatformNeedRequestNotification: " "CHEAT_TIME_PASS")

# Read whole, so that an early match does not cut the listing off under pipefail.
developer_symbols=$(nm -C "$developer")
shipped_symbols=$(nm -C "$shipped")
[[ -n $shipped_symbols ]] || fail "$shipped is stripped: the test needs its symbols"
has_class() { [[ $1 == *" quorvel::$2::"* ]]; }
has_text() { grep -aqF -- "$2" "$1"; }

for class in "${classes[@]}"; do
    has_class "$developer_symbols" "$class" || fail "the developer build has no $class"
    ! has_class "$shipped_symbols" "$class" || fail "the shipped build holds $class"
done
# A panel added later is caught by its name too.
[[ $shipped_symbols != *" quorvel::Cheat"* ]] ||
    fail "the shipped build holds $(grep -o ' quorvel::Cheat[A-Za-z0-9]*' <<<"$shipped_symbols" | head -1)"
for text in "${texts[@]}"; do
    has_text "$developer" "$text" || fail "the developer build has no \"$text\""
    ! has_text "$shipped" "$text" || fail "the shipped build holds \"$text\""
done

# Every panel opens, and each control with an effect shows it.
build/cheat/bin/quorvel-drive tests/tools/cheats/panels.journey || fail "the panels' journey"
echo "cheat build: passed"
