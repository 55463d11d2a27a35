/*
 * Takes the player into the running tournament, counts and posts the points earned, and pays the
 * prize at the end. The join is a chain of two server calls whose answer fills TournamentDataIns;
 * points, prize and screens then work from that record, and SetupDataChanged follows the changes
 * made to it. The state decides what a button press opens and whether a claim is accepted, while
 * routines wait where an answer or a payment has to come first. ResetTournament closes the cycle
 * by having the timeline evaluated again.
 */
#include "backend/cloud/GameWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentRanking.h"
#include "events/tournament/TournamentViews.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/Granting.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/logging/LogStrings.h"

// The join, the points and their statistics, and the prize.

namespace quorvel {

// Join

void TournamentManager::SetupTournament()
{
    if (!isEnable || HasJoinedTournament())
        return;
    const double now = Time::RealElapsed();
    // Counted from the last request, not from its answer: a repeat within CallTimeOut sends
    // nothing, and after that a lost answer no longer holds the join back.
    if (joiningSince && now - *joiningSince < CallTimeOut)
        return;
    joiningSince = now;
    GameWrapper::SetupTournament(TournamentConfig::TournamentUserIDList, [this](const std::string&) {
        Note("SetupTournament, GetTournamentUserIDList()...");
        GetTournamentUserIDList();
    });
}

void TournamentManager::GetTournamentUserIDList()
{
    GameWrapper::RequestTournament(TournamentConfig::TournamentUserIDList, [this](const std::string& reply) {
        std::vector<std::string> ids;
        // The order of the reply is kept, since GroupRows takes the first id as the player's. An
        // unreadable reply gives no rows, so FinishJoin gets an empty list and leaves the record
        // alone.
        for (const UserTournamentData& row : ReadTournamentRows(reply))
            if (!row.Id.empty())
                ids.push_back(row.Id);
        FinishJoin(std::move(ids));
    });
}

void TournamentManager::FinishJoin(std::vector<std::string> userIds)
{
    Note("GetTournamentUserIDList, complete.");
    if (!TournamentDataIns)
        return;
    // Two requests may both be answered when the first took longer than CallTimeOut. The later
    // answer stops here, or it would set points already earned back to 0.
    if (HasJoinedTournament()) {
        Note("TournamentDataIns.HasJoinedTournament!!!");
        return;
    }
    // Without a group the server did not take the player in: stay out, and join at the next evaluation.
    if (userIds.empty() || state != STATE::ACTIVE || !PlayingEvent) {
        Note("The join found no group; it will be tried again.");
        return;
    }
    Note("EventTypeId: " + PlayingEventTypeId());
    TournamentData& data = *TournamentDataIns;
    data.HasJoinedTournament = true;
    data.TournamentScore = 0;
    data.Rank = 1;
    data.TournamentStartDate = StartText(*PlayingEvent);
    data.HasSentEndEvent = false;
    data.OpenMainScreenCount = 0;
    data.ScoreMilestoneIndex = 0;
    data.UserIDs = std::move(userIds);
    // Zeroed together with the record, because AddTournamentScore starts from the larger of the
    // two and would otherwise bring back points of an earlier occurrence.
    SetLocalSavedScore(0);
    CreateBotData();
    Player = {};
    SetupDataFirstTime();
    SetupDataChanged(true);
    isFirstTimeLogin = false;
    HandleCheckValidToAddScore();
    GameE().TrackingTournamentStart();
    GameE().OnTournamentDataChanged();
}

// Points

void TournamentManager::AddTournamentScore(int scoreToAdd, bool isRunAnim)
{
    if (!IsValidToAddScore() || !TournamentDataIns)
        return;
    TournamentData& data = *TournamentDataIns;
    // Starts from the larger of the record and the local copy, so points that only one of them
    // holds are kept: with 40 in the record and 55 saved locally, adding 10 gives 65.
    data.TournamentScore = std::max(data.TournamentScore, LocalSavedScore());
    Log::Info("Add Tournament Score: +" + std::to_string(scoreToAdd));
    data.TournamentScore += std::max(scoreToAdd, 0);
    SetLocalSavedScore(data.TournamentScore);
    // With an animation to come the rank stays as it was, and the flag set below leaves that step
    // to SettleScoreAnim.
    if (!isRunAnim)
        RecalculateLeaderboardRank();
    IsRunAnimAddScore = isRunAnim;
    PostScoreToTournament(false, {});
    SetupDataChanged(true);
    GameE().OnTournamentDataChanged();
    const Ref<GameCore> core = GameCore::Instance();
    GameE().VirtualCurrencyEarn(GetTournamentTrackingId(), "Tournament_Item", scoreToAdd,
                                core ? core->GetLevelTracking() : 0, -1);
    TrackingProgressTournament();
}

// Reading the flag also clears it, so a second call changes nothing.
void TournamentManager::SettleScoreAnim()
{
    // Points whose animation was never played (the level-complete popup left at once) still move the rank.
    if (std::exchange(IsRunAnimAddScore, false)) {
        RecalculateLeaderboardRank();
        GameE().OnTournamentDataChanged();
    }
}

// The callback, if given, runs either way: at once for a skipped post, otherwise with the answer,
// be it success or failure. It is therefore no sign that the server has the score.
void TournamentManager::PostScoreToTournament(bool force, std::function<void()> callback)
{
    const int score = Score();
    if (!force &&
        !(isEnable && state == STATE::ACTIVE && score != previousTournamentScore && score >= LocalSavedScore())) {
        if (callback)
            callback();
        return;
    }
    // Remembered once the server has it, so that a post that was skipped or failed is sent again.
    GameWrapper::PostScoreToTournament(score, TournamentConfig::TournamentLdb,
                                       std::function<void(bool)>([this, score, callback](bool isSuccess) {
                                           // The posted score is remembered, not the current one:
                                           // if 50 is sent and the player reaches 60 before the
                                           // answer, 60 still differs and can be posted next.
                                           if (isSuccess)
                                               previousTournamentScore = score;
                                           if (callback)
                                               callback();
                                       }));
}

// Levels go to TournamentUserIDList, apart from the points in TournamentLdb. A forced post skips
// the checks but sets hasPostedHighestLevel as well, so unforced calls after it send nothing while
// the flag stands.
void TournamentManager::PostHighestLevelToTournament(bool force, int level)
{
    if (!force) {
        if (hasPostedHighestLevel || (state != STATE::COUNTDOWN && state != STATE::ACTIVE))
            return;
        // The days left are cut to whole days, so posting opens once fewer than
        // TimeToPostScoreBeforeActive + 1 remain. Were that setting 2, then 2.9 days would be cut
        // to 2 and pass, while 3.0 would wait.
        if (state != STATE::ACTIVE && (!PlayingEvent || int((PlayingEvent->StartDate - Now()).TotalDays()) >=
                                                            TournamentConfig::TimeToPostScoreBeforeActive + 1))
            return;
    }
    hasPostedHighestLevel = true;
    // A negative level stands for the player's highest one, or 0 while there is no GameCore.
    if (level < 0) {
        const Ref<GameCore> core = GameCore::Instance();
        level = core ? core->GetHighestLevel() : 0;
    }
    GameWrapper::PostScoreToTournament(level, TournamentConfig::TournamentUserIDList, std::function<void()>());
}

// Asking uses the answer up: true also stores the day, and calls less than a day after the stored
// date give false.
bool TournamentManager::IsFirstSession()
{
    const std::string stored = Preferences::GetString(TournamentConfig::FirstSessionDay);
    if (!stored.empty()) {
        const std::optional<DateTime> day = DateTime::Parse(stored);
        if (!day)
            return false;
        if ((Now() - *day).TotalDays() < 1)
            return false;
    }
    Preferences::SetString(TournamentConfig::FirstSessionDay, Time::Today().ToShortDateString());
    return true;
}

// Buttons and the prize

void TournamentManager::OnTournamentButtonPressed()
{
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    switch (state) {
    case STATE::COUNTDOWN: UIWrapper::OpenPopupTournamentTutorial(true, false); break;
    case STATE::ACTIVE: UIWrapper::OpenTournamentMainScreen(true, true, {}); break;
    case STATE::CLAIM: OpenTournamentCompleteUI(); break;
    case STATE::OVER: UIWrapper::OpenPopupTournamentTutorial(false, false); break;
    case STATE::NONE: break;
    }
}

void TournamentManager::OpenTournamentCompleteUI()
{
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    if (TournamentDataIns && TournamentDataIns->NeedClaimTournamentPrize && state == STATE::CLAIM)
        StartRoutine(WaitEndRankThenOpenPrize());
}

Routine TournamentManager::WaitEndRankThenOpenPrize()
{
    co_await WaitUntil{[this] { return !TournamentDataIns || TournamentDataIns->HasSentEndEvent; }};
    // Checked again, because the prize may have been claimed or the tournament reset during the
    // wait.
    if (TournamentDataIns && TournamentDataIns->NeedClaimTournamentPrize && state == STATE::CLAIM)
        UIWrapper::OpenUI(UIType::UITournamentComplete);
}

void TournamentManager::OpenBoardOnceJoined()
{
    StartRoutine(OpenBoardOnceJoinedRoutine());
}

Routine TournamentManager::OpenBoardOnceJoinedRoutine()
{
    co_await WaitUntil{[this] { return HasJoinedTournament(); }};
    UIWrapper::OpenTournamentMainScreen(true, true, {});
}

void TournamentManager::AutoClaimReward()
{
    StartRoutine(AutoClaimRewardRoutine());
}

Routine TournamentManager::AutoClaimRewardRoutine()
{
    // Before the timeline is checked the state may not be settled yet, and a waiting prize would
    // be passed over.
    co_await WaitUntil{[this] { return isCheckedTimeline; }};
    if (state != STATE::CLAIM)
        co_return;
    co_await WaitUntil{[this] { return !TournamentDataIns || TournamentDataIns->HasSentEndEvent; }};
    // The turn in the queue may come later, so OpenTournamentCompleteUI looks at the prize and the
    // state once more.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Tournament, [this] { OpenTournamentCompleteUI(); });
}

// On false, `coins` and `pay` are left untouched. On true, isPayingPrize refuses further claims
// and holds back EvaluateAfterResetRoutine until the payment has run.
bool TournamentManager::ClaimPrize(int& coins, Action& pay)
{
    if (isPayingPrize || !TournamentDataIns || !TournamentDataIns->NeedClaimTournamentPrize || state != STATE::CLAIM)
        return false;
    isPayingPrize = true;
    // Amount and source are fixed now and captured by value, so a reset before the payment lands
    // does not change what is paid.
    coins = GetPlayerReward();
    const std::string from = GetTournamentTrackingId();
    // The settled record goes with the coins: whichever checkpoint holds one holds the other.
    pay = Owe([this, coins, from] {
        // A prize of 0 adds no coins, but the record is still cleared, which ends the claim.
        if (coins > 0)
            AddCoins(coins, from);
        TournamentDataIns = TournamentData{};
        SetLocalSavedScore(0);
        SetupDataChanged(true);
        isPayingPrize = false;
    });
    // Nothing else may pay it again while the coins fly.
    state = STATE::NONE;
    return true;
}

void TournamentManager::ResetTournament()
{
    Note("Reset: ResetTournament()...");
    state = STATE::NONE;
    // The prize's payment has already started the record afresh, together with its coins, unless it is still flying.
    if (TournamentDataIns && TournamentDataIns->HasJoinedTournament) {
        TournamentDataIns = TournamentData{};
        SetLocalSavedScore(0);
        SetupDataChanged(true);
    }
    // Forced, since the state is already NONE and an unforced post would be skipped.
    PostScoreToTournament(true, {});
    // Makes AutoClaimRewardRoutine wait for the next check of the timeline instead of acting on
    // the old one.
    isCheckedTimeline = false;
    lastSeenOccurrence.clear();
    GameWrapper::ResetTournament(TournamentConfig::TournamentUserIDList,
                                 [this](const std::string&) { StartRoutine(EvaluateAfterResetRoutine()); });
    // Should the answer never come, the watch notices the next occurrence by itself.
}

Routine TournamentManager::EvaluateAfterResetRoutine()
{
    // An evaluation is skipped while coins are paid, and the answer may come before they land.
    co_await WaitUntil{[this] { return !isPayingPrize; }};
    CheckTimelineEvent_Default();
}

void TournamentManager::SetupTutorial()
{
    if (Preferences::GetInt(TournamentConfig::IsDoneShowTutorialKey) > 0)
        return;
    LoadTournamentConfigCloud();
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::Tournament,
                                                  [] { UIWrapper::OpenPopupTournamentTutorial(false, true); });
}

void TournamentManager::TrackingOpenTournamentScreen()
{
    if (!TournamentDataIns)
        return;
    // Raised before it is reported, so the first opening after a join counts as 1.
    ++TournamentDataIns->OpenMainScreenCount;
    SetupDataChanged(true);
    GameE().TrackingOpenTournamentScreen(TournamentDataIns->OpenMainScreenCount, GetTournamentTrackingId());
}

} // namespace quorvel
