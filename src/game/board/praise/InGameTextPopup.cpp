/*
 * Owns one praise popup and plays it on request.
 */
#include "game/board/praise/InGameTextPopup.h"

namespace quorvel {

void InGameTextPopup::OnStart()
{
    hurrayMomentText = Object().Instantiate("HoorayMoment", HoorayMoment::Build);
    hurrayMomentText->OnCompleted.Add(*this, [this] { hurrayMomentText->Object().SetActive(false); });
    hurrayMomentText->OnCompleted.Add(*this, OnCompleted.Snapshot());
}

bool InGameTextPopup::IsRunning() const
{
    return hurrayMomentText && hurrayMomentText->Object().IsActiveSelf();
}

void InGameTextPopup::ShowText()
{
    // A request before OnStart, or while a word is still showing, is dropped and not kept for
    // later.
    if (hurrayMomentText && !IsRunning())
        hurrayMomentText->PlayAnim();
}

} // namespace quorvel
