/*
 * Puts a two-choice notification prompt on screen and passes the answer to NotificationManager.
 * Both answers follow the same order: close the view, end the SoftPNPermission entry of the popup
 * queue, then tell the manager. The static methods reach the view through UIWrapper by its type,
 * so callers need no instance.
 */
#include "engagement/notifications/UISoftPNPermission.h"

#include "engagement/notifications/NotificationManager.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void UISoftPNPermission::OpenUI()
{
    UIWrapper::OpenUI(UIType::UISoftPNPermission);
}

Ref<UISoftPNPermission> UISoftPNPermission::GetUI()
{
    return UIWrapper::GetUI<UISoftPNPermission>(UIType::UISoftPNPermission);
}

void UISoftPNPermission::CloseUI()
{
    UIWrapper::CloseUI(UIType::UISoftPNPermission);
}

void UISoftPNPermission::Build()
{
    using namespace kit;
    // Closing the dialog itself counts as Later, so dismissing the card does not leave the queue
    // entry open.
    Compose(Dialog{.heading = "Stay in the loop", .onClose = [this] { OnClickLater(); }, .card = &board},
            Body{.text = "🔔 Shall we remind you of your daily puzzle, your daily gift and the events as they start?"},
            Row(kit::Button{.into = &btnCancel,
                            .name = "Later",
                            .text = "Later",
                            .style = Quiet,
                            .onClick = [this] { OnClickLater(); }},
                kit::Button{.into = &btnOk, .name = "OK", .text = "Remind me", .onClick = [this] { OnClickOK(); }}));
}

void UISoftPNPermission::OnClickLater()
{
    CloseUI();
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::SoftPNPermission);
    // The queue entry has already ended here, so a missing manager loses the answer but does not
    // hold up the queue.
    if (const Ref<NotificationManager> notifications = NotificationManager::Instance())
        notifications->OnClickLaterSoftPN();
}

void UISoftPNPermission::OnClickOK()
{
    CloseUI();
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::SoftPNPermission);
    if (const Ref<NotificationManager> notifications = NotificationManager::Instance())
        notifications->OnClickOKSoftPN();
}

} // namespace quorvel
