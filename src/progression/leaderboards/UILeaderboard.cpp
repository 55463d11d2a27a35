/*
 * Runs the leaderboard screen, which shows one of four boards picked by two flags, isAllTime and
 * isWorldWide. A tab tap changes a flag and calls RefreshTab, which shows the board from the
 * manager's cache or resets it and asks for the first page. Answers land in the manager's groups,
 * from which the card and the scroller read them; the scroller calls back through OnNeedPage when
 * its last loaded row shows. OnUpdate drives the monthly countdown and the spinner's time-out.
 */
#include "progression/leaderboards/UILeaderboard.h"

#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/dates/TimeFormats.h"

#include <fmt/format.h>

#include <utility>

namespace quorvel {
namespace {

/// The player's own card stacks its tiles over its score, so it stands taller than the rows below; the list gives
/// up what it takes more, so that the screen keeps its size.
constexpr float PlayerCardHeight = 204;
// The card takes 204 - 156 = 48 more than a row, which leaves 820 - 48 = 772 for the list.
constexpr float ListHeight = 820 - (PlayerCardHeight - 156);
/// The place chosen and the other, with the gap between them, fill the dialog's width.
constexpr float SegmentMaxWidth = 540;
constexpr float SegmentMinWidth = 402;

Ref<LeaderboardManager> Manager()
{
    return LeaderboardManager::Instance();
}

} // namespace

void UILeaderboard::Build()
{
    using namespace kit;
    const auto small = theme::OneLine(theme::OnPaper(theme::TextSize::Small));
    Compose(Dialog{.heading = "Leaderboard", .onClose = [this] { ClosedLeaderboard(); }},
            Tabs{.into = &PeriodTabs,
                 .titles = {"All time", "Monthly"},
                 .onSelect = [this](int index) { OnClickTab(index == 0); }},
            Row(UIDecorationSegment::Piece(&WorldWideButton, {.name = "World",
                                                              .title = "World",
                                                              .icon = Sprite::Emoji("🌍"),
                                                              .maxWidth = SegmentMaxWidth,
                                                              .minWidth = SegmentMinWidth,
                                                              .onClick = [this] { OnClickWorldWideTab(); }}),
                UIDecorationSegment::Piece(&RegionalButton, {.name = "Region",
                                                             .title = "Region",
                                                             .icon = Sprite::Emoji("📍"),
                                                             .maxWidth = SegmentMaxWidth,
                                                             .minWidth = SegmentMinWidth,
                                                             .onClick = [this] { OnClickRegionalTab(); }})) |
                Spacing(Step),
            Text{.into = &TxtCountdown, .style = small} | Named("TxtCountdown"),
            UserLeaderboard::Piece(&PlayerCard, true) | Height(PlayerCardHeight),
            Stack(Stack() | Fill() | With<LeaderboardScroller>(&Scroller), Stack(Spinner{}) | Fill() | Into(&Loading)) |
                Height(ListHeight) | Into(&ListRect));
    Scroller->OnNeedPage = [this](int positionFrom) { RequestPage(positionFrom); };
    Object().Add<PauseGameWhenActive>();
}

void UILeaderboard::AddListener()
{
    // What the player puts on, from a row's card too, shows on their own card at once.
    GameE().OnChangedBackground.Add(*this, [this](const Sprite&) { RefreshPlayerCard(); });
    GameE().OnChangedTile.Add(*this, [this](const Sprite&) { RefreshPlayerCard(); });
    GameE().OnChangedAvatar.Add(*this, [this](const Sprite&) { RefreshPlayerCard(); });
}

void UILeaderboard::OnEnabled()
{
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Leaderboard);
    // The boards count brilliance, not coins: the coin counter steps aside while they show.
    if (const Ref<CoinDisplayState> coins = UIWrapper::GetCoinDisplayState()) {
        // Remembered so that closing does not bring up a counter that was already hidden.
        hidCoins = coins->Object().IsActiveSelf();
        coins->Object().SetActive(false);
    }
}

void UILeaderboard::OnDisabled()
{
    // Only the screen's own entry: another flow that runs meanwhile goes on.
    SequenceFunctionMgr::EndFunctionOf(SeqFuncType::Leaderboard);
    if (const Ref<CoinDisplayState> coins = UIWrapper::GetCoinDisplayState(); coins && std::exchange(hidCoins, false))
        coins->Object().SetActive(true);
}

void UILeaderboard::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // Set before Select, so that if the tab bar reports the selection, OnClickTab sees no change
    // and returns without a sound or a second load. The world or region choice stays as it was
    // last left.
    isAllTime = true;
    PeriodTabs->Select(0);
    RefreshTab();
    isClosedLeaderboard = false;
}

void UILeaderboard::CloseView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
}

void UILeaderboard::ClosedLeaderboard()
{
    // The queued flow ends as the screen goes, whichever way it goes (OnDisabled).
    isClosedLeaderboard = true;
    CloseView(false);
}

void UILeaderboard::OnClickTab(bool allTime)
{
    if (allTime == isAllTime)
        return;
    Sound().PlaySfxButton();
    GameE().ButtonTap(allTime ? "btn_leaderboard_alltime" : "btn_leaderboard_monthly");
    isAllTime = allTime;
    RefreshTab();
}

void UILeaderboard::OnClickWorldWideTab()
{
    if (isWorldWide)
        return;
    Sound().PlaySfxButton();
    GameE().ButtonTap("btn_leaderboard_worldwide");
    isWorldWide = true;
    RefreshTab();
}

void UILeaderboard::OnClickRegionalTab()
{
    if (!isWorldWide)
        return;
    Sound().PlaySfxButton();
    GameE().ButtonTap("btn_leaderboard_regional");
    isWorldWide = false;
    RefreshTab();
}

void UILeaderboard::RefreshTab()
{
    // The countdown takes its room from the list: 772 for all-time, 772 - 100 = 672 for monthly.
    ListRect->SetSizeDelta({ListRect->SizeDelta().x, isAllTime ? ListHeight : ListHeight - CountdownRoom});
    WorldWideButton->SetActive(isWorldWide);
    RegionalButton->SetActive(!isWorldWide);
    SetupCountdown(isAllTime);
    const Ref<LeaderboardManager> manager = Manager();
    if (!manager)
        return;
    RefreshPlayerCard();
    // The cached rows are enough. A spinner left by another tab is ended here, because that tab's
    // answer returns early and does not end it.
    if (!manager->IsNeedRequestNewDataLeaderboard(isAllTime, isWorldWide)) {
        EndLoadingTimeOut(false);
        Scroller->Init(isAllTime, isWorldWide);
        return;
    }
    // The order matters: Init reads the group after its reset, and RequestPage then puts the
    // spinner over whatever is left in it.
    manager->ResetLoadDataLeaderboard(isAllTime, isWorldWide);
    Scroller->Init(isAllTime, isWorldWide);
    RequestPage(0);
}

void UILeaderboard::RequestPage(int positionFrom)
{
    const Ref<LeaderboardManager> manager = Manager();
    if (!manager)
        return;
    // TakeRows works out the next asking rank as (IndexLoad + 1) pages, so the count must go up
    // before the answer is shown, or the scroller would ask for the same page again.
    if (positionFrom > 0)
        manager->Groups.AddIndexLoad(isAllTime, isWorldWide, 1);
    ShowLoading();
    // Copies of the flags name the board that was asked for, since the members may have moved to
    // another tab when the answer comes.
    const bool allTime = isAllTime;
    const bool worldWide = isWorldWide;
    manager->RequestLeaderboard(allTime, worldWide, positionFrom,
                                WhileAlive(*this, [this, allTime, worldWide, positionFrom] {
                                    // An answer for a tab that is no longer shown waits in its cache.
                                    if (allTime != isAllTime || worldWide != isWorldWide)
                                        return;
                                    EndLoadingTimeOut(false);
                                    RefreshPlayerCard();
                                    if (positionFrom > 0)
                                        Scroller->ShowNextPage(isAllTime, isWorldWide, positionFrom);
                                    else
                                        Scroller->Init(isAllTime, isWorldWide);
                                }));
}

void UILeaderboard::RefreshPlayerCard()
{
    const Ref<LeaderboardManager> manager = Manager();
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    if (!manager || !decoration)
        return;
    // Until the first page comes, the player's own profile with no rank.
    UserLeaderboardData card =
        manager->Groups.Player(isAllTime, isWorldWide).value_or(UserLeaderboardData{.Rank = -1, .Brilliance = 0});
    // Rank and Brilliance stay as the server gave them; the name and looks come from the local
    // profile, so a change shows without a new request.
    const UserInfoData& profile = decoration->UserInfoDataIns;
    card.Name = profile.Name;
    card.AvatarId = profile.CurrentAvatar;
    card.TileId = profile.CurrentTile;
    card.BGId = profile.CurrentBG;
    // The level reached on this device, which the server learns only at the next upload.
    if (const Ref<UserProfile> user = UserProfile::Instance())
        card.Level = user->HighestLevel();
    // The card writes N/A for a rank of -1 or a score of 0. The last argument marks the player's
    // own card for the tile colour.
    PlayerCard->SetupData(card, false, true);
}

void UILeaderboard::SetupPlayerCard(bool allTime, bool worldWide)
{
    isAllTime = allTime;
    isWorldWide = worldWide;
    RefreshPlayerCard();
}

void UILeaderboard::SetupCountdown(bool allTime)
{
    TxtCountdown->Object().SetActive(!allTime);
    // No real remainder is -1, so the next OnUpdate writes the text in the CountdownText form.
    shownCountdown = -1;
    if (!allTime)
        TxtCountdown->SetText("RESET IN: " + TimeFormats::Full(TimeSpan::FromSeconds(SecondsToReset(Time::UtcNow()))));
}

// Going from the first of the month to the first of the next copes with month lengths and the turn
// of the year: 30 days give 30 * 86400 = 2592000.
int UILeaderboard::GetMonthDuration(DateTime date)
{
    const DateTime first(date.Year(), date.Month(), 1);
    return int((first.AddMonths(1) - first).TotalSeconds());
}

// On 30 April at 23:00 UTC, 2592000 - 2588400 leaves 3600. Elapsed time is cut down to whole
// seconds, so the result stays between 1 and the month's length.
int UILeaderboard::SecondsToReset(DateTime utcNow)
{
    const DateTime first(utcNow.Year(), utcNow.Month(), 1);
    return GetMonthDuration(utcNow) - int((utcNow - first).TotalSeconds());
}

// Each unit is what the larger ones leave over: 93784 gives 1 day, 7384 / 3600 = 2 hours, 184 / 60
// = 3 minutes and 4 seconds.
std::string UILeaderboard::CountdownText(int remaining)
{
    return fmt::format("RESET IN: {} days {} hrs {} mins {} secs", remaining / 86400, remaining % 86400 / 3600,
                       remaining % 3600 / 60, remaining % 60);
}

void UILeaderboard::ShowLoading()
{
    Loading->SetActive(true);
    isCountTime = true;
    // Each page gets the full 20 seconds, counted from its own request.
    timeCount = 0;
}

void UILeaderboard::EndLoadingTimeOut(bool isTimeOut)
{
    // Stopping the clock keeps the time-out from firing again on the next frame.
    isCountTime = false;
    Loading->SetActive(false);
    if (isTimeOut && !isClosedLeaderboard)
        UIWrapper::ShowNoInternetConnectionPopup();
}

Ref<UILeaderboard> UIWrapper::GetUILeaderboard()
{
    return GetUI<UILeaderboard>(UIType::UILeaderboard, true);
}

void UIWrapper::ShowLoadingLeaderboard(bool isShow)
{
    const Ref<UILeaderboard> screen = GetUILeaderboard();
    if (!screen)
        return;
    if (isShow)
        screen->ShowLoading();
    else
        screen->EndLoadingTimeOut(false);
}

void UILeaderboard::OnUpdate()
{
    if (!isAllTime) {
        // The month's countdown, written again only when its second changes.
        if (const int remaining = SecondsToReset(Time::UtcNow()); remaining > 0 && remaining != shownCountdown) {
            shownCountdown = remaining;
            TxtCountdown->SetText(CountdownText(remaining));
        }
    }
    if (!isCountTime)
        return;
    timeCount += Time::Delta();
    // Giving up ends the spinner but not the request: an answer that comes later for the tab shown
    // still fills the list.
    if (timeCount > timeOut)
        EndLoadingTimeOut(true);
}

} // namespace quorvel
