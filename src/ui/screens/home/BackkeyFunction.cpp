#include "ui/screens/home/BackkeyFunction.h"

#include "game/play/GameCore.h"
#include "game/ports/TutorialPort.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/framework/UIWrapper.h"
#include "ui/ports/QuestUiPort.h"

namespace quorvel {

void BackkeyFunction::OnBackkeyPress()
{
    // The question would otherwise open under the start-up screen, or stay over the level that is being entered.
    if (SceneTranslate::Instance()->IsBlockClickAP())
        return;
    // Nor while a lesson, the quests' own too, holds the player to one button.
    if (Port<TutorialPort>().CurrentTutorialStep() == TutorialStep::NONE && !Port<QuestUiPort>().IsTutorialMission() &&
        !GameCore::Instance()->IsShowingDailyReward)
        UIWrapper::OpenUI(UIType::PopupQuitGame);
}

} // namespace quorvel
