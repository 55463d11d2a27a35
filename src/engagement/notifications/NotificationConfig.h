#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Record.h"
#include "utils/files/CustomConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class DailyNotiType { DAILY_PUZZLE = 0, DAILY_REWARD = 1, NORMAL = 2 };

/// One slot of a day: up to `Cap` notifications at `Time`.
struct TimestampInfo {
    int Cap = 0;
    TimeSpan Time;

    /// 0 to Cap - 1.
    std::vector<int> MaxNotificationCap() const;
};

/// One kind of event notification.
struct FeatureNotifInfo {
    bool Enable = false;
    std::string NotiID;
    std::string Title;
    std::string Subtitle;
};
QUORVEL_RECORD(FeatureNotifInfo, Enable, NotiID, Title, Subtitle)

struct NotificationConfig_Seri {
    int SessionSend = 0;
    /// One text a weekday, Sunday first: slots "cap-hh:mm" joined by ",".
    std::vector<std::string> Schedules;
    std::vector<FeatureNotifInfo> Contents;
};
QUORVEL_RECORD(NotificationConfig_Seri, SessionSend, Schedules, Contents)

/// When the notifications fire and what the events' ones say. A text that does not read changes nothing.
class NotificationConfig : public CustomUtils::CustomConfig<NotificationConfig, NotificationConfig_Seri> {
public:
    using Seri = NotificationConfig_Seri;

    /// Nothing when the text is no configuration at all.
    static std::optional<NotificationConfig> Parse(std::string_view json);

    int SessionSend = 0;
    /// By weekday, 0 being Sunday.
    std::vector<std::vector<TimestampInfo>> Schedules;
    /// In priority order, highest first.
    std::vector<FeatureNotifInfo> Contents;

    /// A weekday that the schedule does not list has no slots.
    std::vector<TimestampInfo> GetTimestampsFor(int dayOfWeek) const;
    bool IsEnable(std::string_view featureKey) const;
    void GetContent(std::string_view featureKey, std::string& title, std::string& message) const;
    /// -1 for a key that has no entry.
    int GetPriority(std::string_view featureKey) const;

    /// "2-09:30,2-20:30": blanks and empty pieces are dropped, and so is a slot whose cap or time does not read.
    static std::vector<TimestampInfo> ParseSlots(std::string_view text);
    static std::string WriteSlots(const std::vector<TimestampInfo>& slots);

protected:
    void fromSeriModify(const std::optional<Seri>& seri) override;
    void toSeriModify(Seri& seri) const override;
};

namespace NotificationSettings {

/// The classic level from which the game core forces the permission check.
inline constexpr int LevelUnlockNotification = 12;
inline constexpr const char* NotiBackendProd = "notification_config";
inline constexpr const char* Classic = "Classic";
inline constexpr const char* ClassicDescription = "Classic Notification";

inline constexpr const char* WordRaceStart = "word_race_start";
inline constexpr const char* TournamentStart = "tournament_start";
inline constexpr const char* HolidayOffersStart = "holiday_offers_start";
inline constexpr const char* BattlePassStart = "battle_pass_start";
inline constexpr const char* WeeklyMoleStart = "weekly_mole_start";
inline constexpr const char* WeeklyBlockStart = "weekly_block_start";
inline constexpr const char* DecorSaleStart = "decor_sale_start";
inline constexpr const char* TeamTournamentStart = "team_tournament_start";

/// In the data folder.
inline constexpr const char* LocalDataPath = "NotifV2/notification_data.json";
inline constexpr const char* ConfigCachePath = "NotifV2/config_cache.json";

/// "daily_puzzle_3" for the third text of its list; an unknown type counts as NORMAL.
std::string DailyNotiID(DailyNotiType type, int index);
NotificationConfig DefaultConfig();

} // namespace NotificationSettings

} // namespace quorvel
