#pragma once

#include "ui/framework/FeatureButton.h"

#include <string>
#include <vector>

namespace quorvel {

/// Invites long-standing, paying players to the survey. Its own object stays active while the button is hidden, since
/// it also counts the days on which the game is played.
class UserSurveyBtn : public FeatureButton {
public:
    static constexpr int LEVEL_USER_SURVEY = 300;
    /// In cents.
    static constexpr int PAID_USER_SURVEY = 10;
    static constexpr int ACTIVE_DAYS_USER_SURVEY = 10;
    static constexpr int TOTAL_DAYS_CHECK_USER_SURVEY = 30;

    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override;

private:
    void OnCreated() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnClick() const;

    static bool IsRemoteConfigEnable();
    static bool HasEnoughActiveDays();
    static bool HasEnoughPaid();
    static bool HasEnoughLevel();
    static int GetTotalPackagePurchased(const std::vector<std::string>& list, const std::string& value);

    Ref<SceneObject> ButtonObj;
};

} // namespace quorvel
