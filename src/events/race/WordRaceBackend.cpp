// The race with the backend: joining, the racers and their ranks, the scores, the reset and the race's analytics.

#include "backend/BackendController.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "events/race/WordRaceBots.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceManager.h"
#include "events/race/WordRaceRules.h"
#include "events/tournament/TournamentManager.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/ports/DecorationUiPort.h"
#include "utils/logging/LogStrings.h"
#include "utils/math/FreshGenerator.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel {
namespace {

using CustomUtils::TimelineConfigV2::ReadDate;

const std::string WordRaceLdb(WordRaceConfig::WordRaceLdb);
const std::string WordRaceActiveUsersLdb(WordRaceConfig::WordRaceActiveUsersLdb);

/// Calls to the backend are dropped, and never answer, while it is not logged in: such a call is not made at all.
bool IsBackendReady()
{
    const Ref<BackendController> controller = BackendController::Instance();
    return controller && controller->IsLoginWithBackend();
}

std::string BackendUserId()
{
    const Ref<BackendController> controller = BackendController::Instance();
    return controller ? controller->GetBackendUserId() : std::string();
}

int HighestLevel()
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 0;
}

// Whole seconds since 1970; the integer division drops the fraction. The bots' due times are in
// this unit too.
std::int64_t UnixSeconds(DateTime utc)
{
    return (utc - DateTime::UnixEpoch()).Ticks / TimeSpan::TicksPerSecond;
}

} // namespace

// Joining.

void WordRaceManager::StartNewRace(Action callback)
{
    // A refused start is silent: `callback` does not run. Past this check, isSettingUpRace bars a
    // second join until FinishJoin or AbortJoin clears it.
    if (state != STATE::ACTIVE || !IsOnline() || !IsBackendReady() || HasJoinedRace() || isSettingUpRace ||
        !WordRaceDataIns)
        return;
    isSettingUpRace = true;
    setupElapsed = 0;
    // Numbers this join. The steps below answer later and their number is compared with setupId,
    // so an answer to a join that was given up changes nothing.
    const std::uint64_t join = ++setupId;
    // The last race's racers, start scores and finishes are not this race's: a join whose racers never come must
    // find nothing to join with.
    WordRaceDataIns->UserStartScores.clear();
    WordRaceDataIns->UserWordRaceDataArray.clear();
    WordRaceDataIns->UserRaceFinishes.clear();
    // The bots must be drawn before the racers are requested: ProcessAnswer reads their cards from
    // this table and hands them to ApplyAnswer with the racers.
    WordRaceDataIns->BotDataIns = generateBotDataTable();
    Log::Info(LogStrings::WordRace("running <color=yellow>SetupWordRace()</color>"));
    // SetupWordRace returns without running its callback when the race is switched off, so no
    // later step of this chain would end the join.
    if (!isEnable)
        return AbortJoin(join, "the race is switched off");
    const Ref<WordRaceManager> self(this);
    SetupWordRace([self, join, callback](const std::string&) {
        if (!self || join != self->setupId || !self->isSettingUpRace)
            return;
        self->GetActiveUsersList(
            [self, join, callback] {
                if (!self || join != self->setupId || !self->isSettingUpRace)
                    return;
                self->RequestWordRaceData(
                    true,
                    [self, join, callback] {
                        if (self)
                            self->FinishJoin(join, callback);
                    },
                    false);
            },
            [self, join] {
                if (self)
                    self->AbortJoin(join, "no racers");
            });
    });
}

// The last step of a join, run also when the racers' request was skipped or its answer refused. It
// relies on StartNewRace having emptied both lists: if one is still empty here, the join is
// dropped.
void WordRaceManager::FinishJoin(std::uint64_t join, Action callback)
{
    if (join != setupId || !isSettingUpRace || !WordRaceDataIns)
        return;
    WordRaceData& record = *WordRaceDataIns;
    // A race whose racers did not come is no race: its opponents' lifetime totals would count as progress.
    if (record.UserStartScores.empty() || record.UserWordRaceDataArray.empty())
        return AbortJoin(join, "the racers did not come");
    record.Score = 0;
    record.HasFinishedRace = false;
    record.HasJoinedRace = true;
    record.EventStartDate = PlayingEventStartText();
    // One entry per card, five in all. The filler is -1 because 0 is a real rank, the leader's.
    record.UserRaceFinishes.assign(std::size_t(WordRaceConfig::MaxUserCard), -1);
    record.UserPositionsOnUI.clear();
    isSettingUpRace = false;
    isRaceCompleted_DelayCheck = false;
    requestDataCountDownTime = WordRaceConfig::RequestDataTimeInterval;
    SetupDataChanged(true);
    if (PlayingEvent)
        GameE().SocialEventProgress(WordRaceSettingTracking::se_race_n(*PlayingEvent, record.CurrentRace + 1));
    Log::Info(LogStrings::WordRace("WordRace SetUp Complete!"));
    Run(callback);
}

// Ends a join that cannot go on. A stale number is ignored, so the failure of an old join cannot
// stop a newer one. The callback given to StartNewRace does not run.
void WordRaceManager::AbortJoin(std::uint64_t join, const std::string& reason)
{
    if (join != setupId || !isSettingUpRace)
        return;
    isSettingUpRace = false;
    // An answer that comes after this belongs to no join.
    ++setupId;
    if (WordRaceDataIns) {
        WordRaceDataIns->UserStartScores.clear();
        WordRaceDataIns->UserWordRaceDataArray.clear();
    }
    Log::Warning(LogStrings::WordRace("The race was not joined: " + reason));
}

void WordRaceManager::SetupWordRace(std::function<void(const std::string&)> callback)
{
    if (!isEnable)
        return;
    GameWrapper::SetupWordRace(WordRaceActiveUsersLdb, std::move(callback));
}

// Success means only that the answer could be read and a record was there to hold the ids. UserIDs
// may still be empty, as racers without an id are left out.
void WordRaceManager::GetActiveUsersList(Action onSuccess, Action onFailure)
{
    const Ref<WordRaceManager> self(this);
    GameWrapper::RequestWordRace(WordRaceActiveUsersLdb, [self, onSuccess, onFailure](const std::string& answer) {
        if (!self)
            return;
        const Result<std::vector<UserWordRaceData>> racers =
            answer.empty() ? Error{"no answer"} : WordRaceRules::ReadRacers(answer);
        if (!racers || !self->WordRaceDataIns) {
            Log::Info(LogStrings::WordRace("GetActiveUsersList: " + (racers ? "no record" : racers.Message())));
            return Run(onFailure);
        }
        std::vector<std::string>& ids = self->WordRaceDataIns->UserIDs;
        ids.clear();
        for (const UserWordRaceData& racer : *racers) {
            if (!racer.Id.empty())
                ids.push_back(racer.Id);
        }
        Run(onSuccess);
    });
}

// The racers.

void WordRaceManager::RequestWordRaceData(bool recordUserStartScores, Action callback, bool force)
{
    // `force` lifts only the completed-race check; being online and logged in is still required.
    // When no request goes out, the callback runs before this method returns, so it is no sign of
    // fresh data.
    if ((!IsRaceCompleted() || force) && IsOnline() && IsBackendReady()) {
        const Ref<WordRaceManager> self(this);
        GameWrapper::RequestWordRace(WordRaceLdb, [self, recordUserStartScores, callback](const std::string& answer) {
            if (!self)
                return;
            self->ProcessAnswer(answer, recordUserStartScores);
            Run(callback);
        });
        return;
    }
    if (WordRaceDataIns && !WordRaceDataIns->UserWordRaceDataArray.empty())
        _player.Clone(WordRaceDataIns->UserWordRaceDataArray.front());
    Run(callback);
}

// Merges one answer into the record. An empty, unreadable or refused answer raises no change
// event, and RequestWordRaceData runs its callback all the same.
void WordRaceManager::ProcessAnswer(const std::string& answer, bool recordUserStartScores)
{
    if (answer.empty() || !WordRaceDataIns)
        return;
    Result<std::vector<UserWordRaceData>> racers = WordRaceRules::ReadRacers(answer);
    if (!racers) {
        Log::Warning(LogStrings::WordRace("The racers do not read: " + racers.Message()));
        return;
    }
    // The bots move on before createBotUserData copies their levels into cards, or they would show
    // one refresh behind. During a join they have just been drawn at level 0 and are left alone.
    if (!recordUserStartScores)
        processingBotBrilliances(WordRaceDataIns->Score);
    const WordRaceRules::Answer read{.racers = *std::move(racers),
                                     .playerId = BackendUserId(),
                                     .bots = createBotUserData(),
                                     .recordStartScores = recordUserStartScores};
    if (const Status applied = WordRaceRules::ApplyAnswer(*WordRaceDataIns, read, _player); !applied) {
        Log::Warning(LogStrings::WordRace("The racers were refused: " + applied.Message()));
        return;
    }
    SetupDataChanged(true);
    GameE().OnWordRaceDataChanged();
}

bool WordRaceManager::IsRaceCompleted() const
{
    return WordRaceDataIns && WordRaceRules::IsRaceCompleted(*WordRaceDataIns, LevelGoal());
}

void WordRaceManager::CheckRaceCompleted()
{
    if (IsRaceCompleted())
        SetState(STATE::CLAIM);
}

// Scores.

void WordRaceManager::AddScore(int scoreToAdd, bool isRunAnim)
{
    if (!isEnable || state != STATE::ACTIVE || !HasJoinedRace())
        return;
    if (const Ref<GameCore> core = GameCore::Instance(); core && core->IsReplayLevel())
        return;
    Log::Info(LogStrings::WordRace(fmt::format("Add Score: +{}", scoreToAdd)));
    WordRaceDataIns->Score += scoreToAdd;
    IsRunAnimAddScore = isRunAnim;
    // The answer is not waited for. If the post fails, the level stays in Score and is part of the
    // next post's total.
    PostScoreToWordRace(false, {});
    SetupDataChanged(true);
    GameE().OnWordRaceDataChanged();
}

// Sends the player's running total, not the race score: a start score of 40 and 3 levels won post
// 43. The callback runs whether the post was skipped, failed or succeeded, and is not told which.
void WordRaceManager::PostScoreToWordRace(bool force, Action callback)
{
    if (!WordRaceDataIns || WordRaceDataIns->UserStartScores.empty())
        return Run(callback);
    const WordRaceData& record = *WordRaceDataIns;
    const int total = record.Score + record.UserStartScores.front();
    // Without `force`, a total the server already took is not sent again, and nothing is sent once
    // HasFinishedRace is set. `force` skips all these conditions, but not the login check below.
    const bool eligible = (state == STATE::ACTIVE || state == STATE::CLAIM) && isEnable && total != previousScore &&
                          record.HasJoinedRace && !record.HasFinishedRace && IsOnline();
    // Only a post that the server took is remembered as sent, so the next chance sends one that failed.
    if (!(force || eligible) || !IsBackendReady())
        return Run(callback);
    const Ref<WordRaceManager> self(this);
    GameWrapper::PostScoreToWordRace(total, WordRaceLdb,
                                     std::function<void(bool)>([self, total, callback](bool isSuccess) {
                                         if (self && isSuccess)
                                             self->previousScore = total;
                                         Run(callback);
                                     }));
}

// Unlike in PostScoreToWordRace, the callback does not run when no post is made. Even with `force`
// and a given score, the record needs an event start date that can be read.
void WordRaceManager::PostScoreToWordRaceActiveUsersLeaderboard(bool force, int forceScore, Action callback)
{
    if (!force && !CanPostScoreToActiveUsersLeaderboard())
        return;
    if (!WordRaceDataIns || WordRaceDataIns->EventStartDate.empty())
        return;
    const std::optional<DateTime> start = ReadDate(WordRaceDataIns->EventStartDate);
    if (!start)
        return;
    // Whole seconds since the event's start. They count only when forceScore is negative, which
    // means none was given; 0 is a real forced score.
    const auto seconds = std::int64_t(std::trunc((Now() - *start).TotalSeconds()));
    const std::int64_t value = forceScore >= 0 ? forceScore : WordRaceRules::ActiveUsersValue(HighestLevel(), seconds);
    GameWrapper::PostScoreToWordRace(int(value), WordRaceActiveUsersLdb, std::move(callback));
}

// The end of a race.

void WordRaceManager::ResetRaceRecord()
{
    state = STATE::NONE;
    if (WordRaceDataIns)
        WordRaceDataIns->ResetNewRace();
    lastTimeRequestData = DateTime();
    isRaceCompleted_DelayCheck = false;
    SetupDataChanged(true);
}

// Resets the record at the claim and leaves a flag so that the later ResetWordRace does not do it
// again. A second reset would take CurrentRace from 0 to 2, and the next race would be tracked as
// number 3.
void WordRaceManager::MarkRewardClaimed()
{
    if (isRecordResetForClaim)
        return;
    ResetRaceRecord();
    isRecordResetForClaim = true;
}

void WordRaceManager::ResetWordRace(Action callback)
{
    if (!std::exchange(isRecordResetForClaim, false))
        ResetRaceRecord();
    Log::Info(LogStrings::WordRace("ResetWordRace()"));
    // Offline, the local reset stands and the change event is raised, but the callback does not
    // run.
    if (!IsOnline() || !IsBackendReady()) {
        GameE().OnWordRaceDataChanged();
        return;
    }
    const Ref<WordRaceManager> self(this);
    GameWrapper::ResetWordRace(WordRaceActiveUsersLdb, [self, callback](const std::string&) {
        if (self)
            self->CheckTimeline(callback);
    });
}

// The timeline may not have been checked yet. The request then stays pending, and RunAutoClaim has
// to be called again once isCheckedTimeline is set.
void WordRaceManager::AutoClaimReward()
{
    isAutoClaimPending = true;
    RunAutoClaim();
}

void WordRaceManager::RunAutoClaim()
{
    if (!isAutoClaimPending || !isCheckedTimeline)
        return;
    // Cleared before the completion check, so a request made while the race is still running is
    // dropped, not kept until it completes.
    isAutoClaimPending = false;
    if (IsRaceCompleted())
        ResetWordRace({});
}

// Analytics and the feature's first steps.

void WordRaceManager::CheckTrackRaceFinish()
{
    if (!IsRaceCompleted())
        return;
    if (!WordRaceDataIns->HasFinishedRace) {
        // Latches the result, so the completion is tracked at most once per race however often
        // this runs; ResetNewRace clears it. It also ends the unforced posts of the score.
        WordRaceDataIns->HasFinishedRace = true;
        TrackingEventComplete();
        SetupDataChanged(true);
    }
    TryTrackTutorialDynamicStep_wevent_race_finish();
}

void WordRaceManager::TrackingEventComplete()
{
    if (!PlayingEvent || IsEventEnded() || !WordRaceDataIns)
        return;
    // Both numbers are kept from 0 and sent from 1: the leader of the first race, with Rank 0, is
    // sent as place 1 of race 1.
    GameE().SocialEventComplete(WordRaceSettingTracking::se_race_n(*PlayingEvent, WordRaceDataIns->CurrentRace + 1),
                                Player().Rank + 1, WordRaceDataIns->Score);
}

// Sends a step once and remembers it under its key in Preferences. While the event has no handlers
// the step is not marked, so a later call can still send it.
void WordRaceManager::TryTrackTutorialDynamicStep(std::string_view key)
{
    if (Preferences::GetInt(key) != 0 || !GameE().TutorialDynamicStep.HasHandlers())
        return;
    GameE().TutorialDynamicStep(HighestLevel(), std::string(key));
    Preferences::SetInt(key, 1);
}

void WordRaceManager::CheckDynamicTrackingRaceStart()
{
    if (state == STATE::ACTIVE && WordRaceDataIns && WordRaceDataIns->CurrentRace == 0)
        TryTrackTutorialDynamicStep_wevent_race_start();
}

void WordRaceManager::CheckDynamicTrackingRaceAgain()
{
    if (WordRaceDataIns && WordRaceDataIns->CurrentRace > 0)
        TryTrackTutorialDynamicStep_wevent_race_raceagain();
}

void WordRaceManager::TryTrackTutorialDynamicStep_wevent_race_start()
{
    TryTrackTutorialDynamicStep("wevent_race_start");
}

void WordRaceManager::TryTrackTutorialDynamicStep_wevent_race_tutoview()
{
    TryTrackTutorialDynamicStep("wevent_race_tutoview");
}

void WordRaceManager::TryTrackTutorialDynamicStep_wevent_race_raceagain()
{
    TryTrackTutorialDynamicStep("wevent_race_raceagain");
}

void WordRaceManager::TryTrackTutorialDynamicStep_wevent_race_finish()
{
    TryTrackTutorialDynamicStep("wevent_race_finish");
}

void WordRaceManager::TryTrackTutorialDynamicStep_wevent_race_reward()
{
    TryTrackTutorialDynamicStep("wevent_race_reward");
}

// The simulated racers.

std::vector<int> WordRaceManager::GenerateBotDurations(int start, int end, int intervals)
{
    return WordRaceConfig::GenerateBotDurations(start, end, intervals);
}

// Draws one entry of the bot's list by index. For the first bot at stage 0 the built-in list is
// 150, 210, 270 and 330 seconds. An override with its minimum above its maximum gives an empty
// list, which throws.
int WordRaceManager::randomizeBotDuration(bool firstBot, int stage)
{
    const std::vector<int> durations = WordRaceConfig::GetBotDurationsForRandom(firstBot ? 1 : 2, stage);
    if (durations.empty())
        throw std::out_of_range("The bot has no delays to draw from");
    return durations[std::size_t(CustomUtils::FreshGenerator().Range(0, int(durations.size())))];
}

WordRaceBotDataTable WordRaceManager::generateBotDataTable() const
{
    // The built-in names, which the tournament's bots take too.
    std::vector<std::string> names =
        TournamentManager::LoadTournamentBotNameLocal().value_or(TournamentPlayerName{}).Name;
    CustomUtils::FreshGenerator().Shuffle(names);
    // Generate throws with fewer than two names. With none, the bots become "Racer 1" and "Racer
    // 2"; a single name is joined by "Racer 2".
    while (names.size() < 2)
        names.push_back(fmt::format("Racer {}", names.size() + 1));
    return WordRaceBots::Generate(
        names, Port<DecorationUiPort>().GetAvatarCount(), UnixSeconds(Time::UtcNow()),
        [](int bound) { return CustomUtils::FreshGenerator().Range(0, bound); },
        &WordRaceManager::randomizeBotDuration);
}

// Replays the levels that fell due since the last refresh, however long ago that was. Index 0
// draws from the first bot's delays, so the order of the table must not change during a race.
void WordRaceManager::processingBotBrilliances(int playerBrilliance)
{
    if (!WordRaceDataIns || !WordRaceDataIns->BotDataIns.BotData)
        return;
    std::vector<WordRaceBotDataItem>& bots = *WordRaceDataIns->BotDataIns.BotData;
    const std::int64_t now = UnixSeconds(Time::UtcNow());
    for (std::size_t index = 0; index < bots.size(); ++index)
        WordRaceBots::Advance(bots[index], index == 0, playerBrilliance, LevelGoal(), now,
                              &WordRaceManager::randomizeBotDuration);
}

std::vector<UserWordRaceData> WordRaceManager::createBotUserData() const
{
    return WordRaceDataIns ? WordRaceBots::Cards(WordRaceDataIns->BotDataIns) : std::vector<UserWordRaceData>{};
}

} // namespace quorvel
