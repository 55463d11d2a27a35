/*
 * Puts the game into a state in which the survey button shows. Apply stores the play days,
 * purchases and highest level, binds this object as the services port and answers the service
 * events, then fires the event of a finished fetch. The stored values are copied during Apply,
 * while the port and the configuration handler read the fields whenever they are asked.
 */
#pragma once

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/RemoteConfig.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/ServicesPort.h"
#include "game/profile/ShopItemData.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

/// The services and the past of a player who only just qualifies for the survey.
struct SurveyInvitation : Lifetime, ServicesPort {
    bool FetchingIsCompleted() const override { return IsFetched; }

    /// Makes it so, and announces a fetch of remote configuration.
    void Apply()
    {
        std::string days = "no date;";
        for (const int age : DaysAgo)
            days += Time::Today().AddDays(-age).ToShortDateString() + ";";
        Preferences::SetString("UserSurvey", days);
        Preferences::SetString("SpendingProfile", Purchases);
        UserProfile::Instance()->SetHighestLevel(Level);

        Bind<ServicesPort>(*this);
        ServiceE().GetPackages.Add(*this, [] { return std::vector<ShopItemData>{{.Cost = 5, .SKU = "shop.tiny"}}; });
        ServiceE().FBGetRemoteConfigData.Add(*this, [this](const auto& key) {
            return key == "user_survey_url" ? IConfigValue::Of(Address)
                                            : IConfigValue::Of(key == "turn_off_user_survey" ? TurnedOff : 0);
        });
        // Comes last, because whoever reacts to the fetch must already find the stored values, the
        // port and the handlers above.
        ServiceE().OnRemoteConfigFetched();
    }

    bool IsFetched = true;
    int TurnedOff = 0;
    std::string Address;
    // The last entry sits at the edge: 29 days back still counts, while SurveyTest puts 30 there
    // and the button stays away.
    std::vector<int> DaysAgo{1, 2, 3, 4, 5, 6, 7, 8, 9, 29};
    std::string Purchases = "tiny-01/02/2027;tiny-01/03/2027;";
    int Level = 300;
};

} // namespace quorvel
