// The gameplay screen's template and its animations.

#include "engine/input/HitTest.h"
#include "engine/motion/Animator.h"
#include "game/WorldLayout.h"
#include "game/wheel/ShakeBooster.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/CanvasValidator.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/kit/Kit.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/gameplay/LevelScenery.h"
#include "ui/screens/gameplay/bonus/BonusWordEffect.h"
#include "ui/screens/gameplay/boosters/ItemBooster.h"
#include "ui/screens/gameplay/boosters/UIEffectBooster.h"
#include "ui/widgets/motion/ShowAnimations.h"

namespace quorvel {

using namespace kit;

namespace {

// The round buttons beside the wheel share the booster's size, so that they line up and the arrow
// spots can be measured from it.
constexpr float Diameter = ItemBooster::Size;

// The rows of the buttons beside the wheel, from its centre.
constexpr float FeatureRow = 504;
constexpr float UpperRow = 312;
constexpr float MiddleRow = 24;
constexpr float LowerRow = -276;

/// How far a group moves to leave the screen.
constexpr float Away = 300;

/// The anchor that follows a point of the world, on a screen of any shape and with or without the banner.
constexpr Vec2 AnchorOf(Vec2 world)
{
    // The world's origin falls on the centre of the screen, and a point at DesignHalfSize.x lies
    // half the width further, on the right edge.
    return Anchor::Center + world * Vec2{0.5f / Camera::DesignHalfSize.x, 0.5f / Camera::DesignHalfSize.y};
}

Modifier InRow(float y, float x = 0)
{
    return At(Anchor::Center, {x, y});
}

/// Beside the button of that row, on the side of the wheel.
Piece ArrowSpot(Ref<SceneObject>* into, float row, float towardWheel)
{
    // The sign of towardWheel gives the direction: 1 on the left side and -1 on the right. The
    // spot lies two steps beyond the button's rim, and a fraction such as -0.7 brings it closer
    // in.
    return Stack() | InRow(row, towardWheel * (Diameter / 2 + 2 * Step)) | Into(into);
}

/// Has the back key press its object's button, whenever a finger could.
class BackkeyTap : public IBackkeyItem {
    // Looks at what is topmost over the middle of the button, as a finger there would. The graphic
    // hit may be a child such as the icon, so its parents are searched for the button. If
    // something else covers it or nothing is hit, the key press does nothing.
    void OnBackkeyPress() override
    {
        const auto button = Object().Get<quorvel::Button>();
        const auto top = TopmostAt(Object().Position());
        if (top && top->graphic->Object().GetInParents<quorvel::Button>() == button)
            button->Click();
    }
};

} // namespace

// Composes the scenery and the three groups of buttons, then sets up what depends on them. The
// steps after Compose use references that the pieces fill in while they are built, so they cannot
// move ahead of it.
void GameplayUI::Build()
{
    // In units of the world, to either side of its middle. The two sides thus keep level with the
    // wheel on screens of other proportions.
    constexpr float SideX = 5.8f;
    Ref<SceneObject> buttons;
    // The scenery stays outside the group that carries the CanvasGroup, so SetupDisableClickGO
    // acts on the buttons without touching it.
    Compose(kit::Screen{}, LevelScenery::Piece(&scenery),
            Stack(TopBar() | Fill() | Into(&topBar),
                  LeftSide() | At(AnchorOf({-SideX, WorldLayout::WheelCenter.y})) | Into(&leftSide),
                  RightSide() | At(AnchorOf({SideX, WorldLayout::WheelCenter.y})) | Into(&rightSide)) |
                Fill() | With<Canvas>() | With<CanvasGroup>(&CanvasGroupComponent) | Into(&buttons));

    BtnMissionVarA = features[ButtonSlot::MissionVarA];
    BtnMissionVarB = features[ButtonSlot::MissionVarB];
    WA4HBtn = features[ButtonSlot::WatchAdsForHint];
    // Dereferences the bonus word button and its badge, both of which LeftSide has filled by now.
    BWEffect = BonusWordEffect::Build(Object().AddChild("BonusWordEffect").Fill(), *HiddenWordObj, *TxtNumberBonus);
    BuildPickingModes();
    DefineAnimations();

    Object().Add<CanvasValidator>(CanvasOpenMask::GAMEPLAY).AllCanvas = {buttons};
    Object().Add<ShakeBooster>();
    // Bound at the end, so that whoever reaches the screen through the port finds its fields
    // filled.
    Bind<GameplayScreenPort>(*this);
}

Piece GameplayUI::TopBar()
{
    const auto label = [](Out<TextLabel> into, float size, float y) {
        return Text{.into = into, .style = theme::OneLine(theme::OnScenery(size))} | Width(390) |
               At(Anchor::Top, {0, y});
    };
    // The home button is silent because BackToHomeActionPhase plays the sound itself, once it
    // knows that the press really leaves the level. The dictionary button stays hidden until
    // SetDictionaryButtonActive shows it.
    return Stack(IconButton{.into = &btnHome,
                            .name = "Home",
                            .drawing = theme::Icon::Back(),
                            .onClick = [this] { BackToHomeActionPhase(); },
                            .sound = Silent} |
                     At(Anchor::TopLeft, {CornerX, TopBarY}) | With<Canvas>() | With<BackkeyTap>(),
                 IconButton{.into = &BtnDictionary, .name = "Dictionary", .icon = theme::Emoji::Book()} |
                     At(Anchor::TopLeft, {CornerX + CornerStep, TopBarY}) | With<Canvas>() | Hidden(),
                 label(&TxtLevelDisplay, theme::TextSize::Heading, TopBarY),
                 label(&TxtScore, theme::TextSize::Caption, TopBarY - 66));
}

Piece GameplayUI::LeftSide()
{
    // Has no onClick here: AddListener connects it to GameCore.
    const IconButton shuffle{.into = &BtnShuffle,
                             .name = "Shuffle",
                             .drawing = theme::Icon::Shuffle(),
                             .size = Diameter,
                             .sound = Silent,
                             .repeats = true};
    const IconButton bonusWords{.into = &HiddenWordObj,
                                .name = "BonusWords",
                                .icon = theme::Emoji::BonusWord(),
                                .size = Diameter,
                                .onClick = [this] { OnBtnBonusWordClick(); },
                                .sound = Silent};
    // Keeps the button's badge as the counter that SetBonusWordCounter writes to and that
    // BonusWordEffect is given.
    const Modifier keepCount{[this](SceneObject& button) { TxtNumberBonus = button.Get<RoundButton>()->Badge; }};

    // Both mission buttons occupy the same place. OnLevelStart turns off the one that does not
    // belong to the current variant.
    return Stack(features.Slot(ButtonSlot::MissionVarA) | InRow(FeatureRow) | With<Canvas>(),
                 features.Slot(ButtonSlot::MissionVarB) | InRow(FeatureRow) | With<Canvas>(),
                 shuffle | InRow(UpperRow) | With<Canvas>(),
                 ItemBooster::Piece(BoosterType::BULLEYES, &ItemBoosterBulleyes) | InRow(MiddleRow),
                 bonusWords | InRow(LowerRow) | With<Canvas>() | keepCount,
                 ArrowSpot(&PositionLeftArrowStep2, UpperRow, 1), ArrowSpot(&PositionLeftArrowStep6, MiddleRow, 1),
                 ArrowSpot(&PositionLeftArrowStep3, LowerRow, 1));
}

Piece GameplayUI::RightSide()
{
    // The bee button is built hidden and 300 to the right of its row, which is where
    // ShowBeeButton's first slide starts. Its arrow spot is raised by half a button and drawn
    // nearer, so it points at the button from above and aside.
    return Stack(Tag{.into = &No3LetterBonusObj, .text = "4+ letters", .color = theme::Shade} | InRow(FeatureRow, -24) |
                     Hidden(),
                 features.Slot(ButtonSlot::WatchAdsForHint) | InRow(FeatureRow) | With<Canvas>(),
                 ItemBooster::Piece(BoosterType::HINT, &ItemBoosterHint) | InRow(UpperRow),
                 ItemBooster::Piece(BoosterType::FIRECRACK, &ItemBoosterFirecrack) | InRow(MiddleRow),
                 ItemBooster::Piece(BoosterType::BEES, &ItemBoosterBees) | InRow(LowerRow, Away) | Hidden(),
                 ArrowSpot(&PositionRightArrowStep2, UpperRow, -1), ArrowSpot(&PositionRightArrowStep7, MiddleRow, -1),
                 ArrowSpot(&PositionArrowStep8, LowerRow + Diameter / 2, -0.7f));
}

// Prepares what changes while a booster is in use. For the bullseye that is a veil with a hint and
// a button to leave; for the firecracker it is a set of buttons that stop responding. Needs the
// sides and the top bar to be built, since it collects their canvases.
void GameplayUI::BuildPickingModes()
{
    // The veil lets the pointer through, to the tiles and to the home button.
    const Modifier letThrough{[](SceneObject& veil) { veil.Get<Image>()->BlocksPointer = false; }};
    // Built inside the buttons' group, so that it follows the group's blocking of the pointer. It
    // starts hidden and is handed to the bullseye's effect below.
    SceneObject& picking =
        (Stack(Veil{} | letThrough,
               SpeechBox{.text = "Tap a tile to\nreveal its letter", .tail = Tail::Up, .width = 600} |
                   At(AnchorOf(WorldLayout::WheelCenter)) | With<ZoomOutEnable>()) |
         Fill() | Order(theme::Order::Tutorial) | Named("Picking") | Hidden())
            .Build(CanvasGroupComponent->Object());
    // Takes the place of the bullseye button: both stand in the middle row of the left side, and
    // the lists below put them on opposite sides of the switch.
    const IconButton close{
        .into = &BtnCloseBulleyes, .name = "Close", .drawing = theme::Icon::Close(), .size = Diameter, .sound = Silent};
    SceneObject& leave = (close | InRow(MiddleRow) | Order(theme::Order::PickableTile) | Hidden()).Build(*leftSide);

    // Collects the canvases to be shut off from touches. The button that leaves the mode is
    // skipped, or there would be no way to tap it, and children without a canvas, such as the
    // arrow spots, are passed over.
    std::vector<Ref<Canvas>> others;
    for (const auto& side : {leftSide, rightSide}) {
        for (const auto& button : side->Children()) {
            if (const auto canvas = button->Get<Canvas>(); canvas && button != Ref(leave))
                others.push_back(canvas);
        }
    }
    // Sits in the top bar, which the loop over the two sides does not reach.
    others.push_back(BtnDictionary->Object().Get<Canvas>());

    // This list is handed over before the home button joins it. While a tile is being picked, home
    // must still respond, because BackToHomeActionPhase uses that press to leave the mode.
    UIBulleyesBoosterInstance = Object().Add<UIEffectBooster>(*ItemBoosterBulleyes);
    UIBulleyesBoosterInstance->ListObjectUseBooster = {picking, leave};
    UIBulleyesBoosterInstance->ListObjectNotUseBooster = {GetBullseyeObj()};
    UIBulleyesBoosterInstance->ListGraphicRaycastDisable = others;

    // The firecracker has no mode to leave, so home is shut off along with the rest.
    others.push_back(btnHome->Object().Get<Canvas>());
    UIFireCrackerBoosterInstance = Object().Add<UIEffectBooster>(*ItemBoosterFirecrack);
    UIFireCrackerBoosterInstance->ListGraphicRaycastDisable = others;
    // Only the board takes touches while the rocket flies: the other boosters say so by their look.
    UIFireCrackerBoosterInstance->ListBoosterUnavailable = {ItemBoosterHint, ItemBoosterBulleyes, ItemBoosterBees};
}

// Defines the entrance and the exit on one pose function, which moves the three groups together.
// They differ in direction, duration and easing.
void GameplayUI::DefineAnimations()
{
    // At 1 everything has left the screen.
    const auto pose = [this](float away) {
        // At 0 each group is at its anchor. At 1 the top bar is 300 up, the left side 300 to the
        // left and the right side 300 to the right.
        topBar->SetAnchoredPosition({0, away * Away});
        leftSide->SetAnchoredPosition({-away * Away, 0});
        rightSide->SetAnchoredPosition({away * Away, 0});
    };
    const auto enter = [this, pose](const Sequence& timeline) {
        // Puts the groups outside before the tween's first step, so that they are not seen at rest
        // for a moment. OutBack then carries them a little past their places and back.
        pose(1);
        timeline.Append(Tweens::Value(*this, 1, 0, 0.5f, pose).SetEase(Ease::OutBack));
    };
    const auto leave = [this, pose](const Sequence& timeline) {
        // Lasts as long as the wait in GameplayUI::Timeline, so the main menu's buttons open when
        // these have gone.
        timeline.Append(Tweens::Value(*this, 0, 1, SceneTranslate::TimeZoomScene, pose).SetEase(Ease::InQuad));
    };

    AnimatorGamePlay = Object().Add<Animator>();
    AnimatorGamePlay->Define(GoToGamePlayState, {.build = enter, .onEnd = [this] { OnAnimGotoGameplayEnd(); }});
    AnimatorGamePlay->Define(
        BackToHomeState, {.build = leave, .onStart = OnAnimBackToHomeStart, .onEnd = [this] { DisableAnimator(); }});
}

void GameplayUI::ShowBeeButton()
{
    SceneObject& bee = GetBeeObj();
    // A dismissal may still be sliding the button out, and its completion would hide the button
    // again after it has been shown.
    Tweens::Kill(bee);
    // Slides from wherever the button stands, so a dismissal that was cut short turns round
    // without a jump.
    Tweens::MoveAnchoredX(bee.SetActive(true), 0, 0.4f).SetEase(Ease::OutBack);
    ItemBoosterBees->UpdateBoosterInfo();
}

void GameplayUI::DismissBeeButton()
{
    SceneObject& bee = GetBeeObj();
    Tweens::Kill(bee);
    // The button stays active until the slide ends, and is left at the offset from which the next
    // ShowBeeButton brings it in.
    Tweens::MoveAnchoredX(bee, Away, 0.5f).OnComplete([&bee] { bee.SetActive(false); });
}

} // namespace quorvel
