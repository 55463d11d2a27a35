/*
 * Moves coins, boosters and bee time in and out of the profile, and tells analytics and the
 * on-screen counter about it. AddCoin updates the balance first, then asks for a checkpoint, then
 * reports; a gain is shown only after its checkpoint is written, while a spend shows at once.
 * Purchases and the comeback gift build on the same grant methods and are driven by the events
 * that OnRegistered subscribes to.
 */
#include "engine/core/Time.h"
#include "engine/motion/Routine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/CloudSavePort.h"
#include "game/ports/CoinCounterPort.h"
#include "game/ports/OffersPort.h"
#include "game/ports/PiggyBankPort.h"
#include "game/ports/ViewsPort.h"
#include "game/profile/ShopItemData.h"
#include "game/profile/UserProfile.h"
#include "utils/general/Utils.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

namespace {

void RunCounter(int value, int change)
{
    const float seconds = change > 0 ? 1.6f : change < 0 ? 0.8f : 1.5f;
    Port<CoinCounterPort>().ChangeValue(value, seconds);
}

// The arguments are taken by value because the routine outlives the call that started it.
Routine RunCounterWhenWritten(Saves::Ticket saved, int value, int change)
{
    co_await WaitUntil{[saved] { return Saves::IsWritten(saved); }};
    RunCounter(value, change);
}

std::int64_t LocalTimestamp()
{
    return Utils::ConvertToTimestamp(Time::Now());
}

float TotalSpending30D()
{
    // The port counts in hundredths of a dollar: 1250 becomes 12.5.
    return static_cast<float>(Port<OffersPort>().CalculateSpendingUsdInt100()) / 100;
}

void TrackingSpendingContext(const std::string& productId, int cost)
{
    GameE().SpendingContext(productId, static_cast<float>(cost) / 100, TotalSpending30D());
}

void HandlePurchasedPiggyBank()
{
    Port<PiggyBankPort>().SetupNextPiggyBank();
    Port<PiggyBankPort>().UpdateUIPiggyBank();
}

} // namespace

void UserProfile::SetCoin(int balance)
{
    ProfileData.Coin = balance;
    Port<CoinCounterPort>().SetValueInstant(balance);
}

void UserProfile::AddCoin(int amount, const std::string& from, const std::string& to, int level, int chapter,
                          bool isTrackingAdNetwork)
{
    ProfileData.Coin += amount;
    if (amount != 0)
        Saves::RequestCheckpoint();
    if (amount > 0) {
        GameE().VirtualCurrencyEarn(from, GameSettingsTracking::Coin, amount, level, chapter);
        if (isTrackingAdNetwork)
            TrackingEarnCoinAdNetwork(amount);
    } else if (amount < 0) {
        // A spend arrives negative and is reported positive: -50 is booked as 50 spent.
        GameE().VirtualCurrencySpend(GameSettingsTracking::Coin, -amount, to, level);
        GameE().ConsumeItem(ItemType::COIN, -amount);
    }
    // Amount 0 takes the direct branch too, since it asked for no checkpoint to wait for.
    if (amount > 0)
        RunCounterOnceSaved(Coin(), amount);
    else
        RunCounter(Coin(), amount);
}

void UserProfile::AddPreCoinGameOver(int amount, const std::string& from, const std::string& to, int level, int chapter)
{
    ProfileData.Coin += amount;
    if (amount != 0)
        Saves::RequestCheckpoint();
    if (amount > 0) {
        GameE().VirtualCurrencyEarn(from, GameSettingsTracking::Coin, amount, level, chapter);
        TrackingEarnCoinAdNetwork(amount);
    }
}

void UserProfile::ShowCoinAnimGameOver(int amount)
{
    RunCounterOnceSaved(Coin(), amount);
}

void UserProfile::RunCounterOnceSaved(int value, int change)
{
    // The ticket is taken at the call, so the checkpoint that covers the change has to be
    // requested beforehand, as AddCoin does.
    StartRoutine(RunCounterWhenWritten(Saves::Current(), value, change));
}

void UserProfile::ShowCoinAnimQuestVarA(int amount)
{
    RunCounter(amount, amount);
}

void UserProfile::TrackingEarnCoinAdNetwork(int value)
{
    GameE().EarnCoin(value);
}

void UserProfile::SetNumberBeesFree(int bees)
{
    ProfileData.NumberBeesFree = bees;
    GameE().BeeNumberChanged();
}

void UserProfile::SetBeesFreeEndTime(std::int64_t timestamp)
{
    ProfileData.BeesFreeEndTime = timestamp;
    GameE().BeeNumberChanged();
}

std::int64_t UserProfile::BeesFreeTimeLeft() const
{
    return BeesFreeEndTime() - LocalTimestamp();
}

void UserProfile::AddBeeTime(int seconds)
{
    // Time still running is extended, and an expired end counts from now: with now at 1000 and 60
    // added, an end of 1500 becomes 1560 and an end of 400 becomes 1060.
    ProfileData.BeesFreeEndTime = std::max(BeesFreeEndTime(), LocalTimestamp()) + seconds;
}

void UserProfile::CheckDaysSinceLastSession()
{
    // Missing or unreadable text becomes DateTime{}, which the test below takes as no earlier
    // session, so no gift is paid.
    const auto lastSeen = DateTime::Parse(Preferences::GetString(PlayerPrefKey::LastSessionDay)).value_or(DateTime{});
    const int days = (Time::Now() - lastSeen).Days();
    if (lastSeen == DateTime{} || days < RemoteValue("days_since_last_session").LongValue)
        return;

    // An absence is known by the moment it began, which stays stored until the next pause.
    constexpr auto AbsencePaid = "ComebackGiftPaidFor";
    // A second call for the same absence finds its own mark and stops before paying again.
    if (Preferences::GetString(AbsencePaid) == lastSeen.ToString())
        return;
    Preferences::SetString(AbsencePaid, lastSeen.ToString());

    const auto bees = static_cast<int>(RemoteValue("amount_of_free_bee").LongValue);
    SetNumberBeesFree(NumberBeesFree() + bees);
    Saves::RequestCheckpoint();
    GameE().VirtualCurrencyEarn(GameSettingsTracking::ComebackGift, GameSettingsTracking::Bee, bees, CurrentLevel(),
                                levels->GetChapterOfLevel(CurrentLevel()));
    GameE().OnGetComebackGift(days);
}

void UserProfile::OnPurchasesSuccess(const std::string& sku)
{
    const std::vector<ShopItemData> catalogue = ServiceE().GetPackages();
    const auto product = std::ranges::find(catalogue, sku, &ShopItemData::SKU);
    if (product == catalogue.end())
        return;

    const std::string productId = Utils::ConvertSKUtoID(sku);
    // Runs before OffersPort is told of this purchase further down, so the spending total is the
    // one from before that call.
    TrackingSpendingContext(productId, product->Cost);
    // A piggy bank pays what it has saved, not the product's Coins. The amount is read before
    // HandlePurchasedPiggyBank sets up the next bank.
    if (const auto& bank = Port<PiggyBankPort>(); product->IsPiggyBank())
        AddCoin(bank.GetTotalCoinSavingPurchased(), bank.IsFullPiggyBank() ? "piggy_full" : "piggy_half", "", -1, -1,
                false);
    else
        AddCoin(product->Coins, productId, "", -1, -1, false);

    TrackingIAPSuccess(productId, *product);
    NumberHintFree() += product->Hints;
    NumberFirecrackFree() += product->MultiHints;
    NumberBulleyesFree() += product->DirectedHints;
    // Goes through the setter so that BeeNumberChanged is raised; the boosters above are announced
    // by OnChangeBoosterAmount below.
    SetNumberBeesFree(NumberBeesFree() + product->Bees);

    Port<ViewsPort>().OpenItemsIAPPuchased(*product);
    if (product->IsPiggyBank())
        HandlePurchasedPiggyBank();
    GameE().OnChangeBoosterAmount();
    product->OnPurchase();
    Port<OffersPort>().OnPurchase(*product);

    // The goods are in the preferences before the upload is asked for, without waiting for the
    // next pause or checkpoint.
    SaveUserProfileToDisk();
    Saves::RequestCheckpoint();
    Port<CloudSavePort>().UploadDataToCloudApplicationPause({"GameClassic"});
}

void UserProfile::TrackingIAPSuccess(const std::string& from, const ShopItemData& product) const
{
    // Coins are not tracked here because AddCoin has already reported them; a count of 0 sends no
    // event.
    const auto track = [&](const std::string& name, int count) {
        if (count > 0)
            GameE().VirtualCurrencyEarn(from, name, count, HighestLevel(), levels->GetChapterOfLevel(HighestLevel()));
    };
    track(GameSettingsTracking::Hint, product.Hints);
    track(GameSettingsTracking::Firecracker, product.MultiHints);
    track(GameSettingsTracking::Bullseye, product.DirectedHints);
    track(GameSettingsTracking::Bee, product.Bees);
}

} // namespace quorvel
