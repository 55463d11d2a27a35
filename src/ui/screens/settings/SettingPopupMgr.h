#pragma once

#include "engine/input/InputHold.h"
#include "ui/framework/UIViewBase.h"

#include <string>

namespace quorvel {

class CloseButtonHelper;

/// The sound switches, the links and the version. A button whose service is absent is left out.
class SettingPopupMgr : public UIViewBase {
public:
    static constexpr auto showNotificationBubbleKey = "ShowNotificationBubbleInSettingKey";

    void Build() override;

    void SetNotification();
    /// Closes it at once, with the closing sound.
    void SetupBackToHome();

    Ref<CloseButtonHelper> CloseButtonHelperInstance;

private:
    void Init() override;
    void OnEnabled() override;

    static void TrackingButton(const std::string& buttonId);
    void TrackingBtnSettingClose();
    void TrackingBtnSettingHome();

    static void OnButtonSupport();
    static void OnButtonPolicy();
    static void OnButtonRestorePurchases();
    static void OnButtonContactUs();
    static void ShowConsentFlow();

    /// From a tap on Home until the home screen is set up.
    InputHold leavingHold;
    Ref<SceneObject> BtnGDPR;
    Ref<SceneObject> btnRestore;
    Ref<SceneObject> btnContact;
    Ref<SceneObject> btnHome;
    bool showNotification = false;
};

namespace UIWrapper {

Ref<SettingPopupMgr> GetUISetting();

} // namespace UIWrapper

} // namespace quorvel
