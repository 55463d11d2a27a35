#pragma once

#include "engagement/notifications/NotificationData.h"
#include "utils/singletons/Singleton.h"
#include "utils/text/ToText.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::CustomUtils {

/// The game-independent core of local notifications: it owns their state file, runs the two-stage permission flow (the
/// game's soft prompt, then the system's request), replaces the whole plan whenever a new one may be made, and reports
/// what earlier plans sent, delivered and opened. The game fills in the hooks.
///
/// Nothing is cancelled or planned in a run until both gates are open: the game has handled its configuration
/// (SetNewNotificationsReady), and a permission answer has come in this run.
class BaseNotificationManager : public SingletonMono<BaseNotificationManager> {
public:
    bool IsDataReady() const;
    static DateTime Now();
    static std::string NotifLogString(const AnyText& input, int deep = 0);

    void CheckRequestPermissions(bool force);
    void SetNewNotificationsReady();
    void RecheckNotifications();
    void checkForCancelAndSendNotifications(bool wasLastSystemPNAllowed);
    void OnClickOKSoftPN();
    void OnClickLaterSoftPN();
    void SaveData();

    void DebugSendAllNotifications();
    /// A fresh state in place of the kept one, saved at once.
    void DebugResetData();
    bool DebugIsPlatformNeedRequestNotification() const;
    void DebugDeliveredNotifications();
    void DebugOpenAppWithNoti();
    std::vector<std::pair<NotificationSent, std::string>> DebugAndroidNotificationsStatus() const;

    /// Empty until the manager starts.
    const std::optional<NotificationData>& Data() const { return data; }
    bool IsNewNotificationReady() const { return _newNotificationReady; }
    bool CanCancelAndSendNotifications() const { return _canCancelAndSendNotifications; }

protected:
    void OnStart() override;
    void OnUpdate() override;

    virtual std::string _localDataPath() const = 0;
    virtual int getSoftPNSessionCountConfig() const = 0;
    virtual void requestSystemPermission(std::function<void(bool)> callback) = 0;
    virtual void showUISoftPN(bool show) = 0;
    virtual void sendGameNotifications(const std::vector<NotificationSent>& notiSentsToday) = 0;
    virtual void openFunction(Action action) = 0;
    virtual void closeFunction() = 0;
    virtual void trackingShowSoftPN() = 0;
    virtual void trackingSoftPNAllow() = 0;
    virtual void trackingSystemPNAllow(bool isAllow, int changeCount) = 0;
    virtual void trackingSentNotification(const NotificationSent& notification) = 0;
    virtual void trackingDeliveredNotification(const NotificationSent& notification) = 0;
    virtual void trackingOpenAppNotification(const NotificationSent& notification) = 0;

    void createAndroidChannel(const std::string& channel, const std::string& description);
    void sendNewNotification(const std::string& title, const std::string& message, DateTime fireTime,
                             const std::string& notiId, const std::string& androidChannel, bool saveDataWhenSendNoti);

private:
    void LoadData();
    void systemPermissionCallback(bool wasSystemPNAllowed, bool isSystemPNAllowed);
    void cancelAndSendNewNotifications(bool wasLastSystemPNAllowed);
    std::vector<NotificationSent> cancelAllNotifications(bool wasLastSystemPNAllowed);
    std::vector<NotificationSent> todaySents() const;
    void checkForOpenAppWithNoti();

    std::optional<NotificationData> data;
    bool IsCheckOpenedNoti = false;
    std::vector<std::string> _sendingLogs;
    bool _newNotificationReady = false;
    bool _canCancelAndSendNotifications = false;
};

} // namespace quorvel::CustomUtils
