#pragma once

#include "engine/core/Log.h"
#include "engine/widgets/TextInput.h"

#include <exception>

namespace quorvel {

/// A text field whose submit handlers cannot take the frame down with them.
class MyStyledInputField : public TextInput {
public:
    using TextInput::TextInput;

private:
    void Submit() override
    {
        try {
            TextInput::Submit();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }
};

} // namespace quorvel
