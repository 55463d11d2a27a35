#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "theme/Type.h"
#include "ui/kit/Piece.h"

#include <string>

namespace quorvel::kit {

/// A label that knows the game's inline sprites. It is as large as its text unless it is given a size.
struct Text {
    Out<TextLabel> into;
    std::string text;
    TextStyle style = theme::OnPaper(theme::TextSize::Body);

    SceneObject& Build(SceneObject& parent) const;
};

/// A Text in ink, for paper.
template <int Size>
struct InkText {
    Out<TextLabel> into;
    std::string text;
    Align align = Align::Center;

    SceneObject& Build(SceneObject& parent) const
    {
        return Text{into, text, theme::Aligned(theme::OnPaper(Size), align)}.Build(parent);
    }
};

using Heading = InkText<int(theme::TextSize::Heading)>;
using Body = InkText<int(theme::TextSize::Body)>;
using Note = InkText<int(theme::TextSize::Small)>;

/// A few white characters on a pill that grows with them.
class TagView : public Component {
public:
    /// The tag hides while its text is empty.
    void SetText(std::string text);

    Ref<TextLabel> Label;
};

/// In ink for a price or a count; in berry for a badge, a timer or a warning.
struct Tag {
    Out<TagView> into;
    std::string text;
    Color color = theme::Ink;

    SceneObject& Build(SceneObject& parent) const;
};

/// An icon and an amount, side by side.
struct RewardChip {
    Sprite icon;
    std::string amount;
    Out<Image> iconInto;
    Out<TextLabel> amountInto;
    TextStyle style = theme::OnPaper(theme::TextSize::Heading);

    SceneObject& Build(SceneObject& parent) const;
};

enum class Tail { None, Down, Up };

/// Text on paper, as tall as it needs unless it is given a height.
struct SpeechBox {
    Out<TextLabel> into;
    std::string text;
    Tail tail = Tail::None;
    float width = 960;

    SceneObject& Build(SceneObject& parent) const;
};

} // namespace quorvel::kit
