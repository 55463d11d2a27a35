#pragma once

#include "game/profile/QCInboxRewardsData.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"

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
    Ref<TextLabel> TextCoins;
    Ref<TextLabel> TextHint;
    Ref<TextLabel> TextBulleyes;
    Ref<TextLabel> TextFirecrack;
    Ref<TextLabel> TextBees;
    /// Each kind's item, moved into the top row or the bottom one as it comes.
    Ref<SceneObject> tfmCoins;
    Ref<SceneObject> tfmHint;
    Ref<SceneObject> tfmBulleyes;
    Ref<SceneObject> tfmFirecrack;
    Ref<SceneObject> tfmBees;
    Ref<SceneObject> tfmTopLayout;
    Ref<SceneObject> tfmBottomLayout;
    Ref<TextLabel> TextMessage;
    Ref<kit::PillButton> BtnClaim;
    std::optional<QCInboxRewardsData> rewardData;
};

namespace UIWrapper {

void OpenUICompensate(const QCInboxRewardsData& reward);

} // namespace UIWrapper

} // namespace quorvel
