/*
 * Shows a popup with four points about team play, which either the popup queue or a help button
 * can open. Build makes the content once, OpenView resets what a former opening left behind, and
 * OnClose decides whether the queue has to be released. The arrow is placed in a separate step
 * after opening, because opening hides it.
 */
#include "teams/button/UITeamTutorial.h"

#include "engine/storage/Preferences.h"
#include "game/ports/SoundPort.h"
#include "teams/records/TeamFeatureConfig.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/ButtonPointer.h"

namespace quorvel {

void UIWrapper::OpenPopupTeamTutorial(bool autoStart)
{
    OpenUI(UIType::UITeamTutorial, std::vector<std::any>{autoStart});
}

void UIWrapper::SetupArrowPositionTutorialTeamFeature(Vec2 position)
{
    // Opens without parameters, so OpenView reads autoStart as false and closing leaves the queue
    // alone.
    if (const Ref<UITeamTutorial> popup = OpenUI<UITeamTutorial>(UIType::UITeamTutorial))
        popup->SetupArrowPosition(position);
}

void UITeamTutorial::Build()
{
    using namespace kit;
    const auto point = [](theme::EmojiText icon, std::string text) {
        return ListRow(Picture{.sprite = icon(), .size = {120, 120}},
                       Text{.text = std::move(text),
                            .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)} |
                           Grow());
    };
    // Filled while the dialog is composed, so it can be read only after Compose.
    Ref<RoundButton> close;
    Compose(Dialog{.heading = "TEAMS", .onClose = [this] { OnClose(); }, .closeButton = &close, .closeSound = Silent},
            Well(point(theme::Emoji::Letter, "Chat with players who love words as much as you do."),
                 point(theme::Emoji::Hint, "Ask your team for help, and get a FREE hint."),
                 point(theme::Emoji::Coin, "Help a teammate and earn a coin."),
                 point(theme::Emoji::Trophy, "Play the team tournament together for big prizes.")),
            kit::Button{.name = "OK", .text = "OK", .onClick = [this] { OnClose(); }, .sound = Silent} | Into(&btnOk));
    btnClose = close->Object();
    PointerArrow(&TransformArrow).Build(Object());
}

void UITeamTutorial::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isAutoStart = ParamOr(data, 0, false);
    TransformArrow->SetActive(false);
    btnClose->SetActive(false);
    btnOk->SetActive(true);
    // The mark is written at opening, not at closing, so the next opening no longer counts as the
    // first.
    if (Preferences::GetInt(TeamFeatureConfig::ShowTutorialKey) <= 0) {
        isTutorialTriggeredFirstTime = true;
        Preferences::SetInt(TeamFeatureConfig::ShowTutorialKey, 1);
    }
}

// Serves both buttons. The exchange clears isAutoStart as it reads it, so a second tap cannot
// release the queue twice for one opening.
void UITeamTutorial::OnClose()
{
    if (isTutorialTriggeredFirstTime)
        isTutorialTriggeredFirstTime = false;
    else if (std::exchange(isAutoStart, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
    // Both buttons are built silent, so the sound is played here.
    Sound().PlaySfxButton();
    UIWrapper::CloseUI(UIType::UITeamTutorial);
}

void UITeamTutorial::SetupArrowPosition(Vec2 position)
{
    TransformArrow->SetActive(true);
    PlaceArrowAt(*TransformArrow, position);
}

} // namespace quorvel
