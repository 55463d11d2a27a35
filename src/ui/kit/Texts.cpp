/*
 * Composes the kit's labels and the small groups around them. Tag, RewardChip and SpeechBox all
 * reach Text::Build, directly or through Body, so their labels share its inline sprites. Each
 * builder gives back the outermost object it made, for the caller to place further.
 */
#include "ui/kit/Texts.h"

#include "theme/Sprites.h"
#include "ui/kit/Groups.h"
#include "ui/kit/Surfaces.h"

namespace quorvel::kit {

SceneObject& Text::Build(SceneObject& parent) const
{
    auto& label = parent.AddChild<TextLabel>("Text", text, style);
    label.SetInlineSprites(theme::InlineSprites());
    return into(label);
}

void TagView::SetText(std::string text)
{
    // The whole pill is switched, not just the label, and the check must come before the text is
    // moved away.
    Object().SetActive(!text.empty());
    Label->SetText(std::move(text));
}

SceneObject& Tag::Build(SceneObject& parent) const
{
    SceneObject& tag = (Row() | Padding(Insets::Symmetric(20, 0)) | Height(5 * Step) | Named("Tag")).Build(parent);
    tag.Add<Image>(theme::Pill(), color);
    auto& view = tag.Add<TagView>();
    Text{.into = &view.Label, .style = theme::OneLine(theme::OnPaper(36, theme::White))}.Build(tag);
    // Runs once the label is bound, since SetText uses it; an empty text hides the tag from the
    // start.
    view.SetText(text);
    return into(view);
}

SceneObject& RewardChip::Build(SceneObject& parent) const
{
    // The icon scales with the type: a size of 40 gives a side of 60.
    const float side = style.size * 1.5f;
    const auto chip = Row(Picture{.into = iconInto, .sprite = icon, .size = {side, side}},
                          Text{.into = amountInto, .text = amount, .style = theme::OneLine(style)});
    return (chip | Spacing(Step) | Named("RewardChip")).Build(parent);
}

SceneObject& SpeechBox::Build(SceneObject& parent) const
{
    const auto paper = Column(Raised{.shape = theme::RoundedBox(4 * Step), .finish = Plain}, Body{into, text} | Grow());
    SceneObject& box = (paper | Padding({48, 48, 48, 36}) | Width(width) | Named("SpeechBox")).Build(parent);
    if (tail != Tail::None) {
        const bool up = tail == Tail::Up;
        const Picture point{.sprite = theme::Art::SpeechTail(), .size = {72, 48}, .tint = theme::Paper};
        (point | At(up ? Anchor::Top : Anchor::Bottom, {0, up ? 20.f : -8.f}))
            .Build(box)
            .SetLocalScale({1, up ? -1.f : 1.f});
    }
    return box;
}

} // namespace quorvel::kit
