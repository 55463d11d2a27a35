// What the home screen looks like.

#include "engine/motion/Animator.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/PauseGameWhenActive.h"
#include "theme/Landscapes.h"
#include "ui/framework/CanvasValidator.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/gameplay/boosters/BeeButton.h"
#include "ui/screens/home/BackkeyFunction.h"
#include "ui/screens/home/GameLogo.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/settings/UserAgreementHelper.h"
#include "ui/widgets/CloseButtonHelper.h"
#include "ui/widgets/ThemeChange.h"

namespace quorvel {

using namespace kit;

namespace {

constexpr float MedallionSide = 456;
constexpr ButtonSize DailySize{{Large.box.x, 156}, 58};

constexpr float SideColumnX = 126;
constexpr float SideColumnTop = 660;
/// The terms line stands at BannerHeight + 90, its shade 50 units either side of that, and the caption of the lowest
/// button hangs some 48 units under it.
constexpr float SideColumnBottom = BannerHeight + 90 + 50 + 48 + 2 * Step;

/// Hangs from under the logo, on the left edge (0) or the right one (1). A full column closes its gaps rather than run
/// down over the terms line, which is as wide as the screen.
Piece SideColumn(float edge, const auto&... buttons)
{
    // Both anchors stand at the x of the same edge, so the column gets its width from the negative
    // offset on the inner side: 2 * 126 = 252 units, with the centre 126 from the screen's edge.
    // The anchors run from bottom to top, so the height follows the screen, less SideColumnTop and
    // SideColumnBottom.
    const Modifier span{[edge](SceneObject& column) {
        const float width = 2 * SideColumnX;
        column.SetAnchors({edge, 0}, {edge, 1})
            .SetOffsets({edge == 0 ? 0 : -width, SideColumnBottom, edge == 0 ? -width : 0, SideColumnTop});
    }};
    return Column(buttons...) | Spacing(6 * Step) | Along(Align::Start) | Across(Align::Center) | span;
}

// The label is written through `points` when the piece is built, which is after this function has
// returned, so the pointer must last until then. Build passes a member.
Piece Medallion(Ref<TextLabel>* points)
{
    const Text number{.into = points, .style = theme::OneLine(theme::OnScenery(104))};
    // The rim's radius is half the side, 228, so it runs along the edge of the disc. The number's
    // box, 384 wide, stays inside it.
    return Stack(Surface{.shape = theme::Disc(), .color = theme::Night.WithAlpha(0.35f)},
                 Surface{.shape = theme::RoundedRim(MedallionSide / 2, 8), .color = theme::White.WithAlpha(0.85f)},
                 number | Size({384, 168}) | At(Anchor::Center, {0, 30}),
                 Text{.text = "BRILLIANCE", .style = theme::OnScenery(theme::TextSize::Small)} |
                     At(Anchor::Center, {0, -120})) |
           Size({MedallionSide, MedallionSide}) | At(Anchor::Center, {0, 120});
}

void OnTrackingBtnSetting()
{
    MainMenuBtnHelper::TrackingButtonTap("btn_home_setting");
}

void OnTrackingBtnChapter()
{
    MainMenuBtnHelper::TrackingButtonTap("btn_home_chapter");
}

// Raises the flag for the whole entrance; OnBackToHomeAnimEnded lowers it.
void OnBackToHomeAnimStart()
{
    GameCore::Instance()->isMenuAnimationRunning = true;
}

/// The gameplay screen clears the flag, at the end of its own entrance.
void OnGotoGameplayAnimStart()
{
    GameCore::Instance()->isMenuAnimationRunning = true;
}

void OnBackToHomeAnimEnded()
{
    // The event goes out before the flag falls, so a listener that reads the flag during the call
    // still finds the animation running.
    GameE().OnBackToHomeAnimEnded();
    GameCore::Instance()->isMenuAnimationRunning = false;
}

} // namespace

void MainMenuBtnHelper::Build()
{
    using enum ButtonSlot;
    const auto slot = [this](ButtonSlot which) { return Buttons.Slot(which); };

    // The pieces handed to `motion` can be moved apart from one another. Medallion and Actions lie
    // inside Front, so what is done to Front carries them along as well.
    Compose(Screen{}, Backdrop{.into = &motion.Backdrop, .picture = theme::HomeLandscape()} | With<ThemeChange>(),
            GameLogo{.into = &motion.Logo},
            Stack(Medallion(&TxtBrilliance) | Into(&motion.Medallion),
                  SideColumn(0, slot(Tournament), slot(WordRace), slot(TeamTournament), slot(WeeklyEvent),
                             slot(BattlePass), slot(Team)),
                  SideColumn(1, slot(PiggyBank), BeeButton::Piece(&BeeButtonIns), slot(HolidayOffer), slot(Decoration),
                             slot(Mission)),
                  TopBar(), Actions()) |
                Fill() | Into(&motion.Front));

    // Has to follow Compose, which fills TxtBrilliance and BtnDailyChallenge.
    TxtBrilliance->SetInlineSprites({theme::Art::Diamond()});
    BtnDailyChallenge->SetActive(UIWrapper::HasView(UIType::DailyChallengeGallery));

    Object().Add<PauseGameWhenActive>();
    MenuBackKeyFix = Object().Add<BackkeyFunction>();
    CanvasValidatorInstance = Object().Add<CanvasValidator>(CanvasOpenMask::MAINMENU);
    CanvasValidatorInstance->SetEnabled(false);
    DefineAnimations();
    // Bound last, so that whoever reaches the screen through the port finds its labels, buttons
    // and animator in place.
    Bind<HomeScreenPort>(*this);
}

Piece MainMenuBtnHelper::TopBar()
{
    const IconButton settings{
        .name = "Settings", .drawing = theme::Icon::Gear(), .onClick = OnTrackingBtnSetting, .sound = Silent};
    const IconButton chapters{
        .name = "Chapters", .icon = theme::Emoji::Map(), .onClick = OnTrackingBtnChapter, .sound = Silent};
    const IconButton save{.name = "SaveProgress", .drawing = theme::Art::Cloud(), .onClick = OnButtonSaveProgressClick};

    // With the pivot on its left end the row grows to the right, however many buttons it shows.
    // Starting half a button left of CornerX puts the first button's centre on CornerX, and a gap
    // of CornerStep less one button keeps neighbouring centres CornerStep apart.
    const Modifier fromLeft{[](SceneObject& row) { row.SetPivot(Anchor::Left); }};
    return Row(settings | Swapping(&BtnSetting), chapters | Swapping(&BtnChapter),
               save | ShownIf(UIWrapper::HasView(UIType::UISaveProgress)), Buttons.Slot(ButtonSlot::UserSurvey)) |
           Spacing(CornerStep - settings.size) | At(Anchor::TopLeft, {CornerX - settings.size / 2, TopBarY}) | fromLeft;
}

Piece MainMenuBtnHelper::Actions()
{
    const kit::Button play{.name = "Play", .size = Large, .onClick = [this] { Play(); }};
    const kit::Button daily{.name = "Daily",
                            .text = "Daily Puzzle",
                            .icon = theme::Emoji::Butterfly(),
                            .style = Plain,
                            .size = DailySize,
                            .onClick = [this] { PlayDailyChallenge(); }};

    // The modifier runs when the button is built, after `badged` has returned, so it captures the
    // text and the pointer by value. The tag gets its words here but starts hidden; the member
    // behind `badge` is the handle for showing it.
    const auto badged = [](const char* text, Ref<SceneObject>* badge) {
        return Modifier{[=](SceneObject& button) {
            TagView& tag = *button.Get<PillButton>()->Badge;
            tag.SetText(text);
            *badge = tag.Object().SetActive(false);
        }};
    };
    // Play is given no text above. Its label is kept in TxtStage so that the words can be set
    // later.
    const Modifier staged{[this](SceneObject& button) { TxtStage = button.Get<PillButton>()->Label; }};

    return Stack(play | staged | badged("QUEST", &MissionTag) | At(Anchor::Bottom, {0, 636}) | Into(&BtnGamePlay),
                 daily | badged("NEW", &NewObj) | At(Anchor::Bottom, {0, 408}) | Into(&BtnDailyChallenge),
                 UserAgreementHelper::Line() | At(Anchor::Bottom, {0, BannerHeight + 90}) | Into(&UserAgreement)) |
           Fill() | Into(&motion.Actions);
}

void MainMenuBtnHelper::DefineAnimations()
{
    // The exchange happens when the entrance is played, not when it is defined. It reads
    // isOverLevel and clears it in one step, so the flag counts for one entrance and the next gets
    // false unless it is set again.
    const auto enter = [this](const Sequence& timeline) { motion.Enter(timeline, std::exchange(isOverLevel, false)); };
    const auto leave = [this](const Sequence& timeline) { motion.Leave(timeline); };
    AnimatorMainMenu = Object().Add<Animator>();
    AnimatorMainMenu->Define(BackToHomeState, {enter, OnBackToHomeAnimStart, OnBackToHomeAnimEnded});
    AnimatorMainMenu->Define(GoToGamePlayState, {leave, OnGotoGameplayAnimStart});
}

} // namespace quorvel
