/*
 * Runs the daily reward from loading to claim. A check at session start queues the flow, which
 * opens the panel or the older popup; collecting grants the day's rewards, advances the state, and
 * goes on to a gift if one has fallen due. All of it works on one data record and one
 * configuration, and the record is clamped whenever either is replaced. Each path that shows
 * nothing has to end the flow, or the popup queue would stay occupied.
 */
#include "engagement/dailyreward/DailyRewardV2Manager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engagement/dailyreward/UIDailyRewardV2Gift.h"
#include "engagement/dailyreward/UIDailyRewardV2Panel.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CloudSavePort.h"
#include "progression/decoration/DecorationManager.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Afterimage.h"
#include "ui/rewards/UIPopupRewardAllGame.h"
#include "utils/animation/TweenUtils.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"

#include <algorithm>

namespace quorvel {

using DailyRewardV2Configs::DailyRewardV2Config;

namespace {

void Info(std::string_view line)
{
    Log::Info(LogStrings::DailyRewardV2(line));
}

// Leaves tiles out, since applyClaimCurrentGift grants them through the decoration data:
// "Bees:8,Tile:1" becomes Bees 8 alone.
UIPopupRewardAllGame::NamedRewards Grantable(const DailyRewards& rewards)
{
    UIPopupRewardAllGame::NamedRewards named;
    for (const auto& [name, amount] : rewards) {
        if (name == DailyRewardV2Setting::Tile)
            Info("A tile is no item of the reward grant: skipped");
        else
            named.emplace_back(name, amount);
    }
    return named;
}

void EndFlow()
{
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::DailyReward);
}

} // namespace

void DailyRewardV2Manager::OnRegistered()
{
    // A file that does not read is set aside and its backup tried; with neither, the player starts afresh.
    Saves::Read(DailyRewardV2Setting::LocalDataPath, [this](std::string_view bytes) {
        Result<DailyRewardData> read = FromJson<DailyRewardData>(bytes);
        if (!read) {
            Info(fmt::format("Load data<DailyRewardData> failed: {} {}", bytes, read.Message()));
            return false;
        }
        data = *std::move(read);
        return true;
    });
    // Migration comes before clamping, and both before the loader and save callbacks are
    // registered, so those start from a current record. Clamp measures against config as it stands
    // now; an empty gift list would set Gift and Day back to 0, so a configuration has to be in
    // place before this runs.
    data.CheckUpdateV1ToV2(Preferences::GetInt(PlayerPrefKey::DailyRewardYearKey),
                           Preferences::GetInt(PlayerPrefKey::DailyRewardDayOfYearKey));
    data.V2Data.Clamp(config);

    RegisterConfigLoader(*this, "DailyRewardV2Manager", [this](bool) { LoadConfigCloud(); });
    // The cloud copy is built from the same Persisted record as the local file, so the two agree
    // about an unclaimed missed-day move. A restored record that does not read is ignored and the
    // present state stays.
    RegisterCloudSavePart(*this, "DailyRewardData",
                          {.Build = [this]() -> std::optional<Json> {
                               Result<Json> json = Json::Parse(ToJson(Persisted()));
                               return json ? std::optional(*json) : std::nullopt;
                           },
                           .Apply =
                               [this](const Json& record) {
                                   if (Result<DailyRewardData> read = FromJsonValue<DailyRewardData>(record))
                                       SetData(*std::move(read));
                               }});
    // The state goes into the same checkpoint as the rewards of its claim, so that no crash parts them.
    Saves::AddStep(*this, [this] {
        if (const Status written = Saves::Write(DailyRewardV2Setting::LocalDataPath, ToJson(Persisted())); !written)
            Log::Warning("The daily reward could not be saved: " + written.Message());
    });
}

// The snapshot taken before a missed-day move is clamped as well, because Persisted may still
// write it and its indices must fit the new lists too.
void DailyRewardV2Manager::UseConfig(DailyRewardV2Config loaded)
{
    config = std::move(loaded);
    data.V2Data.Clamp(config);
    if (beforeMissedDayMove)
        beforeMissedDayMove->Clamp(config);
}

void DailyRewardV2Manager::ReplaceConfig(DailyRewardV2Config replacement)
{
    UseConfig(std::move(replacement));
}

void DailyRewardV2Manager::LoadConfigCache()
{
    std::optional<std::string> text;
    std::optional<DailyRewardV2Config> cached;
    if (CustomUtils::LoadConfigUtils::CheckCacheConfig(DailyRewardV2Setting::CacheConfigPath, text))
        cached = DailyRewardV2Config::Parse(*text);
    UseConfig(cached ? *std::move(cached) : DailyRewardV2Setting::DefaultConfig());
}

void DailyRewardV2Manager::LoadConfigCloud()
{
    std::optional<std::string> cloud;
    if (std::string text = Port<CloudSavePort>().GetResultTitleDataFromCloud(GetKeyBackend()); !text.empty())
        cloud = std::move(text);
    // Only a text that reads is cached; one that does not is logged, and the cache or the default stands.
    const auto reads = [](std::string_view candidate) {
        const bool sound = DailyRewardV2Config::Parse(candidate).has_value();
        if (!sound)
            Log::Warning(LogStrings::DailyRewardV2("The title data's configuration does not read"));
        return sound;
    };
    std::optional<std::string> text;
    std::optional<DailyRewardV2Config> loaded;
    if (CustomUtils::LoadConfigUtils::CheckCloudConfig(cloud, DailyRewardV2Setting::CacheConfigPath, text, reads))
        loaded = DailyRewardV2Config::Parse(*text);
    UseConfig(loaded ? *std::move(loaded) : DailyRewardV2Setting::DefaultConfig());
    // Comes after UseConfig, so that the missed-day move and the panel work with the configuration
    // just loaded.
    if (const Ref<GameCore> core = GameCore::Instance(); core && core->IsSessionJustStarted)
        CheckForOpenDailyRewardV2();
}

// Without a GameCore the level is unknown, so nothing can be claimed; below LevelUnlock the
// calendar stays shut whatever the date.
bool DailyRewardV2Manager::CanClaimRewardToday() const
{
    const Ref<GameCore> core = GameCore::Instance();
    if (!core || core->GetHighestLevel() < LevelUnlock)
        return false;
    return data.V2Data.CanReceiveDailyRewardToday(Time::Now());
}

bool DailyRewardV2Manager::IsMissedLoginDay() const
{
    return data.V2Data.IsMissedLoginDay(Time::Now());
}

void DailyRewardV2Manager::CheckForOpenDailyRewardV2()
{
    Info("CheckForOpenDailyRewardV2");
    if (const bool can = CanClaimRewardToday(); !can) {
        Info("CanClaimRewardToday: false");
        return;
    }
    // Once for each missed stretch: a check that comes again before the claim leaves the set where it is.
    if (IsMissedLoginDay() && missedDayMovedFor != data.V2Data.ClaimedDate) {
        // The move to the next set is provisional until the claim. Say set 1, day 3 was reached
        // and a day missed: memory moves to set 2, day 0, while Persisted goes on writing set 1,
        // day 3. A restart before the claim then makes the same move again and lands on set 2.
        // Were the moved state saved, its old ClaimedDate would make each restart skip another
        // set.
        beforeMissedDayMove = data.V2Data;
        data.V2Data.SetNextWeek(config);
        data.V2Data.ConsecutiveCount = 0;
        missedDayMovedFor = data.V2Data.ClaimedDate;
    }
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::DailyReward, [self = Ref(this)] {
        // The queue holds this callback and may outlive the manager; in that case the entry is
        // still released so that the next popup can come.
        if (!self)
            return EndFlow();
        if (self->config.UseOldDailyReward && UIWrapper::HasView(UIType::UIDailyRewardV1))
            return self->OpenOldPopup();
        self->OpenPanel();
    });
}

void DailyRewardV2Manager::OpenPanel()
{
    // A finished claim leaves the flag set, so it is cleared here; otherwise the next day's
    // collect tap would be ignored.
    _isAnimating = false;
    // A claim made meanwhile, as by a cloud restore, leaves nothing to show.
    if (!CanClaimRewardToday() || !UIWrapper::HasView(UIType::UIDailyRewardV2Panel))
        return EndFlow();
    if (const Ref<UIDailyRewardV2Panel> panel = UIWrapper::OpenUI<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel))
        panel->InitConfig(config);
}

void DailyRewardV2Manager::OpenOldPopup()
{
    if (!CanClaimRewardToday())
        return EndFlow();
    UIWrapper::OpenUI(UIType::UIDailyRewardV1);
}

void DailyRewardV2Manager::ClosePanel()
{
    UIWrapper::CloseUI(UIType::UIDailyRewardV2Panel);
}

void DailyRewardV2Manager::ClosePanelThenEndFlow()
{
    ClosePanel();
    // The queue shows one popup at a time: the next waits until the panel has faded away.
    Tweens::After(*this, kit::AfterimageSeconds, [] { EndFlow(); });
}

const DailyRewardV2Configs::WeeklySetConfig* DailyRewardV2Manager::GetCurrentWeeklySet() const
{
    return data.V2Data.GetCurrentWeeklySet(config);
}

// The share of the bar that `day` claims fill: 15 of 30 gives 0.5. Without gifts the length is 0,
// and the check avoids dividing by it.
float DailyRewardV2Manager::GetCurrentGiftBarPercent(int day) const
{
    const int most = config.GetMaxGiftDayCount();
    return most > 0 ? std::clamp(float(day) / float(most), 0.f, 1.f) : 0.f;
}

// Picks the first listed tile that the player lacks: with ids 3, 5, 7 and 3 owned, it gives 5. On
// false, tileId is left as the caller set it.
bool DailyRewardV2Manager::IsAvailableAnyTileInGift(int& tileId) const
{
    // Without decoration no tile can be owned, so none is offered.
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    if (!decoration)
        return false;
    const std::vector<int>& owned = decoration->UserInfoDataIns.TileId;
    const auto found =
        std::ranges::find_if(config.GiftTileIds, [&](int id) { return std::ranges::find(owned, id) == owned.end(); });
    if (found == config.GiftTileIds.end())
        return false;
    tileId = *found;
    return true;
}

DailyRewards DailyRewardV2Manager::GetCurrentSetReward(int iDay) const
{
    const DailyRewardV2Configs::WeeklySetConfig* set = GetCurrentWeeklySet();
    // A set may hold fewer than seven days, as nothing on loading enforces the length; a day
    // beyond its end simply has no rewards.
    if (!set || iDay < 0 || iDay >= int(set->WeeklySet.size()))
        return {};
    return set->WeeklySet[std::size_t(iDay)];
}

void DailyRewardV2Manager::OnClickCollect()
{
    if (_isAnimating || !CanClaimRewardToday())
        return;
    applyCollectDay();
    // Stays set until the panel is next opened. The claim has just made CanClaimRewardToday false,
    // and without this flag OnUpdate would close the panel in the middle of its animation.
    _isAnimating = true;
}

void DailyRewardV2Manager::OnClickInfo()
{
    UIWrapper::OpenUI(UIType::UIDailyRewardV2Info);
}

// Marks the day as claimed without advancing the week, the gift bar or the streak. Dropping the
// snapshot makes a pending missed-day move final, so the next save writes the moved state.
void DailyRewardV2Manager::SetClaimedToday()
{
    data.V2Data.SetClaimedDate(Time::Now());
    missedDayMovedFor.reset();
    beforeMissedDayMove.reset();
    SaveData();
}

// Takes the day's index before anything advances, since the animation, the grant and the event all
// concern the day being claimed. For example, with WeeklyDayId 6, Day 7 and a first gift at 8, the
// event carries "day_7", the next set begins at day 0, Day becomes 8, and the gift follows in the
// same call.
void DailyRewardV2Manager::applyCollectDay()
{
    DailyRewardV2Data& state = data.V2Data;
    const int iDay = state.WeeklyDayId;
    if (const Ref<UIDailyRewardV2Panel> panel = UIWrapper::GetUI<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel))
        panel->AnimateEarnDay(iDay, GetCurrentGiftBarPercent(state.Day), GetCurrentGiftBarPercent(state.Day + 1));
    // The grant asks for the checkpoint that also writes the state below, in this same frame.
    UIPopupRewardAllGame::ProceedRewardsDictToUserProfile(Grantable(GetCurrentSetReward(iDay)),
                                                          DailyRewardV2Setting::earn_virtual_currency_fromParam);
    GameE().COLLECT_DAILY_REWARD(DailyRewardV2Setting::reward_id_COLLECT_DAILY_REWARD(iDay + 1),
                                 state.ConsecutiveCount + 1);
    state.Day += 1;
    state.AddWeekDay(config);
    state.ConsecutiveCount += 1;
    state.SetClaimedDate(Time::Now());
    missedDayMovedFor.reset();
    // The snapshot has to go before the checkpoint is written: while it exists, Persisted returns
    // it instead of the current state, and the claim would be missing from the file although its
    // rewards were granted.
    beforeMissedDayMove.reset();
    SaveData();

    if (CanClaimCurrentGift()) {
        // The state already counts today's claim, so a gift due at this very day is given now.
        // Either branch closes the panel after the animation; only this one goes on to the gift
        // view.
        applyClaimCurrentGift(ClaimAnimTime);
    } else {
        CustomUtils::TweenUtils::DOAction(*this, ClaimAnimTime, [this] { ClosePanelThenEndFlow(); });
    }
    GameCore::OnClaimedDailyReward();
}

// Call only when CanClaimCurrentGift holds, because the gift's index is used on the list without a
// further check. The index and a copy of the rewards are taken first: SetNextGift moves the index
// on, and the delayed callback needs both afterwards.
void DailyRewardV2Manager::applyClaimCurrentGift(float animDuration)
{
    DailyRewardV2Data& state = data.V2Data;
    const int iGift = state.Gift;
    const DailyRewards rewards = state.GetCurrentGiftRewards(config);
    UIPopupRewardAllGame::ProceedRewardsDictToUserProfile(Grantable(rewards),
                                                          DailyRewardV2Setting::earn_virtual_currency_fromParam);
    std::vector<int>& received = state.GiftsReceivedCount;
    // The counters grow on demand and never shrink here: with one entry and gift 2, the list
    // becomes three long, the new entries 0.
    if (int(received.size()) <= iGift)
        received.resize(std::size_t(iGift) + 1, 0);
    const int dayRequire = config.Gifts[std::size_t(iGift)].DayRequire;
    GameE().COLLECT_30DAY_REWARD(
        DailyRewardV2Setting::reward_id_COLLECT_30DAY_REWARD(dayRequire, received[std::size_t(iGift)] + 1));

    int tileId = -1;
    const bool hasTile =
        std::ranges::any_of(rewards, [](const auto& reward) { return reward.t1 == DailyRewardV2Setting::Tile; });
    if (int unowned = -1; hasTile && IsAvailableAnyTileInGift(unowned)) {
        // Not null here, since IsAvailableAnyTileInGift succeeds only when the manager exists.
        // Adding the id to the owned list keeps the next tile gift from picking it again.
        const Ref<DecorationManager> decoration = DecorationManager::Instance();
        decoration->UserInfoDataIns.TileId.push_back(unowned);
        decoration->MarkChanged();
        decoration->SaveData();
        tileId = unowned;
        GameE().BuyDecoration(tileId, DecorGroup::Tile, 0);
    }
    received[std::size_t(iGift)] += 1;
    // Must follow the counter's increase and the event, which belong to the gift just received.
    // After the last gift this also empties the bar.
    state.SetNextGift(config);
    SaveData();

    if (const Ref<UIDailyRewardV2Panel> panel = UIWrapper::GetUI<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel))
        panel->AnimateEarnGift(iGift);
    // Runs after this method has returned, so the values are captured by copy. tileId is still -1
    // if no tile was granted. Without a gift view the flow ends here; otherwise it stays open
    // while the gift is shown.
    CustomUtils::TweenUtils::DOAction(*this, animDuration, [iGift, rewards, tileId] {
        ClosePanel();
        if (!UIWrapper::HasView(UIType::UIDailyRewardV2Gift))
            return EndFlow();
        if (const Ref<UIDailyRewardV2Gift> gift = UIWrapper::OpenUI<UIDailyRewardV2Gift>(UIType::UIDailyRewardV2Gift))
            gift->InitReward(iGift, rewards, tileId);
    });
}

// A restored record goes through the same migration and clamping as a loaded one. The pending
// missed-day move belonged to the replaced record; keeping its snapshot would make Persisted write
// the old progress over the restored one.
void DailyRewardV2Manager::SetData(DailyRewardData restored)
{
    data = std::move(restored);
    data.CheckUpdateV1ToV2(Preferences::GetInt(PlayerPrefKey::DailyRewardYearKey),
                           Preferences::GetInt(PlayerPrefKey::DailyRewardDayOfYearKey));
    data.V2Data.Clamp(config);
    missedDayMovedFor.reset();
    beforeMissedDayMove.reset();
    SaveData();
}

// What may be written to disk or cloud: the state before an unclaimed missed-day move if there is
// one, else the current state.
DailyRewardData DailyRewardV2Manager::Persisted() const
{
    DailyRewardData persisted = data;
    if (beforeMissedDayMove)
        persisted.V2Data = *beforeMissedDayMove;
    return persisted;
}

// Writes nothing itself. It marks the cloud data as changed and asks for a checkpoint, whose step
// registered in OnRegistered writes the file.
void DailyRewardV2Manager::SaveData()
{
    Port<CloudSavePort>().SetIsClassicDataChanged(true);
    Saves::RequestCheckpoint();
}

// Looks about once a second for a panel left open with nothing to claim, as after a cloud restore
// that already holds today's claim, and closes it. While a claim animates, its own delayed step
// does the closing.
void DailyRewardV2Manager::OnUpdate()
{
    _update -= Time::Delta();
    if (_update > 0)
        return;
    _update = 1;
    if (_isAnimating || CanClaimRewardToday())
        return;
    const Ref<UIViewBase> panel = UIWrapper::GetUI(UIType::UIDailyRewardV2Panel, false);
    if (panel && panel->Object().IsActive())
        ClosePanelThenEndFlow();
}

} // namespace quorvel
