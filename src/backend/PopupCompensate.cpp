/*
 * Builds and fills the popup for a compensation, and hands the claim on. OpenView keeps a copy of
 * the reward it was opened with and lays out the kinds that have a count; HandleClaim takes that
 * copy out, closes the view, lets CompensateManager pay, and then ends the popup's turn in the
 * sequence. An empty `rewardData` means that there is nothing to claim.
 */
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
    // Makes one reward's cell and fills two references: `holder`, by which OpenView hides or moves
    // the cell, and `count`, its label.
    const auto item = [](RewardType type, Ref<SceneObject>* holder, Ref<TextLabel>* count) {
        return Column(Picture{.sprite = IconPositionDataManager::GetRewardSprite(type), .size = {168, 168}},
                      Text{.into = count, .style = OnPaper(TextSize::Body)}) |
               Spacing(Step) | Along(Align::Start) | Width(276) | Named("UIItemReward") | Into(holder);
    };
    Compose(Dialog{.heading = "A gift for you"},
            Row(item(RewardType::COIN, &tfmCoins, &TextCoins), item(RewardType::HINT, &tfmHint, &TextHint),
                item(RewardType::FIRECRACK, &tfmFirecrack, &TextFirecrack)) |
                Across(Align::Start) | Into(&tfmTopLayout),
            Row(item(RewardType::BULLEYES, &tfmBulleyes, &TextBulleyes), item(RewardType::BEES, &tfmBees, &TextBees)) |
                Across(Align::Start) | Into(&tfmBottomLayout),
            Text{.into = &TextMessage, .style = OnPaper(TextSize::Body)},
            kit::Button{.into = &BtnClaim, .name = "Collect", .text = "Claim", .onClick = [this] { HandleClaim(); }});
    Object().Add<PauseGameWhenActive>();
}

void PopupCompensate::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const auto& params = CastTo_UIDataBase_Params(data);
    // The pointer form of any_cast gives null for another type instead of throwing, so wrong or
    // missing parameters leave nothing to claim.
    const auto* reward = params.empty() ? nullptr : std::any_cast<QCInboxRewardsData>(&params.front());
    rewardData = reward ? std::optional(*reward) : std::nullopt;
    if (!rewardData)
        return;
    struct Kind {
        int count;
        Ref<SceneObject> holder;
        Ref<TextLabel> text;
    };
    const Kind kinds[] = {{rewardData->Coin, tfmCoins, TextCoins},
                          {rewardData->NumberHintFree, tfmHint, TextHint},
                          {rewardData->NumberFirecrackFree, tfmFirecrack, TextFirecrack},
                          {rewardData->NumberBulleyesFree, tfmBulleyes, TextBulleyes},
                          {rewardData->NumberBeesFree, tfmBees, TextBees}};
    // The first three shown go to the top row, in this order, and the rest to the bottom one.
    int shown = 0;
    // With 50 coins, no hints, 1 firecracker, 2 bullseyes and 3 bees, the hint is hidden, the
    // coins, firecracker and bullseyes fill the top row, and the bees, fourth shown, go to the
    // bottom one.
    for (const Kind& kind : kinds) {
        kind.holder->SetActive(kind.count > 0);
        if (kind.count <= 0)
            continue;
        kind.text->SetText(fmt::format("+{}", kind.count));
        kind.holder->SetParent(++shown <= 3 ? tfmTopLayout : tfmBottomLayout);
    }
    tfmTopLayout->SetActive(shown > 0);
    tfmBottomLayout->SetActive(shown > 3);
    // The message is the server's text: shown as written, never read as markup.
    TextMessage->SetText(EscapeMarkup(rewardData->Message));
}

void PopupCompensate::HandleClaim()
{
    if (!rewardData)
        return;
    // Emptied before anything is paid, so a second tap stops at the check above and the reward is
    // claimed once.
    const QCInboxRewardsData reward = *std::exchange(rewardData, std::nullopt);
    CloseView(false);
    if (const Ref<CompensateManager> manager = CompensateManager::Instance())
        manager->Claim(reward);
    // Ends the turn that CompensateManager asked for with OpenFunction, after the claim, so that
    // whatever opens next finds it made.
    SequenceFunctionMgr::Instance()->CloseFunction();
}

void UIWrapper::OpenUICompensate(const QCInboxRewardsData& reward)
{
    // OpenView casts the first parameter to exactly this type, so the two must change together.
    OpenUI(UIType::PopupCompensate, {reward});
}

} // namespace quorvel
