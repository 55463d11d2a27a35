/*
 * Keeps the client's state for four boards, chosen by two flags: all-time or monthly, worldwide or
 * regional. Startup restores the tutorial flag, the saved rank and the two monthly dates, and
 * scores are posted only while `IsEnable` is set. Pages travel from RequestLeaderboard through
 * ReceivePage into the board's group, and PageFailed winds the paging back when one does not
 * arrive or cannot be read. The first page is special, as it carries the player's own row in front
 * of the list.
 */
#include "progression/leaderboards/LeaderboardManager.h"

#include "backend/cloud/GameWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "services/support/NativeHelper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "utils/logging/LogStrings.h"

#include <algorithm>
#include <memory>

namespace quorvel {

namespace {

using namespace DecorationSetting;

bool IsRemoteEnableDecoration()
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    return decoration && decoration->IsRemoteEnableDecoration();
}

/// The stored date of a monthly reset, in the one date format the game writes; the earliest moment when there is none.
DateTime StoredDate(const char* key)
{
    return DateTime::Parse(Preferences::GetString(key)).value_or(DateTime{});
}

// The two dates are stored apart, so handling one monthly board leaves the other's reset still to
// come.
const char* DateKey(bool isWorldWide)
{
    return isWorldWide ? LeaderboardDateTimeMonthlyKey : LeaderboardDateTimeMonthlyRegionalKey;
}

} // namespace

void LeaderboardManager::OnRegistered()
{
    Log::Info(LogStrings::Leaderboard("Region: " + Region()));
    Log::Info(LogStrings::Leaderboard("Country code: " + CountryCode()));
    IsFinishedTutorialFlag = IsEnable = Preferences::GetInt(LeaderboardTutFinishedKey) > 0;
    // The earliest moment as last request lets the first check of each board pass without waiting.
    for (LeaderboardInfoGroup* group : Groups.AllGroups())
        group->LastTimeRequest = DateTime{};
    // -1 stands for no saved rank, until an all-time worldwide first page brings one.
    UserRankTemp = Preferences::GetInt(UserRankSaveKey, -1);
}

void LeaderboardManager::OnStart()
{
    CheckResetBrillianceScoreMonthly(true);
    CheckResetBrillianceScoreMonthly(false);
}

const std::string& LeaderboardManager::Region()
{
    // An empty region means it is not worked out yet. OnRegistered logs it, so the file is
    // normally read there and later calls return the stored text.
    if (region.empty()) {
        const std::optional<std::string> table = Resources::LoadText(SegmentConfigFile);
        region = SegmentConfig::FromJson(table.value_or("")).GetRegion(CountryCode());
    }
    return region;
}

std::string LeaderboardManager::CountryCode() const
{
    return NativeHelper::GetCountryCode();
}

// Despite the name it resets no points: it loads the stored date that CheckResetLeaderboardMonthly
// compares with, which is why OnStart runs it for both boards.
void LeaderboardManager::CheckResetBrillianceScoreMonthly(bool isWorldWide)
{
    (isWorldWide ? DateTimeMonthlyWorldWide : DateTimeMonthlyRegional) = StoredDate(DateKey(isWorldWide));
}

void LeaderboardManager::CheckResetLeaderboardMonthly(bool isWorldWide)
{
    DateTime& last = isWorldWide ? DateTimeMonthlyWorldWide : DateTimeMonthlyRegional;
    const DateTime now = Time::UtcNow();
    // Calendar months are compared, not elapsed days: 31 January to 1 February counts as new. The
    // year matters too, or May of one year would pass for May of the next.
    if (now.Year() == last.Year() && now.Month() == last.Month())
        return;
    if (const Ref<UserProfile> profile = UserProfile::Instance())
        profile->BrilliancePointMonthly() = 0;
    last = now;
    // Written in the game's one date format, whatever the device's, so that it reads back the same.
    Preferences::SetString(DateKey(isWorldWide), now.ToString());
}

void LeaderboardManager::PostScoreToLeaderboard(bool isAllTime, bool isWorldWide)
{
    if (!IsEnable)
        return;
    const Ref<UserProfile> profile = UserProfile::Instance();
    if (!profile)
        return;
    const int value = profile->GetBrilliancePoint(isAllTime);
    if (value == Groups.PreviousBrilliance(isAllTime, isWorldWide))
        return;
    // Remembered before sending, so another call with the same points sends nothing. Each board
    // has its own value, and posting to one does not hold back another.
    Groups.SetPreviousBrilliance(isAllTime, isWorldWide, value);
    GameWrapper::PostScoreToLeaderboard(isAllTime, isWorldWide, Region(), value);
}

// The time is stamped when permission is given, not when data arrives, so a caller that gets true
// is expected to make the request.
bool LeaderboardManager::IsNeedRequestNewDataLeaderboard(bool isAllTime, bool isWorldWide)
{
    const DateTime now = Time::Now();
    if ((now - Groups.LastTimeRequest(isAllTime, isWorldWide)).TotalSeconds() <= TimeToDelayRequestLeaderboard)
        return false;
    Groups.SetLastTimeRequest(isAllTime, isWorldWide, now);
    return true;
}

void LeaderboardManager::ResetLoadDataLeaderboard(bool isAllTime, bool isWorldWide)
{
    Groups.SetIndexLoad(isAllTime, isWorldWide, 0);
    Groups.SetList(isAllTime, isWorldWide, {});
}

void LeaderboardManager::RequestLeaderboard(bool isAllTime, bool isWorldWide, int positionFrom,
                                            std::function<void()> done)
{
    // Shared by both callbacks, since the closing one has to know whether a page was accepted. It
    // stays false when no text came at all, and that case reaches PageFailed through the closing
    // callback.
    const auto received = std::make_shared<bool>(false);
    GameWrapper::RequestLeaderboard(
        GetLeaderboardKey(isAllTime, isWorldWide, Region()), positionFrom,
        [this, isAllTime, isWorldWide, positionFrom, received](const std::string& text) {
            *received = ReceivePage(isAllTime, isWorldWide, positionFrom, text);
        },
        [this, isAllTime, isWorldWide, positionFrom, received, done = std::move(done)] {
            if (!*received)
                PageFailed(isAllTime, isWorldWide, positionFrom);
            if (done)
                done();
        });
}

bool LeaderboardManager::ReceivePage(bool isAllTime, bool isWorldWide, int positionFrom, const std::string& text)
{
    LeaderboardInfoGroup& group = Groups.Get(isAllTime, isWorldWide);
    Result<std::vector<UserLeaderboardData>> rows = FromJson<std::vector<UserLeaderboardData>>(text);
    // An empty answer is an error just for the first page, which must hold at least the player's
    // row. On a later page it adds nothing and still counts as received.
    if (!rows || (positionFrom == 0 && rows->empty())) {
        Log::Warning(LogStrings::Leaderboard("Exception: " + (rows ? std::string("no rows") : rows.Message())));
        PageFailed(isAllTime, isWorldWide, positionFrom);
        return false;
    }
    std::vector<UserLeaderboardData> page = *std::move(rows);
    // The server counts positions from 0.
    for (UserLeaderboardData& row : page)
        row.Rank += 1;
    if (positionFrom > 0) {
        group.ListUser.insert(group.ListUser.end(), page.begin(), page.end());
        return true;
    }
    // The front row is the player and the rest become the list: five rows give one player and four
    // list entries. Assigning replaces the old list, whereas later pages are appended.
    group.Player = page.front();
    group.ListUser.assign(page.begin() + 1, page.end());
    // Just this board feeds the saved rank, taken after the shift to counting from 1, so server
    // position 0 is stored as 1.
    if (isAllTime && isWorldWide) {
        UserRankTemp = group.Player->Rank;
        Preferences::SetInt(UserRankSaveKey, UserRankTemp);
    }
    return true;
}

// Can run twice for one bad page, from ReceivePage and again from the closing callback, and the
// second run changes nothing. With N rows a page, a failure at 2N gives 2N / N - 1 = 1, and the
// minimum keeps the index from moving forward.
void LeaderboardManager::PageFailed(bool isAllTime, bool isWorldWide, int positionFrom)
{
    LeaderboardInfoGroup& group = Groups.Get(isAllTime, isWorldWide);
    if (positionFrom == 0) {
        group.IndexLoad = 0;
        group.ListUser.clear();
        return;
    }
    // The rows loaded stay, and the page that did not come is the next to ask for again.
    group.IndexLoad = std::min(group.IndexLoad, positionFrom / NumberLdbLoadOneTime - 1);
}

void LeaderboardManager::SetupTutorial()
{
    if (IsFinishedTutorialFlag)
        return;
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Leaderboard, [this] {
        // Has to come before the posts, which return early while the boards are disabled.
        IsEnable = true;
        PostScoreToLeaderboard(true, true);
        PostScoreToLeaderboard(true, false);
        if (const Ref<UserProfile> profile = UserProfile::Instance())
            GameE().TutorialDynamicStep(profile->HighestLevel(), TutLeaderboardPopup);
        // The leaderboard button ends the entry when the player taps it; with no button to answer, it ends here.
        if (GameE().OnLeaderboardTutorial.HasHandlers())
            GameE().OnLeaderboardTutorial();
        else
            SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Leaderboard);
    });
}

// Reads the tutorial flag afresh and, unlike OnRegistered, also asks for the remote decoration
// switch. With no decoration manager the switch counts as off, so the boards stay disabled.
void LeaderboardManager::SetupBackendUpdateDataCloud()
{
    IsFinishedTutorialFlag = Preferences::GetInt(LeaderboardTutFinishedKey) > 0;
    IsEnable = IsFinishedTutorialFlag && IsRemoteEnableDecoration();
}

} // namespace quorvel
