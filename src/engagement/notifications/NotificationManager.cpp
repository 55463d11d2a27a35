/*
 * Plans seven days of local notifications, today included, from a schedule configuration and the
 * live events' answers. The configuration starts as the built-in default and may be replaced by a
 * cached text, then by a cloud one; each cloud check ends by telling the base class that planning
 * may go on. sendGameNotifications fills the slots, events before daily reminders, and stores a
 * string of the events' answers. OnUpdate compares that string with fresh answers and has the base
 * class check again when they differ.
 */
#include "engagement/notifications/NotificationManager.h"

#include "backend/cloud/GameWrapper.h"
#include "engagement/notifications/DeviceNotificationUtils.h"
#include "engagement/notifications/UISoftPNPermission.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/BattlePassPort.h"
#include "game/ports/CloudSavePort.h"
#include "game/ports/DailyRewardPort.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/TeamTournamentPort.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WeeklyEventPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/UserProfile.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogStrings.h"

#include <algorithm>
#include <array>
#include <functional>

namespace quorvel {
namespace {

using CustomUtils::NotificationSent;
using namespace NotificationSettings;

// Ties a feature's configuration key to the check that says whether it may be announced on a given
// date.
struct EventQuestion {
    const char* key;
    std::function<bool(DateTime)> canPush;
};

bool HolidayOffersStartOn(DateTime date)
{
    // The manager may be absent, and the answer is then no.
    const Ref<LiveOpsMonetizationManager> offers = LiveOpsMonetizationManager::Instance();
    return offers && offers->CanPushNotif(date);
}

/// The features in the order they are asked, which is also the order of the key string.
const std::array<EventQuestion, 8>& EventQuestions()
{
    static const std::array<EventQuestion, 8> questions{{
        {BattlePassStart, [](DateTime d) { return Port<BattlePassPort>().CanPushNotif(d); }},
        {WeeklyBlockStart, [](DateTime d) { return Port<WeeklyEventPort>().CanPushNotif(d); }},
        {WeeklyMoleStart, [](DateTime d) { return Port<WeeklyEventPort>().CanPushNotifMole(d); }},
        {WordRaceStart, [](DateTime d) { return Port<WordRacePort>().CanPushNotif(d); }},
        {TournamentStart, [](DateTime d) { return Port<TournamentPort>().CanPushNotif(d); }},
        {HolidayOffersStart, HolidayOffersStartOn},
        {DecorSaleStart, [](DateTime d) { return Port<DecorationPort>().CanPushNotif(d); }},
        {TeamTournamentStart, [](DateTime d) { return Port<TeamTournamentPort>().CanPushNotif(d); }},
    }};
    return questions;
}

// Level 0 stands for a missing profile, so tracking can still report.
int HighestLevel()
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 0;
}

/// The texts only show: they draw from the effects' stream, so that the game's own chances stay as they were.
template <class List>
int RandomIndex(const List& list)
{
    // Callers index the list with the result, so it must hold at least one text.
    return EffectsRandom().Range(0, static_cast<int>(std::size(list)));
}

/// A time of `day` at the slot's time of day.
DateTime At(DateTime day, TimeSpan timeOfDay)
{
    // Date() drops the time of day first: 14:00 with a 09:30 slot gives 09:30 of that day, not
    // 23:30.
    return day.Date() + timeOfDay;
}

// The test handed to LoadConfigUtils with the cloud text. It parses only to learn whether that
// works; CheckCloudConfig parses the accepted text again.
bool Reads(std::string_view text)
{
    const bool sound = NotificationConfig::Parse(text).has_value();
    if (!sound)
        Log::Warning(LogStrings::Notif("The notification configuration does not read: it is neither cached nor used"));
    return sound;
}

} // namespace

Ref<NotificationManager> NotificationManager::Instance()
{
    return Ref<CustomUtils::BaseNotificationManager>(CustomUtils::BaseNotificationManager::Instance())
        .As<NotificationManager>();
}

void NotificationManager::OnRegistered()
{
    // The defaults go in first, so a missing or unreadable cache leaves a complete configuration
    // in place.
    Config = DefaultConfig();
    std::optional<std::string> text;
    if (CustomUtils::LoadConfigUtils::CheckCacheConfig(ConfigCachePath, text))
        if (std::optional<NotificationConfig> cached = NotificationConfig::Parse(*text))
            Config = *std::move(cached);
    // The loader's flag is ignored, because CheckCloudConfig copes with an absent cloud text by
    // itself.
    RegisterConfigLoader(*this, "NotificationManager", [this](bool) { CheckCloudConfig(); });
}

void NotificationManager::OnStart()
{
    BaseNotificationManager::OnStart();
    // sendGameNotifications sends under this same channel name. Android 8 and later show nothing
    // for a channel that was never created, so the two must match.
    createAndroidChannel(Classic, ClassicDescription);
}

void NotificationManager::CheckCloudConfig()
{
    std::optional<std::string> cloud;
    // An empty answer is passed on as no cloud text at all, not as an empty configuration.
    if (std::string fresh = Port<CloudSavePort>().GetResultTitleDataFromCloud(GetBackendKey()); !fresh.empty())
        cloud = std::move(fresh);
    std::optional<std::string> text;
    if (CustomUtils::LoadConfigUtils::CheckCloudConfig(cloud, ConfigCachePath, text, Reads))
        if (std::optional<NotificationConfig> loaded = NotificationConfig::Parse(*text))
            Config = *std::move(loaded);
    // Runs whatever the load gave, so a missing or unreadable cloud text does not hold up
    // planning. Config has already been replaced by then, and the plan uses the new one.
    StartRoutine(ReadyAfter(0.5f));
}

Routine NotificationManager::ReadyAfter(float seconds)
{
    co_await WaitSeconds{seconds};
    SetNewNotificationsReady();
}

void NotificationManager::CheatRequestSystemPermission(std::function<void(bool)> callback)
{
    StartRoutine(CustomUtils::DeviceNotificationUtils::RequestSystemPermission(std::move(callback)));
}

void NotificationManager::OnUpdate()
{
    BaseNotificationManager::OnUpdate();
    // The countdown starts at 0, so the first update checks at once and later ones wait about five
    // seconds.
    _update -= Time::RealDelta();
    if (_update > 0)
        return;
    _update = 5;
    // _notiSent is tested first: before the first plan there is no string to compare with, and
    // building one asks 56 questions, eight features on seven days.
    if (_notiSent && generateKeyString() != _notiKeyString)
        BaseNotificationManager::RecheckNotifications();
}

void NotificationManager::requestSystemPermission(std::function<void(bool)> callback)
{
    StartRoutine(CustomUtils::DeviceNotificationUtils::RequestSystemPermission(std::move(callback)));
}

void NotificationManager::showUISoftPN(bool show)
{
    // Only opening is handled here; false leaves the popup as it is.
    if (show)
        UISoftPNPermission::OpenUI();
}

void NotificationManager::openFunction(Action action)
{
    // closeFunction ends the entry by this same type, so both must go on naming SoftPNPermission.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::SoftPNPermission, std::move(action), true, true);
}

void NotificationManager::closeFunction()
{
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::SoftPNPermission);
}

void NotificationManager::trackingShowSoftPN()
{
    if (GameE().Tracking_SOFT_PN_SHOW.HasHandlers())
        GameE().Tracking_SOFT_PN_SHOW(HighestLevel());
}

void NotificationManager::trackingSoftPNAllow()
{
    if (GameE().Tracking_SOFT_PN_ALLOW.HasHandlers())
        GameE().Tracking_SOFT_PN_ALLOW(HighestLevel());
}

void NotificationManager::trackingSystemPNAllow(bool isAllow, int changeCount)
{
    if (GameE().Tracking_PN_PERMISSION.HasHandlers())
        GameE().Tracking_PN_PERMISSION(HighestLevel(), isAllow ? 1 : 0, changeCount);
}

void NotificationManager::trackingSentNotification(const NotificationSent& notification)
{
    GameE().Tracking_PN_SENT(notification.Data.NotiID, notification.Data.Timestamp);
}

void NotificationManager::trackingDeliveredNotification(const NotificationSent& notification)
{
    GameE().Tracking_PN_DELIVERED(notification.Data.NotiID, notification.Data.Timestamp);
}

void NotificationManager::trackingOpenAppNotification(const NotificationSent& notification)
{
    // The last value is the opening time on the same scale as the planned one: planned for
    // 09:30:00 and opened at 09:32:00, they differ by 120.
    GameE().Tracking_PN_OPEN(notification.Data.NotiID, notification.Data.Timestamp,
                             CustomUtils::NotificationSentData::ToTimestamp(Now()));
}

std::vector<std::string> NotificationManager::getEventNotiKeysOfDate(DateTime date) const
{
    std::vector<std::string> keys;
    // IsEnable comes first, so a feature that is switched off is not asked about the date.
    for (const EventQuestion& question : EventQuestions())
        if (Config.IsEnable(question.key) && question.canPush(date))
            keys.emplace_back(question.key);
    // The smallest priority number comes first, and equal numbers keep the order of
    // EventQuestions.
    std::ranges::stable_sort(keys, {}, [this](const std::string& key) { return Config.GetPriority(key); });
    return keys;
}

// Draws a random text of the given type and hands its position back through index, from which the
// caller builds the notification's id.
std::string NotificationManager::dailyNotiTypeToContentString(DailyNotiType type, int& index)
{
    switch (type) {
    case DailyNotiType::DAILY_PUZZLE:
        index = RandomIndex(GameSettings::NOTIFICATIONS_DAILY_PUZZLE);
        return GameSettings::NOTIFICATIONS_DAILY_PUZZLE[index];
    case DailyNotiType::DAILY_REWARD:
        index = RandomIndex(GameSettings::NOTIFICATIONS_DAILY_REWARD);
        return GameSettings::NOTIFICATIONS_DAILY_REWARD[index];
    // NORMAL leaves the switch and, like a value outside the enum, takes the general texts below.
    case DailyNotiType::NORMAL: break;
    }
    index = RandomIndex(GameSettings::NOTIFICATIONS_NORMAL);
    std::string text = GameSettings::NOTIFICATIONS_NORMAL[index];
    const std::string word = GameSettings::NOTIFICATION_WORDS[RandomIndex(GameSettings::NOTIFICATION_WORDS)];
    // Only the first mark is filled, 3 being the length of "{0}"; a text without one stays whole.
    if (const std::size_t mark = text.find("{0}"); mark != std::string::npos)
        text.replace(mark, 3, word);
    return text;
}

std::string NotificationManager::getDailyNotification(bool isToday, DailyNotiType& type, int& index)
{
    if (isToday) {
        // Today's reminder skips what is already done: a reward that cannot be claimed rules out
        // DAILY_REWARD, and a stored IsPlayDailyChallenge of 1 or more rules out DAILY_PUZZLE.
        // NORMAL is possible in every case, and is the only choice when both are ruled out.
        const bool claimable = Port<DailyRewardPort>().CanClaimRewardToday();
        const bool started = Preferences::GetInt(PlayerPrefKey::IsPlayDailyChallenge) >= 1;
        if (!claimable && started)
            type = DailyNotiType::NORMAL;
        else if (!claimable)
            type = EffectsRandom().Range(0, 2) == 0 ? DailyNotiType::NORMAL : DailyNotiType::DAILY_PUZZLE;
        else if (started)
            type = EffectsRandom().Range(0, 2) == 0 ? DailyNotiType::NORMAL : DailyNotiType::DAILY_REWARD;
        else
            type = static_cast<DailyNotiType>(EffectsRandom().Range(0, 3));
    } else {
        // Today's state says nothing about later days, so these take turns: from -1 the position
        // runs 0, 1, 2, 0, that is puzzle, reward, normal, puzzle. It is not reset between plans,
        // so the next plan carries on from there.
        iDailyNotiType = (iDailyNotiType + 1) % 3;
        type = static_cast<DailyNotiType>(iDailyNotiType);
    }
    return dailyNotiTypeToContentString(type, index);
}

// Writes eight digits a day in the order of EventQuestions, each day closed by a bar. A day on
// which only the battle pass may push reads "10000000|". The window moves with the date, so a new
// day can change the string too.
std::string NotificationManager::generateKeyString()
{
    const DateTime now = Now();
    std::string keys;
    for (int day = 0; day < 7; ++day) {
        const DateTime date = now.AddDays(day);
        for (const EventQuestion& question : EventQuestions())
            keys += question.canPush(date) ? '1' : '0';
        keys += '|';
    }
    return keys;
}

void NotificationManager::setKeyString()
{
    _notiKeyString = generateKeyString();
    Log::Info(NotifLogString("_notiKeyString: " + _notiKeyString));
}

void NotificationManager::sendGameNotifications(const std::vector<NotificationSent>& notiSentsToday)
{
    const DateTime now = Now();
    // Matches by the game's own id, so an event that has already fired today is passed over below.
    const auto firedToday = [&](const std::string& key) {
        return std::ranges::any_of(notiSentsToday,
                                   [&](const NotificationSent& sent) { return sent.Data.NotiID == key; });
    };
    for (int d = 0; d < 7; ++d) {
        const DateTime day = now.AddDays(d);
        std::vector<std::string> keys = getEventNotiKeysOfDate(day);
        // Shared by all slots of the day, so each event is sent at most once a day. With three
        // events and the slots "2-09:30,2-20:30", the first slot takes two events and the second
        // takes the third and one reminder.
        auto next = keys.begin();
        for (const TimestampInfo& slot : Config.GetTimestampsFor(day.DayOfWeek())) {
            const DateTime fireTime = At(day, slot.Time);
            // A slot of today that has passed is dropped before next moves, so its events are
            // still there for a later slot.
            if (fireTime < now)
                continue;
            // A cap of 0 gives no places, so such a slot gets no reminder either.
            for ([[maybe_unused]] const int place : slot.MaxNotificationCap()) {
                while (next != keys.end() && firedToday(*next))
                    ++next;
                if (next != keys.end()) {
                    std::string title;
                    std::string message;
                    Config.GetContent(*next, title, message);
                    sendNewNotification(title, message, fireTime, *next, Classic, false);
                    ++next;
                    continue;
                }
                DailyNotiType type = DailyNotiType::NORMAL;
                int index = 0;
                const std::string text = getDailyNotification(d == 0, type, index);
                sendNewNotification(GameSettings::NOTIFICATION_TITLE, text, fireTime, DailyNotiID(type, index), Classic,
                                    false);
                // One reminder ends the slot, even when its cap leaves more places.
                break;
            }
        }
    }
    _notiSent = true;
    // Must be renewed with each plan: with the old string left in place, OnUpdate would find the
    // same difference and recheck every five seconds.
    setKeyString();
    SaveData();
}

} // namespace quorvel
