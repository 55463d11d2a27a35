/*
 * Drives the chapter's progress bar and the gift that comes out of the box at its end. Build
 * creates the parts, and Reset must put them in their starting state before another showing. From
 * there FillTo moves the bar, TimeLineBoxGifAnim opens the box and SetupBoosterReward sends the
 * items up. The tweens carry this component as their id, which lets Reset stop them together.
 */
#include "ui/screens/level_complete/ChapterProgress.h"

#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/GiftBox.h"
#include "ui/screens/level_complete/ItemChapterReward.h"
#include "ui/screens/level_complete/LevelPayout.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr Vec2 BarSize{732, 72};
constexpr Vec2 BoxSize{204, 204};
// Half the bar less 24 is 366 - 24 = 342, so the box's centre lies just inside the bar's right
// end.
constexpr Vec2 BoxPlace{BarSize.x / 2 - 24, 24};

// 4 of 16 gives 0.25. A chapter of 0 levels is counted as 1, which avoids a division by zero. The
// result is not capped at 1.
float Fraction(int level, int levels)
{
    return static_cast<float>(level) / static_cast<float>(std::max(levels, 1));
}

} // namespace

void ChapterProgress::Build()
{
    using namespace kit;
    const Custom present{"Present",
                         [this](SceneObject& object) { giftBox = GiftBox::Build(object.SetSizeDelta(BoxSize)); }};
    const auto box = Stack(present, Sparkles{.into = &ParticleGifBox, .size = BoxSize});
    Compose(Object(), Screen{}, ProgressBar{.into = &ProgressLevelInChapter, .size = BarSize},
            Text{.into = &TxtLevelPerChapter, .style = theme::OnScenery(theme::TextSize::Body, theme::Honey)} |
                At(Anchor::Center, {0, 120}),
            box | Named("GiftBox") | With<Animator>(&GiftBoxAnimator),
            Row() | Into(&itemRewardChapterParents[0]) | At(Anchor::Center, {0, 276}),
            Row() | Into(&itemRewardChapterParents[1]) | At(Anchor::Center, {0, 144}));
    GiftBoxAnimator->Define("Idle", {[this](const Sequence&) { giftBox->Show(); }});
    GiftBoxAnimator->Define("OpenGiftBox", {[this](const Sequence&) { giftBox->OpenBox(); }});
    itemChapterRewardsPool = PoolObject(ItemChapterReward::BuildOnto);
}

void ChapterProgress::Reset(int filled, int levels)
{
    // Comes first: a fill or slide still running would overwrite the values set below, and a coin
    // callback could start from an item already back in the pool.
    Tweens::Kill(*this);
    itemChapterRewardsPool.ResetPool();
    GiftBoxAnimator->Play("Idle");
    GiftBoxAnimator->Object().SetLocalPosition(BoxPlace);
    ParticleGifBox->SetActive(false);
    TxtLevelPerChapter->Object().SetLocalScale(1);
    ProgressLevelInChapter->Object().SetLocalScale(1);
    ProgressLevelInChapter->SetFraction(Fraction(filled, levels));
}

void ChapterProgress::SetPlace(int chapter, int level, int levels)
{
    TxtLevelPerChapter->SetText(fmt::format("CHAPTER {}\n<color=white>{}/{}</color>", chapter, level, levels));
}

void ChapterProgress::FillTo(int level, int levels)
{
    // Starts from where the bar stands now, so a call in the middle of a fill goes on without a
    // jump back.
    Tweens::Value(*this, ProgressLevelInChapter->Fraction(), Fraction(level, levels), 0.5f,
                  [this](float fraction) { ProgressLevelInChapter->SetFraction(fraction); });
}

Routine ChapterProgress::TimeLineBoxGifAnim()
{
    ProgressLevelInChapter->Object().SetLocalScale(0);
    TxtLevelPerChapter->Object().SetLocalScale(0);
    Tweens::MoveLocalX(GiftBoxAnimator->Object(), 0, 0.4f).SetId(*this).OnComplete([this] {
        ParticleGifBox->SetActive(false);
        GiftBoxAnimator->Play("OpenGiftBox");
    });
    // The slide takes 0.4 of this second, which leaves the box about 0.6 to open before the caller
    // goes on.
    co_await WaitSeconds{1};
}

void ChapterProgress::SetupBoosterReward(const std::vector<Reward>& gift)
{
    // The row's index picks its parent, and there are two parents, so ChapterGiftRows may give two
    // rows at most.
    const auto rows = ChapterGiftRows(gift);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (const Reward& reward : rows[row]) {
            const auto item = itemChapterRewardsPool.CreateLocalObject({}, {0, 0}, itemRewardChapterParents[row]);
            item->SendToFront().SetAnchoredPosition({});
            SetupChapterBoosterRewardAnim(*item->Get<ItemChapterReward>(), reward.Number, reward.Type);
        }
    }
}

void ChapterProgress::SetupChapterBoosterRewardAnim(ItemChapterReward& item, int number, RewardType type)
{
    item.SetBoosterReward(number, type);
    SceneObject& object = item.Object();
    // The steps run one after another, 1.2 seconds in all: up to 150, grow to full size, settle at
    // 50. Coins fly off only after that.
    const Sequence rise = Tweens::NewSequence(*this)
                              .Append(Tweens::MoveLocalY(object, 150, 0.4f))
                              .Append(Tweens::Scale(object, 1, 0.4f))
                              .Append(Tweens::MoveLocalY(object, 50, 0.4f));
    if (type != RewardType::COIN)
        return;
    rise.OnComplete([&object, number] {
        CoinEffect::Instance()->StartGroupCoinFly(object.Position(), 5,
                                                  [number] { UserProfile::Instance()->ShowCoinAnimGameOver(number); });
    });
}

} // namespace quorvel
