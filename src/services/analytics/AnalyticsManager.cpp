/*
 * Turns sessions, matches, ads and purchases into analytics calls, and keeps the counters and
 * marks that decide which calls go out. Events pass through ForAgents, which filters the added
 * agents by a predicate, while the properties set by SetCloudUserProperty go straight to the
 * platform's analytics. Counts, totals and once-only marks live in Preferences, with members
 * caching the numbers. The constructor subscribes to the app's pause, date and quit signals and
 * loads the ad totals. Agents should be added before Start, since events are not replayed to later
 * ones. Start fixes the first-open date first, because retention, session and match milestones are
 * measured from it.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/Version.h"
#include "services/sdk/OrvaneApp.h"
#include "services/support/NativeHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <typeinfo>

namespace quorvel::Zentrel {
namespace {

/// One more, for a count that a damaged save may hold at the top already: it stays there rather than wrap.
int OneMore(int count)
{
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

// The predicates for ForAgents. They are plain functions of one signature, so a conditional
// expression can choose between them and pass a function pointer.
bool All(const IAnalyticsAgent&)
{
    return true;
}
bool UA(const IAnalyticsAgent& agent)
{
    return agent.IsUAAgent();
}
bool NotUA(const IAnalyticsAgent& agent)
{
    return !agent.IsUAAgent();
}

// Values already saved are found by these texts. Changing one makes the old value unread, so a
// count starts over or a once-only report goes out again.
constexpr auto FirstOpenDateKey = AnalyticsManager::KEY_FIRST_OPEN_DATE;
constexpr auto LastOpenDateKey = "LAST_OPEN_DATE";
constexpr auto EnterBackgroundKey = "ENTER_BACKGROUND_START_TIME";
constexpr auto SessionCountKey = "SESSION_COUNT";
constexpr auto MatchCountKey = "MATCH_COUNT";
constexpr auto DayMatchCountKey = "DAY_MATCH_COUNT";
constexpr auto DeviceTypeKey = "USER_PROPERTY_DEVICE_TYPE";
constexpr auto JoinDateKey = "USER_PROPERTY_JOIN_DATE";
constexpr auto VersionKey = "USER_PROPERTY_VERSION";
constexpr auto RetainedDaysKey = "USER_PROPERTY_RETAINEDDAYS";
constexpr auto NeverPlayedKey = "USER_PROPERTY_IS_NEVER_PLAYED";
constexpr auto MediasourceKey = "ADJUST_MEDIASOURCE";
constexpr auto BannerTodayKey = "SHOW_BANNER_NUMBER_TODAY";
constexpr auto InterstitialTodayKey = "SHOW_INTERSTITIAL_NUMBER_TODAY";
constexpr auto RewardedTodayKey = "SHOW_REWARDED_NUMBER_TODAY";
constexpr auto InterstitialViewCountKey = "VIEW_INTERSTITIAL_COUNT";
constexpr auto BannerCumValueKey = "BANNER_AD_CUM_VALUE_USD";
constexpr auto InterstitialCumValueKey = "INTERSTITIAL_AD_CUM_VALUE_USD";
constexpr auto RewardedCumValueKey = "REWARDED_AD_CUM_VALUE_USD";
constexpr auto AdCumSumValueKey = "AD_CUM_SUM_VALUE_USD";

/// A whole number of seconds, or 0.
std::int64_t ParseSeconds(const std::string& text)
{
    std::int64_t value = 0;
    // The whole text must be a number: "12x" stops before the end and gives 0, as do an empty text
    // and a number too large for 64 bits.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

/// The day without a leading zero, the month in two digits, the year.
std::string DayText(DateTime date)
{
    // 5 March 2024 gives "5032024". The two-digit month keeps days apart: 1 November is "1112024"
    // and 11 January "11012024". The text is only compared for equality, never sorted.
    return fmt::format("{0}{1:02}{2}", date.Day(), date.Month(), date.Year());
}

// AddCumValue and the setters of the daily ad numbers write preferences without calling this,
// while the ad reports that use AddCumValue call it once after their writes.
void Save()
{
    Saves::RequestCheckpoint();
}

} // namespace

AnalyticsManager::AnalyticsManager(int durationSessionTimeout, IMainAppService& appService)
    : durationSessionTimeout(durationSessionTimeout), appService(appService)
{
    // A pause stores the time from which LogSession measures on resume, so a break shorter than
    // durationSessionTimeout seconds continues the old session.
    appService.SubscribeAppPause(*this, [this](bool paused) {
        if (paused) {
            SaveEnterBackgroundStartTime();
        } else {
            CheckToUpdateNewDateData();
            LogSession();
        }
    });
    // LogUserRetained must run first: it updates retainedDays, which ReportUserRetainedDays
    // compares with the value last reported.
    appService.SubscribeAppDateChanged(*this, [this] {
        LogUserRetained();
        CheckToUpdateNewDateData();
        // The explicit this-> is needed because the constructor parameter of the same name hides
        // the member, and the lambda does not capture that parameter.
        this->appService.StartRoutine(ReportUserRetainedDays());
    });
    appService.SubscribeAppQuit(*this, [this] { SaveEnterBackgroundStartTime(); });
    CheckToUpdateNewDateData();
    // The totals are loaded up front because AddCumValue adds to the members and writes them back;
    // starting from 0 would overwrite the stored sums. The change of day does not reset them.
    bannerCumValueUSD = Preferences::GetFloat(BannerCumValueKey);
    interstitialCumValueUSD = Preferences::GetFloat(InterstitialCumValueKey);
    rewardedCumValueUSD = Preferences::GetFloat(RewardedCumValueKey);
    adCumSumValueUSD = Preferences::GetFloat(AdCumSumValueKey);
}

// Calls the accepted agents one after another in the order they were added. Only exceptions
// derived from std::exception are caught. The call must not add an agent, since growing the list
// can invalidate the running loop.
template <class Call>
void AnalyticsManager::ForAgents(bool (*picks)(const IAnalyticsAgent&), const Call& call)
{
    for (const auto& agent : analyticsAgents) {
        if (!picks(*agent))
            continue;
        // One back end's failure must not reach the game's handlers, nor keep the others from the call.
        try {
            call(*agent);
        } catch (const std::exception& failure) {
            // Through a reference to a polymorphic object, typeid yields the actual back end's
            // type, so the log names that and not the interface.
            const IAnalyticsAgent& failed = *agent;
            Log::Error("[Analytics] " + ShortTypeName(typeid(failed)) + " failed: " + failure.what());
        }
    }
}

// The pointer must not be null, because ForAgents dereferences each entry. The list shares
// ownership of the agent.
void AnalyticsManager::AddAgent(std::shared_ptr<IAnalyticsAgent> agent)
{
    analyticsAgents.push_back(std::move(agent));
}

// With allAgents false the event still goes out, but skips the UA agents; it does not mean a
// single agent.
void AnalyticsManager::TrackEvent(const std::string& eventName, bool allAgents)
{
    ForAgents(allAgents ? All : NotUA, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters,
                                                bool allAgents)
{
    ForAgents(allAgents ? All : NotUA,
              [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::TrackUAEvent(const std::string& eventName)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackUAEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::TrackSceneName(const std::string& sceneName, const std::string& sceneClass)
{
    ForAgents(All, [&](IAnalyticsAgent& agent) { agent.LogSceneName(sceneName, sceneClass); });
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value)
{
    ForAgents(All, [&](IAnalyticsAgent& agent) { agent.SetUserProperty(name, value); });
}

// Only UA agents get the purchase in this form. The others learn of purchases through the
// "bi_business_event" that LogBussinessEvent sends.
void AnalyticsManager::LogRevenue(double value, const std::string& currency, const std::string& transactionId,
                                  const std::string& productId)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) {
        agent.LogRevenue("in_app_purchase", value, currency, transactionId, productId);
    });
}

// Splits one ad's revenue by group: UA agents get the revenue call with the placement, the others
// an "ad_impression" event with the format. No agent receives both.
void AnalyticsManager::LogAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                                    const std::string& adPlacement, const std::string& adFormat)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) { agent.LogAdRevenue(revenue, networkName, adUnitId, adPlacement); });
    LogMediationAdImpression(revenue, networkName, adUnitId, adFormat);
}

void AnalyticsManager::LogMediationAdImpression(double revenue, const std::string& networkName,
                                                const std::string& adUnitId, const std::string& adFormat)
{
    AnalyticsParameters parameters;
    parameters["ad_platform"] = std::string("house");
    parameters["ad_source"] = networkName;
    parameters["ad_unit_name"] = adUnitId;
    parameters["ad_format"] = adFormat;
    parameters["value"] = revenue;
    // The currency is fixed and nothing is converted here, so revenue must already be in US
    // dollars.
    parameters["currency"] = std::string("USD");
    TrackEventWithParameters("ad_impression", parameters, false);
}

void AnalyticsManager::LogBussinessEvent(const std::string& productName, const std::string& productId,
                                         double localPrice, const std::string& currency, const std::string& receipt,
                                         const std::string& storeTransactionId, const std::string& screenName,
                                         const std::string& promoCode)
{
    AnalyticsParameters parameters;
    parameters["currency"] = currency;
    parameters["product_name"] = productName;
    // The quantity is always one, which is why value and price below carry the same amount.
    parameters["quantity"] = std::int32_t{1};
    parameters["product_id"] = productId;
    parameters["value"] = localPrice;
    parameters["price"] = localPrice;
    parameters["transaction_id"] = OrvaneZentrelUtils::GetIAPProductTransactionId(receipt, storeTransactionId);
    parameters["event_source_screen_class"] = screenName;
    // A missing code is sent as the text "null", so the parameter is present in each event.
    parameters["promo_code"] = promoCode.empty() ? std::string("null") : promoCode;
    TrackEventWithParameters("bi_business_event", parameters, false);
}

// The order matters: LogFirstOpenDate sets firstOpenDate, which LogUserRetained and LogSession
// subtract from the current time, and which the join date in ReportUserProperties is made from.
void AnalyticsManager::Start()
{
    LogFirstOpenDate();
    LogUserRetained();
    // A counted session starts the report itself; it may finish inside that call, and must not run twice.
    if (!LogSession() && !reportUserPropertiesRoutine)
        reportUserPropertiesRoutine = appService.StartRoutine(ReportUserProperties());
    appService.StartRoutine(LogIsNeverPlayed());
    GetAnalyticsInstanceId();
}

// The answer comes through a callback. On an error nothing is written, so an id stored by an
// earlier run stays in place.
void AnalyticsManager::GetAnalyticsInstanceId()
{
    Platform().analytics->RequestAppInstanceId(*this, [](const Analytics::AppInstanceId& answer) {
        if (!answer.error.empty()) {
            Log::Info("[Analytics] The app-instance id failed: " + answer.error);
            return;
        }
        // Like the user and device ids, the id itself stays out of the log.
        Log::Info("[Analytics] The app-instance id is known");
        Preferences::SetString(PlayerPrefKey::AnalyticsUserPseudoIdKey, answer.id);
        Save();
    });
}

// Divides pixels by dots per inch to get the diagonal in inches; 6.5 and above is a tablet. A 1080
// by 1920 screen at 400 dpi and density 2.5 measures 2.7 by 4.8 inches, about 5.5 across the
// diagonal, and gives "Phone_432_768". The dpi values and the density must not be 0.
std::string AnalyticsManager::DeviceClass(const DeviceInfo::DisplayMetrics& display)
{
    const float across = float(display.widthPixels) / display.xdpi;
    const float down = float(display.heightPixels) / display.ydpi;
    const float diagonal = std::sqrt(across * across + down * down);
    // Sorting the two sides gives the same text whether the device is held upright or sideways.
    const auto [shorter, longer] = std::minmax(display.heightPixels, display.widthPixels);
    return fmt::format("{0}_{1}_{2}", diagonal < 6.5f ? "Phone" : "Tablet", int(float(shorter) / display.density),
                       int(float(longer) / display.density));
}

// A negative cache means the value has not been read yet. After the first read the member answers,
// so a count kept this way must not be negative.
int AnalyticsManager::StoredInt(int& cached, const char* key)
{
    if (cached < 0)
        cached = Preferences::GetInt(key);
    return cached;
}

// Comparing through StoredInt loads the cache first, so setting the value that is already stored
// costs neither a write nor a checkpoint, even on the first call.
void AnalyticsManager::StoreChangedInt(int& cached, const char* key, int value)
{
    if (value == StoredInt(cached, key))
        return;
    cached = value;
    Preferences::SetInt(key, value);
    Save();
}

int AnalyticsManager::SessionCount()
{
    return StoredInt(sessionCount, SessionCountKey);
}

int AnalyticsManager::MatchCount()
{
    return StoredInt(matchCount, MatchCountKey);
}

int AnalyticsManager::DayMatchCount()
{
    return StoredInt(dayMatchCount, DayMatchCountKey);
}

void AnalyticsManager::SetSessionCount(int count)
{
    StoreChangedInt(sessionCount, SessionCountKey, count);
}

void AnalyticsManager::SetMatchCount(int count)
{
    StoreChangedInt(matchCount, MatchCountKey, count);
}

void AnalyticsManager::SetDayMatchCount(int count)
{
    StoreChangedInt(dayMatchCount, DayMatchCountKey, count);
}

int AnalyticsManager::InterstitialAdNumber()
{
    return StoredInt(interstitialAdViewNumberToday, InterstitialTodayKey);
}

int AnalyticsManager::RewardedAdNumber()
{
    return StoredInt(rewardedAdViewNumberToday, RewardedTodayKey);
}

// Unlike StoreChangedInt, this writes without comparing and requests no checkpoint.
void AnalyticsManager::SetInterstitialAdNumberToday(int count)
{
    interstitialAdViewNumberToday = count;
    Preferences::SetInt(InterstitialTodayKey, count);
}

void AnalyticsManager::SetRewardedAdNumberToday(int count)
{
    rewardedAdViewNumberToday = count;
    Preferences::SetInt(RewardedTodayKey, count);
}

// The date is stored once, on the run that finds none, and later runs read it back. It is kept as
// Unix seconds in text form and turned into ticks from the epoch for firstOpenDate.
void AnalyticsManager::LogFirstOpenDate()
{
    const std::string stored = Preferences::GetString(FirstOpenDateKey);
    const std::int64_t now = StatisticHelper::GetUnixTime();
    const std::int64_t first = stored.empty() ? now : ParseSeconds(stored);
    if (stored.empty()) {
        Preferences::SetString(FirstOpenDateKey, std::to_string(now));
        Save();
    }
    firstOpenDate = DateTime::UnixEpoch() + TimeSpan{first * TimeSpan::TicksPerSecond};
}

// Counts UTC calendar days, not spans of 24 hours: a first open at 23:50 and another at 00:10 are
// already one day apart. Only the exact day counts, so a player seen on days 2 and 4 never sends
// the day 3 event.
void AnalyticsManager::LogUserRetained()
{
    retainedDays = (Time::UtcNow().Date() - firstOpenDate.Date()).Days();
    PlayerInfo.RetainedDays = retainedDays;
    for (const int day : {1, 3, 7, 14, 21, 28, 30}) {
        if (retainedDays != day)
            continue;
        const std::string name = fmt::format("retained_user_day_{0}", day);
        // The event name doubles as the key of its mark. Start and the date signal can both come
        // here on one day, and the mark lets only the first of them send.
        if (Preferences::GetInt(name) == 0) {
            Preferences::SetInt(name, 1);
            Save();
            TrackUAEvent(name);
        }
    }
}

// Returns true if a new session was counted. With a timeout of 1800, a break of 1799 seconds is
// still the same session and one of 1800 starts a new one. With no stored background time the
// default "0" makes the gap huge, so a first run counts.
bool AnalyticsManager::LogSession()
{
    const std::int64_t now = StatisticHelper::GetUnixTime();
    const std::int64_t last = ParseSeconds(Preferences::GetString(EnterBackgroundKey, "0"));
    if (now - last < durationSessionTimeout)
        return false;
    const int count = OneMore(SessionCount());
    SetSessionCount(count);
    // The count rises by one each time, so the exact comparison fires once per install's stored
    // count.
    if (count == 3)
        ForAgents(All, [](IAnalyticsAgent& agent) { agent.LogLoyalUser(); });
    // The session milestones below, 2, 10, 15 and 20, all lie under this limit; one above 29 would
    // need it raised.
    if (count <= 29) {
        const double seconds = (Time::UtcNow() - firstOpenDate).TotalSeconds();
        if (count == 2) {
            // The limits are 48 and 72 hours of elapsed time, not calendar days. A second session
            // after 30 hours sends both the d1 and d2 events, after 60 hours only d2, and after 80
            // hours neither.
            if (seconds < 172800) {
                LogOpenSecondTimeInDay(1);
                LogOpenSecondTimeInDay(2);
            } else if (seconds < 259200) {
                LogOpenSecondTimeInDay(2);
            }
        }
        LogStartSession(count);
    }
    // A set handle means that a report is still under way, perhaps waiting for the cloud, so a
    // second one is not started beside it.
    if (!reportUserPropertiesRoutine)
        reportUserPropertiesRoutine = appService.StartRoutine(ReportUserProperties());
    return true;
}

// The "th" ending fits these three numbers, as in "start_10th_session"; a milestone such as 21
// would need another ending.
void AnalyticsManager::LogStartSession(int count)
{
    if (count == 10 || count == 15 || count == 20)
        TrackEvent(fmt::format("start_{0}th_session", count), true);
}

void AnalyticsManager::LogOpenSecondTimeInDay(int day)
{
    if (day == 1 || day == 2)
        TrackUAEvent(fmt::format("open_2nd_session_d{0}", day));
}

// Used for both pause and quit, so LogSession measures the gap the same way after a resume and
// after a fresh start. The time is stored as decimal text, which ParseSeconds reads back.
void AnalyticsManager::SaveEnterBackgroundStartTime()
{
    Preferences::SetString(EnterBackgroundKey, std::to_string(StatisticHelper::GetUnixTime()));
    Save();
}

// Any difference from the stored day counts as a new one, including a clock set back. Only the
// daily counters are cleared; the match total, the interstitial view count and the ad sums carry
// on.
void AnalyticsManager::CheckToUpdateNewDateData()
{
    const std::string today = DayText(Time::Now());
    if (today == Preferences::GetString(LastOpenDateKey))
        return;
    Preferences::SetString(LastOpenDateKey, today);
    Preferences::SetInt(BannerTodayKey, 0);
    // Banners have no setter like the other two formats, so the cached number and the stored one
    // must be reset together here.
    bannerAdViewNumberToday = 0;
    SetInterstitialAdNumberToday(0);
    SetRewardedAdNumberToday(0);
    SetDayMatchCount(0);
}

// Both counts are raised before the switch, so its cases name the number of matches finished
// including this one. Each case matches one exact count, and 4, for example, sends nothing.
void AnalyticsManager::LogFinishedGameCount()
{
    SetDayMatchCount(OneMore(DayMatchCount()));
    SetMatchCount(OneMore(MatchCount()));
    switch (MatchCount()) {
    case 1:
        // The first match is reported only within 24 hours of the first open; a later one sends
        // nothing and is not made up for.
        if ((Time::UtcNow() - firstOpenDate).TotalSeconds() <= 86400)
            TrackUAEvent("finish_1st_game_d1");
        break;
    case 2: TrackUAEvent("finish_2nd_game"); break;
    case 3: TrackEvent("finish_3rd_game", true); break;
    case 5: TrackEvent("finish_5th_games", true); break;
    case 10: TrackEvent("finish_10th_games", true); break;
    default: break;
    }
}

void AnalyticsManager::LogTutorialFinished()
{
    TrackUAEvent("finish_tutorial");
}

void AnalyticsManager::SetCloudUserProperty(const std::string& name, const std::string& value)
{
    // The user properties go to the main analytics service directly, not through the agents.
    Platform().analytics->SetUserProperty(name, value);
}

// Waits for the cloud, then sends the properties whose stored copy is missing or out of date.
// PlayerInfo is filled from the stored copies, so it is also complete on runs that send nothing.
Routine AnalyticsManager::ReportUserProperties()
{
    co_await WaitUntil{[this] { return appService.IsCloudReady(); }};
    if (Preferences::GetString(DeviceTypeKey).empty()) {
        // A screen that cannot tell its size leaves the device class for a later run.
        if (const std::optional<DeviceInfo::DisplayMetrics> display = Platform().device->Display()) {
            const std::string device = DeviceClass(*display);
            SetCloudUserProperty("Device", device);
            Preferences::SetString(DeviceTypeKey, device);
            Save();
        }
    }
    PlayerInfo.Device = Preferences::GetString(DeviceTypeKey);
    if (Preferences::GetString(JoinDateKey).empty()) {
        const DateTime local = Time::ToLocal(firstOpenDate);
        // Year first and padded, unlike DayText: 5 March 2024 becomes "20240305". The day is the
        // local one, while retention counts in UTC.
        const std::string joined = fmt::format("{0}{1:02}{2:02}", local.Year(), local.Month(), local.Day());
        SetCloudUserProperty("JoinDate", joined);
        Preferences::SetString(JoinDateKey, joined);
        Save();
    }
    PlayerInfo.JoinDate = Preferences::GetString(JoinDateKey);
    // Compares with the last version sent, so the property goes out again after each change of
    // version and not only once.
    if (const std::string version(ApplicationVersion()); Preferences::GetString(VersionKey) != version) {
        SetCloudUserProperty("Version", version);
        Preferences::SetString(VersionKey, version);
        Save();
    }
    PlayerInfo.Version = Preferences::GetString(VersionKey);
    // Awaited rather than started on its own, so the retained days are dealt with before
    // OnRequiredUserPropertiesReported is raised.
    co_await ReportUserRetainedDays();
    // Cleared before the notification, so that a session counted from then on can start a fresh
    // report.
    reportUserPropertiesRoutine = {};
    OnRequiredUserPropertiesReported();
    // The answer comes by callback after the required properties are announced, so listeners to
    // that announcement cannot rely on LimitedAdTracking. No mark is stored, so it is sent with
    // each report.
    NativeHelper::RequestIsLimitedAdTracking(*this, [this](bool isLimited) {
        SetCloudUserProperty("LimitedAdTracking", isLimited ? "True" : "False");
        PlayerInfo.LimitedAdTracking = isLimited;
    });
}

// Sends the day count once per value. The default of -1 stands for nothing reported yet, and a
// negative count, as from a clock set before the first open, is not sent.
Routine AnalyticsManager::ReportUserRetainedDays()
{
    if (Preferences::GetInt(RetainedDaysKey, -1) == retainedDays)
        co_return;
    // Stored before the wait, so another run for the same day returns at once instead of queuing a
    // second report.
    Preferences::SetInt(RetainedDaysKey, retainedDays);
    Save();
    if (retainedDays < 0)
        co_return;
    co_await WaitUntil{[this] { return appService.IsCloudReady(); }};
    // The member is read after the wait; if the day changed meanwhile, the newer count is sent.
    SetCloudUserProperty("RetainedDays", std::to_string(retainedDays));
}

void AnalyticsManager::OnAttributionChanged(std::string trackerName)
{
    // The work is handed to the main thread, and by the time it runs this object may be gone. The
    // alive reference is tested first, before any member is used.
    appService.RunOnMainThread([this, alive = Ref<const Lifetime>(*this), trackerName = std::move(trackerName)] {
        // The first non-empty tracker name wins; once one is stored, later changes are ignored.
        if (!alive || !Preferences::GetString(MediasourceKey).empty() || trackerName.empty())
            return;
        Preferences::SetString(MediasourceKey, trackerName);
        Save();
        appService.StartRoutine(ReportCloudUserProperty("Mediasource", trackerName));
    });
}

// The texts are taken by value because the routine may be suspended long after the caller's
// strings are gone; references would dangle.
Routine AnalyticsManager::ReportCloudUserProperty(std::string name, std::string value)
{
    co_await WaitUntil{[this] { return appService.IsCloudReady(); }};
    SetCloudUserProperty(name, value);
}

// Without a network it ends at once and leaves the profile's flag as it was. Otherwise it waits
// until both the game core and the profile exist, since the level is read from the profile.
Routine AnalyticsManager::LogIsNeverPlayed()
{
    if (!Platform().reachability->IsReachable())
        co_return;
    co_await WaitUntil{[] { return bool(GameCore::Instance()) && bool(UserProfile::Instance()); }};
    Ref<UserProfile> profile = UserProfile::Instance();
    const int level = profile->CurrentLevel();
    // At level 1 the "1" is sent once and the mark stops further reports. At level 2 or above
    // without a mark, "0" is sent on each run, because the mark is set only below level 2.
    if (Preferences::GetInt(NeverPlayedKey) == 0) {
        SetCloudUserProperty(GameSettings::UserProperty_IsNeverPlayed, level < 2 ? "1" : "0");
        if (level < 2) {
            Preferences::SetInt(NeverPlayedKey, 1);
            Save();
        }
    }
    // Reported once at level 1, the mark stays for good; a player who has since played is never moved to another
    // level set under their saved board.
    profile->IsNeverPlayed = Preferences::GetInt(NeverPlayedKey) > 0 && level < 2;
}

// Ads ---------------------------------------------------------------------------------------------------------------

namespace {

std::string PlacementOrNull(const std::string& placement)
{
    return placement.empty() ? "null" : placement;
}

bool IsUsd(const std::string& currency)
{
    std::string lower = currency;
    // The cast through unsigned char is required: std::tolower has undefined behaviour for a
    // negative char. "USD" and "Usd" both match.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "usd";
}

} // namespace

int AnalyticsManager::BannerAdNumber()
{
    return StoredInt(bannerAdViewNumberToday, BannerTodayKey);
}

int AnalyticsManager::InterstitialAdViewCount()
{
    return StoredInt(interstitialAdViewCount, InterstitialViewCountKey);
}

// The format argument is a reference to one of the three per-format members; the same amount also
// goes into the sum over all formats. The caller must request the checkpoint and filter out
// negative values where they can occur.
void AnalyticsManager::AddCumValue(float& format, const char* formatKey, float value)
{
    format += value;
    adCumSumValueUSD += value;
    Preferences::SetFloat(formatKey, format);
    Preferences::SetFloat(AdCumSumValueKey, adCumSumValueUSD);
}

void AnalyticsManager::LogBIAdRequestFailed(const std::string& adPlatform, const std::string& adFormat,
                                            const std::string& adUnitId, const std::string& errorMessage)
{
    AnalyticsParameters parameters;
    parameters["ad_platform"] = adPlatform;
    parameters["ad_format"] = adFormat;
    parameters["ad_platform_unit_id"] = adUnitId;
    parameters["error_message"] = errorMessage;
    TrackEventWithParameters("bi_ad_request_failed", parameters, false);
}

// There is no previous number to compare, so each call counts as one more banner.
void AnalyticsManager::LogBIAdImpressionBanner(const std::string&, const std::string&, const std::string&,
                                               const std::string&, float estValueUSD)
{
    bannerAdViewNumberToday = BannerAdNumber() + 1;
    Preferences::SetInt(BannerTodayKey, bannerAdViewNumberToday);
    // A negative estimate means no value is added. The value report adds to the same total, so a
    // caller that passes one ad's worth to both counts it twice.
    if (estValueUSD >= 0)
        AddCumValue(bannerCumValueUSD, BannerCumValueKey, estValueUSD);
    Save();
    ForAgents(All, [](IAnalyticsAgent& agent) { agent.LogShowBannerAd(); });
}

// Produces two reports: the detailed event for the agents outside the UA group, and the short hook
// for all agents, some of which ignore it.
void AnalyticsManager::LogBIAdClickBanner(const std::string& adPlatform, const std::string& adPlacement,
                                          const std::string& adUnitId, const std::string& adNetwork)
{
    LogBIAdClick(adPlatform, "banner", adPlacement, adUnitId, adNetwork, BannerAdNumber());
    ForAgents(All, [&](IAnalyticsAgent& agent) { agent.LogBannerAdClicked(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueBanner(const std::string& adPlatform, const std::string& adPlacement,
                                          const std::string& adUnitId, const std::string& adNetwork,
                                          float estimatedValue, const std::string& currency, int precisionType)
{
    // The total is raised before the event is built, so cum_value_usd includes this ad: 1.50 and a
    // new 0.02 send 1.52. An amount in another currency is still reported but leaves the totals
    // alone.
    if (IsUsd(currency)) {
        AddCumValue(bannerCumValueUSD, BannerCumValueKey, estimatedValue);
        Save();
    }
    LogBIAdValue(adPlatform, "banner", adPlacement, adUnitId, adNetwork, BannerAdNumber(), estimatedValue, currency,
                 precisionType, adCumSumValueUSD);
}

void AnalyticsManager::LogBIAdImpressionInterstitial(const std::string&, const std::string&, const std::string&,
                                                     const std::string&, int prevAdNumber, float estValueUSD)
{
    // prevAdNumber is today's count before this ad. Impression, click and value may come in any
    // order, and only the first raises the count: with 4 stored and 4 passed it becomes 5, and the
    // next report with 4 finds 5 and leaves it.
    if (prevAdNumber == InterstitialAdNumber())
        interstitialAdViewNumberToday = prevAdNumber + 1;
    // Only the impression writes the number to preferences; click and value raise just the member,
    // so a rise made by them is stored here.
    Preferences::SetInt(InterstitialTodayKey, interstitialAdViewNumberToday);
    if (estValueUSD >= 0)
        AddCumValue(interstitialCumValueUSD, InterstitialCumValueKey, estValueUSD);
    Save();
    ForAgents(All, [](IAnalyticsAgent& agent) { agent.LogShowInterstitialAd(); });
    LogViewInterstitialAd();
}

// Counts views over the whole life of the install, without regard to prevAdNumber, so each call is
// one more view.
void AnalyticsManager::LogViewInterstitialAd()
{
    interstitialAdViewCount = InterstitialAdViewCount() + 1;
    Preferences::SetInt(InterstitialViewCountKey, interstitialAdViewCount);
    Save();
    const double days = (Time::UtcNow() - firstOpenDate).TotalDays();
    struct Milestone {
        int count;
        int days;
    };
    // The count must match exactly and the elapsed days, fractions included, must be within the
    // limit. The 30th view after 2.5 days sends "view_30_inters_in_3_days"; after 3.2 days it
    // sends nothing, and the 31st does not try again.
    for (const Milestone milestone : {Milestone{30, 3}, Milestone{50, 7}, Milestone{75, 14}})
        if (interstitialAdViewCount == milestone.count && days <= milestone.days) {
            TrackUAEvent(fmt::format("view_{0}_inters_in_{1}_days", milestone.count, milestone.days));
            return;
        }
}

void AnalyticsManager::LogBIAdClickInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                                const std::string& adUnitId, const std::string& adNetwork,
                                                int prevAdNumber)
{
    if (prevAdNumber == InterstitialAdNumber())
        interstitialAdViewNumberToday = prevAdNumber + 1;
    // The member can be used directly because the comparison above has already loaded it through
    // InterstitialAdNumber.
    LogBIAdClick(adPlatform, "interstitial", adPlacement, adUnitId, adNetwork, interstitialAdViewNumberToday);
    ForAgents(All, [&](IAnalyticsAgent& agent) { agent.LogInterstitialAdClicked(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                                const std::string& adUnitId, const std::string& adNetwork,
                                                int prevAdNumber, float estimatedValue, const std::string& currency,
                                                int precisionType)
{
    if (prevAdNumber == InterstitialAdNumber())
        interstitialAdViewNumberToday = prevAdNumber + 1;
    if (IsUsd(currency)) {
        AddCumValue(interstitialCumValueUSD, InterstitialCumValueKey, estimatedValue);
        Save();
    }
    LogBIAdValue(adPlatform, "interstitial", adPlacement, adUnitId, adNetwork, interstitialAdViewNumberToday,
                 estimatedValue, currency, precisionType, adCumSumValueUSD);
}

// Follows the interstitial counting rule, but its hook passes on the ad unit and network, which
// the other two impression reports leave unused.
void AnalyticsManager::LogBIAdImpressionRewarded(const std::string&, const std::string&, const std::string& adUnitId,
                                                 const std::string& adNetwork, int prevAdNumber, float estValueUSD)
{
    if (prevAdNumber == RewardedAdNumber())
        rewardedAdViewNumberToday = prevAdNumber + 1;
    Preferences::SetInt(RewardedTodayKey, rewardedAdViewNumberToday);
    if (estValueUSD >= 0)
        AddCumValue(rewardedCumValueUSD, RewardedCumValueKey, estValueUSD);
    Save();
    ForAgents(All, [&](IAnalyticsAgent& agent) { agent.LogCompleteRewardedAd(adUnitId, adNetwork); });
}

void AnalyticsManager::LogBIAdValueRewarded(const std::string& adPlatform, const std::string& adPlacement,
                                            const std::string& adUnitId, const std::string& adNetwork, int prevAdNumber,
                                            float estimatedValue, const std::string& currency, int precisionType)
{
    // If the value arrives before the impression, it raises the number itself, so both reports
    // carry the same place in the day.
    if (prevAdNumber == RewardedAdNumber())
        rewardedAdViewNumberToday = prevAdNumber + 1;
    if (IsUsd(currency)) {
        AddCumValue(rewardedCumValueUSD, RewardedCumValueKey, estimatedValue);
        Save();
    }
    LogBIAdValue(adPlatform, "rewarded", adPlacement, adUnitId, adNetwork, rewardedAdViewNumberToday, estimatedValue,
                 currency, precisionType, adCumSumValueUSD);
}

void AnalyticsManager::LogBIAdClick(const std::string& adPlatform, const std::string& adFormat,
                                    const std::string& adPlacement, const std::string& adUnitId,
                                    const std::string& adNetwork, int adNumber)
{
    AnalyticsParameters parameters;
    parameters["ad_platform"] = adPlatform;
    parameters["ad_format"] = adFormat;
    parameters["ad_platform_unit_id"] = adUnitId;
    parameters["ad_source"] = adNetwork;
    parameters["ad_number"] = std::int32_t{adNumber};
    parameters["ad_placement"] = PlacementOrNull(adPlacement);
    TrackEventWithParameters("bi_ad_click", parameters, false);
}

// The callers pass the sum over all formats as cumAdValueUSD, not the total of the format being
// reported.
void AnalyticsManager::LogBIAdValue(const std::string& adPlatform, const std::string& adFormat,
                                    const std::string& adPlacement, const std::string& adUnitId,
                                    const std::string& adNetwork, int adNumber, float estimatedValue,
                                    const std::string& currency, int precisionType, float cumAdValueUSD)
{
    AnalyticsParameters parameters;
    parameters["ad_platform"] = adPlatform;
    parameters["ad_format"] = adFormat;
    parameters["ad_platform_unit_id"] = adUnitId;
    parameters["ad_source"] = adNetwork;
    parameters["ad_number"] = std::int32_t{adNumber};
    parameters["estimated_value"] = estimatedValue;
    parameters["est_value_currency"] = currency;
    parameters["precision_type"] = std::int32_t{precisionType};
    parameters["cum_value_usd"] = cumAdValueUSD;
    parameters["ad_placement"] = PlacementOrNull(adPlacement);
    // The dollar parameter is left out for other currencies rather than sent as 0, since no
    // conversion takes place.
    if (IsUsd(currency))
        parameters["est_value_usd"] = estimatedValue;
    TrackEventWithParameters("bi_ad_value", parameters, false);
}

} // namespace quorvel::Zentrel
