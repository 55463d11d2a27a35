#pragma once

#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

#include <string>

namespace quorvel {

class TextLabel;

/// Takes the keyboard from a tap until Enter, a press elsewhere or its hiding, and shows the text with a caret.
class TextInput : public Component, public PressHandler {
public:
    /// `placeholder` shows while there is no text.
    TextInput(Ref<TextLabel> display, Ref<SceneObject> placeholder);

    /// As typed; escape it before it goes into markup.
    const std::string& Text() const;
    void SetText(std::string text);

    bool HasFocus() const;
    void SetFocus(bool focus);

    /// In characters; 0 for no limit.
    int CharacterLimit = 0;
    /// Enter then begins a line.
    bool Multiline = false;
    /// Shows a star for each character, for a password.
    bool Masked = false;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;

    void OnPointerDown(Vec2 point) override;
    void OnPointerClick() override;

protected:
    /// What Enter does.
    virtual void Submit();

    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    /// Replaces the characters from `from` up to `to`, as far as the limit lets it, and leaves the caret after them.
    void Replace(std::size_t from, std::size_t to, std::string_view text);
    void MoveCaret(std::size_t to);
    void Show();
    /// The text before the caret and the caret, less as much of the beginning as keeps the caret in the box.
    std::string MarkupUpToCaret();

    Ref<TextLabel> display;
    Ref<SceneObject> placeholder;
    std::u32string characters;
    /// The same in UTF-8.
    std::string encoded;
    std::size_t caret = 0;
    bool wasPressed = false;
};

} // namespace quorvel
