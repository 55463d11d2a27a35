#pragma once

#include "engagement/notifications/BaseNotificationManager.h"
#include "engagement/notifications/NotificationConfig.h"
#include "game/ports/NotificationPort.h"

#include <string>
#include <vector>

namespace quorvel {

/// The game's local notifications: the week ahead is filled with the starts of live events and daily reminders, and
/// planned again whenever the events' answers change.
class NotificationManager : public CustomUtils::BaseNotificationManager, public NotificationPort {
public:
    /// Null when there is none, or it is of another kind.
    static Ref<NotificationManager> Instance();
    static std::string GetBackendKey() { return NotificationSettings::NotiBackendProd; }

    /// With the login's title data, or after a failed login: a sound fresh text is cached and used, else the cache.
    void CheckCloudConfig();
    void CheatRequestSystemPermission(std::function<void(bool)> callback);

    bool IsFirstSoftPNShown() const override { return Data() && Data()->IsFirstSoftPNShown; }
    void CheckRequestPermissions(bool force) override { BaseNotificationManager::CheckRequestPermissions(force); }
    void RecheckNotifications() override { BaseNotificationManager::RecheckNotifications(); }

    std::vector<std::string> getEventNotiKeysOfDate(DateTime date) const;
    std::string getDailyNotification(bool isToday, DailyNotiType& type, int& index);
    static std::string dailyNotiTypeToContentString(DailyNotiType type, int& index);
    static std::string generateKeyString();
    void setKeyString();

    NotificationConfig Config = NotificationSettings::DefaultConfig();

protected:
    void OnRegistered() override;
    void OnStart() override;
    void OnUpdate() override;

    std::string _localDataPath() const override { return NotificationSettings::LocalDataPath; }
    int getSoftPNSessionCountConfig() const override { return Config.SessionSend; }
    void requestSystemPermission(std::function<void(bool)> callback) override;
    void showUISoftPN(bool show) override;
    void sendGameNotifications(const std::vector<CustomUtils::NotificationSent>& notiSentsToday) override;
    void openFunction(Action action) override;
    void closeFunction() override;
    void trackingShowSoftPN() override;
    void trackingSoftPNAllow() override;
    void trackingSystemPNAllow(bool isAllow, int changeCount) override;
    void trackingSentNotification(const CustomUtils::NotificationSent& notification) override;
    void trackingDeliveredNotification(const CustomUtils::NotificationSent& notification) override;
    void trackingOpenAppNotification(const CustomUtils::NotificationSent& notification) override;

private:
    Routine ReadyAfter(float seconds);

    /// The position in the cycle of later days' reminder types; -1 before the first.
    int iDailyNotiType = -1;
    bool _notiSent = false;
    std::string _notiKeyString;
    float _update = 0;
};

} // namespace quorvel
