/*
 * Builds and updates the cells of the daily reward panel: the day cells with their reward icons,
 * and the gifts along the bar with a bubble that shows their content. Each Build adds its
 * component first and lets the layout fill in the component's pointers, so the other methods may
 * be called only after it. InitReward, InitState and SetState put a cell into a resting state,
 * while FlyUpRewards and AnimateEarn play the change when something is earned. A gift passes its
 * rewards to its bubble and then shifts the bubble's box to keep it near the bar.
 */
#include "engagement/dailyreward/DailyRewardCells.h"

#include "engine/motion/Tween.h"
#include "progression/decoration/DecorationManager.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/IconPositionDataManager.h"
#include "ui/rewards/UIBubbleMiniReward.h"
#include "ui/rewards/UIMiniReward.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

namespace {

// Gives an empty sprite while there is no decoration manager.
Sprite TileSprite(int tileId)
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    return decoration ? decoration->GetSpriteRef(DecorGroup::Tile, tileId) : Sprite{};
}

/// How far past the ends of the bar a bubble may reach, well inside the panel's edge.
constexpr float BubbleMargin = 4 * kit::Step;

// Rewards without icon data are left out, so the result can be shorter than `rewards`; the order
// is kept.
std::vector<CustomUtils::RewardEntry> Icons(const DailyRewards& rewards)
{
    std::vector<CustomUtils::RewardEntry> icons;
    for (const auto& [name, amount] : rewards)
        if (IconPositionDataManager::CanGetIconData(name))
            icons.push_back(IconPositionDataManager::GetIconTextData(name, amount));
    return icons;
}

} // namespace

UIDailyRewardV2PanelDay& UIDailyRewardV2PanelDay::Build(SceneObject& object, float width, Action onClick)
{
    using namespace kit;
    auto& day = object.SetSizeDelta({width, Size.y}).Add<UIDailyRewardV2PanelDay>();
    const auto look =
        Stack(Raised{.shape = theme::RoundedBox(3 * Step), .finish = Quiet},
              Surface{.shape = theme::RoundedRim(3 * Step, 12), .color = theme::Honey} | Into(&day._glowFxs),
              Text{.into = &day._dayText, .style = theme::OnPaper(theme::TextSize::Small)} | At(Anchor::Top, {0, -48}),
              Column() | Spacing(Step) | Into(&day._uiMiniRewardsFitter) | At(Anchor::Center, {0, -30}),
              Stack(Surface{.shape = theme::RoundedBox(3 * Step), .color = theme::Sand.WithAlpha(0.8f)},
                    Picture{.sprite = theme::Icon::Tick(), .size = {108, 108}, .tint = theme::Leaf} |
                        At(Anchor::Center, {0, -24})) |
                  Fill() | Into(&day._paper)) |
        kit::Size({width, Size.y});
    // The Into and .into targets named in the look are filled in by this Build; until then the
    // day's pointers are not set.
    Pressable{.name = "DailyRewardDay", .look = look, .onClick = std::move(onClick)}.Build(object);
    // Only a cell wider than two normal ones puts two rewards in a row: with a Size.x of 200, a
    // width of 400 still gives 1 and 401 gives 2. It must stay above 0, because InitReward steps
    // through the icons by it.
    day.perRow = width > 2 * Size.x ? 2 : 1;
    return day;
}

void UIDailyRewardV2PanelDay::InitReward(int dayNum1To7, const DailyRewards& rewards)
{
    using namespace kit;
    _dayText->SetText(fmt::format("Day {}", dayNum1To7));
    // FlyUpRewards leaves the column hidden at scale 0, or may still be running. Its tweens are
    // stopped first, so that they cannot undo the reset on the next line.
    Tweens::Kill(*_uiMiniRewardsFitter);
    _uiMiniRewardsFitter->SetActive(true).SetLocalScale(1);
    for (const auto& old : _uiMiniRewardsFitter->Children())
        old->DestroyNow();
    const std::vector<CustomUtils::RewardEntry> icons = Icons(rewards);
    // Five icons at two per row start rows at 0, 2 and 4; the min below ends the last row after
    // one icon.
    for (std::size_t first = 0; first < icons.size(); first += std::size_t(perRow)) {
        Group row = Row();
        row.layout->spacing = 2 * Step;
        for (std::size_t i = first; i < std::min(icons.size(), first + std::size_t(perRow)); ++i)
            row.pieces.push_back(RewardChip{
                .icon = icons[i].t1.Sprite, .amount = icons[i].t2, .style = theme::OnPaper(theme::TextSize::Small)});
        row.Build(*_uiMiniRewardsFitter);
    }
}

// The two flags are independent: the sand cover with its tick marks a claimed day, the honey rim
// the day being claimed.
void UIDailyRewardV2PanelDay::InitState(bool isClaiming, bool isClamed)
{
    _paper->SetActive(isClamed);
    _glowFxs->SetActive(isClaiming);
}

Vec2 UIDailyRewardV2PanelDay::GetItemsPosition() const
{
    return _uiMiniRewardsFitter->Position();
}

// Swells the rewards to 1.3 in 0.2 s, shrinks them to nothing in 0.5 s, and then hides them. The
// column stays hidden until InitReward shows it again.
void UIDailyRewardV2PanelDay::FlyUpRewards()
{
    SceneObject& rewards = *_uiMiniRewardsFitter;
    Tweens::Kill(rewards);
    Tweens::NewSequence(rewards)
        .Append(Tweens::Scale(rewards, 1.3f, 0.2f))
        .Append(Tweens::Scale(rewards, 0, 0.5f).SetEase(Ease::InBack))
        .AppendCallback([&rewards] { rewards.SetActive(false); });
}

UIDailyRewardV2PanelGift& UIDailyRewardV2PanelGift::Build(SceneObject& object,
                                                          std::function<void(UIDailyRewardV2PanelGift&)> onTap)
{
    using namespace kit;
    auto& gift = object.SetSizeDelta(Size).Add<UIDailyRewardV2PanelGift>();
    gift.onTap = std::move(onTap);
    const auto look =
        Stack(Picture{.into = &gift._unboxedGiftImage, .size = Size}, Picture{.into = &gift._giftImage, .size = Size},
              Picture{.into = &gift._lidImage, .size = Size},
              Stack(Surface{.shape = theme::Disc(), .color = theme::Leaf},
                    Picture{.sprite = theme::Icon::Tick(), .size = {48, 48}, .tint = theme::White}) |
                  kit::Size({72, 72}) | At(Anchor::BottomRight, {-12, 12}) | Into(&gift._tick),
              Stack(Surface{.shape = theme::Pill(), .color = theme::Ink},
                    Text{.into = &gift._textOfCheckpoint,
                         .style = theme::OneLine(theme::OnPaper(theme::TextSize::Caption, theme::White))}) |
                  kit::Size({96, 54}) | At(Anchor::Bottom, {0, -18}) | Into(&gift._checkpoint)) |
        kit::Size(Size);
    // The bubble is built onto the finished button and not as part of its look. Until this has run
    // `_bubble` is unset, which is why ForceCloseBubble tests it.
    SceneObject& button =
        Pressable{.name = "DailyRewardGift", .look = look, .onClick = [&gift] { gift.OnClickGift(); }}.Build(object);
    (Custom{"Bubble", [&gift](SceneObject& made) { gift._bubble = UIDailyRewardV2PanelGiftBubble::Build(made); }} |
     At(Anchor::Top, {0, 12}))
        .Build(button);
    return gift;
}

float UIDailyRewardV2PanelGift::AnchorX(int iGift, int totalGiftCount)
{
    // A single gift stands at the right end of the bar. This also keeps the division below from
    // dividing by zero.
    if (totalGiftCount < 2)
        return 1;
    // Spreads the gifts evenly from _minAnchorX to 1. If that minimum were 0.25, four gifts would
    // stand at 0.25, 0.5, 0.75 and 1.
    return _minAnchorX + (1 - _minAnchorX) / float(totalGiftCount - 1) * float(iGift);
}

void UIDailyRewardV2PanelGift::SetState(int iGift, bool unboxed, int totalGiftCount, int dayRequire,
                                        const DailyRewards& rewards, int tileId)
{
    // The colours repeat after four gifts: gift 4 looks like gift 0.
    const auto color = theme::GiftColor(iGift % 4);
    _giftImage->Picture = theme::Art::GiftBase(color);
    _lidImage->Picture = theme::Art::GiftLid(color);
    // The same art as the closed gift's base, so a gift whose lid AnimateEarn has removed looks
    // like one set as unboxed.
    _unboxedGiftImage->Picture = theme::Art::GiftBase(color);
    _giftImage->Object().SetActive(!unboxed);
    _lidImage->Object().SetActive(!unboxed);
    _unboxedGiftImage->Object().SetActive(unboxed);
    const float anchor = AnchorX(iGift, totalGiftCount);
    Object().SetAnchors({anchor, 0.5f}, {anchor, 0.5f});
    // Ends the tweens AnimateEarn may have left on these two, which would otherwise go on changing
    // the scales set below.
    Tweens::Kill(*_tick);
    Tweens::Kill(*_checkpoint);
    _tick->SetActive(unboxed).SetLocalScale(1);
    _checkpoint->SetActive(!unboxed).SetLocalScale(1);
    _textOfCheckpoint->SetText(std::to_string(dayRequire));
    _bubble->Init(rewards);
    const bool hasTile =
        std::ranges::any_of(rewards, [](const auto& reward) { return reward.t1 == DailyRewardV2Setting::Tile; });
    // -1 stands for no tile. The content must be complete before BoxWidth() is read below, as the
    // box is measured with it.
    _bubble->SetTile(hasTile ? tileId : -1);
    // The box keeps over the bar and the panel's margins beside it, and its tail over this gift.
    const float bar = Object().Parent()->Size().x;
    const float reach = bar / 2 + BubbleMargin;
    // The gift's distance from the middle of the bar: anchor 1 on a bar of 800 gives 400, anchor
    // 0.5 gives 0.
    const float giftX = (anchor - 0.5f) * bar;
    const float halfBox = _bubble->BoxWidth() / 2;
    // The smallest shift that keeps the box within `reach` of the middle. With giftX 400, reach
    // 450 and half a box of 200, the limits are -650 and -150, so the box moves by -150 and its
    // right edge lands on 450. A box too wide to fit is centred on the bar; that case is split off
    // because std::clamp needs its lower limit not to exceed the upper.
    _bubble->ShiftBox(halfBox >= reach ? -giftX : std::clamp(0.f, -reach + halfBox - giftX, reach - halfBox - giftX));
}

// Expects a gift that SetState has shown as closed. With a delay of 0.5, the day number shrinks
// from 0.5 to 0.8 s and the tick grows from 0.8 to 1.1 s, while the lid goes at 0.5 s.
void UIDailyRewardV2PanelGift::AnimateEarn(float delay)
{
    _checkpoint->SetActive(true).SetLocalScale(1);
    Tweens::Scale(*_checkpoint, 0, 0.3f).SetEase(Ease::InBack).SetDelay(delay);
    _tick->SetActive(true).SetLocalScale(0);
    Tweens::Scale(*_tick, 1, 0.3f).SetEase(Ease::OutBack).SetDelay(delay + 0.3f);
    Tweens::NewSequence(*this).AppendInterval(delay).AppendCallback([this] {
        _lidImage->Object().SetActive(false);
        Tweens::PunchScale(_giftImage->Object(), Vec2{0.2f, 0.2f}, 0.4f);
    });
}

void UIDailyRewardV2PanelGift::OnClickGift()
{
    // Runs before the toggle, so the listener still finds this bubble as it was before the tap.
    if (onTap)
        onTap(*this);
    _bubble->Toggle();
}

void UIDailyRewardV2PanelGift::ForceCloseBubble()
{
    if (_bubble)
        _bubble->SetBubble(false);
}

UIDailyRewardV2PanelGiftBubble& UIDailyRewardV2PanelGiftBubble::Build(SceneObject& object)
{
    auto& made = object.Add<UIDailyRewardV2PanelGiftBubble>();
    made.bubble = UIBubbleMiniReward::Build(object.AddChild("Bubble"));
    made.bubble->ItemScale = 0.8f;
    return made;
}

void UIDailyRewardV2PanelGiftBubble::Init(const DailyRewards& rewards)
{
    items = Icons(rewards);
    Refresh();
}

// A negative id removes the tile. The rewards given to Init are stored apart, so either can change
// without the other being passed again.
void UIDailyRewardV2PanelGiftBubble::SetTile(int id)
{
    tileId = id;
    state = id >= 0 ? "tile" : "no-tile";
    Refresh();
}

void UIDailyRewardV2PanelGiftBubble::Refresh()
{
    // A copy, so that the tile is added for this showing only and does not pile up in `items` with
    // each refresh.
    std::vector<CustomUtils::RewardEntry> shown = items;
    if (tileId >= 0)
        shown.push_back({{.Sprite = TileSprite(tileId)}, "Tile"});
    bubble->InitItems(shown);
}

void UIDailyRewardV2PanelGiftBubble::SetBubble(bool shown)
{
    bubble->SetBubble(shown);
}

void UIDailyRewardV2PanelGiftBubble::Toggle()
{
    bubble->SetBubbleAuto();
}

bool UIDailyRewardV2PanelGiftBubble::IsShown() const
{
    return bubble->Object().IsActiveSelf();
}

float UIDailyRewardV2PanelGiftBubble::BoxWidth() const
{
    return bubble->BoxWidth();
}

void UIDailyRewardV2PanelGiftBubble::ShiftBox(float x)
{
    bubble->ShiftBox(x);
}

} // namespace quorvel
