#pragma once

#include "engine/scene/Component.h"
#include "ui/kit/Kit.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

/// A panel of the debug tool: a card with its controls over the game, which its close button hides. Its controls are
/// composed by Build and bound at once; OnShown runs at every showing.
class CheatPanel : public Component {
public:
    Ref<kit::RoundButton> BtnClose;

    /// The panel shows and hides on this object, a child of the tool.
    void Show();
    void Hide();
    bool IsShown() const;
    /// The tool's way back to its list of panels.
    Action onHidden;

    /// Composes the dialog and the pieces that `Build` gives, onto the panel's object.
    void Compose(std::string heading);

protected:
    virtual std::vector<kit::Piece> Build() = 0;
    virtual void OnShown() {}
};

/// The base of the panels that are views of their own; they close as the others do, keeping their state.
class CheatBase : public CheatPanel {};

/// The height of every control of the panels: what a finger needs, as in the game's own screens.
inline constexpr float ControlHeight = 120;

/// A button whose handler does nothing, for a control that a panel has but gives no effect: pale, so that nobody
/// takes it for a working one.
kit::Piece InertButton(std::string name, std::string text);
/// A text field with no effect either.
kit::Piece InertField(std::string name, std::string placeholder);
/// A working button of the panels.
kit::Piece PanelButton(std::string name, std::string text, Action onClick, Ref<Button>* into = nullptr);
kit::Piece FieldLabel(std::string text);

/// A field's whole integer, white space around it allowed; nothing for any other text.
std::optional<int> ReadInt(std::string_view text);

} // namespace quorvel
