#pragma once

#include "engine/motion/Routine.h"
#include "engine/scene/Component.h"
#include "ui/kit/Texts.h"
#include "utils/pools/PoolObject.h"

#include <optional>
#include <string>

namespace quorvel {

class CurveMove;

/// What flies to and from the bonus-word button. Reach it as `UIWrapper::GetGameplayUI()->BWEffect`.
class BonusWordEffect : public Component {
public:
    /// Its template. The object must cover the screen, and `count` is the button's badge.
    static BonusWordEffect& Build(SceneObject& object, SceneObject& button, kit::TagView& count);

    /// Flies the word from above the wheel to the button.
    void PlayBonusWord(const std::string& text, Action callBack);
    void ShowAnimAlreadyFoundBonusWord();

    /// Sends a coin for each word to the coin counter, over any popup. `callBack` runs as the last one leaves.
    /// A screen that covers the button passes its own picture of the words as `source`, and hears the number that is
    /// left through `onCount`.
    void ShowAnimationBonusWords(int numberBonusWords, Action callBack, Ref<SceneObject> source = {},
                                 std::function<void(int left)> onCount = {});

private:
    void OnCreated() override;
    Routine StreamCoins(int count, Action callBack, Ref<SceneObject> source, std::function<void(int)> onCount);
    Routine Tick(int count);
    void LaunchCoin(Vec2 positionStart);

    Ref<SceneObject> button;
    Ref<kit::TagView> TxtNumberBonus;
    Ref<TextLabel> TxtBonusWord;
    Ref<CurveMove> HiddenWordBonusMoveGamePlay;
    Ref<SceneObject> ParentCurveBGGameOver;
    std::optional<PoolObject> PoolCurveBWGameOver;
    Vec2 scaleButton;
};

} // namespace quorvel
