#pragma once

#include "engine/widgets/TextInput.h"
#include "engine/widgets/Toggle.h"
#include "ui/kit/Buttons.h"

#include <string>
#include <vector>

namespace quorvel::kit {

/// A switch whose knob slides.
struct Toggle {
    Out<quorvel::Toggle> into;
    std::string name;
    bool on = false;
    std::function<void(bool on)> onChange;
    TapSound sound = Tap;

    SceneObject& Build(SceneObject& parent) const;
};

class TabBar : public Component {
public:
    /// Only when the selection changes.
    Event<int> OnSelected;

    int Selected() const { return selected; }
    void Select(int index);
    /// The pill of a tab, for its badge; none for an index beyond the titles.
    Ref<PillButton> Tab(int index) const
    {
        return index >= 0 && index < int(tabs.size()) ? tabs[std::size_t(index)] : Ref<PillButton>{};
    }

private:
    friend struct Tabs;
    std::vector<Ref<PillButton>> tabs;
    int selected = -1;
};

/// A row of pills of which one is selected, at first the first.
struct Tabs {
    Out<TabBar> into;
    std::vector<std::string> titles;
    std::function<void(int index)> onSelect;

    SceneObject& Build(SceneObject& parent) const;
};

class ProgressView : public Component {
public:
    float Fraction() const { return fraction; }
    /// Clamped to 0..1.
    void SetFraction(float value);

    /// Over the middle of the bar.
    Ref<TextLabel> Label;

private:
    friend struct ProgressBar;
    Ref<Image> fill;
    float fraction = 0;
};

/// Honey on a dark track. With no width it is as wide as its column.
struct ProgressBar {
    Out<ProgressView> into;
    float fraction = 0;
    std::string text;
    Vec2 size{0, 72};

    SceneObject& Build(SceneObject& parent) const;
};

struct TextField {
    Out<TextInput> into;
    std::string name;
    std::string placeholder;
    int lines = 1;
    int characterLimit = 0;
    /// Stars in place of the characters, for a password.
    bool masked = false;

    SceneObject& Build(SceneObject& parent) const;
};

} // namespace quorvel::kit
