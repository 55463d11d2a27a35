#include "teams/TeamScreen.h"

#include "game/hubs/GameEvents.h"
#include "ui/framework/SequenceFunctionMgr.h"

namespace quorvel {

void TeamScreen::ClosingAction()
{
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
    GameE().OnTeamUIClosed();
}

void TeamScreen::CloseView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
    ClosingAction();
}

void TeamScreen::CloseViewAndOpenOtherView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
}

} // namespace quorvel
