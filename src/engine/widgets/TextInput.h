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

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;

protected:
    /// What Enter does.
    virtual void Submit();
};

} // namespace quorvel
