#include "events/race/UIWordRace.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "events/race/RaceBoardLayout.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceManager.h"
#include "events/race/WordRaceShortcuts.h"
#include "game/ports/SoundPort.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/UITimerStyled.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

#include <utility>

namespace quorvel {

namespace {

/// Of the board before it is scaled: at the phone's scale it fills the card between the card's margins.
constexpr float BoardWidth = 822;
/// The band at the top of the board that holds the time left and the description, in the board's units.
constexpr float HeaderHeight = 220;
constexpr float TimerY = -176;
/// The card's bottom padding puts the middle of its row of small buttons this far above the padding's top.
constexpr float ButtonHalfHeight = kit::Small.box.y / 2;
/// The card keeps clear of the top bar's corner buttons, and so, centred, of the banner's strip.
constexpr float CardClearance = -kit::TopBarY + 60 + kit::Step;

} // namespace

void UIWordRace::Build()
{
    using namespace kit;
    const auto lane = [this](std::size_t index) { return UserWordRace::Piece(&userCards[index]); };
    Ref<SceneObject> racers;
    // The time left and the description ride on the board, each scaled back to its own size.
    const auto header =
        Stack(Row(Tag{.into = &tagTxt, .color = theme::Sky},
                  Text{.into = &countdownTxt, .style = theme::OnPaper(theme::TextSize::Body, theme::Berry)}) |
                  At(Anchor::Top, {0, TimerY}) | Into(&timerRow),
              Body{.into = &descriptionTxt} | At(Anchor::Top)) |
        Height(HeaderHeight);
    Compose(
        Dialog{.title = &title, .onClose = [] { UIWrapper::CloseUI(UIType::UIWordRace); }},
        Stack(Column(Picture{.into = &racingBoardImage} | Fill(), header,
                     Column(Picture{.into = &racingBoardInnerImage} | Fill(), lane(0), lane(1), lane(2), lane(3),
                            lane(4)) |
                         Spacing(Step) | Padding(Insets::Symmetric(2 * Step, Step)) | Into(&racers),
                     Picture{.into = &racingBoardBottomImage, .size = {540, 100}}) |
                  Spacing(0) | Padding(Insets{2 * Step, Step, 2 * Step, 9 * Step}) | Width(BoardWidth) |
                  At(Anchor::Top) | Into(&racingBoardParent),
              Spinner{.color = theme::Sky} | Size({96, 96}) | Into(&loading) | Hidden()) |
            Into(&middlePanelTransform),
        Row(
            kit::Button{
                .name = "Race info", .text = "Info", .style = Quiet, .size = Small, .onClick = [this] { OnInfo(); }},
            kit::Button{.into = &continueBtn,
                        .name = "Continue",
                        .text = "Continue",
                        .size = Small,
                        .onClick = [this] { OnContinueButtonPressed(); }},
            kit::Button{.into = &actionBtn, .name = "Claim", .text = "Claim", .size = Small, .onClick = [this] {
                            OnActionButtonPressed();
                        }}));
    usersVerticalLayoutGroup = racers->Get<LinearLayout>();
    // The board and its middle panel are sliced over their whole rectangles: the garland and the verge, and the
    // panel's ends, keep their shape at a fraction of their pixels.
    racingBoardImage->Type = ImageType::Simple;
    racingBoardImage->BorderScale = 0.3f;
    racingBoardInnerImage->Type = ImageType::Simple;
    racingBoardInnerImage->BorderScale = 0.5f;
    uiTimer = Object().Add<UITimerStyled>();
    uiTimer->txtTimer = countdownTxt;
    uiTimer->isCompactFormat = false;
}

void UIWordRace::OnStart()
{
    LayOut();
}

void UIWordRace::LayOut()
{
    const Ref<SceneObject> card = Object().Find("Card");
    const Ref<CanvasScaler> canvas = Object().GetInParents<CanvasScaler>();
    const Ref<LinearLayout> column = card ? card->Get<LinearLayout>() : nullptr;
    const Ref<LinearLayout> boardColumn = racingBoardParent->Get<LinearLayout>();
    if (!column || !canvas || !boardColumn)
        return;
    RaceBoardLayout figures = RaceBoardLayout::ForScreen();
    LayoutOptions list = usersVerticalLayoutGroup->Options();
    list.padding.bottom = float(figures.listBottomSpacing);
    usersVerticalLayoutGroup->SetOptions(list);
    LayoutOptions cardOptions = column->Options();
    cardOptions.padding.bottom = figures.continueY - ButtonHalfHeight;
    column->SetOptions(cardOptions);

    // The board takes the scale of its figures, unless the card would then run past the window, as a long board on a
    // phone's 16:9 would: there it takes the room that the card leaves it.
    const Vec2 board{BoardWidth, boardColumn->PreferredHeight(BoardWidth)};
    middlePanelTransform->SetSizeDelta({0, 0});
    const float rest = column->PreferredHeight(card->SizeDelta().x);
    const float inside = card->SizeDelta().x - cardOptions.padding.left - cardOptions.padding.right;
    figures = figures.FittedTo(board, {inside, canvas->CanvasSize().y - 2 * CardClearance - rest});
    layout = figures;

    const float scale = figures.boardScale;
    racingBoardParent->SetSizeDelta(board).SetPivot({0.5f, 1}).SetAnchoredPosition({}).SetLocalScale(scale);
    middlePanelTransform->SetSizeDelta({board.x * scale, board.y * scale - figures.panelTopInset});
    timerRow->SetLocalScale(1 / scale);
    descriptionTxt->Object()
        .SetSizeDelta({(BoardWidth - 4 * kit::Step) * scale, 150})
        .SetAnchoredPosition({0, figures.descriptionY})
        .SetLocalScale(1 / scale);
}

void UIWordRace::OnEnabled()
{
    coins.Hide();
    const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance();
    if (!flows)
        return;
    claimsFlow = !flows->IsQueuedFunc(SeqFuncType::WordRace);
    flows->OpenFunction(SeqFuncType::WordRace);
}

void UIWordRace::OnDisabled()
{
    coins.Restore();
    // A claim that still waits behind another feature's flow is withdrawn, the result's hand-over too: run once the
    // race and its result have gone, it would hold the queue for good with nothing on the screen.
    const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance();
    if (std::exchange(claimsFlow, false) && flows && !flows->IsRunningFunc(SeqFuncType::WordRace))
        return SequenceFunctionMgr::EndFunctionOf(SeqFuncType::WordRace);
    // Handing over to the result keeps the flow: the result ends it.
    if (isClaimingReward)
        return;
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WordRace);
}

void UIWordRace::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    WordRaceManager& race = *WordRaceManager::Instance();
    isClaimingReward = false;
    isClosedLeaderboard = false;
    claimCheckIn = -1;
    const int goal = WordRaceManager::LevelGoal();
    tagTxt->SetText(std::to_string(goal));
    descriptionTxt->SetText(fmt::format(fmt::runtime(std::string(WordRaceConfig::DescriptionText)), goal));
    continueBtn->Object().SetActive(false);
    actionBtn->Object().SetActive(false);
    title->SetText(EscapeMarkup(race.GetTitle().empty() ? "Word Race" : race.GetTitle()));
    const auto type = race.PlayingEventType();
    if (type && race.IsEventTypeReady() && type->EventId.find("xmas") != std::string::npos)
        Sound().PlaySfxOpenWordRaceXmas();
    else
        Sound().PlaySfxOpenWordRace();
    racingBoardImage->Picture = race.GetSprite(WordRaceAsset::racing_board, Insets{0, 415, 0, 370});
    racingBoardInnerImage->Picture = race.GetSprite(WordRaceAsset::racing_board_inner, Insets{100, 0, 100, 0});
    racingBoardBottomImage->Picture = race.GetSprite(WordRaceAsset::racing_board_bottom);
    SetupBoard(true, true, {});
}

void UIWordRace::CloseView(bool isDestroy)
{
    isClosedLeaderboard = true;
    UIViewBase::CloseView(isDestroy);
}

void UIWordRace::ShowLoading(bool isShown)
{
    loading->SetActive(isShown);
    isCountTime = isShown;
    timeCount = 0;
}

void UIWordRace::SetupBoard(bool hasCountdown, bool needRequestData, Action callback)
{
    Sound().PlaySfxButton();
    WordRaceManager& race = *WordRaceManager::Instance();
    if (race.IsEventEnded()) {
        uiTimer->StopCountTime();
        countdownTxt->Object().SetActive(false);
    } else if (hasCountdown && race.PlayingEvent) {
        countdownTxt->Object().SetActive(true);
        const Ref<UIWordRace> self(this);
        uiTimer->SetTimerCountdown(race.PlayingEvent->GetTimeLeft(race.Now()).TotalSeconds(), [self] {
            if (!self)
                return;
            self->countdownTxt->Object().SetActive(false);
            PostToNextFrame(*self, [] { UIWrapper::CloseUI(UIType::UIWordRace); });
        });
    }
    for (const Ref<UserWordRace>& card : userCards)
        card->Reset();
    ShowLoading(true);
    const Ref<UIWordRace> self(this);
    const auto laidOut = [self, callback] {
        if (!self)
            return;
        self->ShowLoading(false);
        self->SetupUserCards();
        Run(callback);
    };
    if (race.IsNeedRequestNewData() && needRequestData)
        race.RequestWordRaceData(false, laidOut, false);
    else
        laidOut();
    for (std::size_t index = 0; index < userCards.size(); ++index)
        userCards[index]->SetCloudImage(index == 0);
}

void UIWordRace::SetupUserCards()
{
    WordRaceManager& race = *WordRaceManager::Instance();
    maxWaitTime = 0;
    std::vector<UserWordRaceData> racers = race.ListUserWordRaceForUI();
    const std::vector<int>& slots = race.WordRaceDataIns->UserPositionsOnUI;
    for (std::size_t card = 0; card < userCards.size(); ++card) {
        userCards[card]->Show(card < racers.size());
        if (card >= racers.size())
            continue;
        if (card == 0)
            racers[card].Name = "Me";
        userCards[card]->SetupData(racers[card], slots[card],
                                   [this](float wait) { maxWaitTime = std::max(maxWaitTime, wait); });
    }
    race.CheckTrackRaceFinish();
    // A finished race can be claimed at once, without waiting for the trains.
    actionBtn->Object().SetActive(race.IsRaceCompleted());
    claimCheckIn = maxWaitTime;
}

void UIWordRace::OnUpdate()
{
    if (isCountTime) {
        timeCount += Time::Delta();
        if (timeCount > TimeOut) {
            ShowLoading(false);
            if (!isClosedLeaderboard)
                UIWrapper::ShowNoInternetConnectionPopup();
        }
    }
    if (claimCheckIn >= 0) {
        claimCheckIn -= Time::Delta();
        if (claimCheckIn < 0)
            CheckToOpenClaimRewardPopup();
    }
}

void UIWordRace::CheckToOpenClaimRewardPopup()
{
    WordRaceManager& race = *WordRaceManager::Instance();
    if (!race.IsRaceCompleted()) {
        continueBtn->Object().SetActive(true);
        return;
    }
    isClaimingReward = true;
    UIWrapper::CloseUI(UIType::UIWordRace);
    Log::Info(LogStrings::WordRace("Opening UIWordRaceComplete"));
    UIWrapper::OpenUI(UIType::UIWordRaceComplete);
    race.TryTrackTutorialDynamicStep_wevent_race_reward();
}

void UIWordRace::OnActionButtonPressed()
{
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    if (isClaimingReward || !WordRaceManager::Instance()->IsRaceCompleted())
        return;
    claimCheckIn = -1;
    CheckToOpenClaimRewardPopup();
}

void UIWordRace::OnInfo()
{
    UIWrapper::OpenUIPopupTutWordRace(false, false, false);
}

void UIWordRace::OnContinueButtonPressed()
{
    UIWrapper::CloseUI(UIType::UIWordRace);
    if (UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper)) {
        if (const auto home = UIWrapper::GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper))
            home->GamePlay();
    } else if (UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew)) {
        if (const auto next =
                UIWrapper::GetUI<ClassicLevelClearPopupHelperNew>(UIType::ClassicLevelClearPopupHelperNew))
            next->OnOkClick();
    }
}

} // namespace quorvel
