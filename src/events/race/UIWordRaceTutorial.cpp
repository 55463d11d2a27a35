#include "events/race/UIWordRaceTutorial.h"

#include "engine/core/Time.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceManager.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "theme/Sprites.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/UITimerStyled.h"

#include <fmt/format.h>

namespace quorvel {

std::string UIWordRaceTutorial::FormatCountdown(std::int64_t seconds)
{
    seconds = std::max<std::int64_t>(0, seconds);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void UIWordRaceTutorial::Build()
{
    using namespace kit;
    const auto step = [](Ref<Image>* picture, std::string text, Ref<TextLabel>* into = nullptr) {
        return ListRow(Picture{.into = picture, .size = {240, 160}},
                       Text{.into = into ? Out<TextLabel>(into) : Out<TextLabel>(),
                            .text = std::move(text),
                            .style = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start)} |
                           Grow());
    };
    Compose(
        Dialog{.title = &title, .onClose = [this] { OnClose(); }, .closeButton = &btnClose},
        Well(step(&imgTut1, "Race against other players."), step(&imgTut2, "", &txtTut2),
             step(&imgTut3, "The first three win prizes!")),
        Column(Text{.into = &raceTimerTxt, .style = theme::OnPaper(theme::TextSize::Body, theme::Berry)},
               kit::Button{
                   .name = "Start race", .text = "Start race", .size = Large, .onClick = [this] { OnStartRace(); }} |
                   Into(&btnStartRace)) |
            Into(&startRaceButtonGroup),
        Column(Text{.into = &countdownLead, .text = "The next race starts in"},
               Text{.into = &countdownTxt, .style = theme::OnPaper(theme::TextSize::Title, theme::Berry)},
               kit::Button{.name = "OK", .text = "OK", .onClick = [this] { OnClose(); }} | Into(&btnOk)) |
            Into(&countDownButtonGroup),
        Spinner{.color = theme::Sky} | Size({96, 96}) | Into(&loading) | Hidden());
    for (const Ref<Image>& picture : {imgTut1, imgTut2, imgTut3})
        picture->Type = ImageType::Contain;
    // Where the close button is hidden, the back key presses OK.
    if (const Ref<BackkeyPressButton> backKey = Object().Get<BackkeyPressButton>())
        backKey->Btn.push_back(btnOk->Get<quorvel::Button>());
    uiRaceTimer = Object().Add<UITimerStyled>();
    uiRaceTimer->txtTimer = raceTimerTxt;
    uiRaceTimer->isCompactFormat = false;
}

void UIWordRaceTutorial::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const auto& params = CastTo_UIDataBase_Params(data);
    const bool hasCountdown = params.size() > 0 && Param<bool>(data, 0);
    isAutoStart = params.size() > 1 && Param<bool>(data, 1);
    const bool showStartRace = params.size() > 2 && Param<bool>(data, 2);
    WordRaceManager& race = *WordRaceManager::Instance();
    txtTut2->SetText(fmt::format(fmt::runtime(std::string(WordRaceConfig::Tut2Text)), WordRaceManager::LevelGoal()));
    startCountdown = -1;
    ShowLoading(false);
    startRaceButtonGroup->SetActive(showStartRace);
    countDownButtonGroup->SetActive(!showStartRace);
    btnClose->SetActive(showStartRace || hasCountdown);
    if (showStartRace) {
        if (race.PlayingEvent && !race.IsEventEnded()) {
            const Ref<UIWordRaceTutorial> self(this);
            uiRaceTimer->SetTimerCountdown(race.PlayingEvent->GetTimeLeft(race.Now()).TotalSeconds(), [self] {
                if (self) {
                    self->startRaceButtonGroup->SetActive(false);
                    // An intro that the queue opened hands it on, or every later popup would wait behind it.
                    if (std::exchange(self->isAutoStart, false))
                        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WordRace);
                }
                UIWrapper::CloseUI(UIType::UIWordRaceTutorial);
            });
        }
    } else {
        countdownTxt->Object().SetActive(hasCountdown);
        countdownLead->Object().SetActive(hasCountdown);
        btnOk->SetActive(!hasCountdown);
        if (hasCountdown && race.PlayingEvent) {
            startCountdown = std::int64_t(race.PlayingEvent->GetTimeUntilStartTime(race.Now()).TotalSeconds());
            startTick = 0;
            countdownTxt->SetText(FormatCountdown(startCountdown));
        }
    }
    title->SetText(EscapeMarkup(race.GetTitle().empty() ? "Word Race" : race.GetTitle()));
    imgTut1->Picture = race.GetSprite(WordRaceAsset::tutorial_1);
    imgTut2->Picture = race.GetSprite(WordRaceAsset::tutorial_2);
    imgTut3->Picture = race.GetSprite(WordRaceAsset::tutorial_3);
}

void UIWordRaceTutorial::CloseView(bool isDestroy)
{
    uiRaceTimer->StopCountTime();
    startCountdown = -1;
    UIViewBase::CloseView(isDestroy);
}

void UIWordRaceTutorial::ShowLoading(bool isShown)
{
    loading->SetActive(isShown);
    isCountTime = isShown;
    timeCount = 0;
}

void UIWordRaceTutorial::OnUpdate()
{
    if (startCountdown >= 0) {
        startTick += Time::RealDelta();
        while (startTick >= 1 && startCountdown >= 0) {
            startTick -= 1;
            --startCountdown;
            if (startCountdown < 0) {
                UIWrapper::CloseUI(UIType::UIWordRaceTutorial);
                return;
            }
            countdownTxt->SetText(FormatCountdown(startCountdown));
        }
    }
    if (isCountTime) {
        timeCount += Time::Delta();
        if (timeCount > TimeOut) {
            ShowLoading(false);
            UIWrapper::ShowNoInternetConnectionPopup();
        }
    }
}

void UIWordRaceTutorial::ReportSteps()
{
    WordRaceManager& race = *WordRaceManager::Instance();
    race.TryTrackTutorialDynamicStep_wevent_race_tutoview();
    race.CheckDynamicTrackingRaceStart();
    race.CheckDynamicTrackingRaceAgain();
}

void UIWordRaceTutorial::OnClose()
{
    startCountdown = -1;
    if (isAutoStart) {
        GameE().ButtonTap("btn_word_race_event_start");
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::WordRace);
        isAutoStart = false;
    }
    ReportSteps();
    UIWrapper::CloseUI(UIType::UIWordRaceTutorial);
}

void UIWordRaceTutorial::OnStartRace()
{
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    ReportSteps();
    ShowLoading(true);
    WordRaceManager& race = *WordRaceManager::Instance();
    const Ref<UIWordRaceTutorial> self(this);
    const auto opened = [self] {
        if (!self || !self->isCountTime)
            return;
        self->ShowLoading(false);
        self->OnClose();
        if (const Ref<WordRaceManager> race = WordRaceManager::Instance(); race && race->HasJoinedRace())
            UIWrapper::OpenUI(UIType::UIWordRace);
    };
    if (race.HasJoinedRace())
        race.PostScoreToWordRace(false, opened);
    else
        race.StartNewRace(opened);
}

} // namespace quorvel
