/*
 * Reads and writes the notification plan's configuration and answers questions about it. Each
 * day's schedule travels as one compact string, which ParseSlots turns into cap and time pairs and
 * WriteSlots turns back. Malformed slots are dropped one by one, so one bad entry does not cost
 * the rest of the day. Feature lookups go by NotiID through Contents, whose order also serves as
 * the priority. DefaultConfig builds its schedules through the same parser.
 */
#include "engagement/notifications/NotificationConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <numeric>

namespace quorvel {
namespace {

// Accepts a number only if it uses the whole text: "12" gives 12, while "12a", an empty text and a
// value too large for int give nothing. A leading minus is accepted, so callers check the range
// themselves.
std::optional<int> Decimal(std::string_view text)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

/// Hours and minutes apart by any non-digit ("9:30", "09h30"), or four digits ("0930").
std::optional<TimeSpan> HoursAndMinutes(std::string_view text)
{
    std::optional<int> hours;
    std::optional<int> minutes;
    if (const std::size_t gap = text.find_first_not_of("0123456789"); gap == std::string_view::npos) {
        // Without a separator only four digits are clear: "0930" splits into 09 and 30, while
        // "930" leaves both values unset and is refused below.
        if (text.size() == 4) {
            hours = Decimal(text.substr(0, 2));
            minutes = Decimal(text.substr(2));
        }
    } else {
        hours = Decimal(text.substr(0, gap));
        // Exactly one character is skipped, so "9::30" fails because ":30" is not a number.
        minutes = Decimal(text.substr(gap + 1));
    }
    if (!hours || !minutes || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59)
        return std::nullopt;
    // 9:30 becomes 9 * 3600 + 30 * 60 = 34200 seconds.
    return TimeSpan::FromSeconds(*hours * 3600 + *minutes * 60);
}

// Returns the first match, or null. The pointer leads into the vector and holds only until
// Contents changes.
const FeatureNotifInfo* Find(const std::vector<FeatureNotifInfo>& contents, std::string_view key)
{
    const auto found = std::ranges::find(contents, key, &FeatureNotifInfo::NotiID);
    return found != contents.end() ? &*found : nullptr;
}

} // namespace

// The numbers from 0 up to Cap - 1: a cap of 3 gives 0, 1, 2. The maximum turns a negative cap
// into an empty list instead of a huge size.
std::vector<int> TimestampInfo::MaxNotificationCap() const
{
    std::vector<int> range(std::max(Cap, 0));
    std::iota(range.begin(), range.end(), 0);
    return range;
}

std::optional<NotificationConfig> NotificationConfig::Parse(std::string_view json)
{
    Result<Seri> seri = quorvel::FromJson<Seri>(json);
    if (!seri)
        return std::nullopt;
    NotificationConfig config;
    config.FromSeri(*seri);
    return config;
}

// The day is a position in Schedules. A day outside the list gives no slots, so a configuration
// with fewer than seven days is no error.
std::vector<TimestampInfo> NotificationConfig::GetTimestampsFor(int dayOfWeek) const
{
    if (dayOfWeek < 0 || dayOfWeek >= static_cast<int>(Schedules.size()))
        return {};
    return Schedules[dayOfWeek];
}

// An unknown feature counts as disabled.
bool NotificationConfig::IsEnable(std::string_view featureKey) const
{
    const FeatureNotifInfo* info = Find(Contents, featureKey);
    return info && info->Enable;
}

// Both outputs are overwritten even for an unknown feature, so no text from an earlier call
// remains in them.
void NotificationConfig::GetContent(std::string_view featureKey, std::string& title, std::string& message) const
{
    const FeatureNotifInfo* info = Find(Contents, featureKey);
    title = info ? info->Title : "";
    message = info ? info->Subtitle : "";
}

// The position in Contents: the first entry gives 0, an unknown feature -1. Reordering the entries
// therefore changes the priorities.
int NotificationConfig::GetPriority(std::string_view featureKey) const
{
    const auto found = std::ranges::find(Contents, featureKey, &FeatureNotifInfo::NotiID);
    return found != Contents.end() ? static_cast<int>(found - Contents.begin()) : -1;
}

// Reads slots such as "2-09:30, 2-20:30": spaces go first, commas separate the slots, and the
// first dash parts the cap from the time. The example gives cap 2 at 9:30 and cap 2 at 20:30.
// Since the first dash splits, "-1-09:30" has an empty cap and is dropped, so a parsed cap is
// never negative.
std::vector<TimestampInfo> NotificationConfig::ParseSlots(std::string_view text)
{
    std::string compact;
    std::ranges::copy_if(text, std::back_inserter(compact), [](unsigned char c) { return !std::isspace(c); });
    std::vector<TimestampInfo> slots;
    // The views point into compact, which must stay unchanged while the loop runs.
    std::string_view rest = compact;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (piece.empty())
            continue;
        const std::size_t dash = piece.find('-');
        if (dash == std::string_view::npos)
            continue;
        const std::optional<int> cap = Decimal(piece.substr(0, dash));
        const std::optional<TimeSpan> time = HoursAndMinutes(piece.substr(dash + 1));
        if (cap && time)
            slots.push_back({.Cap = *cap, .Time = *time});
    }
    return slots;
}

// The reverse of ParseSlots: cap 2 at 9:30 is written "2-09:30". Hours and minutes get two digits,
// and seconds are not written.
std::string NotificationConfig::WriteSlots(const std::vector<TimestampInfo>& slots)
{
    std::string text;
    for (const char* separator = ""; const TimestampInfo& slot : slots)
        text += fmt::format("{}{}-{:02}:{:02}", std::exchange(separator, ","), slot.Cap, slot.Time.Hours(),
                            slot.Time.Minutes());
    return text;
}

// Without data the present values stay. Otherwise the schedules are cleared before they are
// refilled. A day with no valid slot still adds an empty list, which keeps the later days at their
// positions.
void NotificationConfig::fromSeriModify(const std::optional<Seri>& seri)
{
    if (!seri)
        return;
    SessionSend = seri->SessionSend;
    Schedules.clear();
    for (const std::string& day : seri->Schedules)
        Schedules.push_back(ParseSlots(day));
    Contents = seri->Contents;
}

// The days are appended, so the schedules in seri must be empty on entry for the positions to
// match the days.
void NotificationConfig::toSeriModify(Seri& seri) const
{
    seri.SessionSend = SessionSend;
    for (const std::vector<TimestampInfo>& day : Schedules)
        seri.Schedules.push_back(WriteSlots(day));
    seri.Contents = Contents;
}

namespace NotificationSettings {

// The index counts from 0 and the id from 1: DAILY_PUZZLE with index 0 gives "daily_puzzle_1".
// Types other than the two named ones take the "daily_normal_" prefix.
std::string DailyNotiID(DailyNotiType type, int index)
{
    const char* prefix = type == DailyNotiType::DAILY_PUZZLE   ? "daily_puzzle_"
                         : type == DailyNotiType::DAILY_REWARD ? "daily_reward_"
                                                               : "daily_normal_";
    return fmt::format("{}{}", prefix, index + 1);
}

NotificationConfig DefaultConfig()
{
    NotificationConfig config;
    config.SessionSend = 5;
    const std::string weekend = "2-09:30,2-15:30,2-20:30";
    const std::string weekday = "2-09:30,2-20:30";
    // Days 0 and 6 get the three weekend slots, days 1 to 5 the two weekday slots.
    for (int day = 0; day < 7; ++day)
        config.Schedules.push_back(NotificationConfig::ParseSlots(day == 0 || day == 6 ? weekend : weekday));
    // The order matters, because GetPriority returns the position: WordRaceStart gets 0 and
    // WeeklyBlockStart 7.
    config.Contents = {
        {true, WordRaceStart, "🏁 Word Race has started! 🏁", "Compete in a race for amazing rewards!"},
        {true, TournamentStart, "🏆 Join Tournament now! 🥇", "Level up and beat others in a worldwide tournament."},
        {true, HolidayOffersStart, "📢 Exclusive offers for you! 🎉",
         "Limited-time only!!! These are the best offers for holiday"},
        {true, BattlePassStart, "🎁 Zazaderazo Dova started! 🎁", "Level up and get extra rewards!"},
        {true, TeamTournamentStart, "💪Team Tournament is on!!! 🤝", "Teamwork makes the dream work!"},
        {true, DecorSaleStart, "🎉 Best prices for decor items 🎁 ", "Grap some new items with the best prices!"},
        {true, WeeklyMoleStart, "😦 Whack-a-mole is here! 🔨", "Hunt the moles and spin the lucky wheels!"},
        {true, WeeklyBlockStart, "⏰ Weekly Event has started ⏰", "Collect items and earn many rewards!"},
    };
    return config;
}

} // namespace NotificationSettings

} // namespace quorvel
