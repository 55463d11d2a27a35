/*
 * Builds and fills two in-game consent dialogs. Build composes the labels and buttons and leaves
 * the dialog hidden; ShowMessage sets the texts and makes it visible, so Build has to run first.
 * The buttons of both lead to Answer, which reports to the permission manager and hides the dialog
 * without destroying it.
 */
#include "engagement/notifications/PopupNativeFake.h"

#include "engagement/notifications/PermissionTrackingManager.h"
#include "game/ports/PermissionTrackingPort.h"
#include "ui/kit/Kit.h"

namespace quorvel {

namespace {

// The plain pointer does not keep the manager alive, so it is fetched anew for each answer and not
// stored.
PermissionTrackingManager* Manager()
{
    const Ref<PermissionTrackingManager> manager = PermissionTrackingManager::Instance();
    return manager ? &*manager : nullptr;
}

/// OK stands for the player's consent to tracking; both answers put the stand-in away and are reported.
void Answer(SceneObject& popup, bool agreed)
{
    PermissionTrackingManager* manager = Manager();
    // Consent is recorded before the click is reported, so OK sends the native impression first
    // and click_agreesoft1 second.
    if (agreed && manager)
        manager->HandleShowPopupNativeiOS14PT();
    popup.SetActive(false);
    if (manager)
        manager->TrackingAction(agreed ? ActionTrackingPermission::click_agreesoft1
                                       : ActionTrackingPermission::click_notagreesoft1);
}

} // namespace

void PopupNativeFake::Build()
{
    using namespace kit;
    // The click handlers hold on to this object by reference, so it must outlive its buttons.
    SceneObject& popup = Object();
    Compose(popup, Dialog{.title = &TxtTitle}, Body{.into = &TxtDescription},
            Row(kit::Button{.into = &BtnCancel,
                            .name = "Cancel",
                            .style = Quiet,
                            .onClick = [&popup] { Answer(popup, false); }},
                kit::Button{.into = &BtnOk, .name = "OK", .onClick = [&popup] { Answer(popup, true); }}));
    // The buttons exist only once Compose has filled BtnOk and BtnCancel, so their labels are
    // taken after it.
    TxtBtnOk = BtnOk->Label;
    TxtBtnCancel = BtnCancel->Label;
    popup.SetActive(false);
}

void PopupNativeFake::ShowMessage(const std::string& title, const std::string& description, const std::string& textOk,
                                  const std::string& textCancel)
{
    TxtTitle->SetText(title);
    TxtDescription->SetText(description);
    TxtBtnOk->SetText(textOk);
    TxtBtnCancel->SetText(textCancel);
    Object().SetActive(true);
}

void PopupNativeFakeCustom::Build()
{
    using namespace kit;
    SceneObject& popup = Object();
    Compose(
        popup, Dialog{}, Body{.into = &TxtDescription1}, Body{.into = &TxtDescription2}, Body{.into = &TxtDescription3},
        Row(
            kit::Button{
                .into = &BtnCancel, .name = "Cancel", .style = Quiet, .onClick = [&popup] { Answer(popup, false); }},
            kit::Button{.into = &BtnOk, .name = "OK", .onClick = [&popup] { Answer(popup, true); }}));
    TxtBtnOk = BtnOk->Label;
    TxtBtnCancel = BtnCancel->Label;
    popup.SetActive(false);
}

void PopupNativeFakeCustom::ShowMessage(const std::string& description1, const std::string& description2,
                                        const std::string& description3, const std::string& textOk,
                                        const std::string& textCancel)
{
    // All five texts are replaced on each call, so nothing of an earlier wording remains.
    TxtDescription1->SetText(description1);
    TxtDescription2->SetText(description2);
    TxtDescription3->SetText(description3);
    TxtBtnOk->SetText(textOk);
    TxtBtnCancel->SetText(textCancel);
    Object().SetActive(true);
}

} // namespace quorvel
