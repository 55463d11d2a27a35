#pragma once

#include "game/profile/QCInboxRewardsData.h"
#include "ui/framework/UIViewBase.h"
#include "ui/widgets/UIItemReward.h"

#include <array>
#include <optional>

namespace quorvel {

/// Shows a compensation from the inbox: what it brings, in two rows, and its message. Claiming pays it.
class PopupCompensate : public UIViewBase {
public:
    void Build() override;
    /// The first parameter is the QCInboxRewardsData.
    void OpenView(const UIData& data) override;
    void HandleClaim();

private:
    Ref<SceneObject> tfmTopLayout;
    Ref<SceneObject> tfmBottomLayout;
    /// The top row's three places, then the bottom row's two.
    std::array<Ref<UIItemReward>, 5> items;
    Ref<TextLabel> TextMessage;
    std::optional<QCInboxRewardsData> rewardData;
};

namespace UIWrapper {

void OpenUICompensate(const QCInboxRewardsData& reward);

} // namespace UIWrapper

} // namespace quorvel
