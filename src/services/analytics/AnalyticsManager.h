#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "platform/DeviceInfo.h"
#include "services/analytics/IAnalyticsAgent.h"
#include "services/sdk/IMainAppService.h"

#include <memory>
#include <vector>

namespace quorvel::Zentrel {

/// The SDK layer's one door to analytics: every call goes to each agent in the order they were added, or to those
/// that the call picks by `IsUAAgent`. An agent that fails is logged and skipped; the others still hear the call.
class AnalyticsManager : public Lifetime {
public:
    /// The preference that holds the first open, in unix seconds as decimal text.
    static constexpr const char* KEY_FIRST_OPEN_DATE = "FIRST_OPEN_DATE_APPSFLYER";

    AnalyticsManager(int durationSessionTimeout, IMainAppService& appService);

    void AddAgent(std::shared_ptr<IAnalyticsAgent> agent);

    void TrackEvent(const std::string& eventName, bool allAgents);
    void TrackEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters, bool allAgents);
    void TrackUAEvent(const std::string& eventName);
    void TrackUAEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters);
    void TrackSceneName(const std::string& sceneName, const std::string& sceneClass);
    void SetUserProperty(const std::string& name, const std::string& value);
    void LogRevenue(double value, const std::string& currency, const std::string& transactionId,
                    const std::string& productId);
    void LogAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                      const std::string& adPlacement, const std::string& adFormat);
    /// "ad_impression" to the agents that are not the attribution one.
    void LogMediationAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                                  const std::string& adFormat);
    void LogBussinessEvent(const std::string& productName, const std::string& productId, double localPrice,
                           const std::string& currency, const std::string& receipt,
                           const std::string& storeTransactionId, const std::string& screenName,
                           const std::string& promoCode);

    /// Once the main analytics service is ready: the first open, retention, the session and the user properties.
    void Start();

    /// Where the game finishes a game and the tutorial.
    void LogFinishedGameCount();
    void LogTutorialFinished();
    /// From the attribution service, on any thread.
    void OnAttributionChanged(std::string trackerName);

    DateTime FirstOpenDate() const { return firstOpenDate; }
    int RetainedDays() const { return retainedDays; }
    int SessionCount();
    int MatchCount();
    int DayMatchCount();
    void SetInterstitialAdNumberToday(int count);
    void SetRewardedAdNumberToday(int count);

    struct UserInfo {
        std::string JoinDate;
        std::string Mediasource;
        int RetainedDays = 0;
        std::string Version;
        bool LimitedAdTracking = false;
        std::string Device;
    };
    UserInfo PlayerInfo;

    /// Today's counts of shown interstitial and rewarded ads.
    int InterstitialAdNumber();
    int RewardedAdNumber();
    int BannerAdNumber();
    int InterstitialAdViewCount();

    // The ad business events. Every report of one full-screen ad carries the day's count as it was before that ad, so
    // that the ad is counted once, by whichever of its reports comes first.
    void LogBIAdRequestFailed(const std::string& adPlatform, const std::string& adFormat, const std::string& adUnitId,
                              const std::string& errorMessage);
    void LogBIAdImpressionBanner(const std::string& adPlatform, const std::string& adPlacement,
                                 const std::string& adUnitId, const std::string& adNetwork, float estValueUSD);
    void LogBIAdClickBanner(const std::string& adPlatform, const std::string& adPlacement, const std::string& adUnitId,
                            const std::string& adNetwork);
    void LogBIAdValueBanner(const std::string& adPlatform, const std::string& adPlacement, const std::string& adUnitId,
                            const std::string& adNetwork, float estimatedValue, const std::string& currency,
                            int precisionType);
    void LogBIAdImpressionInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                       const std::string& adUnitId, const std::string& adNetwork, int prevAdNumber,
                                       float estValueUSD);
    void LogBIAdClickInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                  const std::string& adUnitId, const std::string& adNetwork, int prevAdNumber);
    void LogBIAdValueInterstitial(const std::string& adPlatform, const std::string& adPlacement,
                                  const std::string& adUnitId, const std::string& adNetwork, int prevAdNumber,
                                  float estimatedValue, const std::string& currency, int precisionType);
    void LogBIAdImpressionRewarded(const std::string& adPlatform, const std::string& adPlacement,
                                   const std::string& adUnitId, const std::string& adNetwork, int prevAdNumber,
                                   float estValueUSD);
    void LogBIAdValueRewarded(const std::string& adPlatform, const std::string& adPlacement,
                              const std::string& adUnitId, const std::string& adNetwork, int prevAdNumber,
                              float estimatedValue, const std::string& currency, int precisionType);
    void LogBIAdClick(const std::string& adPlatform, const std::string& adFormat, const std::string& adPlacement,
                      const std::string& adUnitId, const std::string& adNetwork, int adNumber);
    void LogBIAdValue(const std::string& adPlatform, const std::string& adFormat, const std::string& adPlacement,
                      const std::string& adUnitId, const std::string& adNetwork, int adNumber, float estimatedValue,
                      const std::string& currency, int precisionType, float cumAdValueUSD);
    /// Sends nothing.
    void LogBIAdImpression(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, int, float, float)
    {}

    int DurationSessionTimeout() const { return durationSessionTimeout; }

    /// "Phone" below a diagonal of 6.5 inches, else "Tablet", and the shorter and longer side in points:
    /// Phone_411_891.
    static std::string DeviceClass(const DeviceInfo::DisplayMetrics& display);

    /// Raised once per new session, when the properties that the remote values may depend on are set.
    Event<> OnRequiredUserPropertiesReported;

private:
    /// A count kept in preferences, read once (it is -1 until then).
    static int StoredInt(int& cached, const char* key);
    /// Stores and saves the count only when it changed.
    void StoreChangedInt(int& cached, const char* key, int value);
    template <class Call>
    void ForAgents(bool (*picks)(const IAnalyticsAgent&), const Call& call);
    Routine ReportUserProperties();
    Routine ReportUserRetainedDays();
    Routine ReportCloudUserProperty(std::string name, std::string value);
    Routine LogIsNeverPlayed();
    /// Keeps the id under which this installation's events arrive, for the cloud save.
    void GetAnalyticsInstanceId();
    void LogFirstOpenDate();
    void LogUserRetained();
    /// Whether it counted a new session.
    bool LogSession();
    void LogOpenSecondTimeInDay(int day);
    /// The 10th, 15th and 20th sessions, to every agent.
    void LogStartSession(int count);
    void SaveEnterBackgroundStartTime();
    void CheckToUpdateNewDateData();
    void SetSessionCount(int count);
    void SetMatchCount(int count);
    void SetDayMatchCount(int count);
    void SetCloudUserProperty(const std::string& name, const std::string& value);

    std::vector<std::shared_ptr<IAnalyticsAgent>> analyticsAgents;
    int durationSessionTimeout;
    IMainAppService& appService;
    RoutineHandle reportUserPropertiesRoutine;
    int interstitialAdViewNumberToday = -1;
    int rewardedAdViewNumberToday = -1;
    int bannerAdViewNumberToday = -1;
    int interstitialAdViewCount = -1;
    float bannerCumValueUSD = 0;
    float interstitialCumValueUSD = 0;
    float rewardedCumValueUSD = 0;
    float adCumSumValueUSD = 0;
    void AddCumValue(float& format, const char* formatKey, float value);
    void LogViewInterstitialAd();
    DateTime firstOpenDate;
    int retainedDays = 0;
    int sessionCount = -1;
    int matchCount = -1;
    int dayMatchCount = -1;
};

} // namespace quorvel::Zentrel
