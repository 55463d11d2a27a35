/*
 * Lays out the buttons around the popup and moves them in and out. Build fills the handles and
 * OnCreated notes where the sliding buttons belong; Reset then puts them out of sight,
 * AppendEntrance brings them back as part of the popup's own timeline, and Leave sends them off
 * again. The event columns are faded as one group, while clicks on features are switched through
 * SetupDisableClickGO.
 */
#include "ui/screens/level_complete/SideButtons.h"

#include "game/hubs/GameEvents.h"
#include "game/meanings/DictionaryMgr.h"
#include "game/ports/QuestPort.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/BattlePassUiPort.h"
#include "ui/screens/gameplay/boosters/BeeButton.h"

namespace quorvel {

using enum ButtonSlot;

namespace {

/// Off the widest screen.
constexpr float HiddenX = -1350;

} // namespace

void SideButtons::Build()
{
    using namespace kit;
    // Builds one column of event buttons, stacked from its start; the two calls below make the
    // left and the right one.
    const auto column = [this](auto... slots) {
        return Column(features.Slot(slots)...) | Spacing(5 * Step) | Across(Align::Center) | Along(Align::Start) |
               Size({156, 756});
    };
    const auto events =
        Stack(column(WeeklyEvent, Tournament, WordRace, TeamTournament) | At(Anchor::Left, {CornerX, 240}),
              column(PiggyBank, BattlePass, HolidayOffer, Mission) | At(Anchor::Right, {-CornerX, 240}));

    // Besides drawing the buttons, this fills the handles that the other methods use without
    // checking, so it has to run before them.
    Compose(Object(), Screen{},
            IconButton{.into = &BtnSetting.object,
                       .name = "Settings",
                       .drawing = theme::Icon::Gear(),
                       .onClick = HandleOpenSetting} |
                At(Anchor::TopLeft, {CornerX, TopBarY}),
            IconButton{.name = "Dictionary", .icon = theme::Emoji::Book(), .onClick = HandleOpenDictionary} |
                With<CanvasGroup>(&BtnDictionary) | At(Anchor::TopLeft, {CornerX + CornerStep, TopBarY}),
            events | Fill() | With<CanvasGroup>(&EventButtonGroup),
            Stack(features.Slot(Leaderboard)) | Into(&BtnLeaderboard.object) | At(Anchor::Left, {CornerX, -600}),
            Stack(features.Slot(UserSurvey)) | Into(&UserSurveyIcon.object) | At(Anchor::Left, {CornerX, -804}),
            Stack(features.Slot(Decoration)) | Into(&BtnDecorTrans) | At(Anchor::Right, {-CornerX, -804}),
            BeeButton::Piece(&BeeButtonIns) | At(Anchor::Right, {-CornerX, -600}));
}

void SideButtons::OnCreated()
{
    // Must run after Build has placed the buttons and before the first Reset, or HiddenX would be
    // noted as the place to return to.
    for (Slider* slider : {&BtnSetting, &BtnLeaderboard, &UserSurveyIcon})
        slider->shownX = slider->object->LocalPosition().x;
}

void SideButtons::Reset()
{
    // Stops a Leave that is still sliding. The entrance belongs to the popup's timeline and is not
    // reached from here.
    Tweens::Kill(*this);
    for (const Slider& slider : {BtnSetting, BtnLeaderboard, UserSurveyIcon})
        slider.object->SetLocalPosition({HiddenX, slider.object->LocalPosition().y});
    BtnDictionary->Alpha = 0;
    // A group with alpha 0 could still catch clicks, so this is switched off along with it.
    BtnDictionary->BlocksPointer = false;
    BtnDecorTrans->SetLocalScale(0);
}

void SideButtons::Refresh()
{
    for (const ButtonSlot slot : {WeeklyEvent, PiggyBank, HolidayOffer, UserSurvey})
        features[slot].EnableButton();
    // The schedules are brought up to date before the battle pass button decides whether to show.
    Port<BattlePassUiPort>().RefreshSchedules();
    for (const ButtonSlot slot : {BattlePass, Tournament})
        features[slot].EnableButton();
    // For other mission types the button is left as it is.
    if (Port<QuestPort>().CurrentMissionType() == MissionType::Var_B_Overlapping)
        features[Mission].EnableButton(Port<QuestPort>().IsMissionRunning());
}

void SideButtons::RunScoreAnims()
{
    for (const ButtonSlot slot : {PiggyBank, Tournament, WordRace, TeamTournament})
        features[slot].RunScoreAnim();
}

void SideButtons::SetupDisableClickGO(bool isDisable)
{
    // These buttons stay visible and only get their clicks blocked, unlike the coin counter and
    // the bee button below, which are hidden.
    for (const ButtonSlot slot : {WeeklyEvent, PiggyBank, Tournament, WordRace, BattlePass, TeamTournament, Mission})
        features[slot].IsDisableClick = isDisable;
    UIWrapper::GetCoinDisplayState()->Object().SetActive(!isDisable);
    BeeButtonIns->Object().SetActive(!isDisable);
    // Set up after it has been activated, and only when it is about to be used.
    if (!isDisable)
        BeeButtonIns->SetupBeeButtonGameover();
}

Tween SideButtons::Slider::Slide(bool isIn) const
{
    return Tweens::MoveLocalX(*object, isIn ? shownX : HiddenX, 0.5f);
}

void SideButtons::AppendSlides(const Sequence& timeline, bool isIn)
{
    // Settings slides first for half a second, then the other two slide while the dictionary
    // fades, one second in all. The switch between them lets the dictionary take clicks from the
    // start of its fade in, and stops them before its fade out.
    timeline.Append(BtnSetting.Slide(isIn))
        .AppendCallback([this, isIn] { BtnDictionary->BlocksPointer = isIn; })
        .Append(BtnLeaderboard.Slide(isIn))
        .Join(UserSurveyIcon.Slide(isIn))
        .Join(Tweens::Fade(*BtnDictionary, isIn ? 1 : 0, 0.5f));
}

void SideButtons::AppendEntrance(const Sequence& timeline)
{
    AppendSlides(timeline, true);
    // Comes after the slides and grows from the zero scale set by Reset, which brings the entrance
    // to 1.5 seconds.
    timeline.Append(Tweens::Scale(*BtnDecorTrans, 1.3f, 0.25f)).Append(Tweens::Scale(*BtnDecorTrans, 1, 0.25f));
}

void SideButtons::Leave()
{
    // The decoration button and the event group vanish at once; the rest slides or fades on a
    // sequence of this component, which Reset can stop.
    BtnDecorTrans->SetLocalScale(0);
    AppendSlides(Tweens::NewSequence(*this), false);
    ShowEventButtonGroup(false);
}

void SideButtons::ShowEventButtonGroup(bool isShow)
{
    // Alpha and clicks change together, so the hidden group does not swallow taps. The buttons in
    // it stay active.
    EventButtonGroup->Alpha = isShow ? 1 : 0;
    EventButtonGroup->BlocksPointer = isShow;
}

void SideButtons::TrackingButton(const std::string& buttonId)
{
    GameE().ButtonTap(buttonId);
}

void SideButtons::HandleOpenSetting()
{
    UIWrapper::OpenUI(UIType::Setting);
    TrackingButtonSetting();
}

void SideButtons::HandleOpenDictionary()
{
    // Opening the level's definitions counts the tap itself, as the in-level button's does.
    DictionaryMgr::Instance()->OpenDictionaryGameOver();
}

} // namespace quorvel
