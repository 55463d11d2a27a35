#include "game/hubs/RemoteConfig.h"

#include "game/GameSettings.h"
#include "game/hubs/ServiceEvents.h"

namespace quorvel {

IConfigValue IConfigValue::Of(int number)
{
    return {number != 0, static_cast<double>(number), number, std::to_string(number)};
}

IConfigValue IConfigValue::Of(std::string_view text)
{
    return {.StringValue = std::string(text)};
}

IConfigValue RemoteValue(std::string_view key)
{
    if (const auto& service = ServiceE().FBGetRemoteConfigData; service.HasHandlers())
        return service(std::string(key));
    if (key == "amount_of_free_bee")
        return IConfigValue::Of(GameSettings::AMOUNT_OF_BEE_FREE);
    if (key == "days_since_last_session")
        return IConfigValue::Of(GameSettings::DAYS_SINCE_LAST_SESSION);
    if (key == "user_survey_url")
        return IConfigValue::Of(GameSettings::USER_SURVEY_URL);
    return IConfigValue::Of(0);
}

} // namespace quorvel
