#include "ui/tutorial/BoxTutorial.h"

#include "game/ports/SoundPort.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialWidgets.h"

namespace quorvel {

kit::Piece BoxTutorial::Piece(kit::Out<BoxTutorial> into)
{
    return kit::Custom{"BoxTutorial", [into](SceneObject& object) {
                           auto& box = object.Add<BoxTutorial>();
                           box.TransformBoxBG =
                               TutorialPaper(&box.TxtContent, &box.BtnGotIt, HandleGotItClick).Build(object);
                           into(box);
                       }};
}

void BoxTutorial::OnEnabled()
{
    Sound().PlaySfxPopupOpen();
}

void BoxTutorial::SetContentBox(float positionY, Vec2 sizeBox, std::string content, bool isHasGotIt,
                                float positionTxtContentY)
{
    TransformBoxBG->SetSizeDelta(sizeBox).SetLocalPosition({0, positionY});
    // A text leaves blanks for its coin to lie over, but our inline sprites take room of their own.
    constexpr std::string_view CoinOverBlanks = "<sprite=0>    ";
    if (const auto at = content.find(CoinOverBlanks); at != std::string::npos)
        content.replace(at, CoinOverBlanks.size(), " <sprite=0>");
    TxtContent->SetText(std::move(content));
    TxtContent->Object().SetLocalPosition({0, positionTxtContentY});
    BtnGotIt->Object().SetActive(isHasGotIt);
}

void BoxTutorial::HandleGotItClick()
{
    TutorialManager& tutorial = *TutorialManager::Instance();
    switch (tutorial.CurrentTutorialStep()) {
    case TutorialStep::STEP2_SHUFFLE_HINT: return tutorial.ResetTutorialStep2();
    case TutorialStep::STEP3_BONUS_WORD: return tutorial.ResetTutorialStep3BonusWord();
    case TutorialStep::STEP4_CHALLENGE_WORD: return tutorial.ResetTutorialStep4();
    case TutorialStep::STEP5_SHOP_REMOVE_ADS: return tutorial.ResetTutorialStep5_Shop();
    case TutorialStep::STEP6_BULLSEYE: return tutorial.ResetTutorialStep6_Bullseye();
    case TutorialStep::STEP7_FIRECRACKER: return tutorial.ResetTutorialStep7_Firecracker();
    case TutorialStep::STEP8_BEE: return tutorial.ResetTutorialStep8_Bee();
    case TutorialStep::STEP11_DAILY3: return tutorial.ResetTutorialDaily3();
    case TutorialStep::STEP12_DAILY4: return tutorial.ResetTutorialDaily4();
    case TutorialStep::STEP13_DAILY5: return tutorial.ResetTutorialDaily5();
    default: return;
    }
}

} // namespace quorvel
