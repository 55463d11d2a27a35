/*
 * Launches a few icons one after another beside a target and lets each arc into it, while a text
 * rises next to them. World positions are first converted to the parent's units, in which all the
 * motion is worked out.
 */
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"

#include "engine/core/Random.h"
#include "game/CurveMove.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/effects/FloatingReward.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr int MostItems = 5;
constexpr float Scatter = 25;

/// Positions are in the parent's units.
void FlyItem(SceneObject& parent, const CustomUtils::TextureSpritePositionData& picture, Vec2 start, Vec2 target,
             Action onFinish)
{
    SceneObject& item = (kit::Stack() | kit::At(Anchor::Center)).Build(parent).SetLocalPosition(start).SetLocalScale(0);
    CustomUtils::ImageUtils::SetSpriteAndNativeSize(item.AddChild<Image>("Icon"), picture);

    // The middle point lies halfway across and 100 above the start, which bends the path into an
    // arc.
    const std::array curve{start, Vec2{(start.x + target.x) / 2, start.y + 100}, target};
    const auto fly = [&item, curve](float v) {
        // The scale stays 1 until v = 0.3, then shrinks to 0.3 on arrival; at v = 0.5 it is 0.8.
        item.SetLocalPosition(PointOnCurve(curve, v)).SetLocalScale(Clamp01(1.3f - v));
    };
    Tweens::NewSequence(item)
        .Append(Tweens::Scale(item, 1, 0.5f).SetEase(Ease::OutBounce))
        .AppendInterval(0.1f)
        .Append(Tweens::Value(item, 0, 1, 0.5f, fly).SetEase(Ease::InQuad))
        .OnComplete([&item, onFinish = std::move(onFinish)] {
            item.Destroy();
            Run(onFinish);
        });
}

void FlyText(SceneObject& parent, const std::string& text, Vec2 position)
{
    const kit::Text piece{.text = text, .style = theme::OneLine(theme::OnScenery(theme::TextSize::Heading))};
    SceneObject& label = (piece | kit::At(Anchor::Center)).Build(parent).SetLocalPosition(position).SetLocalScale(0);
    Tweens::NewSequence(label)
        .Append(Tweens::Scale(label, 1, 0.5f).SetEase(Ease::OutBack))
        .AppendInterval(0.1f)
        .Append(RiseAndFade(label, 200, 0.5f))
        .OnComplete([&label] { label.Destroy(); });
}

} // namespace

void UIEventRewardFlyItemController::AnimateFlyMiniItems(
    const std::vector<CustomUtils::TextureSpritePositionData>& normalizedTextureList, int amount, Vec2 targetPosition,
    SceneObject& rewardItemTransform, const std::string& customFlyTextContent, const Action& callbackWhenEachItemEnd,
    const Action& callbackWhenAnimEnd)
{
    // Items start on the side of the target where this controller's object lies: 200 to the right
    // if it is further right, otherwise 200 to the left.
    const float side = Object().Position().x > targetPosition.x ? 1 : -1;
    const Vec2 target = rewardItemTransform.LocalToWorld().Inverse().Apply(targetPosition);
    const Vec2 start = target + Vec2{200 * side, 0};

    // For an amount of zero or less no icon flies and neither callback runs, though the text still
    // rises. For more, the picture list must not be empty, or `at` throws.
    const int count = std::min(amount, MostItems);
    for (int i = 0; i < count; ++i) {
        // Of several pictures, the last is never drawn.
        const auto& picture =
            normalizedTextureList.at(EffectsRandom().Range(0, static_cast<int>(normalizedTextureList.size()) - 1));
        // All flights last equally long and start 0.15 s apart, so the last one launched also
        // lands last and carries the final callback. Five icons take 0.6 + 1.1 = 1.7 s.
        const auto onFinish = [each = callbackWhenEachItemEnd, last = i == count - 1 ? callbackWhenAnimEnd : Action{}] {
            Run(each);
            Run(last);
        };
        // The picture is copied into the delayed launch, so the caller's list may be gone by then.
        // The parent is held by reference and must still exist.
        Tweens::After(rewardItemTransform, static_cast<float>(i) * 0.15f, [=, &rewardItemTransform] {
            const Vec2 offset{EffectsRandom().Range(-Scatter, Scatter), EffectsRandom().Range(-Scatter, Scatter)};
            FlyItem(rewardItemTransform, picture, start + offset, target, onFinish);
        }).SetId(*this);
    }

    const std::string text = customFlyTextContent.empty() ? fmt::format("+{}", amount) : customFlyTextContent;
    // Longer texts sit further out: "+12" has three characters and uses 100, "+125" has four and
    // uses 150.
    FlyText(rewardItemTransform, text, start + Vec2{side * (text.size() < 4 ? 100.f : 150.f), 50});
}

} // namespace quorvel
