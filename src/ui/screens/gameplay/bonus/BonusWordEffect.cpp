#include "ui/screens/gameplay/bonus/BonusWordEffect.h"

#include "game/CurveMove.h"
#include "game/ports/SoundPort.h"
#include "game/wheel/TextDisplayUI.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/kit/Kit.h"

namespace quorvel {

namespace {

void BuildCoin(SceneObject& object)
{
    object.Add<CurveMove>(kit::Picture{.sprite = theme::Emoji::Coin(), .size = {90, 90}}.Build(object));
}

} // namespace

BonusWordEffect& BonusWordEffect::Build(SceneObject& object, SceneObject& button, kit::TagView& count)
{
    auto& effect = object.Add<BonusWordEffect>();
    effect.button = button;
    effect.TxtNumberBonus = count;

    TextStyle style = theme::OneLine(theme::OnScenery(theme::TextSize::Title, theme::Honey));
    style.outlineWidth = 6;
    style.outlineColor = theme::Ink;
    SceneObject& word =
        (kit::Text{.into = &effect.TxtBonusWord, .style = style} | kit::Order(theme::Order::FlyingLetter))
            .Build(object);
    effect.HiddenWordBonusMoveGamePlay = object.Add<CurveMove>(word);
    effect.ParentCurveBGGameOver = (kit::Stack() | kit::Order(theme::Order::FlyingReward)).Build(object);
    return effect;
}

void BonusWordEffect::OnCreated()
{
    PoolCurveBWGameOver.emplace(BuildCoin);
    // The resting scale, which the pulse multiplies. Build must have set `button` by the time this
    // runs.
    scaleButton = button->LocalScale();
}

void BonusWordEffect::PlayBonusWord(const std::string& text, Action callBack)
{
    constexpr float Seconds = 0.6f;
    SceneObject& word = TxtBonusWord->Object();
    TxtBonusWord->SetText(text);
    // There is only one label, so a word that follows quickly takes it over, and the shrinking of
    // the word before must not go on.
    Tweens::Kill(word);
    const Tween shrinking = Tweens::Scale(word.SetLocalScale(1), 0.4f, Seconds).SetEase(Ease::InQuad);

    const Vec2 start = TextDisplayUI::Instance()->Object().Position();
    const Vec2 end = button->Position();
    // The middle point is level with the start and in line with the end. From (0, 100) to (400,
    // -300) it is (400, 100), so the path bends around that corner instead of running straight.
    HiddenWordBonusMoveGamePlay->SetTarget(start, {end.x, start.y}, end, Seconds);
    HiddenWordBonusMoveGamePlay->Move([this, shrinking, callBack = std::move(callBack)] {
        // The shrinking lasts as long as the flight and may not have finished yet. Left alive, it
        // could overwrite the scale that is reset below.
        shrinking.Kill();
        TxtBonusWord->SetText("");
        TxtBonusWord->Object().SetLocalScale(1);
        Run(callBack);
    });
}

void BonusWordEffect::ShowAnimAlreadyFoundBonusWord()
{
    Tweens::Kill(*button);
    const Sequence pulse = Tweens::NewSequence(*button);
    // Four steps of 0.25 s make two beats in one second. Each is a multiple of the stored scale,
    // not of the current one, so tapping through a running pulse never makes the button grow for
    // good.
    for (const float scale : {1.2f, 1.f, 1.2f, 1.f})
        pulse.Append(Tweens::Scale(*button, scaleButton * scale, 0.25f));
}

void BonusWordEffect::ShowAnimationBonusWords(int numberBonusWords, Action callBack, Ref<SceneObject> source,
                                              std::function<void(int)> onCount)
{
    StartRoutine(StreamCoins(numberBonusWords, std::move(callBack), std::move(source), std::move(onCount)));
}

Routine BonusWordEffect::StreamCoins(int count, Action callBack, Ref<SceneObject> source,
                                     std::function<void(int)> onCount)
{
    // With three words, the coins leave at 0.8, 1.0 and 1.2 s, the count shows 2, 1 and 0, and
    // each flight takes one second. With none, no coin leaves and the callback still runs after
    // 0.6 s.
    co_await WaitSeconds{0.6f};
    StartRoutine(Tick(count));
    for (int left = count - 1; left >= 0; --left) {
        co_await WaitSeconds{0.2f};
        Sound().PlaySfxCollectCoin();
        LaunchCoin((source ? source : button)->Position());
        if (onCount)
            onCount(left);
        else
            TxtNumberBonus->SetText(std::to_string(left));
    }
    // The last coin is still in the air here, so the caller goes on while it flies. The pool can
    // only be reset after that.
    Run(callBack);

    // A frame more than the last flight, which must land to be heard.
    co_await WaitSeconds{1};
    co_await NextFrame{};
    // The pool is made when the component is created, before anything can use it.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    PoolCurveBWGameOver->ResetPool();
}

// One sound for each word, 0.06 s apart, on top of the one each coin plays as it lands. It waits a
// second first, about the time the first coin needs to arrive.
Routine BonusWordEffect::Tick(int count)
{
    co_await WaitSeconds{1};
    for (int i = 0; i < count; ++i) {
        co_await WaitSeconds{0.06f};
        Sound().PlaySfxAddCoin();
    }
}

void BonusWordEffect::LaunchCoin(Vec2 positionStart)
{
    // Looked up for each coin, so a later one heads for where the counter is by then.
    const Vec2 positionEnd = UIWrapper::GetCoinDisplayState()->CoinPosition();
    const Vec2 positionCenter{positionEnd.x, positionStart.y};

    // The pool is made when the component is created, like the one above.
    PoolObject& pool = *PoolCurveBWGameOver; // NOLINT(bugprone-unchecked-optional-access)
    const auto flight = pool.CreateObject(positionStart, {1, 1}, ParentCurveBGGameOver)->Get<CurveMove>();
    flight->SetTarget(positionStart, positionCenter, positionEnd, 1);
    flight->Move([] { Sound().PlaySfxAddCoin(); });
}

} // namespace quorvel
