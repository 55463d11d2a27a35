/*
 * Decides whether the player is invited to the survey and shows or hides the button accordingly.
 * Days of play are recorded when the app pauses or quits, and are read back once the remote
 * configuration arrives. EnableButton then combines that switch with recent days, spending and
 * level. A click opens PopupUserSurvey, where the player gives an answer.
 */
#include "ui/screens/survey/UserSurveyBtn.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/RemoteConfig.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/ServicesPort.h"
#include "game/profile/ShopItemData.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "utils/general/Utils.h"

namespace quorvel {

namespace {

void RecordActiveDay()
{
    // The list holds a date once, however often the app is paused that day. It is written on
    // leaving, so a player's first day counts only after the first pause or quit.
    std::vector<std::string> days = Utils::LoadPlayerPrefsToList(PlayerPrefKey::UserSurvey);
    const std::string today = Time::Today().ToShortDateString();
    if (std::ranges::find(days, today) == days.end())
        days.push_back(today);
    Utils::SaveListToPlayerPrefs(PlayerPrefKey::UserSurvey, days);
}

} // namespace

FeatureButton& UserSurveyBtn::Build(SceneObject& object, ButtonHost host)
{
    auto& survey = object.Add<UserSurveyBtn>();
    object.Add<LinearLayout>(LayoutOptions{});
    // Built hidden, and kept in ButtonObj so that EnableButton can switch the button alone. The
    // component's object must stay active to go on recording days.
    const kit::IconButton button{.into = &survey.ButtonObj,
                                 .name = "Survey",
                                 .icon = theme::Emoji::Letter(),
                                 .onClick = [&survey] { survey.OnClick(); }};
    (button | kit::Hidden()).Build(object);
    return survey;
}

void UserSurveyBtn::OnCreated()
{
    // The conditions are checked on this event, as IsRemoteConfigEnable fails until fetching is
    // complete.
    ServiceE().OnRemoteConfigFetched.Add(*this, [this] { EnableButton(); });
}

void UserSurveyBtn::OnAppPause(bool paused)
{
    if (paused)
        RecordActiveDay();
}

void UserSurveyBtn::OnAppQuit()
{
    RecordActiveDay();
}

void UserSurveyBtn::EnableButton()
{
    const bool isInvited = IsRemoteConfigEnable() && HasEnoughActiveDays() && HasEnoughPaid() && HasEnoughLevel();
    ButtonObj->SetActive(isInvited);
    // The stored flag lets the first showing be reported once, not again at later fetches or
    // launches.
    if (isInvited && Preferences::GetInt(PlayerPrefKey::HasShowedUserSurvey) == 0) {
        Preferences::SetInt(PlayerPrefKey::HasShowedUserSurvey, 1);
        GameE().OnShowSurveyBtn();
    }
}

void UserSurveyBtn::OnClick() const
{
    if (IsDisableClick)
        return;
    GameE().ButtonTap("btn_user_survey");
    UIWrapper::OpenUI(UIType::PopupUserSurvey);
}

bool UserSurveyBtn::IsRemoteConfigEnable()
{
    // The remote value is an off switch: 0 allows the survey and anything else turns it off.
    return Port<ServicesPort>().FetchingIsCompleted() && RemoteValue("turn_off_user_survey").LongValue == 0;
}

bool UserSurveyBtn::HasEnoughActiveDays()
{
    const auto isRecent = [](const std::string& text) {
        const auto day = DateTime::Parse(text);
        // A text that doesn't parse isn't counted. The limit is exclusive: a day 29.5 days back
        // counts, one exactly 30 days back doesn't. Ten such days are enough, and they need not be
        // consecutive.
        return day && (Time::Now() - *day).TotalDays() < TOTAL_DAYS_CHECK_USER_SURVEY;
    };
    return std::ranges::count_if(Utils::LoadPlayerPrefsToList(PlayerPrefKey::UserSurvey), isRecent) >=
           ACTIVE_DAYS_USER_SURVEY;
}

bool UserSurveyBtn::HasEnoughPaid()
{
    // An entry is the product's short id, "-" and the date.
    std::vector<std::string> bought = Utils::LoadPlayerPrefsToList(PlayerPrefKey::SpendingProfile);
    // Cuts the date off, so "abc-date" becomes "abc" and repeated purchases become equal entries
    // to count. An entry without "-" stays whole, since substr then gets npos.
    for (std::string& entry : bought)
        entry = entry.substr(0, entry.find('-'));

    // Sums in 64 bits, so a high cost times many purchases doesn't overflow int. A product costing
    // 199 and bought 3 times adds 597. A purchase whose product is no longer among the packages
    // adds nothing.
    std::int64_t cents = 0;
    for (const ShopItemData& product : ServiceE().GetPackages())
        cents += std::int64_t{product.Cost} * GetTotalPackagePurchased(bought, Utils::ConvertSKUtoID(product.SKU));
    return cents >= PAID_USER_SURVEY;
}

bool UserSurveyBtn::HasEnoughLevel()
{
    return UserProfile::Instance()->HighestLevel() >= LEVEL_USER_SURVEY;
}

int UserSurveyBtn::GetTotalPackagePurchased(const std::vector<std::string>& list, const std::string& value)
{
    return int(std::ranges::count(list, value));
}

} // namespace quorvel
