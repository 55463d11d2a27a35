/*
 * Gives each feature a constant tag that is called like a function to turn text into a labelled
 * line. Building a line writes nothing; the caller passes the result to a log channel.
 */
#pragma once

#include "utils/logging/LogUtils.h"

/// Each feature's log lines begin with its own tag: `Log::Info(LogStrings::Shop("Opened"))`.
namespace quorvel::LogStrings {

struct Tag {
    // A view that owns no text. The constants below point at literals, which last for the whole
    // run; a Tag made from a temporary string would dangle.
    std::string_view Label;

    std::string operator()(const CustomUtils::AnyText& input = {}) const
    {
        // Shop("Opened") gives "<b>[Shop]</b> Opened".
        return fmt::format("<b>{}</b> {}", Label, input.Text);
    }
};

inline constexpr Tag Core{"[Core]"};
inline constexpr Tag CloudData{"[CloudData]"};
inline constexpr Tag SequenceFunctionMgr{"[SeqFuncMgr]"};
inline constexpr Tag Tournament{"[Tournament]"};
inline constexpr Tag TeamTournament{"[TeamTournament]"};
inline constexpr Tag WordRace{"[WordRace]"};
inline constexpr Tag BattlePass{"[BattlePass]"};
inline constexpr Tag SpendingProfile{"[SpendingProfile]"};
inline constexpr Tag Bundle{"[Bundle]"};
// Keeps the parent label in front, so a search for [Bundle] finds these lines too.
inline constexpr Tag Holiday{"[Bundle][Holiday]"};
inline constexpr Tag Loop{"[Bundle][Loop]"};
inline constexpr Tag WE{"[WE]"};
inline constexpr Tag Block{"[WE.Block]"};
inline constexpr Tag Mole{"[WE.Mole]"};
inline constexpr Tag Decoration{"[Decoration]"};
inline constexpr Tag DecorSale{"[DecorSale]"};
inline constexpr Tag DailyRewardV2{"[DailyRewardV2]"};
inline constexpr Tag BackendMgr{"[BackendMgr]"};
inline constexpr Tag IAP{"[IAP]"};
inline constexpr Tag Shop{"[Shop]"};
inline constexpr Tag Login{"[Login]"};
inline constexpr Tag Leaderboard{"[Leaderboard]"};
inline constexpr Tag OptimizeAsset{"[OptimizeAsset]"};
inline constexpr Tag Notif{"[Notif]"};

/// For the error log, with the exception that caused it if there is one.
std::string IAP_Error(const CustomUtils::AnyText& input, const std::derived_from<std::exception> auto&... cause)
{
    // The tag goes on first and the error mark in front of it. LogStringError accepts at most one
    // exception, so a second cause does not compile.
    return CustomUtils::LogUtils::LogStringError(Tag{"[IAP_Error]"}(input), cause...);
}

using CustomUtils::LogUtils::LogCheat;

} // namespace quorvel::LogStrings
