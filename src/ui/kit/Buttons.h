#pragma once

#include "engine/widgets/Button.h"
#include "ui/kit/Groups.h"
#include "ui/kit/Surfaces.h"
#include "ui/kit/Texts.h"

#include <string>
#include <vector>

namespace quorvel::kit {

/// What a tap sounds like. Take Silent where the handler plays a sound of its own.
enum class TapSound { Tap, Close, Silent };
using enum TapSound;

/// How any kit button behaves.
struct Tapping {
    Action onClick;
    TapSound sound = Tap;
    /// Whether a quick second tap counts. Never for a button that closes or pays.
    bool repeats = false;
};

/// Makes `object` a button with the kit's feedback, sound and guard against double taps. Its look goes into the
/// returned child, which swells under the finger, so that the object itself stays free to be animated.
SceneObject& MakePressable(quorvel::Button& button, const Tapping& tapping);

/// Any piece as a button, as large as that piece unless it is given a size.
struct Pressable {
    Out<quorvel::Button> into;
    std::string name;
    Piece look;
    Action onClick;
    TapSound sound = Tap;
    bool repeats = false;

    SceneObject& Build(SceneObject& parent) const;
};

struct Button;

class PillButton : public quorvel::Button {
public:
    void SetStyle(const Finish& style);

    Ref<TextLabel> Label;
    /// On its upper right corner.
    Ref<TagView> Badge;

private:
    friend struct kit::Button;
    Ref<Image> face;
    Ref<Image> edge;
};

struct ButtonSize {
    Vec2 box;
    float text;
};

inline constexpr ButtonSize Small{{330, 126}, 52};
/// Two fit side by side in a dialog.
inline constexpr ButtonSize Medium{{456, 156}, 62};
inline constexpr ButtonSize Large{{732, 204}, 82};

/// A pill with a text. It turns pale while it is not interactable.
struct Button {
    Out<PillButton> into;
    /// Of its scene object, for a button whose text does not tell it from others.
    std::string name = "Button";
    std::string text;
    Sprite icon;
    Finish style = Primary;
    ButtonSize size = Medium;
    Action onClick;
    TapSound sound = Tap;
    bool repeats = false;

    SceneObject& Build(SceneObject& parent) const;
};

class RoundButton : public quorvel::Button {
public:
    Ref<Image> Icon;
    /// In berry, at the upper right: a count or a mark.
    Ref<TagView> Badge;
    /// In ink, across the bottom: a price, a timer or a word.
    Ref<TagView> Caption;
};

/// How far an icon button's caption hangs below the button: a tag is five steps tall, and its centre lies one step
/// below the button's edge. What stands under a captioned button keeps this much further away.
inline constexpr float CaptionOverhang = 5 * Step / 2 + Step;

/// A paper disc with an icon.
struct IconButton {
    Out<RoundButton> into;
    /// Of its scene object.
    std::string name;
    /// An emoji or a picture, in its own colours ...
    Sprite icon;
    /// ... or a line drawing, which takes the style's text colour.
    Sprite drawing;
    std::string caption;
    Finish style = Plain;
    float size = 132;
    Action onClick;
    TapSound sound = Tap;
    bool repeats = false;

    SceneObject& Build(SceneObject& parent) const;
};

/// Keeps the pill buttons of a row at one type size, the smallest that any of them shrinks to, so that they read as one
/// set. Every row of the kit has one; it looks again when a text, a button or the row's width changes.
class OneTypeSize : public Component {
public:
    void OnUpdate() override;

private:
    struct Matched {
        const TextLabel* label;
        std::string text;
        /// Its own size, before it was matched to the others.
        float size;
    };

    std::vector<Matched> matched;
    float width = -1;
};

} // namespace quorvel::kit
