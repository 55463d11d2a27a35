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
    if (HasPendingClaim()) {
        if (text && *text == Preferences::GetString(PendingKey)) {
            // Paid already; the server never confirmed that it emptied the inbox.
            shownText = *text;
            EmptyInbox();
            return;
        }
        // The inbox no longer holds what was claimed: the emptying went through.
        Preferences::DeleteKey(PendingKey);
        Saves::RequestCheckpoint();
    }
    if (!text)
        return;
    Result<QCInboxRewardsData> record = FromJson<QCInboxRewardsData>(*text);
    if (!record) {
        Note("The inbox does not read: " + record.Message());
        return;
    }
    if (!record->HasValidReward())
        return;
    shownText = *text;
    SequenceFunctionMgr::Instance()->OpenFunction(
        SeqFuncType::Compensate, [reward = *record] { UIWrapper::OpenUICompensate(reward); }, false, false);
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
    // The payment and its mark reach the disk together, and the server is asked to empty the inbox only once they
    // have: a claim that dies before its save is claimed again, not lost with an emptied inbox.
    Preferences::SetString(PendingKey, shownText);
    Saves::RequestCheckpoint();
    StartRoutine(EmptyInboxWhenWritten(Saves::Current()));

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
