/*
 * Shows a survey invitation and opens the survey's web address if the player accepts. Build lays
 * out the dialog, and Init then fills in what can change: the address and the year in the text.
 * Both answers report a tap and close the view, but only OK opens the address.
 */
#include "ui/screens/survey/PopupUserSurvey.h"

#include "engine/core/Time.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/RemoteConfig.h"
#include "platform/Platform.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr auto USER_SURVEY_DESCRIPTION =
    "Thank you for supporting Quorvel Ravud.<br><br>We are looking for new opportunities to make Quorvel Ravud more "
    "enjoyable in {0} and there is no way better than listening to our dear players.<br><br>Would you like to share "
    "your thought with us via a 5 minutes survey?";

} // namespace

void PopupUserSurvey::Build()
{
    // Wraps an answer so that the view closes after it has run. The answer is captured by value
    // because the handlers outlive Build. The heading's close passes an empty answer, so no tap is
    // reported.
    const auto andClose = [this](Action answer) {
        return [this, answer] {
            Run(answer);
            CloseView(false);
        };
    };
    Compose(kit::Dialog{.heading = "Survey", .onClose = andClose({})},
            kit::Picture{.sprite = theme::Emoji::Letter(), .size = {204, 204}}, kit::Body{.into = &descriptionText},
            kit::Row(kit::Button{.text = "Later", .style = kit::Quiet, .onClick = andClose(OnClickLater)},
                     kit::Button{.text = "OK", .onClick = andClose([this] { OnClickOk(); })}));
}

void PopupUserSurvey::Init()
{
    // The remote value wins, and an empty one falls back to the built-in address, so OnClickOk
    // depends on Init having run.
    url = RemoteValue("user_survey_url").StringValue;
    if (url.empty())
        url = GameSettings::USER_SURVEY_URL;
    // The text is a format string: {0} takes the current year, and a literal brace added to it
    // would have to be doubled.
    descriptionText->SetText(fmt::format(USER_SURVEY_DESCRIPTION, Time::Now().Year()));
}

void PopupUserSurvey::OnClickOk() const
{
    GameE().ButtonTap("btn_user_survey_ok");
    Platform().addressOpener->Open(url);
}

void PopupUserSurvey::OnClickLater()
{
    GameE().ButtonTap("btn_user_survey_later");
}

} // namespace quorvel
