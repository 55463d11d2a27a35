/*
 * Builds a booster's round button and keeps its badges in step with the profile: a count of free
 * uses, or else a price. Piece adds the component and runs Build, which makes the parts that
 * OnCreated and the later updates dereference. UpdateBoosterInfo decides what shows, and runs at
 * creation, on OnChangeBoosterAmount and from SetInUse. A tap is passed on to GameCore; nothing is
 * spent here.
 */
#include "ui/screens/gameplay/boosters/ItemBooster.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/kit/Kit.h"
#include "ui/screens/gameplay/boosters/BeeButton.h"

namespace quorvel {

namespace {

struct Kind {
    const char* name;
    theme::EmojiText icon;
    int price;
};

constexpr Kind KindOf(BoosterType type)
{
    switch (type) {
    case BoosterType::HINT: return {"Hint", theme::Emoji::Hint, GameSettings::HINT_PRICE};
    case BoosterType::BULLEYES: return {"Bullseye", theme::Emoji::Bullseye, GameSettings::BULLEYES_PRICE};
    case BoosterType::FIRECRACK: return {"Firecracker", theme::Emoji::Firecracker, GameSettings::FIRECRACK_PRICE};
    // Bees end up here, as would a value without a case of its own.
    default: return {"Bees", theme::Emoji::Bee, 200};
    }
}

bool IsBeePeriod()
{
    return UserProfile::Instance()->BeesFreeTimeLeft() > 0;
}

} // namespace

kit::Piece ItemBooster::Piece(BoosterType type, kit::Out<ItemBooster> into)
{
    return kit::Custom{"ItemBooster", [=](SceneObject& object) {
                           auto& booster = object.Add<ItemBooster>(type);
                           booster.Build();
                           into(booster);
                       }};
}

void ItemBooster::Build()
{
    using namespace kit;
    const Kind kind = KindOf(CurrentBoosterType);
    Object().Add<Canvas>();
    ObjectGroup[0] = IconButton{.into = &BoosterButton,
                                .name = kind.name,
                                .icon = kind.icon(),
                                .size = Size,
                                .onClick = [this] { HandleBoosterClick(); },
                                .sound = Silent,
                                .repeats = CurrentBoosterType == BoosterType::HINT}
                         .Build(Object());

    // The free badges hang on the icon's parent, so they sit at the corners of that object and not
    // of the outer one.
    SceneObject& look = *BoosterButton->Icon->Object().Parent();
    const auto free = Stack(
        Tag{.into = &TxtNumberFreeBooster, .color = theme::Berry} | At(Anchor::TopRight, {-Step, -Step}),
        Tag{.into = &IconFree, .text = "FREE", .color = theme::LeafEdge} | At(Anchor::Bottom, {0, -Step}) | Hidden());
    // Hidden until UpdateBoosterInfo has a count to judge by.
    ObjFreeBooster = (free | Fill() | Hidden()).Build(look);

    ObjCostBooster = BoosterButton->Caption->Object();
    TxtCost = BoosterButton->Caption->Label;
    IconCost = (Picture{.sprite = theme::Emoji::Coin(), .size = {42, 42}} | Hidden()).Build(*ObjCostBooster);
    // Placed first among its siblings, so the coin comes ahead of the label the caption already
    // had.
    IconCost->SetSiblingIndex(0);
    Spacing(6).apply(*ObjCostBooster);

    // For other types ObjectGroup[1] stays empty, so it may be used for bees alone.
    if (CurrentBoosterType == BoosterType::BEES)
        BeeButton::Piece(&ObjectGroup[1]).Build(Object());
}

void ItemBooster::OnCreated()
{
    SetupCostBooster();
    UpdateBoosterInfo();
    GameE().OnChangeBoosterAmount.Add(*this, &ItemBooster::UpdateBoosterInfo);
}

void ItemBooster::SetupCostBooster()
{
    TxtCost->SetText(std::to_string(KindOf(CurrentBoosterType).price));
}

int ItemBooster::FreeCount() const
{
    UserProfile& profile = *UserProfile::Instance();
    switch (CurrentBoosterType) {
    case BoosterType::HINT: return profile.NumberHintFree();
    case BoosterType::BULLEYES: return profile.NumberBulleyesFree();
    case BoosterType::FIRECRACK: return profile.NumberFirecrackFree();
    // A free period counts as one free use, so a player with 0 bees still gets the free badge
    // while it runs.
    case BoosterType::BEES: return IsBeePeriod() ? 1 : profile.NumberBeesFree();
    default: return 0;
    }
}

// Out of use, exactly one badge shows: a count of 2 gives the free badge, 0 gives the price. In
// use, both are hidden, though the number is still written.
void ItemBooster::UpdateBoosterInfo()
{
    const int count = FreeCount();
    ObjFreeBooster->SetActive(count > 0 && !isInUse);
    ObjCostBooster->SetActive(count <= 0 && !isInUse);
    UpdateNumberBooster(count);

    if (CurrentBoosterType != BoosterType::BEES) {
        IconFree->SetActive(count > 0);
        IconCost->SetActive(count <= 0);
        return;
    }
    // The two looks trade places: the normal button goes as a free period starts, which is when
    // the bee button shows itself.
    ObjectGroup[0]->SetActive(!IsBeePeriod());
    ObjectGroup[1]->Get<BeeButton>()->SetupBeeButtonMainMenu();
}

void ItemBooster::UpdateNumberBooster(int numberFree)
{
    TxtNumberFreeBooster->SetText(std::to_string(numberFree));
}

// The button takes taps only if both flags allow it, so leaving use does not enable a booster that
// is still unavailable. The badges depend on isInUse and are refreshed here; SetAvailable has no
// need to.
void ItemBooster::SetInUse(bool inUse)
{
    isInUse = inUse;
    BoosterButton->SetInteractable(!isInUse && available);
    UpdateBoosterInfo();
}

void ItemBooster::SetAvailable(bool isAvailable)
{
    available = isAvailable;
    BoosterButton->SetInteractable(!isInUse && available);
}

void ItemBooster::Shake() const
{
    Tweens::ShakePosition(BoosterButton->Object(), 0.3f, {.strength = {30, 0}, .vibrato = 20});
}

void ItemBooster::HandleBoosterClick() const
{
    GameCore& core = *GameCore::Instance();
    switch (CurrentBoosterType) {
    case BoosterType::HINT: return core.OnBtnHintClick();
    case BoosterType::BULLEYES: return core.OnBtnBulleyesBooster();
    case BoosterType::FIRECRACK: return core.OnFirecrackClick();
    default: return;
    }
}

} // namespace quorvel
