/*
 * Builds the rows of the reward track and keeps them in step with the player's progress. A row
 * sets a normal and a premium cell on either side of a level marker, and each cell carries a
 * bubble that can list a bundle's items. The templates make the objects and fill in the refs;
 * after that the configuration calls put in icons, texts and items, and the state calls, which may
 * be repeated, show progress either at once or animated. Taps go from a cell to the pass's screen,
 * which is looked up at the moment of the tap.
 */
#include "progression/pass/BattlePassRows.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "progression/pass/UIBattlePass.h"

namespace quorvel::BattlePasses {
namespace {

using namespace kit;
using namespace theme;

// The row's size is worked out from this and from the marker's size, so a change here widens or
// heightens the whole row.
constexpr Vec2 CellSize{380, 340};
/// Fits under a cell's icon.
constexpr kit::ButtonSize ClaimSize{{260, 120}, 44};
constexpr Vec2 IconSize{124, 124};
// As high as a cell, so the bar behind the level runs the cell's full height.
constexpr Vec2 MarkerSize{120, 340};
// Counted from the start of the opening, so the 0.3 seconds of popping in are part of it.
constexpr float PopSeconds = 3;
/// Over the list, and over the lesson's veil, so that the first row's bubbles show whole while the list is at its top.
constexpr int UnmaskedPopOrder = 162;

// The entry brings its own scale and offset, and the offset counts from a point 84 above the
// anchor: scale 1 and position {0, 0} give a 124 by 124 icon at {0, 84}. An entry without a sprite
// hides the picture.
void ShowIcon(Image& image, const IconData& data, Vec2 size)
{
    image.Picture = data.t1.Sprite;
    image.Type = ImageType::Contain;
    image.Object().SetSizeDelta(size * data.t1.Scale);
    image.Object().SetAnchoredPosition(Vec2{data.t1.Position.x, data.t1.Position.y + 84});
    image.Object().SetActive(bool(data.t1.Sprite));
}

/// Pops a hidden object in, or shrinks a shown one away.
Tween Pop(SceneObject& object, bool shown, float seconds)
{
    if (shown) {
        object.SetActive(true);
        object.SetLocalScale(Vec2{0, 0});
        return Tweens::Scale(object, 1, seconds).SetEase(Ease::OutBack);
    }
    return Tweens::Scale(object, 0, seconds).SetEase(Ease::InBack).OnComplete([&object] {
        object.SetActive(false);
        // Back to full scale once hidden, so that a later plain SetActive(true) doesn't show the
        // object at scale 0.
        object.SetLocalScale(Vec2{1, 1});
    });
}

} // namespace

// Only the disc follows `size`; the lock stays 48 across. A cell's disc of 78 is thus 30 wider
// than its lock, and the marker's disc of 72 is 24 wider.
kit::Piece LockBadge(float size)
{
    constexpr float LockSize = 48;
    return Stack(Surface{.shape = Disc(), .color = Ink},
                 Picture{.sprite = Icon::Lock(), .size = {LockSize, LockSize}, .tint = White}) |
           Size({size, size});
}

void AAATEMP::SendToFrontUseCanvasOverriding(const Component& component, bool overriding, int sortingOrder)
{
    SceneObject& object = component.Object();
    if (overriding) {
        object.GetOrAdd<Canvas>().SortingOrder = sortingOrder;
    } else if (const Ref<Canvas> canvas = object.Get<Canvas>()) {
        // Clears the order but keeps the canvas, so the next lift can use it again.
        canvas->SortingOrder.reset();
    }
}

// The bubble.

kit::Piece UIPopController::Template(Ref<UIPopController>* into)
{
    // The ref behind `into` is filled when the piece is built, not when this returns.
    return Custom{"Bubble", [into](SceneObject& object) {
                      UIPopController& pop = *(*into = object.Add<UIPopController>());
                      Stack(Surface{.shape = Pill(), .color = Night.WithAlpha(0.85f)} | Fill(),
                            Row() | Spacing(Step) | Padding(Insets::Symmetric(2 * Step, Step)) |
                                Into(&pop._miniIconsParent))
                          .Build(object)
                          .Fill();
                      // A starting size only; InitPopItems sets the width to suit the items.
                      object.SetSizeDelta({360, 120});
                      // Added up front, so that lifting the bubble later only has to set this
                      // canvas's order.
                      object.GetOrAdd<Canvas>();
                  }};
}

void UIPopController::InitPopItems(const std::vector<IconData>& items)
{
    SceneObject& parent = *_miniIconsParent;
    // The loop ends only because DestroyNow takes the child out at once; a removal put off to
    // later would leave the count unchanged.
    while (parent.ChildCount() > 0)
        parent.Child(0).DestroyNow();
    for (const IconData& item : items) {
        (Row(Picture{.sprite = item.t1.Sprite, .size = {72, 72}},
             Text{.text = item.t2, .style = OneLine(OnScenery(TextSize::Caption))}) |
         Spacing(Step / 2))
            .Build(parent);
    }
    // 200 units for each item, and never less than 200: three items give 600, while one item or an
    // empty list gives 200.
    Object().SetSizeDelta({std::max(200.f, 200.f * float(items.size())), 120});
}

// Opens the bubble from a tenth of its size and starts the countdown that OnUpdate runs. Calling
// it on an open bubble plays the motion and the full 3 seconds again.
void UIPopController::ZoomOutAnimOnEnable()
{
    // A closing tween still under way would otherwise end by hiding the bubble that is being
    // opened.
    Tweens::Kill(Object());
    Object().SetActive(true);
    Object().SetLocalScale(Vec2{0.1f, 0.1f});
    Tweens::Scale(Object(), 1, 0.3f).SetEase(Ease::OutBack);
    _activeCount = PopSeconds;
    _active = true;
}

void UIPopController::ZoomDisable()
{
    // Cleared before the shrinking starts, so IsOpen already answers false during those 0.3
    // seconds and a tap then opens the bubble again.
    _active = false;
    if (!Object().IsActiveSelf())
        return;
    // An opening tween that still ran would set the same scale as the closing one.
    Tweens::Kill(Object());
    Tweens::Scale(Object(), 0.1f, 0.3f).SetEase(Ease::InBack).OnComplete([this] { Object().SetActive(false); });
}

void UIPopController::OnUpdate()
{
    if (!_active)
        return;
    // Closing starts once per opening, since ZoomDisable clears the flag tested above and the
    // countdown then rests.
    _activeCount -= Time::Delta();
    if (_activeCount < 0)
        ZoomDisable();
}

// The cell.

kit::Piece UIReward::Template(Ref<UIReward>* into, bool isPremium)
{
    return Custom{
        isPremium ? "PremiumReward" : "NormalReward", [into, isPremium](SceneObject& object) {
            UIReward& cell = *(*into = object.Add<UIReward>());
            // Set here and nowhere else. InitState takes from it whether the cell needs premium
            // and whether it can have a glow and a lock.
            cell._isPremium = isPremium;
            object.SetSizeDelta(CellSize);
            const auto look = Stack(
                Raised{.shape = RoundedBox(3 * Step), .finish = isPremium ? Rewarding : Quiet, .face = &cell._face},
                Surface{.shape = RoundedBox(3 * Step), .color = Sunlight} | Fill(Insets::All(Step)) |
                    Into(&cell._glow) | Hidden(),
                // Both stand clear of the Claim button, which overhangs the cell's bottom edge.
                Picture{.into = &cell._icon, .size = IconSize} | At(Anchor::Center, {0, 50}),
                Text{.into = &cell._text, .style = OneLine(OnPaper(TextSize::Small))} | At(Anchor::Bottom, {0, 100}));
            Pressable{.into = &cell._bgButton,
                      .name = isPremium ? "PremiumItem" : "NormalItem",
                      .look = look | Fill(),
                      .onClick =
                          [&cell] {
                              // With no screen found, the tap does nothing.
                              if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
                                  screen->OnClickBg(cell);
                          },
                      // The screen sounds the taps that it takes.
                      .sound = Silent}
                .Build(object)
                .Fill();
            (Stack(Surface{.shape = Disc(), .color = Leaf},
                   Picture{.sprite = Icon::Tick(), .size = {60, 60}, .tint = White}) |
             Size({96, 96}) | Into(&cell._tickObject) | At(Anchor::Center, {0, 20}) | Hidden())
                .Build(object);
            (LockBadge(CellLockSize) | Named("PremiumLock") | Into(&cell._lockIcon) | At(Anchor::TopRight, {-18, -18}) |
             Hidden())
                .Build(object);
            (kit::Button{.into = &cell._claimButton,
                         .name = "Collect",
                         .text = "Claim",
                         .size = ClaimSize,
                         .onClick = [&cell] { cell.OnClickClaim(); },
                         .sound = Silent} |
             At(Anchor::Bottom, {0, 10}) | Hidden())
                .Build(object);
            (UIPopController::Template(&cell._popController) | At(Anchor::Top, {0, 72}) | Hidden()).Build(object);
            // Where the lesson points: the driver and the player both follow it to the cell.
            (Picture{.sprite = Art::Arrow(), .size = {96, 96}} | Named("PointerArrow") | Into(&cell._pointer) |
             At(Anchor::Center, {0, -60}) | Hidden())
                .Build(object);
        }};
}

void UIReward::OnEnabled()
{
    // Hidden without a tween, so a bubble that was open when the cell was switched off doesn't
    // come back with it.
    _popController->Object().SetActive(false);
}

// Call it before InitState, which drops the bundle mark of a claimed reward; calling this again
// sets the mark anew. Empty `multiItems` make a plain reward, whose bubble doesn't open on a tap.
void UIReward::InitReward(int iRewardLevel, const IconData& iconTextData, const std::vector<IconData>& multiItems)
{
    _iRewardLevel = iRewardLevel;
    ShowIcon(*_icon, iconTextData, IconSize);
    _text->SetText(iconTextData.t2);
    _isMultiItem = !multiItems.empty();
    if (_isMultiItem) {
        _popController->InitPopItems(multiItems);
        SetPopMaskable(true);
    }
}

// Shows the cell for the given progress and can be called again after each change. With `isAnim`,
// only a claim button that newly appears is animated; the glow, lock and grey are set at once
// either way.
void UIReward::InitState(bool isPremiumBought, bool isReachedLevel, bool isClaimed, bool isAnim)
{
    SceneObject& claim = _claimButton->Object();
    // The premium track needs both conditions, the normal one only the level. A premium cell at a
    // reached level without premium keeps its button hidden and shows its lock.
    const bool isOpen = (!_isPremium || isPremiumBought) && isReachedLevel;
    if (isOpen) {
        _claimButton->SetInteractable(!isClaimed);
        // A button already on show doesn't pop in again when a cell that was claimable before is
        // refreshed.
        if (isAnim && !isClaimed && !claim.IsActiveSelf()) {
            _fx = Pop(claim, true, 0.6f);
            if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
                screen->SpawnParicleReachedLevelUnlock(*this);
        } else if (!bool(_fx)) {
            // Skipped while `_fx` tests true, because setting the state and scale here would cut
            // across the button's motion.
            claim.SetActive(!isClaimed);
            claim.SetLocalScale(Vec2{1, 1});
        }
    } else {
        claim.SetActive(false);
        _claimButton->SetInteractable(false);
    }
    // Shown on every unclaimed premium cell, even before its level is reached or premium is
    // bought.
    _glow->SetActive(_isPremium && !isClaimed);
    _lockIcon->SetActive(_isPremium && !isPremiumBought);
    _face->Greyscale = isClaimed;
    _icon->Greyscale = isClaimed;
    if (!bool(_fx))
        _tickObject->SetActive(isClaimed);
    if (isClaimed) {
        // A claimed bundle counts as a plain reward from now on, so taps no longer open its
        // bubble.
        _isMultiItem = false;
        _popController->ZoomDisable();
    } else if (!_isMultiItem) {
        _popController->ZoomDisable();
    }
}

void UIReward::SetPopMaskable(bool maskable)
{
    _isMaskable = maskable;
    // Negated because `maskable` means clipped by the list, while the helper's flag means lifted
    // out of the clipping.
    AAATEMP::SendToFrontUseCanvasOverriding(*_popController, !maskable, UnmaskedPopOrder);
}

// Plays a claim in one second: the button shrinks for half of it, then the tick grows in its
// place. Keeping the sequence in `_fx` makes InitState leave both of them alone if a refresh
// arrives meanwhile.
void UIReward::SetClaimedStateFx()
{
    SceneObject& claim = _claimButton->Object();
    SceneObject& tick = *_tickObject;
    // A refresh made before the effect may already have swapped the button for the tick, so both
    // are put back to their starting state.
    claim.SetActive(true);
    tick.SetActive(false);
    _fx = Tweens::NewSequence(*this)
              .Append(Tweens::Scale(claim, 0, 0.5f).SetEase(Ease::InBack))
              .AppendCallback([&claim, &tick] {
                  claim.SetActive(false);
                  // The button is hidden by now; its scale is restored for the next time it shows.
                  claim.SetLocalScale(Vec2{1, 1});
                  tick.SetActive(true);
                  tick.SetLocalScale(Vec2{0, 0});
              })
              .Append(Tweens::Scale(tick, 1, 0.5f).SetEase(Ease::OutBack));
}

void UIReward::ForceEnableLock(bool enable)
{
    // Holds only until the next InitState, which sets the lock from the premium state again.
    _lockIcon->SetActive(enable);
}

Vec2 UIReward::GetLockPosition() const
{
    return _lockIcon->Position();
}

// Changes nothing in the cell itself: the screen gets the level and the track and decides what
// follows.
void UIReward::OnClickClaim()
{
    if (const Ref<UIBattlePass> screen = UIBattlePass::Find())
        screen->OnClickClaim(_iRewardLevel, _isPremium);
}

void UIReward::OnClickTogglePop()
{
    if (!_isMultiItem)
        return;
    if (_popController->IsOpen())
        _popController->ZoomDisable();
    else
        _popController->ZoomOutAnimOnEnable();
    // Applies the masking last chosen once more, so the bubble is drawn in the right layer after
    // each toggle.
    SetPopMaskable(_isMaskable);
}

void UIReward::ShowPointer(bool shown)
{
    _pointer->SetActive(shown);
}

bool UIReward::IsPointerShown() const
{
    return _pointer->IsActiveSelf();
}

// The row.

kit::Piece UIRewardPair::Template(Ref<UIRewardPair>* into)
{
    return Custom{"RewardPair", [into](SceneObject& object) {
                      UIRewardPair& row = *(*into = object.Add<UIRewardPair>());
                      // The yellow bar lies over a shaded one of the same size, so the part not
                      // yet filled shows the shade.
                      const auto marker =
                          Stack(Surface{.shape = RoundedBox(Step), .color = Shade} | Size({24, MarkerSize.y}),
                                Surface{.into = &row._centerYellowBar, .shape = RoundedBox(Step), .color = Honey} |
                                    Size({24, MarkerSize.y}),
                                Surface{.shape = Pill(), .color = Honey} | Size({96, 24}) | Into(&row._line) |
                                    At(Anchor::Center, {0, 0}) | Hidden(),
                                Stack(Surface{.shape = Disc(), .color = Paper}) | Size({120, 120}),
                                Stack(Surface{.shape = Disc(), .color = Honey}) | Size({120, 120}) |
                                    Into(&row._centerYellowIcon) | Hidden(),
                                Text{.into = &row._levelText, .style = OneLine(OnPaper(TextSize::Body))},
                                Picture{.sprite = Art::Star(), .size = {90, 90}} | Into(&row._star) | Hidden(),
                                LockBadge(72) | Into(&row._lockIcon) | At(Anchor::Bottom, {0, -24}) | Hidden());
                      (Row(UIReward::Template(&row._normalUIReward, false), marker | Size(MarkerSize),
                           UIReward::Template(&row._premiumUIReward, true)) |
                       Spacing(2 * Step))
                          .Build(object);
                      // The fill then grows downwards: 0.5 reaches the middle of the marker, and 1
                      // its lower edge.
                      row._centerYellowBar->FillOrigin = FillFrom::Top;
                      // Two cells and the marker come to 880, and the 4 steps are the two gaps of
                      // 2 steps between the three pieces.
                      object.SetSizeDelta({CellSize.x * 2 + MarkerSize.x + 4 * Step, CellSize.y + 2 * Step});
                  }};
}

// Sets what doesn't depend on progress. InitData follows it, since the cells' claimed and locked
// looks come from there.
void UIRewardPair::InitRewardConfig(int iRewardLevel, const IconData& normalIconText,
                                    const std::vector<IconData>& normalMinis, const IconData& premiumIconText,
                                    const std::vector<IconData>& premiumMinis, bool isEnd)
{
    _rewardLevel = iRewardLevel;
    // Level 0 shows the star in place of a number.
    _levelText->SetText(iRewardLevel > 0 ? std::to_string(iRewardLevel) : std::string());
    _star->SetActive(iRewardLevel == 0);
    _normalUIReward->InitReward(iRewardLevel, normalIconText, normalMinis);
    _premiumUIReward->InitReward(iRewardLevel, premiumIconText, premiumMinis);
    (void)isEnd;
    RemoveTutorialArrow();
}

void UIRewardPair::InitData(bool isPremiumBought, bool isReachedLevel, bool isOverReachedLevel,
                            bool isAfterReachedLevel, bool isClaimedNormal, bool isClaimedPremium, bool isLastPair,
                            float duration, bool isAnim, bool isAnimFirst, bool isAnimLast)
{
    _normalUIReward->InitState(isPremiumBought, isReachedLevel, isClaimedNormal, isAnim);
    _premiumUIReward->InitState(isPremiumBought, isReachedLevel, isClaimedPremium, isAnim);
    // The upper half of the bar leads to this level and the lower half on to the next. A level not
    // reached gives 0, the level just reached 0.5, and one already passed 1, except in the last
    // row, which has no next level and stays at 0.5.
    const float target = isReachedLevel && isOverReachedLevel ? (isLastPair ? 0.5f : 1.f) : isReachedLevel ? 0.5f : 0.f;
    // Two running fills would both write FillAmount, and an old one would also spoil a value set
    // at once.
    _barTween.Kill();
    if (!isAnim) {
        _centerYellowBar->FillAmount = target;
    } else {
        // With a duration of 1, the first row waits 0.25 seconds and fills in 0.5, a middle row
        // takes 1, and the last takes 0.5. The easing speeds up in the first row, stays even
        // between and slows down in the last; a row that is both first and last eases as the
        // first.
        const float seconds = isAnimFirst || isAnimLast ? duration / 2 : duration;
        const Ease ease = isAnimFirst ? Ease::InQuad : isAnimLast ? Ease::OutQuad : Ease::Linear;
        // Starts from the fill as it stands, so a tween cut short goes on without a jump.
        _barTween = Tweens::Value(*this, _centerYellowBar->FillAmount, target, seconds,
                                  [this](float fill) { _centerYellowBar->FillAmount = fill; })
                        .SetDelay(isAnimFirst ? duration / 4 : 0)
                        .SetEase(ease);
    }
    // An animated call only ever brings the disc in; hiding it again takes a call without
    // animation.
    if (isAnim && isReachedLevel && !_centerYellowIcon->IsActiveSelf())
        Pop(*_centerYellowIcon, true, 0.6f);
    else if (!isAnim)
        _centerYellowIcon->SetActive(isReachedLevel);
    // Marks the level where progress stands now: reached, not yet passed, and not the last.
    _line->SetActive(isReachedLevel && !isOverReachedLevel && !isLastPair);
    // Animates only a change: a lock already in the wanted state is left as it is.
    if (isAnim && isAfterReachedLevel && !_lockIcon->IsActiveSelf())
        Pop(*_lockIcon, true, 0.6f);
    else if (isAnim && !isAfterReachedLevel && _lockIcon->IsActiveSelf())
        Pop(*_lockIcon, false, 0.3f);
    else if (!isAnim)
        _lockIcon->SetActive(isAfterReachedLevel);
}

Vec2 UIRewardPair::GetRewardFXPosition(bool isPremium) const
{
    return GetUIReward(isPremium).Object().Position();
}

// Switches the other cell's pointer off, so a row points at one cell at a time.
void UIRewardPair::SetUpTutorialArrow(bool isPremium)
{
    GetUIReward(isPremium).ShowPointer(true);
    GetUIReward(!isPremium).ShowPointer(false);
}

void UIRewardPair::RemoveTutorialArrow()
{
    _normalUIReward->ShowPointer(false);
    _premiumUIReward->ShowPointer(false);
}

void UIRewardPair::SetPopMaskable(bool masked)
{
    _normalUIReward->SetPopMaskable(masked);
    _premiumUIReward->SetPopMaskable(masked);
}

} // namespace quorvel::BattlePasses
