/*
 * A round bee button whose whole look follows from the user profile. Refresh reads the time left
 * of a free period, the number of bees and the highest level, and switches the level tag, the
 * plus, the number and the timer accordingly. It runs when the number of bees changes, when a
 * screen sets the button up, and when a free period's countdown ends.
 */
#include "ui/screens/gameplay/boosters/BeeButton.h"

#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "ui/kit/Kit.h"
#include "ui/screens/gameplay/boosters/ItemBooster.h"
#include "ui/widgets/UITimer.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr int UnlockLevel = 49;

} // namespace

kit::Piece BeeButton::Piece(kit::Out<BeeButton> into)
{
    return kit::Custom{"BeeButton", [into](SceneObject& object) {
                           auto& button = object.Add<BeeButton>();
                           button.Build();
                           // It stays hidden until the first Refresh has decided whether there is
                           // anything to show.
                           into(button).SetActive(false);
                       }};
}

void BeeButton::Build()
{
    using namespace kit;
    SceneObject& disc = IconButton{.into = &BtnAddMore,
                                   .name = "AddBees",
                                   .icon = theme::Emoji::Bee(),
                                   .size = ItemBooster::Size,
                                   .onClick = [this] { HandleAddMoreClick(); },
                                   .sound = Silent}
                            .Build(Object());
    // The outer object takes over the size of the disc, so that whatever lays it out reserves the
    // right room.
    Object().SetSizeDelta(disc.SizeDelta());

    const Modifier corner = At(Anchor::TopRight, {-Step, -Step});
    const Modifier foot = At(Anchor::Bottom, {0, -Step});
    ObjLevel49 = (Tag{.text = fmt::format("Level {}", UnlockLevel)} | foot).Build(disc);
    ObjAddMore = (Stack(Surface{.shape = theme::Disc(), .color = theme::Leaf},
                        Picture{.sprite = theme::Icon::Plus(), .size = {48, 48}}) |
                  Size({66, 66}) | corner)
                     .Build(disc);

    Ref<TagView> number;
    Ref<TagView> time;
    // The number and the infinity sign share one corner, so Refresh must show only one of them at
    // a time.
    ObjNumberFree =
        (Stack(Tag{.into = &number, .color = theme::Berry} | corner,
               Tag{.into = &IconInfinite, .text = "∞", .color = theme::Berry} | corner, Tag{.into = &time} | foot) |
         Fill())
            .Build(disc);
    TxtNumberFree = number;
    // The timer sits on the tag's own object, so hiding that object hides the time as well.
    UITimerIns = time->Object().Add<UITimer>();
    UITimerIns->txtTimer = time->Label;
}

void BeeButton::OnCreated()
{
    GameE().BeeNumberChanged.Add(*this, &BeeButton::Refresh);
}

void BeeButton::HandleAddMoreClick() const
{
    // The whole disc can be pressed, but it reacts only while the plus is shown. That is why the
    // button itself is silent and the sound is played here, after the check.
    if (!ObjAddMore->IsActiveSelf())
        return;
    GameE().OnBtnAddBeeClick();
    Sound().PlaySfxButton();
}

void BeeButton::SetupBeeButtonGameover()
{
    showsPeriodOnly = false;
    Refresh();
}

void BeeButton::SetupBeeButtonMainMenu()
{
    // With this set, the button appears only during a free period, whatever the number of bees or
    // the level.
    showsPeriodOnly = true;
    Refresh();
}

void BeeButton::Refresh()
{
    const UserProfile& profile = *UserProfile::Instance();
    const std::int64_t left = profile.BeesFreeTimeLeft();
    const bool isPeriod = left > 0;
    const bool hasBees = profile.NumberBeesFree() > 0;
    const bool unlocked = profile.HighestLevel() >= UnlockLevel;

    // Outside a free period, level 60 with no bees shows the plus, and with 3 bees the number 3.
    // Level 30 with 2 bees shows the level tag and no number, as the bees are still locked. During
    // a free period all of this gives way to the infinity sign and the timer, even below the
    // unlock level.
    Object().SetActive(isPeriod || (!showsPeriodOnly && (hasBees || unlocked)));
    ObjLevel49->SetActive(!isPeriod && !unlocked);
    ObjAddMore->SetActive(!isPeriod && unlocked && !hasBees);
    ObjNumberFree->SetActive(isPeriod || (unlocked && hasBees));

    IconInfinite->SetActive(isPeriod);
    TxtNumberFree->SetText(isPeriod ? "" : std::to_string(profile.NumberBeesFree()));
    UITimerIns->Object().SetActive(isPeriod);
    if (isPeriod) {
        // The text is set at once so that the tag does not show an old time before the countdown
        // first updates it. When the time is up, Refresh reads the profile again and returns to
        // the number, the plus or the level tag.
        UITimerIns->txtTimer->SetText(UITimer::Format(double(left), true));
        UITimerIns->SetTimerCountdown(float(left), [this] { Refresh(); });
    }
}

} // namespace quorvel
