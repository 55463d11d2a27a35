#include "backend/CompensateManager.h"

#include "backend/BackendController.h"
#include "backend/PopupCompensate.h"
#include "backend/cloud/GameWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Routine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

std::string EmptyRecord()
{
    return ToJson(QCInboxRewardsData{});
}

void Note(const std::string& text)
{
    Log::Info("[Compensate] " + text);
}

/// One of the stamps that the server writes in the inbox's record; 0 in a record without it.
std::int64_t Stamp(const std::string& text, const char* name)
{
    const Result<Json> record = Json::Parse(text);
    return record ? (*record)[name].AsInteger().value_or(0) : 0;
}

/// What `now` holds beyond `claimed`, for an inbox whose emptying did not go through: grants only add to it, so a
/// count below the claimed one means that `now` is not `claimed` with grants added.
std::optional<QCInboxRewardsData> Beyond(const QCInboxRewardsData& now, const QCInboxRewardsData& claimed)
{
    QCInboxRewardsData rest{.Coin = now.Coin - claimed.Coin,
                            .NumberHintFree = now.NumberHintFree - claimed.NumberHintFree,
                            .NumberFirecrackFree = now.NumberFirecrackFree - claimed.NumberFirecrackFree,
                            .NumberBulleyesFree = now.NumberBulleyesFree - claimed.NumberBulleyesFree,
                            .NumberBeesFree = now.NumberBeesFree - claimed.NumberBeesFree,
                            .Message = now.Message};
    if (rest.Coin < 0 || rest.NumberHintFree < 0 || rest.NumberFirecrackFree < 0 || rest.NumberBulleyesFree < 0 ||
        rest.NumberBeesFree < 0)
        return std::nullopt;
    const bool counts = rest.Coin > 0 || rest.NumberHintFree > 0 || rest.NumberFirecrackFree > 0 ||
                        rest.NumberBulleyesFree > 0 || rest.NumberBeesFree > 0;
    // The message of the claim was shown with it already.
    if (!counts && now.Message == claimed.Message)
        rest.Message.clear();
    return rest;
}

} // namespace

void CompensateManager::OnRegistered()
{
    RegisterCompensation(*this, [this](std::function<void()> done) { GetDataCompensate(std::move(done)); });
}

bool CompensateManager::HasPendingClaim()
{
    return Preferences::HasKey(PendingKey);
}

void CompensateManager::GetDataCompensate(Action callback)
{
    BackendController* backend = BackendController::Instance().Get();
    if (!backend || backend->IsTurnOffBackend) {
        if (callback)
            callback();
        return;
    }
    const Ref<CompensateManager> self(this);
    backend->GetDataUserFromCloud(CompensateDataKey(), [self, callback = std::move(callback)](const auto& answer) {
        // A failed read is no reward: the start-up goes on.
        if (!answer) {
            Note("The inbox could not be read: " + answer.Message());
        } else if (self) {
            const auto found = answer->find(InboxKey);
            self->HandleInbox(found == answer->end() ? nullptr : &found->second);
        }
        if (callback)
            callback();
    });
}

void CompensateManager::HandleInbox(const std::string* text)
{
    Result<QCInboxRewardsData> record = text ? FromJson<QCInboxRewardsData>(*text) : Error{"no inbox"};
    if (text && !record) {
        Note("The inbox does not read: " + record.Message());
        return;
    }
    std::optional<QCInboxRewardsData> reward;
    if (record && record->HasValidReward())
        reward = *record;
    if (HasPendingClaim()) {
        const std::string claimed = Preferences::GetString(PendingKey);
        const Result<QCInboxRewardsData> paid = FromJson<QCInboxRewardsData>(claimed);
        // Still in the inbox when no emptying has been written since the claimed version was read: what came after it
        // is added to it, and only that is due.
        std::optional<QCInboxRewardsData> rest;
        if (reward && paid && Stamp(*text, EmptiedStamp) <= Stamp(claimed, VersionStamp))
            rest = Beyond(*reward, *paid);
        if (rest) {
            shownText = *text;
            if (!rest->HasValidReward()) {
                // Paid already; the server never confirmed that it emptied the inbox.
                MarkPending();
                return;
            }
            reward = rest;
        } else {
            // The inbox no longer holds what was claimed: the emptying went through.
            Preferences::DeleteKey(PendingKey);
            Saves::RequestCheckpoint();
        }
    }
    if (!reward)
        return;
    shownText = *text;
    SequenceFunctionMgr::Instance()->OpenFunction(
        SeqFuncType::Compensate, [reward = *reward] { UIWrapper::OpenUICompensate(reward); }, false, false);
}

void CompensateManager::MarkPending()
{
    // The payment and its mark reach the disk together, and the server is asked to empty the inbox only once they
    // have: a claim that dies before its save is claimed again, not lost with an emptied inbox.
    Preferences::SetString(PendingKey, shownText);
    Saves::RequestCheckpoint();
    StartRoutine(EmptyInboxWhenWritten(Saves::Current()));
}

void CompensateManager::Claim(const QCInboxRewardsData& reward)
{
    const std::string source = "cmps_" + Time::Now().ToString("yyyyMMdd");
    UserProfile& profile = *UserProfile::Instance();
    profile.AddCoin(reward.Coin, source, "", -1, -1, true);
    profile.NumberHintFree() += reward.NumberHintFree;
    profile.NumberFirecrackFree() += reward.NumberFirecrackFree;
    profile.NumberBulleyesFree() += reward.NumberBulleyesFree;
    profile.SetNumberBeesFree(profile.NumberBeesFree() + reward.NumberBeesFree);
    GameE().OnChangeBoosterAmount();
    MarkPending();

    using namespace GameSettingsTracking;
    const std::pair<const char*, int> boosters[] = {{Hint, reward.NumberHintFree},
                                                    {Firecracker, reward.NumberFirecrackFree},
                                                    {Bullseye, reward.NumberBulleyesFree},
                                                    {Bee, reward.NumberBeesFree}};
    for (const auto& [name, count] : boosters) {
        if (count > 0)
            GameE().VirtualCurrencyEarn(source, name, count, -1, -1);
    }
}

Routine CompensateManager::EmptyInboxWhenWritten(Saves::Ticket saved)
{
    co_await WaitUntil{[saved] { return Saves::IsWritten(saved); }};
    EmptyInbox();
}

void CompensateManager::EmptyInbox()
{
    BackendController* backend = BackendController::Instance().Get();
    if (!backend || !backend->BackendManagerInstance)
        return;
    const std::string claimed = shownText;
    backend->BackendManagerInstance->SendInboxRewards(
        backend->GetBackendUserId(), *Json::Parse(EmptyRecord()), [claimed](const std::string& answer) {
            // A failed function answers the empty text: the mark stays for the next login.
            if (answer.empty()) {
                Note("The inbox was not emptied; the claim stays pending");
                return;
            }
            if (Preferences::GetString(PendingKey) == claimed) {
                Preferences::DeleteKey(PendingKey);
                Saves::RequestCheckpoint();
            }
        });
}

} // namespace quorvel
