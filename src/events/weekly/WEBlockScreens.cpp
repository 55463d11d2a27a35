/*
 * Draws the weekly event's button, background, block progress screen, gift and replay popups, and
 * intros. The views read their numbers from WEManager when they open, and the button and the block
 * screen draw again on OnChangeBlockMilestone. Collecting a gift calls the manager first and plays
 * the coins next; the popup then closes and the manager decides whether another gift or the replay
 * offer follows. What a view takes while shown, such as hidden coins, locked input or the
 * pointer's panel, it gives back in OnDisabled, so a new way of closing has to lead there.
 */
#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "events/ads/RewardedAdWait.h"
#include "events/ports/RewardedAdsPort.h"
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEScreens.h"
#include "game/AdsPlacement.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/SoundPort.h"
#include "theme/Landscapes.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/kit/Kit.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"
#include "utils/layout/ScreenUtils.h"

namespace quorvel {
namespace {

// The result may be null, so callers test it. Ad and animation callbacks look it up again when
// they run and do not rely on the one they started with.
Ref<WEManager> Manager()
{
    return WEManager::Instance();
}

/// The button that shows the tutorial hint, if any.
Ref<UIWeeklyEventIcon>& HintingButton()
{
    // Shared by all the buttons of this class. SetupTutorial claims it and closeTutorial frees it;
    // while it is set, no other button starts a hint.
    static Ref<UIWeeklyEventIcon> button;
    return button;
}

} // namespace

// The button.

FeatureButton& UIWeeklyEventIcon::Build(SceneObject& object, ButtonHost host)
{
    using namespace kit;
    auto& button = object.Add<UIWeeklyEventIcon>();
    object.Add<LinearLayout>(LayoutOptions{.axis = Axis::Vertical, .spacing = Step / 2});
    const IconButton look{.into = &button.ButtonObj,
                          .name = "WeeklyEvent",
                          .icon = theme::Weekly::Block(),
                          .onClick = [&button] { button.OnClick(); },
                          .sound = Silent};
    SceneObject& pressable = look.Build(object);
    (Row(Picture{.into = &button.BlockImg, .sprite = theme::Weekly::Block(), .size = {44, 44}},
         ProgressBar{.into = &button.ProgressSlider, .size = {150, 40}}) |
     Spacing(Step / 4) | Into(&button.InProgressGo))
        .Build(object);
    // These fields are shortcuts into parts that the icon button and the progress bar made for
    // themselves. WaitingGo and TimerTxt belong to the same caption, so hiding the one hides the
    // other.
    button.IconImg = button.ButtonObj->Icon;
    button.NotiIcon = button.ButtonObj->Badge;
    button.WaitingGo = button.ButtonObj->Caption->Object();
    button.TimerTxt = button.ButtonObj->Caption->Label;
    button.ProgressTxt = button.ProgressSlider->Label;
    button.BlockImg->Type = ImageType::Contain;
    button.Timer = pressable.Add<UITimerStyled>();
    button.Timer->txtTimer = button.TimerTxt;
    button.WarningAnim = UIButtonMissionAnim::Attach(pressable, button.NotiIcon->Object());
    ButtonPointerPanel(&button.PanelArrow, &button.ObjArrow).Build(object);
    // For the gameplay host the whole object starts inactive. For the others the object stays
    // active and just its pressable part and progress row are hidden, until EnableButton decides
    // what to show.
    object.SetActive(host != ButtonHost::Gameplay);
    pressable.SetActive(false);
    button.InProgressGo->SetActive(false);
    return button;
}

void UIWeeklyEventIcon::OnCreated()
{
    GameE().OnChangeBlockMilestone.Add(*this, [this] { EnableButton(); });
    if (const Ref<WEManager> manager = Manager())
        manager->OnButtonTutorialHint.Add(*this, [this](bool isShown) { isShown ? SetupTutorial() : CloseTutorial(); });
}

// Brings the whole button in line with the manager's state and may be called at any time. It runs
// on every milestone change, when the tutorial's copy is enabled, and when the event ends under a
// hint. Both ways out raise OnEventButtonUpdated, so listeners also hear of a button that has
// gone.
void UIWeeklyEventIcon::EnableButton()
{
    const Ref<WEManager> manager = Manager();
    const bool isShown = manager && manager->IsCanShowButton();
    // Hides the pressable part and leaves this component's own object alone, so a later call can
    // show the button again.
    ButtonObj->Object().SetActive(isShown);
    InProgressGo->SetActive(false);
    if (!isShown) {
        // The hint would otherwise keep its dark panel over the screen with nothing to tap.
        CloseTutorial();
        Timer->StopCountTime();
        GameE().OnEventButtonUpdated();
        return;
    }
    const bool isMole = manager->IsEventMole();
    IconImg->Picture = isMole ? Themed(ThemeManager::GetSpriteMainScreenIcon(), theme::Emoji::EventToken())
                              : Themed(ThemeManager::GetSpriteIconButton(), theme::Weekly::Block());
    // The mole kind takes the built-in token here, with no themed picture; the block kind prefers
    // the type's small icon.
    BlockImg->Picture =
        isMole ? theme::Emoji::EventToken() : Themed(ThemeManager::GetSpriteIconSmall(), theme::Weekly::Block());
    // Cleared on each refresh, so the mark stays away unless a branch below finds something to
    // collect.
    NotiIcon->SetText("");
    // The hint points at something to collect; once there is none, as in a new occurrence, it goes.
    const bool hasSomethingToCollect =
        !manager->IsWaitingState() &&
        (isMole ? manager->IsEnoughTokenToSpin() : manager->IsCanEarnRewardOfCurrentMilestone());
    if (!hasSomethingToCollect)
        CloseTutorial();
    if (manager->IsWaitingState()) {
        Timer->SetTimerCountdown(manager->SecondsToStart());
        WaitingGo->SetActive(true);
        // Written here too, in the timer's own format, so that the caption does not depend on the
        // timer's first update.
        TimerTxt->SetText(Timer->Format(manager->SecondsToStart()));
    } else {
        Timer->StopCountTime();
        WaitingGo->SetActive(false);
        InProgressGo->SetActive(true);
        if (isMole) {
            ProgressTxt->SetText(manager->GetTokenOverSpinCostString());
            ProgressSlider->SetFraction(manager->GetTokenOverSpinCostProgress());
            // In the mole kind the first-time info is asked for just while the tokens fall short
            // of a spin. In the block kind it is asked for on each refresh of a running event,
            // before the check for an earned gift.
            if (manager->IsEnoughTokenToSpin()) {
                NotiIcon->SetText("!");
                WarningAnim->SetupAnimationWarning(0);
                manager->CheckClaimTutorialForButtonMole();
            } else {
                manager->CheckForOpenInfoFirstTime();
            }
        } else {
            ProgressTxt->SetText(manager->GetBlockOverRequiredString());
            ProgressSlider->SetFraction(manager->GetBlockOverRequiredProgress());
            manager->CheckForOpenInfoFirstTime();
            if (manager->IsCanEarnRewardOfCurrentMilestone()) {
                NotiIcon->SetText("!");
                WarningAnim->SetupAnimationWarning(0);
                manager->CheckForDynamicTutorialEarnRewardFirstTime();
            }
        }
    }
    GameE().OnEventButtonUpdated();
}

// A press is dropped while IsDisableClick is set. Otherwise the hint is closed as pressed before
// the manager handles the click, so the pointer's panel is already being taken down when the next
// screen opens.
void UIWeeklyEventIcon::OnClick()
{
    if (IsDisableClick)
        return;
    if (isPointerUp)
        prepareWheel();
    closeTutorial(true);
    GameE().ButtonTap("btn_Menu_weeklyevent");
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        manager->OnClick_Button();
}

void UIWeeklyEventIcon::SetupTutorial()
{
    // One button at a time: the home screen's and the level end's may both be live.
    if (!ButtonObj->Object().IsActive() || isTutorial || HintingButton())
        return;
    // Set before the pointer is tried, because OnUpdate does nothing until this flag is up. If the
    // button takes no press yet, the hint has begun without a pointer, and OnUpdate brings it up
    // later.
    isTutorial = true;
    HintingButton() = *this;
    showPointerWhenClickable();
    if (const Ref<WEManager> manager = Manager())
        manager->SetButtonTutorialHintShown(true);
}

void UIWeeklyEventIcon::CloseTutorial()
{
    closeTutorial(false);
}

// Ends the hint and tells the manager whether a press ended it. The exchange lets the many
// callers, such as a refresh, a press or a disabled screen, call it freely: without a running hint
// nothing happens and the manager is not told.
void UIWeeklyEventIcon::closeTutorial(bool isPressed)
{
    if (!std::exchange(isTutorial, false))
        return;
    // Frees the shared slot just when this button holds it, so another button's hint is not cut
    // off.
    if (HintingButton().Get() == this)
        HintingButton() = nullptr;
    // A pointer still waiting to appear would otherwise come up after its hint has ended.
    pointerDelay.Kill();
    if (std::exchange(isPointerUp, false))
        HideButtonPointer(*ButtonObj, *PanelArrow, *ObjArrow);
    if (const Ref<WEManager> manager = Manager())
        manager->SetButtonTutorialHintShown(false, isPressed);
}

// Brings the pointer into step with IsDisableClick. Pointer down and presses refused, or pointer
// up and presses taken, already agree, and the method returns. In the two other cases the state is
// flipped, so being called on every update starts the showing or hiding once per change.
void UIWeeklyEventIcon::showPointerWhenClickable()
{
    // Over the level's end the buttons take no press while its entrance plays: the pointer waits for it to end, so
    // that the one button it leaves the player answers.
    if (isPointerUp == !IsDisableClick)
        return;
    isPointerUp = !isPointerUp;
    // Kills the delay of an earlier showing before the new state is applied, so that it cannot
    // bring the pointer up after a hide.
    pointerDelay.Kill();
    if (isPointerUp)
        pointerDelay = ShowButtonPointer(*this, *ButtonObj, *PanelArrow, *ObjArrow, EarlyPress::Taken);
    else
        HideButtonPointer(*ButtonObj, *PanelArrow, *ObjArrow);
}

// Runs on each update while the pointer is up, and once more on the press itself. It does nothing
// for the block kind, or when no parent has a canvas scaler to give the scale.
void UIWeeklyEventIcon::prepareWheel()
{
    const Ref<WEManager> manager = Manager();
    const Ref<CanvasScaler> canvas = Object().GetInParents<CanvasScaler>();
    if (manager && manager->IsEventMole() && canvas)
        PrepareLuckyWheel(canvas->WorldUnitsPerCanvasUnit());
}

void UIWeeklyEventIcon::OnDisabled()
{
    // Its screen has gone: a panel left up would hold the queue with nothing in sight to tap.
    CloseTutorial();
}

void UIWeeklyEventIcon::OnUpdate()
{
    if (!isTutorial)
        return;
    const Ref<WEManager> manager = Manager();
    // The hint can outlive the event, and nothing here tells the button of the end, so this is
    // checked on each update while the hint runs.
    if (!manager || !manager->IsCanShowButton()) {
        // The event is over: the button goes, and its hint with it.
        EnableButton();
        return;
    }
    showPointerWhenClickable();
    if (isPointerUp)
        prepareWheel();
    // The column of buttons may have laid itself out again.
    if (PanelArrow->IsActiveSelf())
        PlaceArrowBeside(*ObjArrow, ButtonObj->Object());
}

// The button's copy over a tutorial's cover.

void UIWeeklyEventTutorial::Build()
{
    using namespace kit;
    Compose(Screen{}, Veil{},
            Custom{"WeeklyEventButton",
                   [this](SceneObject& object) {
                       // The cast holds because Build adds a UIWeeklyEventIcon and returns that
                       // same object. The home host is used so that the copy's object starts
                       // active.
                       WeeklyEventBtn =
                           static_cast<UIWeeklyEventIcon&>(UIWeeklyEventIcon::Build(object, ButtonHost::Home));
                   }} |
                Size({240, 300}) | At(Anchor::Center));
    // The cover goes with the tap that it asks for, once the button has done what it does.
    WeeklyEventBtn->ButtonObj->OnClick.Add(*this, [] { UIWrapper::CloseUI(UIType::WeeklyEventTutorial); });
}

void UIWeeklyEventTutorial::OnEnabled()
{
    WeeklyEventBtn->EnableButton();
    // Places the copy at once, so that it is not seen in the middle of the screen before the first
    // update moves it.
    OnUpdate();
}

void UIWeeklyEventTutorial::OnUpdate()
{
    // Over the home screen the copy covers the screen's own button, wherever its column has laid it out; elsewhere it
    // stands in the middle.
    const Ref<MainMenuBtnHelper> home = UIWrapper::GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper);
    if (!home || !UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper))
        return;
    // Gives null when the slot holds another kind of button; the copy then stays where it is.
    const auto* own = dynamic_cast<const UIWeeklyEventIcon*>(&home->Buttons[ButtonSlot::WeeklyEvent]);
    if (!own || !own->ButtonObj->Object().IsActive() || !WeeklyEventBtn->ButtonObj->Object().IsActive())
        return;
    SceneObject& copy = WeeklyEventBtn->Object();
    // Moves the copy by the distance between the two pressable parts, not the two roots, since the
    // part may sit off its root's position. With the copy at (0, 0), its part at (0, 50) and the
    // home part at (400, -300), the copy goes to (400, -350) and the parts meet. On the next
    // update the distance is zero and nothing moves.
    copy.SetPosition(copy.Position() + own->ButtonObj->Object().Position() -
                     WeeklyEventBtn->ButtonObj->Object().Position());
}

// The event background.

void UIBackgroudWeeklyEvent::Build()
{
    using namespace kit;
    Compose(Screen{}, Backdrop{.into = &ImgBGEvent}, Picture{.into = &TopDecor, .size = {1242, 240}} | At(Anchor::Top));
}

void UIBackgroudWeeklyEvent::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    ChangeBackgroundWeeklyEvent(false);
}

// Passing true clears both pictures. The flag follows the background alone: a type with a
// decoration but no background still counts as not using one, and the block screen then keeps the
// player's scenery.
void UIBackgroudWeeklyEvent::ChangeBackgroundWeeklyEvent(bool isDisable)
{
    const Sprite background = isDisable ? Sprite() : ThemeManager::GetThemeBackground();
    const Sprite decor = isDisable ? Sprite() : ThemeManager::GetTopDecor();
    isUsedBGEvent = bool(background);
    ImgBGEvent->Picture = background;
    ImgBGEvent->Object().SetActive(isUsedBGEvent);
    TopDecor->Picture = decor;
    TopDecor->Object().SetActive(bool(decor));
    // The position is that of the picture's middle, so half its height is taken off below the safe
    // area: a decoration 240 high under an inset of 100 is placed at y = -220.
    if (decor) {
        // At its own size, below the notch.
        TopDecor->Object()
            .SetSizeDelta(decor.Size())
            .SetAnchoredPosition({0, -CustomUtils::ScreenUtils::TopSafeArea1242() - decor.Size().y / 2});
    }
}

Ref<UIBackgroudWeeklyEvent> UIWrapper::GetUIBackgroudWeeklyEvent()
{
    return GetUI<UIBackgroudWeeklyEvent>(UIType::UIBackgroudWeeklyEvent);
}

// Needs the view to exist, to be active and to have a background picture. A weekly screen over a
// type without one therefore gets false even though the view is open.
bool UIWrapper::IsUsedBGEvent()
{
    const Ref<UIBackgroudWeeklyEvent> background = GetUIBackgroudWeeklyEvent();
    return background && background->Object().IsActive() && background->IsUsedBGEvent();
}

/// Shows the event background while a weekly screen is open, and hides it with the screen.
void UIWrapper::EnableWeeklyEventBG(bool isShown)
{
    if (isShown)
        OpenUI(UIType::UIBackgroudWeeklyEvent);
    else
        CloseUI(UIType::UIBackgroudWeeklyEvent);
}

void UIWrapper::OpenUIPopupTutWEVer2(bool hasCountdown, bool isAutoStart)
{
    OpenUI(UIType::UIPopupTutWEVer2);
    // Init has to follow OpenUI: the intro's own OpenView calls Init with the view's parameters,
    // none of which are passed here, and would overwrite these values.
    if (const Ref<UIWeeklyIntro> intro = GetUI<UIWeeklyIntro>(UIType::UIPopupTutWEVer2))
        intro->Init(hasCountdown, isAutoStart);
}

void UIWrapper::OpenPopupBlockTutorial(bool hasCountdown, bool isNeedCloseFunction)
{
    OpenUI(UIType::UIPopupBlockTutorial);
    // The second argument arrives as Init's isAutoStart. When it is true, closing the intro also
    // ends the running function of the sequence.
    if (const Ref<UIWeeklyIntro> intro = GetUI<UIWeeklyIntro>(UIType::UIPopupBlockTutorial))
        intro->Init(hasCountdown, isNeedCloseFunction);
    if (const Ref<GameCore> core = GameCore::Instance())
        core->StopAdsBreakTimer(false);
}

// The block screen.

void UIBlockEvent::Build()
{
    using namespace kit;
    using namespace theme;
    const int milestones = 4;
    std::vector<Piece> row;
    // The lists get their full size before the loop, because the pieces below keep the addresses
    // of their elements until Compose fills them. Growing a list after that would leave those
    // addresses pointing at freed memory.
    MainProgressBar.resize(milestones);
    MainMilestoneImg.resize(milestones);
    MainMilestoneTxt.resize(milestones);
    MainUnclaimGo.resize(milestones);
    MainClaimedGo.resize(milestones);
    MainCircleGo.resize(milestones);
    for (int i = 0; i < milestones; ++i) {
        // A paid gift wears a green disc with a tick; one to come, a honey disc with its number.
        const auto mark =
            Stack(Surface{.shape = Disc(), .color = Leaf} | Into(&MainCircleGo[i]),
                  Picture{.sprite = Icon::Tick(), .size = {44, 44}, .tint = White} | Into(&MainClaimedGo[i]),
                  Stack(Surface{.shape = Disc(), .color = Honey},
                        Text{.text = std::to_string(i + 1), .style = OneLine(OnPaper(TextSize::Caption, White))} |
                            Fill()) |
                      Size({56, 56}) | Into(&MainUnclaimGo[i])) |
            Size({64, 64}) | At(Anchor::BottomRight, {-4, 4});
        row.push_back(
            Column(Stack(Picture{.into = &MainMilestoneImg[i], .sprite = Emoji::Gift(), .size = {150, 150}}, mark) |
                       Size({170, 170}),
                   Text{.into = &MainMilestoneTxt[i], .style = OneLine(OnPaper(TextSize::Small))},
                   ProgressBar{.into = &MainProgressBar[i], .size = {200, 36}}) |
            Spacing(Step));
    }
    // The four columns with 200-wide bars and three gaps take 800 and three Steps. The card they
    // stand on is 800 and seven Steps wide, which leaves four Steps for its two sides.
    Group milestoneRow{"Milestones", LayoutOptions{.axis = Axis::Horizontal, .spacing = Step}, {}, row};
    const auto small = [](Ref<Image>* into) {
        return Picture{.into = into, .sprite = Emoji::Gift(), .size = {120, 120}};
    };
    // Over the event's bright pictures the texts stand on a shaded plate; over the player's scenery they take its
    // letter colour and need none.
    const auto plate = [](Ref<SceneObject>* into) {
        return Surface{.shape = RoundedBox(3 * Step), .color = Shade} | Into(into);
    };
    // CurrentMilestoneImg is not in reading order: 1 is the finished milestone on the left, 0 the
    // large current one, and 2 the small picture of the current one at the end of the bar. Draw
    // relies on these places.
    Compose(Screen{}, Backdrop{.into = &Scenery, .picture = HomeLandscape()},
            IconButton{.name = "Close", .drawing = Icon::Close(), .onClick = [this] { OnClose(); }} |
                At(Anchor::TopRight, {-CornerX, TopBarY}) | OnBackKey(),
            Stack(plate(&Plates[0]),
                  Column(Text{.into = &Title, .style = OneLine(OnScenery(TextSize::Title))} | Width(960),
                         Text{.into = &Content, .style = OnScenery(TextSize::Body)} | Width(960),
                         Row(Text{.into = &TxtEndIn, .text = "Ends in", .style = OneLine(OnScenery(TextSize::Small))},
                             Text{.into = &TimerTxt, .style = OneLine(OnScenery(TextSize::Small))}) |
                             Spacing(Step)) |
                      Spacing(Step) | Padding(Insets::Symmetric(3 * Step, 2 * Step))) |
                Size({1040, 330}) | At(Anchor::Top, {0, TopBarY - 290}),
            Stack(plate(&Plates[1]),
                  Row(small(&CurrentMilestoneImg[1]),
                      Stack(Rays{.radius = 220, .color = Honey} | Into(&EffectGo),
                            Picture{.into = &CurrentMilestoneImg[0], .sprite = Emoji::Gift(), .size = {240, 240}}) |
                          Size({260, 260}),
                      Column(Row(Picture{.into = &BlockImg, .sprite = Weekly::Block(), .size = {72, 72}},
                                 ProgressBar{.into = &CurrentProgressBar, .size = {340, 64}},
                                 small(&CurrentMilestoneImg[2])) |
                                 Spacing(Step),
                             Text{.into = &NextMilestoneTxt, .style = OneLine(OnScenery(TextSize::Heading))})) |
                      Spacing(2 * Step)) |
                Size({1040, 300}) | At(Anchor::Center, {0, 40}),
            Stack(Raised{.shape = RoundedBox(2 * Step), .finish = Plain, .depth = 8}, milestoneRow) |
                Size({4 * 200 + 7 * Step, 330}) | At(Anchor::Bottom, {0, BannerHeight + 520}),
            Row(IconButton{.name = "WeeklyInfo", .drawing = Icon::Info(), .onClick = [this] { OnInfo(); }},
                kit::Button{.name = "Play", .text = "Play", .size = Large, .onClick = [this] { OnPlay(); }}) |
                Spacing(2 * Step) | At(Anchor::Bottom, {0, BannerHeight + 170}));
    CurrentProgressTxt = CurrentProgressBar->Label;
    // Themed pictures may have other proportions than the built-in ones, so they are fitted inside
    // their frames instead of stretched.
    for (const Ref<Image>& image : CurrentMilestoneImg)
        image->Type = ImageType::Contain;
    BlockImg->Type = ImageType::Contain;
    Timer = TimerTxt->Object().Add<UITimerStyled>();
    Timer->txtTimer = TimerTxt;
    // The mark <sprite=0> in the text that Draw writes stands for the first entry of this list.
    NextMilestoneTxt->SetInlineSprites({Emoji::Coin()});
}

// Each step here has its counterpart in OnDisabled: the coins, the event background and the
// subscription. Add or remove them in pairs, or the state outlives the screen.
void UIBlockEvent::OnEnabled()
{
    coins.Hide();
    UIWrapper::EnableWeeklyEventBG(true);
    GameE().OnChangeBlockMilestone.Add(*this, [this] {
        if (Object().IsActive())
            Draw();
    });
}

void UIBlockEvent::OnDisabled()
{
    coins.Restore();
    UIWrapper::EnableWeeklyEventBG(false);
    Timer->StopCountTime();
    GameE().OnChangeBlockMilestone.Remove(*this);
    // Ends the weekly event's own flow only, never another feature's.
    if (SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::WE))
        SequenceFunctionMgr::Instance()->CloseFunction();
}

void UIBlockEvent::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    GameE().ScreenView("scr_eventprogress");
    Draw();
    const Ref<WEManager> manager = Manager();
    // When the time runs out the screen closes itself. Without a playing event no countdown is
    // started.
    if (manager && manager->PlayingEvent())
        Timer->SetTimerCountdown(manager->SecondsToEnd(), [] { UIWrapper::CloseUI(UIType::UIBlockEvent); });
}

// Repaints the whole screen from the manager, so it can be repeated after any change. With four
// milestones and an index of 2, the first two bars are full and ticked, the third shows the part
// collected and the fourth is empty. Without a held type the screen keeps what it showed.
void UIBlockEvent::Draw()
{
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEventType> type = manager ? manager->HeldType() : nullptr;
    if (!type)
        return;
    const int m = manager->GetMilestonesIndex();
    Title->SetText(type->EventName);
    Content->SetText(type->ProgressDesc);
    ColourTexts();
    for (int i = 0; i < int(MainProgressBar.size()); ++i) {
        // The screen has a fixed number of places. A type with fewer milestones leaves the rest
        // without tick, number or amount.
        const bool exists = i < manager->GetMilestonesLength();
        MainClaimedGo[i]->SetActive(exists && i < m);
        MainCircleGo[i]->SetActive(exists && i < m);
        MainUnclaimGo[i]->SetActive(exists && i >= m);
        MainProgressBar[i]->SetFraction(i < m ? 1.f : i > m ? 0.f : manager->GetBlockOverRequiredProgress());
        MainMilestoneImg[i]->Picture = Themed(ThemeManager::GetSpriteStageSmall(i), theme::Emoji::Gift());
        MainMilestoneTxt[i]->SetText(
            exists && i < int(type->GiftAmount.size()) ? "+" + std::to_string(type->GiftAmount[i]) : std::string());
    }
    CurrentProgressBar->SetFraction(manager->GetBlockOverRequiredProgress());
    CurrentProgressTxt->SetText(manager->GetBlockOverRequiredString());
    BlockImg->Picture = Themed(ThemeManager::GetSpriteIconSmall(), theme::Weekly::Block());
    // The rays appear from an index of 2 on, that is once two gifts have been collected.
    EffectGo->SetActive(m > 1);
    CurrentMilestoneImg[0]->Picture = Themed(ThemeManager::GetSpriteStageBig(m), theme::Emoji::Gift());
    CurrentMilestoneImg[2]->Picture = Themed(ThemeManager::GetSpriteStageSmall(m), theme::Emoji::Gift());
    // At index 0 there is no finished milestone to show, and m - 1 would be no valid index.
    CurrentMilestoneImg[1]->Object().SetActive(m > 0);
    if (m > 0)
        CurrentMilestoneImg[1]->Picture = Themed(ThemeManager::GetSpriteStageSmall(m - 1), theme::Emoji::Gift());
    // Past the last milestone the index is beyond the list, so it is clamped. Reading the list
    // here also avoids the error that GetCurrentGiftAmount logs in that case, where the text below
    // does not use the amount.
    const int gift =
        type->GiftAmount.empty() ? 0 : type->GiftAmount[std::clamp(m, 0, int(type->GiftAmount.size()) - 1)];
    NextMilestoneTxt->SetText(manager->IsOutOfMilestones() ? "All gifts collected"
                                                           : "+" + std::to_string(gift) + " <sprite=0>");
}

// The choice depends on whether the event background is showing at this moment, so the background
// has to be opened before this runs. If it changes later, the texts keep their colour until the
// next Draw.
void UIBlockEvent::ColourTexts()
{
    // Over the event's own background the player's scenery is hidden, and the texts keep their white.
    const bool isEventBackground = UIWrapper::IsUsedBGEvent();
    Scenery->Object().SetActive(!isEventBackground);
    for (const Ref<SceneObject>& plate : Plates)
        plate->SetActive(isEventBackground);
    const Color letters = isEventBackground ? theme::White : Port<DecorationPort>().GetColorTextCurrentBackground(-1);
    for (const Ref<TextLabel>& text : {Title, Content, TxtEndIn, TimerTxt, NextMilestoneTxt}) {
        // The style is copied and just its colour replaced, so each label keeps its own size and
        // alignment.
        TextStyle style = text->Style();
        style.color = letters;
        text->SetStyle(style);
    }
}

void UIBlockEvent::OnClose()
{
    GameE().ButtonTap("btn_WE_progress_close");
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicBlockProgressView();
    UIWrapper::CloseUI(UIType::UIBlockEvent);
}

void UIBlockEvent::OnInfo()
{
    Sound().PlaySfxButton();
    if (const Ref<WEManager> manager = Manager())
        manager->OnGameWE_ShowInfo(false);
    GameE().ButtonTap("btn_WE_tuto");
}

void UIBlockEvent::OnPlay()
{
    GameE().ButtonTap("btn_WE_progress_letsgo");
    UIWrapper::CloseUI(UIType::UIBlockEvent);
    GameE().GoToActionPhase();
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicBlockProgressView();
}

// The gift.

void UIPopupReceiveGift::Build()
{
    using namespace kit;
    // No close action is passed to the dialog; both ways out offered here, Collect and the
    // doubling, take the gift. The note of doublings left is grouped with its button, so the two
    // are hidden together.
    Compose(Dialog{.title = &PopupTitle},
            Stack(Rays{.radius = 240, .color = theme::Honey},
                  Picture{.into = &GiftIcon, .sprite = theme::Emoji::Gift(), .size = {260, 260}}) |
                Height(320),
            Text{.into = &GiftValue, .style = theme::OnPaper(theme::TextSize::Display)},
            Column(Note{.into = &TxtTimesX2Reward}, kit::Button{.into = &WatchAdsBtn,
                                                                .name = "DoubleGift",
                                                                .text = "Double it",
                                                                .icon = theme::Emoji::Television(),
                                                                .style = Rewarding,
                                                                .onClick = [this] { OnBtnWatchAdsClick(); }}) |
                Into(&WatchAdsGo),
            kit::Button{.into = &ClaimBtn, .name = "CollectGift", .text = "Collect", .onClick = [this] { OnClose(); }} |
                Into(&ClaimBtnGo));
    GiftValue->SetInlineSprites({theme::Emoji::Coin()});
}

void UIPopupReceiveGift::AddListener()
{
    // The manager sends the doubled amount through this event just before it pays, so the number
    // has already changed when the coins fly.
    if (const Ref<WEManager> manager = Manager())
        manager->OnGiftAmountShown.Add(*this, [this](int amount) { SetCoinValueText(amount); });
}

// Runs again for each gift, so whatever CollectAnim or an ad left hidden or disabled is set back
// here. Without clearing isCollecting, a second gift in a row could not be taken.
void UIPopupReceiveGift::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isCollecting = false;
    const Ref<WEManager> manager = Manager();
    if (!manager)
        return;
    const std::shared_ptr<WEEventType> type = manager->HeldType();
    PopupTitle->SetText(type ? type->EventName : std::string());
    const bool canDouble = manager->IsCanWatchForDoubleReward();
    WatchAdsGo->SetActive(canDouble);
    // The plain collect stays beside the doubling, so that the gift never waits on an ad.
    ClaimBtnGo->SetActive(true);
    ClaimBtn->SetInteractable(true);
    WatchAdsBtn->SetInteractable(true);
    TxtTimesX2Reward->SetText(std::to_string(manager->DoubleRewardTimesLeft()) + " doublings left");
    SetCoinValueText(manager->GetCurrentGiftAmount());
    // Completing the old pulse puts the picture back at its starting scale. Stopped halfway, say
    // at 1.5, it would make the new pulse start from there and return to 1.5 instead of 1.
    pulse.Kill(Complete::Yes);
    // Two yoyo loops of 0.4 seconds: up to double size and back, 0.8 seconds in all.
    pulse = Tweens::Scale(GiftIcon->Object(), 2.f, 0.4f).SetLoops(2, LoopType::Yoyo).SetId(*this);
    GameE().ScreenView("scr_eventreward");
}

void UIPopupReceiveGift::SetCoinValueText(int giftAmount)
{
    GiftValue->SetText("+" + std::to_string(giftAmount) + " <sprite=0>");
}

// The coins are granted before the animation starts, so the payment does not depend on the coins'
// flight. isCollecting turns away further taps on either button until the popup is opened again.
void UIPopupReceiveGift::OnClose()
{
    const Ref<WEManager> manager = Manager();
    if (isCollecting || !manager)
        return;
    GameE().ButtonTap("btn_WE_reward_close");
    Sound().PlaySfxButton();
    isCollecting = true;
    manager->OnClickBlock_CollectReward();
    CollectAnim();
}

void UIPopupReceiveGift::OnBtnWatchAdsClick()
{
    const Ref<WEManager> manager = Manager();
    if (isCollecting || !manager || UIWrapper::IsNoInternetAndShowPopup())
        return;
    GameE().ButtonTap("btn_watch_ads");
    RewardedAdsPort& ads = Port<RewardedAdsPort>();
    const char* placement = AdsPlacement::RewardEventAlphabeeX2;
    // With no ad loaded the wait begins while isCollecting is still false and the buttons are
    // still live, so the player can take the plain gift in the meantime.
    if (!ads.IsRewardedAdReady(placement))
        return RewardedAdWait::Begin(LoadingScreen, Object(), RewardedAdWait::OnFailedLoad::KeepWaiting);
    // From here the ad decides: both buttons are locked so that the gift cannot be collected
    // plainly while the ad is running.
    isCollecting = true;
    ClaimBtn->SetInteractable(false);
    WatchAdsBtn->SetInteractable(false);
    ads.ShowRewardedAd(*this, WatchAdsType::Weekly_Event_X2_Reward, placement,
                       manager->ScreenNameOfTrackRewardedAdsFor_WatchX2(), [this](bool isRewarded) {
                           const Ref<WEManager> owner = Manager();
                           if (!owner || !Object().IsActive())
                               return;
                           // An ad that brought no reward costs the player nothing: the same gift
                           // is offered again with both buttons working, and no doubling is
                           // counted.
                           if (!isRewarded) {
                               isCollecting = false;
                               ClaimBtn->SetInteractable(true);
                               WatchAdsBtn->SetInteractable(true);
                               return;
                           }
                           owner->ApplyWatchAdX2BlockRewardSuccess();
                           CollectAnim();
                       });
}

// Ends both the plain and the doubled collect. Blocks beyond a requirement may have earned the
// next gift too: with requirements {10, 20, 30} and 35 collected, the first gift leaves 25 of 20,
// so the popup opens again, and after the second 5 of 30 remain.
void UIPopupReceiveGift::CollectAnim()
{
    ClaimBtnGo->SetActive(false);
    WatchAdsGo->SetActive(false);
    Sound().PlaySfxCollectCoin();
    const Vec2 start = GiftIcon->Object().Position();
    // Captures nothing of the popup, so it does not depend on the popup while the coins fly. The
    // popup is closed before the manager checks, because that check may open the same popup for
    // the next gift; the other order would close the new one.
    auto done = [] {
        UIWrapper::CloseUI(UIType::PopupReceiveGift);
        if (const Ref<WEManager> manager = Manager())
            manager->checkWhenOpenMainUIBlock();
    };
    if (const Ref<CoinEffect> coins = CoinEffect::Instance())
        coins->StartGroupCoinFly(start, 5, done);
    else
        done();
}

// The offer to fill the row again.

void UIPopupWinMore::Build()
{
    using namespace kit;
    // The dialog's close sound is silenced because OnCancel plays the button sound itself.
    Compose(Dialog{.heading = WESettings::WinMoreTitle, .onClose = [this] { OnCancel(); }, .closeSound = kit::Silent},
            Picture{.into = &IconImg, .sprite = theme::Emoji::Gift(), .size = {260, 260}},
            Body{.text = WESettings::WinMoreContent},
            kit::Button{.into = &AdsBtn,
                        .name = "WinMore",
                        .text = "Play again",
                        .icon = theme::Emoji::Television(),
                        .style = Rewarding,
                        .onClick = [this] { OnShowAds(); }});
}

void UIPopupWinMore::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    isWaitingForAd = false;
    AdsBtn->SetInteractable(true);
    IconImg->Picture = Themed(ThemeManager::GetSpriteBigStage4(), theme::Emoji::Gift());
    Sound().PlaySfxPopupOpen();
    GameE().ScreenView("scr_rewardads");
    // The exchange announces the popup and locks the input once per showing, even if OpenView runs
    // again while it is open. OnDisabled undoes it the same way, so each lock is matched by one
    // release.
    if (!std::exchange(isShown, true)) {
        GameE().OnRewardedAdsOpen();
        GameE().OnLockInput();
    }
    GameE().ScreenView("scr_eventreset");
}

// Releases the input however the popup goes: by cancel, by a reset, or with its parent. A popup
// that was disabled without having been opened releases nothing.
void UIPopupWinMore::OnDisabled()
{
    UIViewBase::OnDisabled();
    if (!std::exchange(isShown, false))
        return;
    GameE().OnRewardedAdsClosed();
    GameE().OnReleaseInput();
}

// Checks in turn for an ad already running, a connection and a loaded ad. Nothing is locked until
// an ad is about to show, so each early return leaves the button usable.
void UIPopupWinMore::OnShowAds()
{
    const Ref<WEManager> manager = Manager();
    if (isWaitingForAd || !manager)
        return;
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    Sound().PlaySfxButton();
    GameE().ButtonTap("btn_WE_reset_yes");
    RewardedAdsPort& ads = Port<RewardedAdsPort>();
    const char* placement = AdsPlacement::RewardEventAlphabeeReset;
    if (!ads.IsRewardedAdReady(placement))
        return RewardedAdWait::Begin(LoadingScreen, Object(), RewardedAdWait::OnFailedLoad::Stop);
    isWaitingForAd = true;
    AdsBtn->SetInteractable(false);
    ads.ShowRewardedAd(*this, WatchAdsType::Weekly_Event_Reset, placement,
                       manager->ScreenNameOfTrackRewardedAdsFor_WatchReset(), [this](bool isRewarded) {
                           // The button is freed whatever the outcome, so that an ad without a
                           // reward can be tried again. The manager then checks for itself that
                           // the row is finished and a reset is left.
                           isWaitingForAd = false;
                           AdsBtn->SetInteractable(true);
                           const Ref<WEManager> owner = Manager();
                           if (isRewarded && owner && Object().IsActive())
                               owner->ApplyWatchAdResetBlockEventSuccess();
                       });
}

void UIPopupWinMore::OnCancel()
{
    GameE().ButtonTap("btn_WE_reset_close");
    Sound().PlaySfxButton();
    CloseWinMore();
}

void UIPopupWinMore::CloseWinMore()
{
    // Closed here as well as in the manager, so the popup goes even when there is no manager. With
    // one, the block screen behind it closes too.
    UIWrapper::CloseUI(UIType::PopupWinMore);
    if (const Ref<WEManager> manager = Manager())
        manager->OnClickBlock_CloseWinMore();
}

// The intros.

kit::Piece UIWeeklyIntro::CountdownRow(Ref<TextLabel>* countdown, Ref<SceneObject>* row)
{
    using namespace kit;
    // The two pointers are filled when the piece is built, so the label and the row cannot be used
    // before Compose has run.
    return Row(Note{.text = "Starts in"},
               Text{.into = countdown, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Small))}) |
           Spacing(Step) | Into(row);
}

// Call it after Compose, with the label that CountdownRow filled. Init and OnClose use the timer
// it creates.
void UIWeeklyIntro::AttachTimer(const Ref<TextLabel>& countdown)
{
    Timer = countdown->Object().Add<UITimerStyled>();
    Timer->txtTimer = countdown;
    Timer->isCompactFormat = false;
}

void UIWeeklyIntro::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    Init(ParamOr(data, 0, false), ParamOr(data, 1, false));
}

// May run twice for one showing, first from OpenView and then from the caller that opened the
// intro; the last values count. Clearing isClosing makes a reused intro closable again.
void UIWeeklyIntro::Init(bool hasCountdown, bool isAutoStart)
{
    _isAutoStart = isAutoStart;
    isClosing = false;
    Fill(hasCountdown);
    // The countdown form shows the close button and no OK; the plain form shows OK and no close
    // button. Both lead to the same OnClose.
    CountdownGo->SetActive(hasCountdown);
    (*closers.closeButton)->SetActive(hasCountdown);
    (*closers.okButton)->SetActive(!hasCountdown);
    const Ref<WEManager> manager = Manager();
    if (hasCountdown && manager && manager->PlayingEvent())
        Timer->SetTimerCountdown(manager->SecondsToStart());
}

void UIWeeklyIntro::OnClose()
{
    if (isClosing)
        return;
    // Set first, so that a second tap while the intro is going away does not run OnClosing twice,
    // which could end the sequence's next function.
    isClosing = true;
    Timer->StopCountTime();
    // The exchange hands the flag over and clears it, so a later showing does not inherit it. The
    // intro's own closing work is done before the view is closed.
    OnClosing(std::exchange(_isAutoStart, false));
    UIWrapper::CloseUI(closers.type);
}

// The block intro.

void UIPopupBlockTutorial::Build()
{
    using namespace kit;
    const auto step = [](Ref<TextLabel>* title, Ref<TextLabel>* content, Ref<Image>* picture, Sprite fallback) {
        return Row(
            Picture{.into = picture, .sprite = std::move(fallback), .size = {210, 150}},
            Column(
                Text{.into = title, .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)},
                Text{.into = content, .style = theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start)}) |
                Width(600));
    };
    // A local is enough for the gift picture: it is needed just to set its fit below, while the
    // two step pictures are members because Fill replaces them.
    Ref<Image> giftImg;
    Compose(Dialog{.title = &Title, .onClose = [this] { OnClose(); }, .closeButton = &CloseBtnObj},
            step(&Disc1Title, &Disc1Content, &Step1Img, theme::Weekly::Block()),
            step(&Disc2Title, &Disc2Content, &Step2Img, theme::Emoji::Hint()),
            step(&Disc3Title, &Disc3Content, &giftImg, theme::Emoji::Gift()), CountdownRow(&CountdownTxt, &CountdownGo),
            kit::Button{.name = "OK", .text = "OK", .onClick = [this] { OnClose(); }} | Into(&OkBtnObj));
    for (const Ref<Image>& image : {Step1Img, Step2Img, giftImg})
        image->Type = ImageType::Contain;
    AttachTimer(CountdownTxt);
}

// Without a held type the texts stay as they were, while the pictures and the screen's tracking
// are still handled.
void UIPopupBlockTutorial::Fill(bool hasCountdown)
{
    const Ref<WEManager> manager = Manager();
    const std::shared_ptr<WEEventType> type = manager ? manager->HeldType() : nullptr;
    if (type) {
        Title->SetText(type->EventName);
        // The table points at strings inside the type, which the shared pointer above keeps alive
        // until the loop is done.
        const std::pair<Ref<TextLabel>, const std::string*> texts[] = {
            {Disc1Title, &type->TutTitle01}, {Disc1Content, &type->TutDes01}, {Disc2Title, &type->TutTitle02},
            {Disc2Content, &type->TutDes02}, {Disc3Title, &type->TutTitle03}, {Disc3Content, &type->TutDes03}};
        for (const auto& [label, text] : texts)
            label->SetText(*text);
    }
    Step1Img->Picture = Themed(ThemeManager::GetSpriteTutorialStep1(), theme::Weekly::Block());
    Step2Img->Picture = Themed(ThemeManager::GetSpriteTutorialStep2(), theme::Emoji::Hint());
    GameE().ScreenView(hasCountdown ? "scr_eventuto_notify" : "scr_eventuto");
}

void UIPopupBlockTutorial::OnClosing(bool wasAutoStart)
{
    // An intro opened as part of the sequence has to end its function there. One opened by hand
    // must not, or it would close whatever the sequence is running.
    if (wasAutoStart)
        SequenceFunctionMgr::Instance()->CloseFunction();
    if (const Ref<WEManager> manager = Manager())
        manager->CheckTrackDynamicBlockView();
    GameE().ButtonTap("btn_WE_tuto_close");
    Sound().PlaySfxButton();
}

} // namespace quorvel
