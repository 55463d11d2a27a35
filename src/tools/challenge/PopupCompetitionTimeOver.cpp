/*
 * Builds a dialog with two scores and plays a TimeOverCount into its labels. Build fills the
 * widget references, ParseData starts the count from the given texts, and OnUpdate steps it each
 * frame until it is idle. ShowCounting switches between the counting look and the finished one.
 * Build has to come first, because the other methods use its references unchecked.
 */
#include "tools/challenge/PopupCompetitionTimeOver.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

void PopupCompetitionTimeOver::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Time's up!"}, Heading{.into = &ScoreTxt}, Body{.into = &WeekScoreTxt},
            Column(Note{.text = "Time left"} | Into(&RemainingTimeTitle),
                   Heading{.into = &RemainingTimeTxt} | Into(&RemainingTimeBox)),
            Note{.text = "Come back for the next challenge!"} | Into(&RemindText),
            Row(kit::Button{.into = &ShareButton,
                            .name = "Share",
                            .text = "Share",
                            .style = Secondary,
                            .onClick = [this] { OnCancelClick(); }},
                kit::Button{.into = &ContinueButton, .name = "Continue", .text = "Continue", .onClick = [this] {
                                OnOkClick();
                            }}));
}

void PopupCompetitionTimeOver::ParseData(const IPopupData& data)
{
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // and the check below relies on that.
    const auto* popupData = std::any_cast<PopupData>(&data);
    // Done before the check, so that a rejected payload still leaves the buttons usable.
    ShowCounting(false);
    if (!popupData || !popupData->Data || !count.Start(*popupData->Data))
        return;
    // Start returned true, so at least two texts are there to index.
    std::vector<std::string>& texts = *popupData->Data;
    ScoreTxt->SetText(texts[0] + " Points");
    WeekScoreTxt->SetText(texts[1] + " Points");
    if (count.currentState == TimeOverCount::State::Waiting) {
        ShowCounting(true);
        RemainingTimeTxt->SetText(TimeOverCount::RemainingTime(count.scoreToIncrease));
    }
    // The remaining seconds are the caller's to give once, counted or not.
    if (texts.size() == 3)
        texts.pop_back();
}

void PopupCompetitionTimeOver::ShowCounting(bool counting)
{
    ContinueButton->SetInteractable(!counting);
    ShareButton->SetInteractable(!counting);
    RemindText->SetActive(!counting);
    RemainingTimeTitle->SetActive(counting);
    RemainingTimeBox->SetActive(counting);
    isCounting = counting;
}

void PopupCompetitionTimeOver::OnUpdate()
{
    if (!isCounting)
        return;
    // Taken before the step, because the step that ends the count also turns Increasing into Idle.
    // Testing the state afterwards would leave the final totals undrawn.
    const TimeOverCount::State before = count.currentState;
    count.Update(Time::Delta());
    if (before == TimeOverCount::State::Increasing)
        ShowTexts();
    if (count.currentState == TimeOverCount::State::Idle)
        ShowCounting(false);
}

void PopupCompetitionTimeOver::ShowTexts()
{
    ScoreTxt->SetText(fmt::format("{} Points", count.currentScore));
    WeekScoreTxt->SetText(fmt::format("{} Points", count.currentWeekScore));
    RemainingTimeTxt->SetText(TimeOverCount::RemainingTime(count.scoreToIncrease));
}

} // namespace quorvel
