#include "backend/PopupCompensate.h"

#include "backend/CompensateManager.h"
#include "game/play/PauseGameWhenActive.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/IconPositionDataManager.h"

#include <fmt/format.h>

namespace quorvel {

void PopupCompensate::Build()
{
    using namespace kit;
    using namespace theme;
    const auto slot = [this](std::size_t index) {
        return UIItemReward::Piece(&items[index], 168, TextSize::Body) | Width(276);
    };
    Compose(Dialog{.heading = "A gift for you"},
            Row(slot(0), slot(1), slot(2)) | Across(Align::Start) | Into(&tfmTopLayout),
            Row(slot(3), slot(4)) | Across(Align::Start) | Into(&tfmBottomLayout),
            Text{.into = &TextMessage, .style = OnPaper(TextSize::Body)},
            kit::Button{.name = "Claim", .text = "Claim", .onClick = [this] { HandleClaim(); }});
    Object().Add<PauseGameWhenActive>();
}

void PopupCompensate::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const auto& params = CastTo_UIDataBase_Params(data);
    const auto* reward = params.empty() ? nullptr : std::any_cast<QCInboxRewardsData>(&params.front());
    rewardData = reward ? std::optional(*reward) : std::nullopt;
    if (!rewardData)
        return;
    const std::pair<RewardType, int> kinds[] = {{RewardType::COIN, rewardData->Coin},
                                                {RewardType::HINT, rewardData->NumberHintFree},
                                                {RewardType::FIRECRACK, rewardData->NumberFirecrackFree},
                                                {RewardType::BULLEYES, rewardData->NumberBulleyesFree},
                                                {RewardType::BEES, rewardData->NumberBeesFree}};
    std::size_t shown = 0;
    for (const auto& [type, count] : kinds) {
        if (count <= 0)
            continue;
        items[shown]->SetupItemReward(IconPositionDataManager::GetRewardSprite(type), fmt::format("+{}", count));
        ++shown;
    }
    for (std::size_t index = 0; index < items.size(); ++index)
        items[index]->Object().SetActive(index < shown);
    tfmTopLayout->SetActive(shown > 0);
    tfmBottomLayout->SetActive(shown > 3);
    // The message is the server's text: shown as written, never read as markup.
    TextMessage->SetText(EscapeMarkup(rewardData->Message));
}

void PopupCompensate::HandleClaim()
{
    if (!rewardData)
        return;
    const QCInboxRewardsData reward = *std::exchange(rewardData, std::nullopt);
    CloseView(false);
    if (const Ref<CompensateManager> manager = CompensateManager::Instance())
        manager->Claim(reward);
    SequenceFunctionMgr::Instance()->CloseFunction();
}

void UIWrapper::OpenUICompensate(const QCInboxRewardsData& reward)
{
    OpenUI(UIType::PopupCompensate, {reward});
}

} // namespace quorvel
