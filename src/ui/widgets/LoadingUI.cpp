/*
 * Builds a ring of dots whose graded opacity turns step by step, and ties its visibility to the
 * store's events. Show and Hide switch the whole object, and the remaining handlers only forward
 * to them. OnUpdate drives two separate clocks, one for the turning and one for the time limit.
 */
#include "ui/widgets/LoadingUI.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/hubs/ServiceEvents.h"
#include "theme/Shapes.h"

namespace quorvel {

void LoadingUI::OnCreated()
{
    for (int dot = 0; dot < Dots; ++dot) {
        auto& image = Object().AddChild<Image>("Dot", theme::Disc());
        image.Object().SetSizeDelta({30, 30}).SetLocalPosition(Direction(-360.f * static_cast<float>(dot) / Dots) * 84);
        Anim.emplace_back(image);
    }
    ShadeDots();

    ServiceEvents& services = ServiceE();
    services.OnPurchaseFailed.Add(*this, &LoadingUI::OnPurchaseDone);
    services.OnPurchaseSucceeded.Add(*this, &LoadingUI::OnPurchaseDone);
    services.OnRestoreIAPSucceeded.Add(*this, &LoadingUI::OnRestorePurchaseDone);
    services.OnRestoreIABFailed.Add(*this, &LoadingUI::OnRestorePurchaseFail);
    services.HideLoading.Add(*this, &LoadingUI::Hide);
    services.OnOpenIABInitialized.Add(*this, &LoadingUI::Show);
    services.ShowLoading.Add(*this, &LoadingUI::Show);
}

void LoadingUI::Show()
{
    // Showing it again while it is visible restarts the time limit.
    aliveTimeCounter = 0;
    index = 0;
    Object().SetActive(true);
}

void LoadingUI::Hide()
{
    if (Object().IsActiveSelf())
        Object().SetActive(false);
}

void LoadingUI::OnPurchaseDone(const std::string& /*reason*/)
{
    Hide();
}

void LoadingUI::OnRestorePurchaseDone(const std::string& /*skus*/)
{
    Hide();
}

void LoadingUI::OnRestorePurchaseFail()
{
    Hide();
}

void LoadingUI::OnPurchasePackage(const std::string& /*sku*/)
{
    Show();
}

void LoadingUI::OnRestorePurchase()
{
    Show();
}

void LoadingUI::OnUpdate()
{
    timeCounter += Time::Delta();
    if (timeCounter >= DelayAnim) {
        // Subtracting the step rather than zeroing carries the remainder over, so the turning
        // keeps its average pace.
        timeCounter -= DelayAnim;
        // Steps back by one without going below zero: 0 becomes 11.
        index = (index + Dots - 1) % Dots;
        ShadeDots();
    }
    aliveTimeCounter += Time::Delta();
    if (aliveTimeCounter >= MaxAliveTime) {
        aliveTimeCounter = 0;
        Hide();
    }
}

void LoadingUI::ShadeDots()
{
    // At index 0, dot 0 is clear and dot 11 has alpha 11/12; at index 11, dot 1 is the clear one.
    for (int dot = 0; dot < Dots; ++dot)
        Anim[dot]->Tint.a = static_cast<float>((dot + index) % Dots) / Dots;
}

} // namespace quorvel
