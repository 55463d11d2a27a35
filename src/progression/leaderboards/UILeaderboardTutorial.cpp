#include "progression/leaderboards/UILeaderboardTutorial.h"

#include "ui/framework/Backkey.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/ButtonPointer.h"

namespace quorvel {

void UILeaderboardTutorial::Build()
{
    Compose(kit::Screen{}, kit::Veil{}, PointerArrow(&TransformArrow));
    // With no button of its own to press, it takes the back key for nothing: what lies under the cover stays as it is.
    Object().Add<BackkeyPressButton>();
}

void UILeaderboardTutorial::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    TransformArrow->SetActive(false);
}

void UILeaderboardTutorial::SetupArrowPosition(Vec2 position)
{
    TransformArrow->SetActive(true);
    PlaceArrowAt(*TransformArrow, position);
}

void UIWrapper::SetupArrowPositionTutorialLeaderboard(Vec2 position)
{
    if (const Ref<UILeaderboardTutorial> cover = OpenUI<UILeaderboardTutorial>(UIType::UILeaderboardTutorial))
        cover->SetupArrowPosition(position);
}

} // namespace quorvel
