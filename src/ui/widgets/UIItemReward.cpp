/*
 * Builds a column with a reward's picture and text, and later replaces their contents. The setup
 * methods write through references filled during building, so they can be used only afterwards.
 */
#include "ui/widgets/UIItemReward.h"

#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

kit::Piece UIItemReward::Piece(kit::Out<UIItemReward> into, float pictureSize, float textSize)
{
    using namespace kit;
    const auto fill = [=](SceneObject& object) {
        auto& item = object.Add<UIItemReward>();
        Picture{.into = &item.ImgReward, .size = {pictureSize, pictureSize}}.Build(object);
        Text{.into = &item.TxtNumberReward, .style = theme::OnPaper(textSize)}.Build(object);
        // Handed out last, when both references are set.
        into(item);
    };
    return Column() | Spacing(Step) | Along(Align::Start) | Named("UIItemReward") | Modifier{fill};
}

void UIItemReward::SetupItemReward(Sprite spriteReward, int number)
{
    ImgReward->Picture = std::move(spriteReward);
    // An amount of 5 reads "+5"; 0 changes the picture alone.
    if (number > 0)
        TxtNumberReward->SetText(fmt::format("+{}", number));
}

void UIItemReward::SetupItemReward(Sprite spriteReward, std::string rewardText)
{
    ImgReward->Picture = std::move(spriteReward);
    TxtNumberReward->SetText(std::move(rewardText));
}

} // namespace quorvel
