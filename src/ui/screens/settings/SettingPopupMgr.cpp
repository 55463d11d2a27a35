/*
 * Lays out the settings popup and answers its buttons. Build wires the controls, Init decides on
 * the consent button, and OnEnabled decides again at each showing whether restore, contact and
 * home apply. The links are silent in themselves, and several handlers call TrackingButton, which
 * reports the tap and plays the sound. Closing goes through CloseButtonHelperInstance, at once for
 * the close button and after the scene's zoom for Home.
 */
#include "ui/screens/settings/SettingPopupMgr.h"

#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/ConsentPort.h"
#include "ui/ports/HelpDeskPort.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/settings/VersionDisplay.h"
#include "ui/sound/SoundToggles.h"
#include "ui/widgets/CloseButtonHelper.h"
#include "utils/general/Utils.h"

namespace quorvel {

using namespace kit;

namespace {

// A stored value other than 1 counts as not bought.
bool HasBoughtRemoveAds()
{
    return Preferences::GetInt("RemoveAdsByPurchased") == 1;
}

// Builds a titled row with an On and an Off button and attaches the Switch that works them. The
// buttons are found again by name, "Music" giving "MusicOn" and "MusicOff", so the names made here
// and those looked up below must stay alike.
template <std::derived_from<SoundToggle> Switch>
Piece SoundRow(const std::string& title, Sprite icon)
{
    const auto state = [&](const char* text, Finish style) {
        return kit::Button{.name = title + text,
                           .text = text,
                           .style = style,
                           .size = {{264, 126}, 52},
                           .sound = Silent,
                           .repeats = true};
    };
    // The title is captured by copy, because this runs when the row is built, after the function
    // has returned.
    const Modifier wired{[title](SceneObject& row) {
        row.Add<Switch>(row.Find(title + "On")->Get<PillButton>(), row.Find(title + "Off")->Get<PillButton>());
    }};
    return ListRow(Picture{.sprite = std::move(icon), .size = {96, 96}, .tint = theme::Ink},
                   Heading{.text = title, .align = Align::Start} | Grow(), state("On", Primary), state("Off", Plain)) |
           wired;
}

/// Its handler decides on the sound.
kit::Button Link(std::string text, Action onClick)
{
    return {.text = std::move(text),
            .style = Quiet,
            .size = {{0, 132}, 48},
            .onClick = std::move(onClick),
            .sound = Silent};
}

} // namespace

void SettingPopupMgr::Build()
{
    // The handler names do not follow the labels: OnButtonPolicy opens the terms of service and
    // OnButtonSupport the privacy policy.
    Compose(Dialog{.heading = "Settings", .onClose = [this] { TrackingBtnSettingClose(); }, .closeSound = Silent},
            Column(SoundRow<BGMSliderHelper>("Music", theme::Icon::Music()),
                   SoundRow<VolumeSliderHelper>("Sounds", theme::Icon::Sound())),
            Column(Row(Link("Terms of Service", OnButtonPolicy) | Grow(),
                       Link("Privacy Policy", OnButtonSupport) | Grow()) |
                       Spacing(2 * Step),
                   Link("Privacy Choices", ShowConsentFlow) | Into(&BtnGDPR),
                   Link("Restore Purchases", OnButtonRestorePurchases) | Into(&btnRestore),
                   Link("Contact Us", OnButtonContactUs) | Into(&btnContact)),
            kit::Button{.into = &btnHome,
                        .text = "Home",
                        .style = Secondary,
                        .onClick = [this] { TrackingBtnSettingHome(); },
                        .sound = Silent},
            Note{} | With<VersionDisplay>());

    CloseButtonHelperInstance = Object().Add<CloseButtonHelper>();
    // The popup lists itself, so the helper's Close takes away the whole popup.
    CloseButtonHelperInstance->ObjectsToClose = {Object()};
}

void SettingPopupMgr::Init()
{
    showNotification = Preferences::GetInt(showNotificationBubbleKey) == 1;
    // Decided here and not in OnEnabled, so it is not looked at again with the other three
    // buttons.
    BtnGDPR->SetActive(Port<ConsentPort>().FlowType() == ConsentFlowType::Detailed);
}

void SettingPopupMgr::OnEnabled()
{
    GameE().ScreenView("scr_setting");
    // Shown if the purchase is already known, when a tap just confirms it, or if somebody handles
    // the request. With neither, a tap would have no effect for the player.
    btnRestore->SetActive(HasBoughtRemoveAds() || ServiceE().RequestRestorePurchase.HasHandlers());
    // OnButtonContactUs uses the port without a check, so the button must stay hidden while none
    // is bound.
    btnContact->SetActive(IsBound<HelpDeskPort>());
    // It only closes the popup, which leads home only from there.
    btnHome->SetActive(UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper));
}

void SettingPopupMgr::SetNotification()
{
    showNotification = true;
    // Stored as well as set in memory, so that Init finds it again.
    Preferences::SetInt(showNotificationBubbleKey, 1);
}

void SettingPopupMgr::SetupBackToHome()
{
    CloseButtonHelperInstance->Close();
}

void SettingPopupMgr::TrackingButton(const std::string& buttonId)
{
    GameE().ButtonTap(buttonId);
    Sound().PlaySfxButton();
}

void SettingPopupMgr::TrackingBtnSettingClose()
{
    TrackingButton("btn_setting_close");
    CloseButtonHelperInstance->Close();
}

void SettingPopupMgr::TrackingBtnSettingHome()
{
    leavingHold = SceneTranslate::SetupSceneTranslateStart(*this);
    // Not a routine: the back key may hide the popup meanwhile, and taps must be freed all the same.
    Tweens::After(*this, SceneTranslate::TimeZoomScene, [this] {
        // The hold is handed on, not released here, so taps stay blocked between the closing of
        // the popup and the setting up of the home screen.
        SetupBackToHome();
        SceneTranslate::Instance()->SetupAfterSceneSetupDone(std::move(leavingHold));
    });
}

void SettingPopupMgr::OnButtonSupport()
{
    Utils::OpenPrivacy();
    TrackingButton("btn_setting_Policy");
}

void SettingPopupMgr::OnButtonPolicy()
{
    Utils::OpenTOS();
    TrackingButton("btn_setting_TOS");
}

void SettingPopupMgr::OnButtonRestorePurchases()
{
    // A known purchase is confirmed from the stored value without a request to the service. The
    // tap is tracked either way.
    if (HasBoughtRemoveAds()) {
        UIWrapper::OpenPopupRestorePurchasedSuccess();
        // The message opens where it stands, which may be under this popup.
        UIWrapper::OpenUI(UIType::PopupMessage);
    } else {
        ServiceE().RequestRestorePurchase();
    }
    TrackingButton("btn_setting_restore_purchases");
}

void SettingPopupMgr::OnButtonContactUs()
{
    Port<HelpDeskPort>().Show();
}

void SettingPopupMgr::ShowConsentFlow()
{
    Port<ConsentPort>().ShowConsentFlow({});
}

Ref<SettingPopupMgr> UIWrapper::GetUISetting()
{
    return GetUI<SettingPopupMgr>(UIType::Setting);
}

} // namespace quorvel
